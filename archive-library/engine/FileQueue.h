#pragma once

#include "archive-library/engine/Destination.h"

#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>

namespace engine {

/// Writes files on the shared workers, in batches. A batch comes back to the job's thread after a few megabytes at
/// most, so a large file holds up neither a stop nor another job. All calls, in and out, are on the job's thread.
class FileQueue
{
public:
    struct Task
    {
        std::string path;
        Attributes attributes;
        std::unique_ptr<Input> content;
        std::function<void(ResultCode)> finished;
        bool isSizeStated = true;
    };

    /// `advanced` is told of bytes written, and may throw to end the work.
    FileQueue(Destination destination, std::function<void(std::int64_t)> advanced);

    /// Waits for the workers. Files that are not complete vanish.
    ~FileQueue();

    /// Waits while too much is under way.
    void add(Task task, std::int64_t size);

    /// Decodes on the job's thread while a worker writes. Only this way keeps holes.
    void writeHere(const Task &task);

    void waitForAll();

private:
    class Batch;

    void copyToFile(const Task &task);
    void sendOpenBatch();
    void send(std::list<Batch>::iterator batch);
    void receive();

    Destination m_destination;
    std::function<void(std::int64_t)> m_advanced;
    std::vector<Task> m_openBatch;
    std::int64_t m_openSize = 0;
    std::list<Batch> m_batches;

    std::mutex m_mutex;
    std::condition_variable m_hasReturned;
    std::vector<std::list<Batch>::iterator> m_returned;
    size_t m_away = 0;
};

} // namespace engine
