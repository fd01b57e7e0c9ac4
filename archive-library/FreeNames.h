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

/// Moves the item to the first free form of `to` and returns that. It replaces nothing, even in a race for the name.
std::optional<std::filesystem::path> moveToFreeName(const std::filesystem::path &from, const std::filesystem::path &to,
                                                    Numbering numbering);

/// The name, or "Archive" in place of an empty one or one made of dots, such as the stem of "...zip".
std::filesystem::path asFolderName(const std::filesystem::path &name);
