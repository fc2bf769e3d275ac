/*
 * Limits how many copies of the program one user runs at once and lets a later copy wake an
 * earlier one. An exclusive flock on a ".lock" file makes checks and exits happen one at a time.
 * An 8-byte ".rec" file holds the last window handle and the instance count, and each counted copy
 * keeps a shared flock on it, so an exclusive try succeeds only when no counted copy remains.
 * CheckSingleInstance registers a copy, ExitStep (also run by the destructor) undoes that, and a
 * local socket ".sock" carries activation requests.
 */
#include "InstanceGuard.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Four little-endian bytes of window handle, then four of instance count.
constexpr qint64 RecordSize = 8;
const QByteArray ActivateRequest = "activate\n";

int retryFlock(int fd, int operation)
{
    int rc;
    do {
        rc = ::flock(fd, operation);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

int openPrivate(const QString &path)
{
    // Mode 0600 applies only when the file is created. O_CLOEXEC keeps the descriptor out of child
    // processes.
    return ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

QString userDirectory()
{
    // The runtime directory is private to the user and emptied at log-out, which is where a
    // per-session record belongs. Without one, a private directory under the temporary one.
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!dir.isEmpty() && QFileInfo(dir).isDir())
        return dir;
    dir = QDir::tempPath() + QStringLiteral("/ihale-takip-%1").arg(::getuid());
    ::mkdir(QFile::encodeName(dir).constData(), 0700);
    // mkdir's result is not checked, because a directory that already exists is acceptable. lstat
    // then accepts the path only if it is a real directory, not a symlink, owned by this user;
    // otherwise the home directory is used.
    struct stat st;
    if (::lstat(QFile::encodeName(dir).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
        st.st_uid == ::getuid())
        return dir;
    return QDir::homePath();
}

} // namespace

QString SystemErrorText(int error)
{
    if (error == 0)
        return QStringLiteral("A Win32 API function failed");
    return QStringLiteral("Win32 Error.  Code: %1.\n%2")
        .arg(error)
        .arg(QString::fromLocal8Bit(std::strerror(error)));
}

InstanceGuard::InstanceGuard(const QString &directory, QObject *parent)
    : QObject(parent), directory_(directory.isEmpty() ? userDirectory() : directory)
{}

InstanceGuard::~InstanceGuard()
{
    ExitStep();
}

QString InstanceGuard::baseName() const
{
    return QStringLiteral("%1-%2").arg(QLatin1String(BaseName)).arg(::getuid());
}

QString InstanceGuard::path(const char *extension) const
{
    return directory_ + QLatin1Char('/') + baseName() + QLatin1String(extension);
}

int InstanceGuard::lockMutex()
{
    const int fd = openPrivate(path(".lock"));
    if (fd < 0)
        return -1;
    if (retryFlock(fd, LOCK_EX) != 0) {
        const int error = errno;
        ::close(fd);
        // errno is restored after close, so a caller's fail(errno) reports the flock error.
        errno = error;
        return -1;
    }
    return fd;
}

void InstanceGuard::unlockMutex(int fd)
{
    if (fd >= 0) {
        retryFlock(fd, LOCK_UN);
        ::close(fd);
    }
}

bool InstanceGuard::readRecord(InstanceRecord *record) const
{
    uchar bytes[RecordSize] = {};
    // pread at offset 0 leaves the file position alone. If a truncated file yields only 4 bytes,
    // the count reads as 0.
    const ssize_t n = ::pread(recordFd_, bytes, RecordSize, 0);
    if (n < 0)
        return false;
    // A record cut short reads as zeros where it ends.
    record->WindowHandle = qFromLittleEndian<quint32>(bytes);
    record->InstanceCount = qFromLittleEndian<qint32>(bytes + 4);
    return true;
}

bool InstanceGuard::writeRecord(const InstanceRecord &record) const
{
    uchar bytes[RecordSize];
    qToLittleEndian<quint32>(record.WindowHandle, bytes);
    qToLittleEndian<qint32>(record.InstanceCount, bytes + 4);
    // A short write counts as failure.
    return ::pwrite(recordFd_, bytes, RecordSize, 0) == RecordSize;
}

void InstanceGuard::fail(int error)
{
    failure_ = SystemErrorText(error);
}

bool InstanceGuard::CheckSingleInstance(quint32 windowHandle, int instanceLimit)
{
    const int mutex = lockMutex();
    if (mutex < 0) {
        fail(errno);
        // The return value says whether this copy must end. When the lock cannot be taken the copy
        // is allowed to run, and the reason is kept in failure_.
        return true;
    }
    recordFd_ = openPrivate(path(".rec"));
    if (recordFd_ < 0) {
        fail(errno);
        unlockMutex(mutex);
        return true;
    }

    bool mustEnd = false;
    // The exclusive non-blocking try succeeds only if no other copy holds a shared lock on the
    // record.
    if (retryFlock(recordFd_, LOCK_EX | LOCK_NB) == 0) {
        // Nobody holds the record: it is created afresh, whatever an ended copy left in it.
        InstanceRecord record{windowHandle, 1};
        // Truncating to 8 bytes discards whatever an ended copy left behind.
        if (::ftruncate(recordFd_, RecordSize) != 0 || !writeRecord(record)) {
            fail(errno);
            mustEnd = true;
        } else {
            InstanceCounted_ = true;
        }
        // Downgrading to shared makes the next copy's exclusive try fail for as long as this copy
        // lives.
        retryFlock(recordFd_, LOCK_SH);
    } else {
        retryFlock(recordFd_, LOCK_SH);
        InstanceRecord record;
        if (!readRecord(&record)) {
            // An existing record that cannot be read ends this copy silently.
            mustEnd = true;
        } else if (instanceLimit > record.InstanceCount) {
            // For example, with limit 2 and a stored count of 1, this copy is admitted and writes
            // 2; a third copy then reads 2 and must end.
            record.WindowHandle = windowHandle;
            record.InstanceCount += 1;
            if (writeRecord(record))
                InstanceCounted_ = true;
            else
                mustEnd = true;
        } else {
            mustEnd = true;
        }
    }
    // The mutex is released last, so reading, changing and writing the record happen as one step
    // among copies.
    unlockMutex(mutex);
    return mustEnd;
}

void InstanceGuard::ExitStep()
{
    if (exited_)
        return;
    exited_ = true;
    if (server_) {
        server_->close();
        delete server_;
        server_ = nullptr;
    }
    if (recordFd_ < 0)
        return;

    // If the mutex cannot be taken, the count is still lowered but the record file is kept. The
    // exclusive try below succeeds only when every other copy has let go of its shared lock.
    const int mutex = lockMutex();
    if (InstanceCounted_) {
        InstanceRecord record;
        if (readRecord(&record)) {
            record.InstanceCount -= 1;
            writeRecord(record);
        }
        InstanceCounted_ = false;
    }
    // The last copy to let go removes the record, as the system drops a section nobody holds.
    if (mutex >= 0 && retryFlock(recordFd_, LOCK_EX | LOCK_NB) == 0)
        ::unlink(QFile::encodeName(path(".rec")).constData());
    ::close(recordFd_);
    recordFd_ = -1;
    unlockMutex(mutex);
}

bool InstanceGuard::ListenForActivation()
{
    if (server_)
        return true;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = path(".sock");
    // A socket left by a copy that was killed would keep the name taken.
    QLocalServer::removeServer(name);
    // An existing socket name left by a killed copy is removed first, so that listen can take the
    // name.
    if (!server_->listen(name))
        return false;
    connect(server_, &QLocalServer::newConnection, this, [this] {
        // Drains every pending connection, and each socket deletes itself once disconnected.
        while (QLocalSocket *socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine())
                    return;
                // Only an exact "activate\n" line raises activationRequested, and the socket is
                // disconnected either way.
                const QByteArray line = socket->readLine(64);
                socket->disconnectFromServer();
                if (line == ActivateRequest)
                    emit activationRequested();
            });
        }
    });
    return true;
}

