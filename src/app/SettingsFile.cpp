#include "SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// Only the 8-bit flavour is used: the file is Windows-1254 and values stay bytes.
#define SI_NO_CONVERSION
// The Debian header keeps the template bodies behind this switch.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

struct SettingsFile::Ini
{
    CSimpleIniA file;
    Ini()
    {
        file.SetUnicode(false);
        file.SetMultiKey(false);
        file.SetMultiLine(false);
        file.SetQuotes(false);
        file.SetSpaces(false);
    }
};

SettingsFile::SettingsFile() : ini_(std::make_unique<Ini>()) {}
SettingsFile::~SettingsFile() = default;

void SettingsFile::Load(const QString &path)
{
    ini_->file.Reset();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray data = file.readAll();
    if (ini_->file.LoadData(data.constData(), size_t(data.size())) < 0)
        ini_->file.Reset();
}

namespace {

// Writes a file whole: into a new file beside it, flushed to the disk, then renamed over the old
// one. Every step is checked, a short write included (QSaveFile reports success when the last
// flush writes only part of the data, for example at a file size limit).
bool replaceFile(const QString &path, const std::string &text)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary =
        target + '.' + QByteArray::number(qint64(::getpid())) + QByteArrayLiteral(".tmp");
    int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) {
        // Left by a copy that ended half-way with the same process number.
        ::unlink(temporary.constData());
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    }
    if (fd < 0)
        return false;
    // An existing file keeps its permissions.
    struct stat old;
    if (::stat(target.constData(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);

    bool ok = true;
    const char *data = text.data();
    size_t left = text.size();
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        data += n;
        left -= size_t(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.constData(), target.constData()) == 0;
    if (!ok)
        ::unlink(temporary.constData());
    return ok;
}

} // namespace

bool SettingsFile::Save(const QString &path) const
{
    std::string text;
    if (ini_->file.Save(text, false) < 0)
        return false;
    return replaceFile(path, text);
}

QByteArray SettingsFile::ReadString(const char *section, const char *key,
                                    const QByteArray &fallback) const
{
    const char *value = ini_->file.GetValue(section, key, nullptr);
    if (!value)
        return fallback;
    return QByteArray(value).left(MaxTextLength);
}

int SettingsFile::ReadInteger(const char *section, const char *key, int fallback) const
{
    const char *text = ini_->file.GetValue(section, key, nullptr);
    int value = 0;
    if (!text || !ParseInteger(QByteArray(text), &value))
        return fallback;
    return value;
}

bool SettingsFile::ReadBool(const char *section, const char *key, bool fallback) const
{
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void SettingsFile::WriteString(const char *section, const char *key, const QByteArray &value)
{
    // A line break inside a value would split it into a line of its own on the next read.
    QByteArray line = value;
    line.replace('\r', QByteArray()).replace('\n', QByteArray());
    ini_->file.SetValue(section, key, line.constData());
}

void SettingsFile::WriteInteger(const char *section, const char *key, int value)
{
    WriteString(section, key, QByteArray::number(value));
}

void SettingsFile::WriteBool(const char *section, const char *key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

bool SettingsFile::ParseInteger(const QByteArray &text, int *value)
{
    const QByteArray s = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < s.size() && s[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i >= s.size())
        return false;

    quint64 magnitude = 0;
    const quint64 limit = hex ? 0xFFFFFFFFull : quint64(std::numeric_limits<int>::max()) + 1;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return false;
        magnitude = magnitude * (hex ? 16 : 10) + quint64(digit);
        if (magnitude > limit)
            return false;
    }

    qint64 result;
    if (hex) {
        // Hexadecimal spells the 32 bits of the integer.
        result = qint32(quint32(magnitude));
        if (negative)
            result = -result;
        if (result > std::numeric_limits<int>::max())
            return false;
    } else {
        result = negative ? -qint64(magnitude) : qint64(magnitude);
        if (result > std::numeric_limits<int>::max())
            return false;
    }
    *value = int(result);
    return true;
}

QString SettingsFile::PathFor(const QString &currentDirectory, const QString &executableFileName)
{
    QString name = QFileInfo(executableFileName).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot + 1);
    else
        name += QLatin1Char('.');
    // Only A to Z are lowered, as the file name rule says; other letters stay as they are.
    for (QChar &c : name) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return currentDirectory + QLatin1Char('/') + name + QLatin1String("ini");
}

QString SettingsFile::CurrentPath()
{
    return PathFor(QDir::currentPath(), QCoreApplication::applicationFilePath());
}
