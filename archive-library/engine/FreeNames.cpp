/*
 * Asks the caller's test about the path itself, then about numbered variants in rising order, and
 * returns the first it accepts.
 */
#include "archive-library/engine/FreeNames.h"

namespace fs = std::filesystem;

namespace {

constexpr int highestNumber = 9999;

fs::path numbered(const fs::path &path, int number, Numbering numbering)
{
    const std::string mark = '(' + std::to_string(number) + ')';
    const std::string stem = path.stem();
    const std::string extension = path.extension();
    // "a.tar.gz" becomes "a.tar(1).gz"; a bare final dot is no extension, so "a." becomes "a.(1)".
    if (numbering == Numbering::BeforeExtension && extension.size() > 1 && extension.substr(1) != stem)
        return path.parent_path() / (stem + mark + extension);
    return path.native() + mark;
}

} // namespace

std::optional<fs::path> firstFreeName(const fs::path &path, Numbering numbering,
                                      const std::function<bool(const fs::path &)> &isFree)
{
    for (int number = 0; number <= highestNumber; ++number) {
        if (fs::path candidate = number == 0 ? path : numbered(path, number, numbering); isFree(candidate))
            return candidate;
    }
    // Reached once the plain path and all 9999 numbered ones were refused.
    return std::nullopt;
}
