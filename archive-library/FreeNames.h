#pragma once

#include "archive-library/engine/FreeNames.h"

/// Moves the item to the first free form of `to` and returns that. It replaces nothing, even in a race for the name.
std::optional<std::filesystem::path> moveToFreeName(const std::filesystem::path &from, const std::filesystem::path &to,
                                                    Numbering numbering);

/// The name, or "Archive" in place of an empty one or one made of dots, such as the stem of "...zip".
std::filesystem::path asFolderName(const std::filesystem::path &name);
