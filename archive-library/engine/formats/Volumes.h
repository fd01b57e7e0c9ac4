#pragma once

#include "archive-library/engine/Backend.h"
#include "archive-library/engine/io/Source.h"

// Finds the set that a file belongs to. Names only say where to look: the content says where a set ends, so a
// neighbour with a fitting name is never taken in. A missing volume is `InputError`.

namespace engine {

bool startsLikeSevenZip(std::string_view head);

/// A zip or 7z cut into ".001", ".002", ..., or a split zip ".z01", ..., ".zip". Any other file stands alone.
Source withOtherVolumes(const Source &file, const Operation &operation);

/// Whether the file is a volume of a set, complete or not. A numbered name says so; a ".zip" or ".rar" tells by a
/// sibling ".z01" or ".r00", or by its own headers.
bool isVolumeOfASet(const Source &file, const Operation &operation);

/// The files that follow a numbered set by name only. The set ends where its content does, but a program that
/// finds the volumes by their names goes on to these.
std::vector<std::filesystem::path> namedAfterTheSet(const Source &set);

struct RarSet
{
    Source source;
    Checksums checksums;
};

/// ".part1.rar", ".part2.rar", ..., or ".rar", ".r00", ..., or the one file.
RarSet findRarSet(const Source &file, const Operation &operation);

} // namespace engine
