#pragma once

#include <filesystem>
#include <functional>
#include <optional>

enum class Numbering {
    BeforeExtension, ///< report(1).pdf
    AtEnd,           ///< photos.tar(1)
};

/// The path itself, or else the first of its forms numbered 1 to 9999, that `isFree` accepts.
std::optional<std::filesystem::path> firstFreeName(const std::filesystem::path &path, Numbering numbering,
                                                   const std::function<bool(const std::filesystem::path &)> &isFree);
