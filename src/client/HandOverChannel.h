#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>

// The blocking hand-over between an exchange's worker and the thread waiting for it. The worker
// hands a call to the waiting thread and blocks until it has run there; the waiting thread runs
// those calls, and nothing else, until the worker says it has finished. Deliberately no event
// loop: user input and timer events stay queued while an exchange is in progress.
class HandOverChannel
{
public:
    // Worker side: runs task on the waiting thread and returns once it has run.
    void Run(const std::function<void()> &task);
    // Worker side: the worker's last act; releases the waiting thread.
    void Finish();

    // Waiting side: runs the handed-over calls until Finish. An exception escaping a call is
    // kept and rethrown here after the worker has finished, so the worker is never left blocked.
    void Serve();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    const std::function<void()> *m_pending = nullptr;
    bool m_finished = false;
};
