#include "archive-library/engine/FileQueue.h"

#include "archive-library/engine/BackgroundWriter.h"
#include "archive-library/engine/Failure.h"
#include "archive-library/engine/WorkerPool.h"

#include <atomic>

namespace engine {

namespace {

constexpr size_t filesPerBatch = 48;
constexpr std::int64_t bytesPerBatch = 1024 * 1024;
constexpr std::int64_t bytesPerTurn = 4 * 1024 * 1024;

std::atomic<unsigned> queueCount = 0;

/// Twice the workers, so that none is idle while its batch is with us. The jobs share that number, since every batch
/// holds memory and descriptors.
size_t mostBatches()
{
    return std::max(2 * WorkerPool::shared().size() / queueCount, 2U);
}

} // namespace

class FileQueue::Batch
{
public:
    Batch(Destination destination, std::vector<Task> tasks)
        : m_destination(std::move(destination)), m_tasks(std::move(tasks))
    {}

    bool isDone() const { return m_results.size() == m_tasks.size(); }

    /// One turn's work, on any thread.
    void work() noexcept
    {
        try {
            while (!isDone() && m_written < bytesPerTurn)
                step();
        } catch (...) {
            m_failure = std::current_exception();
        }
    }

    /// Hands over what the last turn brought.
    void report(const std::function<void(std::int64_t)> &advanced)
    {
        while (m_reported < m_results.size()) {
            const size_t index = m_reported++;
            m_tasks[index].finished(m_results[index]);
        }
        if (m_failure)
            std::rethrow_exception(m_failure);
        advanced(std::exchange(m_written, 0));
    }

private:
    void step()
    {
        Task &task = m_tasks[m_results.size()];
        try {
            if (writeChunk(task))
                return;
            m_results.push_back(Success);
        } catch (const EntryFailure &failure) {
            m_results.push_back(failure.code);
        }
        m_file.reset();
        task.content.reset();
    }

    /// False once the file is complete.
    bool writeChunk(Task &task)
    {
        const std::string_view chunk = task.content->next();
        if (!m_file)
            m_file = m_destination.createFile(task.path, task.attributes, task.isSizeStated);
        m_file->write(chunk);
        m_written += chunk.size();
        if (chunk.empty())
            m_file->commit();
        return !chunk.empty();
    }

    Destination m_destination;
    std::vector<Task> m_tasks;
    std::vector<ResultCode> m_results;
    size_t m_reported = 0;
    std::unique_ptr<Destination::File> m_file;
    std::int64_t m_written = 0;
    std::exception_ptr m_failure;
};

FileQueue::FileQueue(Destination destination, std::function<void(std::int64_t)> advanced)
    : m_destination(std::move(destination)), m_advanced(std::move(advanced))
{
    ++queueCount;
}

FileQueue::~FileQueue()
{
    std::unique_lock lock(m_mutex);
    m_hasReturned.wait(lock, [this] { return m_away == 0; });
    --queueCount;
}

void FileQueue::add(Task task, std::int64_t size)
{
    m_openBatch.push_back(std::move(task));
    m_openSize += std::min(size, bytesPerBatch);
    if (m_openBatch.size() < filesPerBatch && m_openSize < bytesPerBatch)
        return;
    sendOpenBatch();
    const auto hasReturns = [this] {
        const std::lock_guard lock(m_mutex);
        return !m_returned.empty();
    };
    while (m_batches.size() >= mostBatches() || hasReturns())
        receive();
}

void FileQueue::writeHere(const Task &task)
{
    task.finished(resultOf([&] { copyToFile(task); }));
}

void FileQueue::copyToFile(const Task &task)
{
    // Reading comes first, so that a wrong password leaves not even the folders above the file.
    std::int64_t hole = task.content->skipHole();
    std::string_view chunk = task.content->next();
    const auto file = m_destination.createFile(task.path, task.attributes, task.isSizeStated);
    BackgroundWriter writer(*file);
    for (; hole > 0 || !chunk.empty(); hole = task.content->skipHole(), chunk = task.content->next()) {
        if (hole > 0) {
            writer.flush();
            file->leaveHole(hole);
        }
        writer.write(chunk);
        m_advanced(std::ssize(chunk));
    }
    writer.flush();
    file->commit();
}

void FileQueue::waitForAll()
{
    sendOpenBatch();
    while (!m_batches.empty())
        receive();
}

void FileQueue::sendOpenBatch()
{
    m_openSize = 0;
    if (!m_openBatch.empty())
        send(m_batches.emplace(m_batches.end(), m_destination, std::exchange(m_openBatch, {})));
}

void FileQueue::send(std::list<Batch>::iterator batch)
{
    const std::lock_guard lock(m_mutex);
    WorkerPool::shared().submit([this, batch] {
        batch->work();
        // Notifying under the lock keeps the queue alive until the worker has let go of it.
        const std::lock_guard lock(m_mutex);
        m_returned.push_back(batch);
        --m_away;
        m_hasReturned.notify_one();
    });
    ++m_away;
}

void FileQueue::receive()
{
    std::unique_lock lock(m_mutex);
    m_hasReturned.wait(lock, [this] { return !m_returned.empty(); });
    const auto returned = std::exchange(m_returned, {});
    lock.unlock();

    for (auto batch = returned.begin(); batch != returned.end(); ++batch) {
        try {
            (*batch)->report(m_advanced);
        } catch (...) {
            // The failed batch goes no further, and those that came back with it are still to be taken, or waiting
            // for all would wait for ever.
            m_batches.erase(*batch);
            const std::lock_guard relock(m_mutex);
            m_returned.insert(m_returned.end(), std::next(batch), returned.end());
            throw;
        }
        if ((*batch)->isDone())
            m_batches.erase(*batch);
        else
            send(*batch);
    }
}

} // namespace engine
