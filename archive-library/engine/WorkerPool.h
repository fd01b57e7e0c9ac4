#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>

namespace engine {

/// The threads that all jobs of the process share, one a core. Tasks start in the order of their arrival, so a task
/// is kept short and never waits for a later one.
class WorkerPool
{
public:
    static WorkerPool &shared();

    unsigned size() const { return m_size; }

    /// The future does not wait when it is destroyed: whoever lends a task its data waits for it.
    template <typename Task>
    auto submit(Task task)
    {
        auto packaged = std::make_shared<std::packaged_task<decltype(task())()>>(std::move(task));
        auto result = packaged->get_future();
        post([packaged] { (*packaged)(); });
        return result;
    }

private:
    WorkerPool();
    void post(std::function<void()> task);
    [[noreturn]] void work();

    unsigned m_size;
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<std::function<void()>> m_tasks;
};

} // namespace engine
