#include "archive-library/engine/WorkerPool.h"

#include <algorithm>
#include <thread>

#include <sched.h>

namespace engine {

namespace {

unsigned usableCores()
{
    // Beyond this the disk is the limit, and each worker costs buffers.
    constexpr int most = 16;
    cpu_set_t cores;
    return sched_getaffinity(0, sizeof cores, &cores) == 0 ? std::clamp(CPU_COUNT(&cores), 1, most) : most;
}

} // namespace

WorkerPool &WorkerPool::shared()
{
    // Never destroyed: a job may still be winding down while the process exits.
    static auto *const pool = new WorkerPool;
    return *pool;
}

WorkerPool::WorkerPool() : m_size(usableCores())
{
    for (unsigned i = 0; i < m_size; ++i)
        std::thread(&WorkerPool::work, this).detach();
}

void WorkerPool::post(std::function<void()> task)
{
    {
        const std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_arrived.notify_one();
}

void WorkerPool::work()
{
    for (;;) {
        std::unique_lock lock(m_mutex);
        m_arrived.wait(lock, [this] { return !m_tasks.empty(); });
        const std::function<void()> task = std::move(m_tasks.front());
        m_tasks.pop_front();
        lock.unlock();
        task();
    }
}

} // namespace engine
