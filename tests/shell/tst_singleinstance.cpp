// One copy per user: real second copies of the program against a first copy, a killed first
// copy, copies started at the same moment, and the count given back at a normal end.
#include "InstanceGuard.h"
#include "MainForm.h"
#include "MessageRecorder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

// Upper limit in milliseconds for each wait on a copy of the program or on the shared record; it
// is the default for waitFinished and the timeout of the QTRY waits.
constexpr int Patience = 20000;

class TestSingleInstance : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void countGivenBackAtNormalEnd();
    void limitCountsCopies();
    void secondCopyBringsFirstForward();
    void killedFirstCopyDoesNotBlock();
    void copiesStartedTogether();

private:
    // A fresh directory per test, handed to every guard and to every started copy as
    // XDG_RUNTIME_DIR, so copies and in-process guards share one record and no test sees another
    // test's record.
    std::unique_ptr<QTemporaryDir> runtime_;
    // Working directory of the started copies and, in one test, of this process, so any settings
    // file written would appear here.
    std::unique_ptr<QTemporaryDir> work_;
    // Owned here: cleanup ends and deletes each one, even when a failed check leaves a test early.
    QList<QProcess *> copies_;

    QProcess *startCopy();
    bool waitFinished(QProcess *copy, int ms = Patience);
    // Reads the record through a separate guard on the same directory; the tests call it again and
    // again and still expect the same InstanceCount.
    std::optional<InstanceRecord> record() const
    {
        return InstanceGuard(runtime_->path()).PeekRecord();
    }
};

void TestSingleInstance::init()
{
    runtime_ = std::make_unique<QTemporaryDir>();
    work_ = std::make_unique<QTemporaryDir>();
}

// Each still-running copy is killed and waited for before it is deleted, and only then are the
// directories removed.
void TestSingleInstance::cleanup()
{
    for (QProcess *copy : copies_) {
        if (copy->state() != QProcess::NotRunning) {
            copy->kill();
            copy->waitForFinished(5000);
        }
        delete copy;
    }
    copies_.clear();
    work_.reset();
    runtime_.reset();
}

QProcess *TestSingleInstance::startCopy()
{
    auto *copy = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Points the copy at this test's runtime directory, which is what makes it meet the in-process
    // guards and the other copies.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_->path());
    copy->setProcessEnvironment(env);
    copy->setWorkingDirectory(work_->path());
    copy->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    copy->start(QStringLiteral(IHALE_TAKIP_PATH), {});
    // Registered before any check, so cleanup can end the copy whatever happens next.
    copies_ << copy;
    return copy;
}

// Waits while keeping this process's own events running (it may be the first copy).
bool TestSingleInstance::waitFinished(QProcess *copy, int ms)
{
    // Polls in 20 ms steps with qWait rather than calling waitForFinished, which would keep events
    // from being handled; returns false if the copy is still running when ms has passed.
    QElapsedTimer clock;
    clock.start();
    while (copy->state() != QProcess::NotRunning && clock.elapsed() < ms)
        QTest::qWait(20);
    return copy->state() == QProcess::NotRunning;
}

void TestSingleInstance::countGivenBackAtNormalEnd()
{
    {
        InstanceGuard first(runtime_->path());
        // CheckSingleInstance returns false when this copy may run (counted, and its handle
        // stored) and true when it is refused; 111 is the handle and 1 the limit.
        QVERIFY(!first.CheckSingleInstance(111, 1));
        QVERIFY(first.InstanceCounted());
        QCOMPARE(record()->InstanceCount, 1);
        {
            InstanceGuard second(runtime_->path());
            QVERIFY(second.CheckSingleInstance(222, 1));
            QVERIFY(!second.InstanceCounted());
        }
        // A refused copy leaves the record as it was.
        QCOMPARE(record()->InstanceCount, 1);
        QCOMPARE(record()->WindowHandle, 111u);
    }
    // Nobody holds the record any more: it is gone, and the next start counts 1 again.
    QVERIFY(!record().has_value());
    // Leaving the inner scopes destroyed both guards, so this start finds no record and counts
    // from 1 with its own handle 333.
    InstanceGuard next(runtime_->path());
    QVERIFY(!next.CheckSingleInstance(333, 1));
    QCOMPARE(record()->InstanceCount, 1);
    QCOMPARE(record()->WindowHandle, 333u);
}

