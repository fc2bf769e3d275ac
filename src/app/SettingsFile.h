#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

// The user settings file: an INI file with plain "key=value" lines, names compared without regard
// to letter case, values kept byte for byte (Windows-1254). Everything else in the file (other
// sections, other keys, comments) is carried through a save unchanged.
class SettingsFile
{
public:
    SettingsFile();
    ~SettingsFile();
    SettingsFile(const SettingsFile &) = delete;
    SettingsFile &operator=(const SettingsFile &) = delete;

    // Reads the file; a missing or unreadable file simply leaves every key at its default.
    void Load(const QString &path);
    // Writes the whole file through a temporary file renamed into place, so a failed save leaves
    // the previous file as it was. False when the file could not be written.
    bool Save(const QString &path) const;

    // A text value as stored, cut at MaxTextLength bytes; fallback when the key is missing.
    QByteArray ReadString(const char *section, const char *key, const QByteArray &fallback) const;
    // An integer in decimal, or hexadecimal after "$", "0x" or "0X"; fallback when the key is
    // missing or its value is not an integer.
    int ReadInteger(const char *section, const char *key, int fallback) const;
    // Any integer other than 0 is true.
    bool ReadBool(const char *section, const char *key, bool fallback) const;

    void WriteString(const char *section, const char *key, const QByteArray &value);
    void WriteInteger(const char *section, const char *key, int value);
    void WriteBool(const char *section, const char *key, bool value);

    // The longest text value read back.
    static constexpr int MaxTextLength = 2047;

    // The integer rules of the file: blanks around the number, an optional sign, then decimal
    // digits or hexadecimal digits after "$", "0x" or "0X". Hexadecimal covers 32 bits (so
    // $FFFFFFFF is -1); a decimal value outside the integer range is not an integer.
    static bool ParseInteger(const QByteArray &text, int *value);

    // The settings file of an executable started in a directory: the executable's file name,
    // lowercased (A to Z only) up to and including its first ".", plus "ini"; a name without a dot
    // gives the lowercased name plus ".ini".
    static QString PathFor(const QString &currentDirectory, const QString &executableFileName);
    // The file of this process: current directory and executable name, taken anew on each call.
    static QString CurrentPath();

private:
    struct Ini;
    std::unique_ptr<Ini> ini_;
};
