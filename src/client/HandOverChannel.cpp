/*
 * Lets a worker thread have calls run on the waiting thread: Run publishes a pointer to the call
 * and blocks until Serve has run it and reset the pointer, while Finish makes Serve return once
 * nothing is pending. All shared state is guarded by m_mutex, with one condition variable
 * signalled on every change.
 */
#include "HandOverChannel.h"

void HandOverChannel::Run(const std::function<void()> &task)
{
    std::unique_lock lock(m_mutex);
    // The pointer to the caller's function stays valid because Run only returns after Serve has
    // set it back to null.
    m_pending = &task;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_pending == nullptr; });
}

void HandOverChannel::Finish()
{
    std::lock_guard lock(m_mutex);
    m_finished = true;
    m_changed.notify_all();
}

void HandOverChannel::Serve()
{
    std::exception_ptr failure;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_pending != nullptr || m_finished; });
        if (m_pending) {
            const std::function<void()> *task = m_pending;
            lock.unlock();
            try {
                (*task)();
            } catch (...) {
                if (!failure)
                    failure = std::current_exception();
            }
            lock.lock();
            m_pending = nullptr;
            m_changed.notify_all();
            continue;
        }
        break;
    }
    lock.unlock();
    if (failure)
        std::rethrow_exception(failure);
}
