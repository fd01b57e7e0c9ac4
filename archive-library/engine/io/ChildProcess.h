#pragma once

#include "archive-library/engine/io/Descriptor.h"
#include "archive-library/engine/io/Input.h"

#include <vector>

namespace engine {

/// The output of a program, which lives no longer than this object or the thread that made it.
class ChildProcess final : public Input
{
public:
    /// The program is looked up in `PATH`; its absence is `NotSupported`. `input` is short enough for a pipe to hold.
    ChildProcess(std::vector<std::string> command, std::string_view input, const Operation &operation);
    ~ChildProcess() override;

    std::string_view next() override;

    /// After the end of the output. Negative when a signal ended the program.
    int exitCode();

private:
    const Operation &m_operation;
    Descriptor m_output;
    Buffer m_buffer{chunkSize};
    pid_t m_process = -1;
    std::optional<int> m_exitCode;
};

} // namespace engine