bool InstanceGuard::RequestActivation(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QLocalSocket socket;
    const QString name = path(".sock");
    // Tries again every 50 ms, each try waiting up to 500 ms, until timeoutMs has passed. With
    // 2000 ms that allows a few attempts.
    for (;;) {
        socket.connectToServer(name);
        if (socket.waitForConnected(500))
            break;
        socket.abort();
        if (clock.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(50);
    }
    socket.write(ActivateRequest);
    if (!socket.waitForBytesWritten(1000))
        return false;
    // Waits for the listener to close, but success depends only on the write having gone out.
    socket.waitForDisconnected(1000);
    return true;
}

std::optional<InstanceRecord> InstanceGuard::PeekRecord() const
{
    const int mutex = const_cast<InstanceGuard *>(this)->lockMutex();
    if (mutex < 0)
        return std::nullopt;
    std::optional<InstanceRecord> result;
    const int fd = ::open(QFile::encodeName(path(".rec")).constData(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
        // The record is read only when the exclusive try fails, i.e. some copy still holds it.
        // With no copy holding it the result stays empty, and closing fd releases the lock taken
        // here.
        if (retryFlock(fd, LOCK_EX | LOCK_NB) != 0) {
            uchar bytes[RecordSize] = {};
            if (::pread(fd, bytes, RecordSize, 0) >= 0)
                result = InstanceRecord{qFromLittleEndian<quint32>(bytes),
                                        qFromLittleEndian<qint32>(bytes + 4)};
        }
        ::close(fd);
    }
    unlockMutex(mutex);
    return result;
}