// With a limit of 2, a and b are counted (count 2, stored handle 2 from the latest admitted), c is
// refused, and ExitStep on b alone brings the count back to 1 while all three guards are still
// alive.
void TestSingleInstance::limitCountsCopies()
{
    InstanceGuard a(runtime_->path()), b(runtime_->path()), c(runtime_->path());
    QVERIFY(!a.CheckSingleInstance(1, 2));
    QVERIFY(!b.CheckSingleInstance(2, 2));
    QCOMPARE(record()->InstanceCount, 2);
    QCOMPARE(record()->WindowHandle, 2u);
    QVERIFY(c.CheckSingleInstance(3, 2));
    b.ExitStep();
    QCOMPARE(record()->InstanceCount, 1);
}

void TestSingleInstance::secondCopyBringsFirstForward()
{
    // This process is the first copy, with a minimised main window.
    MessageRecorder messages;
    // Makes this process write any settings file into work_, where the checks at the end look.
    QDir::setCurrent(work_->path());
    InstanceGuard guard(runtime_->path());
    // This process's own id is stored as the handle, which the test later finds unchanged in the
    // record.
    QVERIFY(!guard.CheckSingleInstance(quint32(::getpid()), 1));
    // This guard now answers a refused copy's request by emitting activationRequested, which the
    // connection below turns into BringForward.
    QVERIFY(guard.ListenForActivation());
    MainForm window;
    connect(&guard, &InstanceGuard::activationRequested, &window, &MainForm::BringForward);
    QSignalSpy asked(&guard, &InstanceGuard::activationRequested);
    window.showMinimized();
    // Minimising takes effect later through the event loop, hence the QTRY wait.
    QTRY_VERIFY(window.isMinimized());

    QProcess *second = startCopy();
    // The event-running wait lets this process answer the second copy while it is still running.
    QVERIFY(waitFinished(second));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    // The request may be handled only after the second copy has already ended, so the count is
    // waited for.
    QTRY_COMPARE(asked.count(), 1);
    QVERIFY(!window.isMinimized());
    QVERIFY(window.isVisible());
    // The second copy wrote no settings and left the count alone.
    QVERIFY(!QFileInfo::exists(work_->filePath(QStringLiteral("tst_singleinstance.ini"))));
    QVERIFY(!QFileInfo::exists(work_->filePath(QStringLiteral("ihale-takip.ini"))));
    QCOMPARE(record()->InstanceCount, 1);
    QCOMPARE(record()->WindowHandle, quint32(::getpid()));
}

void TestSingleInstance::killedFirstCopyDoesNotBlock()
{
    QProcess *first = startCopy();
    QVERIFY(first->waitForStarted());
    // The program stores its own process id as the handle, so this waits until the first copy has
    // been counted.
    QTRY_VERIFY_WITH_TIMEOUT(record() && record()->WindowHandle == quint32(first->processId()),
                             Patience);
    ::kill(pid_t(first->processId()), SIGKILL);
    QVERIFY(first->waitForFinished(Patience));

    QProcess *next = startCopy();
    QVERIFY(next->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(record() && record()->WindowHandle == quint32(next->processId()),
                             Patience);
    // A count of 1, not 2: the dead copy's count is not added to the new one.
    QCOMPARE(record()->InstanceCount, 1);

    // With that copy running, a further one is refused and ends with exit code 0.
    QProcess *third = startCopy();
    // A refused copy ends by itself with exit code 0 and does not disturb the running one.
    QVERIFY(third->waitForFinished(Patience));
    QCOMPARE(third->exitCode(), 0);
    QCOMPARE(next->state(), QProcess::Running);
    QCOMPARE(record()->InstanceCount, 1);
    QVERIFY(!QFileInfo::exists(work_->filePath(QStringLiteral("ihale-takip.ini"))));
}

// All four start without waiting for one another, so their checks can overlap.
void TestSingleInstance::copiesStartedTogether()
{
    QList<QProcess *> started;
    for (int i = 0; i < 4; ++i)
        started << startCopy();
    for (QProcess *copy : started)
        QVERIFY(copy->waitForStarted());
    // The refused copies end by themselves; exactly one stays.
    QTRY_VERIFY_WITH_TIMEOUT(
        std::count_if(started.begin(), started.end(),
                      [](QProcess *p) { return p->state() == QProcess::NotRunning; }) == 3,
        Patience);
    // A short extra wait, so that a survivor which was only slow to end would show up as not
    // running in the tally below.
    QTest::qWait(300);
    int running = 0;
    for (QProcess *copy : started) {
        if (copy->state() == QProcess::Running)
            ++running;
        else
            QCOMPARE(copy->exitCode(), 0);
    }
    QCOMPARE(running, 1);
    QCOMPARE(record()->InstanceCount, 1);
}

} // namespace

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
