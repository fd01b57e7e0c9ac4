/*
 * Checks the arguments and writes the thumbnail, telling success or failure by the exit status.
 */
#include "extensions/thumbnail/ThumbnailProvider.h"

#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    constexpr int largestSize = 4096;
    // Text that is not a number also becomes 0, and so ends in the usage message.
    const int size = argc == 4 ? QByteArray(argv[1]).toInt() : 0;
    if (size < 1 || size > largestSize) {
        std::fputs("Usage: QNThumbnailProviderExtension SIZE ARCHIVE OUTPUT\n", stderr);
        return 2;
    }
    const bool isWritten = ThumbnailProvider::provideThumbnailForFileRequest(size, QFile::decodeName(argv[3]));
    return isWritten ? EXIT_SUCCESS : EXIT_FAILURE;
}
