#pragma once

#include "archive-library/engine/Destination.h"

#include <future>

namespace engine {

/// Has a worker write one piece of a file while the job's thread decodes the next. It waits for the workers, so it
/// is not for them to use.
class BackgroundWriter
{
public:
    /// The file outlives the writer.
    explicit BackgroundWriter(Destination::File &file) : m_file(file) {}
    ~BackgroundWriter();

    /// Both throw what the writing of an earlier piece has thrown.
    void write(std::string_view bytes);
    void flush();

private:
    void wait();

    Destination::File &m_file;
    std::string m_gathered;
    std::string m_sent;
    std::future<void> m_writing;
};

} // namespace engine
