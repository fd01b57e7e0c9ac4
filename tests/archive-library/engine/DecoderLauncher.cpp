// Starts a program confined, as the application starts 7zz for a set of two volumes, and passes on its output: so
// that a test can put the starting process where the application may be, with a terminal, or a descriptor that it
// did not mean to hand on. Both volumes are this program's own file.
//
//   decoder-launcher [--leak] PROGRAM ARG...
//
// With --leak, an argument "LEAKED" names the writing end of a pipe that is open without close-on-exec; whatever
// arrives there is reported as an escape. The exit code is the program's, or 99 where a signal ended it.

#include "archive-library/engine/Operation.h"
#include "archive-library/engine/Unattended.h"
#include "archive-library/engine/remote/ChildProcess.h"

#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

using namespace engine;

int main(int count, char **arguments)
{
    // As the application does.
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    std::vector<std::string> command(arguments + 1, arguments + count);
    int leak[2] = {-1, -1};
    if (!command.empty() && command.front() == "--leak") {
        command.erase(command.begin());
        if (pipe2(leak, O_NONBLOCK) != 0)
            return 98;
        for (std::string &argument : command) {
            if (argument == "LEAKED")
                argument = std::to_string(leak[1]);
        }
    }
    if (command.empty())
        return 98;
    Unattended delegate;
    const Operation operation(delegate);
    try {
        const auto ownFile = [](std::uint32_t) { return Descriptor(open("/proc/self/exe", O_RDONLY | O_CLOEXEC)); };
        std::vector<Descriptor> first;
        first.push_back(ownFile(0));
        ChildProcess child(confined(command, 2), "", operation, std::move(first), ownFile);
        for (std::string_view chunk; !(chunk = child.next()).empty();)
            std::fwrite(chunk.data(), 1, chunk.size(), stdout);
        std::fflush(stdout);
        char byte = 0;
        if (leak[0] >= 0 && read(leak[0], &byte, 1) == 1)
            std::puts("escaped: through the leaked descriptor");
        const int code = child.exitCode();
        return code < 0 ? 99 : code;
    } catch (const Failure &failure) {
        std::printf("could not start: %d\n", int(failure.code));
        return 98;
    }
}
