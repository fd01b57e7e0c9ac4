#pragma once

#include "archive-library/engine/decoder/Confinement.h"
#include "archive-library/engine/io/Descriptor.h"
#include "archive-library/engine/io/Input.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

namespace engine {

/// The output of a program, which lives no longer than this object or the thread that made it. A stop of the
/// operation ends the program at once, wherever it is; so does silence for as long as a decoder may keep it. Only the
/// time spent waiting for the program counts as silence, never the time that its reader takes.
class ChildProcess final : public Input
{
public:
    /// Opens the file that a child asks for by its index; a failure is answered as no file.
    using FileServer = std::function<Descriptor(std::uint32_t index)>;

    /// How the child gets its input: from a file, at its own pace and of any size, or as a secret, from a pipe that
    /// is empty once read, so that another process of the user finds nothing at the child's descriptor. A secret must
    /// fit in a pipe.
    enum class InputKind { File, Secret };

    /// The program is looked up in `PATH` unless its name is absolute; its absence is `NotSupported`. It reads `input`
    /// as its standard input, and has the descriptors as 3, 4 and so on. Given a server, the descriptor after them
    /// is a socket where it may ask for files while its output is read.
    ChildProcess(std::vector<std::string> command, std::string_view input, const Operation &operation,
                 std::vector<Descriptor> descriptors = {}, FileServer serve = {},
                 InputKind inputKind = InputKind::File);
    ~ChildProcess() override;

    std::string_view next() override;

    /// After the end of the output. Negative when a signal ended the program.
    int exitCode();

    /// What the child does, such as "listing of a tar beneath xz", for the notice of its end by the filter.
    void describe(std::string what) { m_what = std::move(what); }
    /// From now on output alone is no longer taken for progress, only `progressed` is: a decoder's heartbeats prove
    /// that it runs, not that it gets on.
    void countOnlyProgress() { m_isOutputProgress = false; }
    /// Silence counts from now.
    void progressed() { m_silence = {}; }

    /// Kills every child and lets none start again. The threads that wait for them see their output end.
    static void stopAll();
    /// For tests, which stop all many times in one process, once none runs: children may start again.
    static void allowAll();

private:
    const Operation &m_operation;
    Descriptor m_output;
    FileServer m_serve;
    Descriptor m_questions;
    /// Large, so that a child that writes much waits for few turns of its reader.
    static constexpr size_t bufferSize = 1024 * 1024;
    std::unique_ptr<char[]> m_buffer{new char[bufferSize]};
    pid_t m_process = -1;
    std::optional<int> m_exitCode;
    std::string m_what;
    bool m_isOutputProgress = true;
    std::chrono::steady_clock::duration m_silence{};
};

/// Told, on the thread that waited for it, of each child that the filter of its confinement ended, with what it did.
/// The job ends as for any child that dies, and takes the archive for damaged; this is for the log.
using FilterEndNotice = void (*)(const std::string &what);
void setFilterEndNotice(FilterEndNotice notice);

/// Our program that runs third-party decoders confined, found beside the code that calls it.
std::filesystem::path decoderProgram();

/// How far the kernel lets the decoders be confined, asked once; none where the decoder could not be asked. Where
/// it is refused, every decoder refuses to decode.
std::optional<Confinement> decoderConfinement();

/// A command that `decoderProgram` runs confined. Given files, the archive is the first descriptor of its
/// `ChildProcess`, and the others it may read it asks for from its server by their index, 1 and on.
std::vector<std::string> confined(std::vector<std::string> command, std::uint32_t fileCount = 0);

} // namespace engine
