#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QLocalServer;

// The instance record every running copy of the program shares (8 bytes, little-endian): the
// activation handle of the most recently counted copy and the number of counted copies that have
// not ended yet.
struct InstanceRecord
{
    quint32 WindowHandle = 0;
    qint32 InstanceCount = 0;
};

// Keeps a second copy of the program from starting for the same user.
//
// The record lives in a small file in the user's runtime directory. Every copy that has opened
// it holds a shared lock on it for as long as it runs; the kernel drops that lock when a process
// ends in any way, killed included, so a record nobody holds a lock on counts as gone and the next
// start creates it afresh. Reading and updating the count happen under an exclusive lock of a
// second file, so two copies started at the same moment cannot both be counted past the limit.
//
// The counted copy listens on a per-user local socket; a copy that is refused asks it there to
// bring its main window forward.
class InstanceGuard : public QObject
{
    Q_OBJECT
public:
    // directory empty: the per-user runtime directory.
    explicit InstanceGuard(const QString &directory = QString(), QObject *parent = nullptr);
    // Runs the exit step.
    ~InstanceGuard() override;

    // True when this copy must end at once. When the record could not be created, failure()
    // holds the error text and the answer is true.
    bool CheckSingleInstance(quint32 windowHandle, int instanceLimit);
    const std::optional<QString> &failure() const { return failure_; }
    bool InstanceCounted() const { return InstanceCounted_; }

    // Gives a counted copy's count back and lets go of the record; runs once.
    void ExitStep();

    // Counted copy: answers activation requests by emitting activationRequested().
    bool ListenForActivation();
    // Refused copy: asks the counted copy to bring its window forward. Waits up to timeoutMs for
    // the counted copy, which may still be starting.
    bool RequestActivation(int timeoutMs = 3000);

    // The record as it stands (for tests and diagnostics); nothing when nobody holds it.
    std::optional<InstanceRecord> PeekRecord() const;

    static constexpr const char *BaseName = "Vorelta_Interactive_Data_Receiver";
    // The per-user name of the record, its lock and its socket (without extension).
    QString baseName() const;

signals:
    void activationRequested();

private:
    QString directory_;
    int recordFd_ = -1;
    bool InstanceCounted_ = false;
    bool exited_ = false;
    std::optional<QString> failure_;
    QLocalServer *server_ = nullptr;

    QString path(const char *extension) const;
    int lockMutex();
    static void unlockMutex(int fd);
    bool readRecord(InstanceRecord *record) const;
    bool writeRecord(const InstanceRecord &record) const;
    void fail(int error);
};

// The error text of a failed system call, in the form the program reports it.
QString SystemErrorText(int error);
