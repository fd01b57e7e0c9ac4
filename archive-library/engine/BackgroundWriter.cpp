/*
 * Gathers small writes into pieces of at least 2 MiB and hands them to a worker, one at a time, so
 * that they reach the file in order.
 */
#include "archive-library/engine/BackgroundWriter.h"

#include "archive-library/engine/WorkerPool.h"

namespace engine {

BackgroundWriter::~BackgroundWriter()
{
    if (m_writing.valid())
        m_writing.wait();
}

void BackgroundWriter::write(std::string_view bytes)
{
    constexpr size_t pieceSize = 2 * 1024 * 1024;
    m_gathered += bytes;
    if (m_gathered.size() < pieceSize)
        return;
    // The worker reads `m_sent`, so the swap has to wait for it.
    wait();
    m_sent.swap(m_gathered);
    m_gathered.clear();
    m_writing = WorkerPool::shared().submit([this] { m_file.write(m_sent); });
}

void BackgroundWriter::flush()
{
    wait();
    m_file.write(m_gathered);
    m_gathered.clear();
}

void BackgroundWriter::wait()
{
    if (m_writing.valid())
        m_writing.get();
}

} // namespace engine
