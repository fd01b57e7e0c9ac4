// Prints the local file of each location given, or an empty line. GIO settles once a process on the bus of its
// daemon, so a test that starts the daemon asks a process that starts after it.

#include "platform/OpenedLocations.h"

#include <cstdio>

int main(int argc, char **argv)
{
    for (int index = 1; index < argc; ++index)
        std::printf("%s\n", localFileFor(QUrl::fromEncoded(argv[index])).toLocalFile().toLocal8Bit().constData());
    return 0;
}
