#pragma once

#include "archive-library/engine/Backend.h"
#include "archive-library/engine/io/Source.h"

namespace engine {

struct Archive
{
    std::unique_ptr<Backend> backend;
    std::vector<std::filesystem::path> volumes;
};

/// Finds the file's volumes and, by their content, the backend that reads them.
Archive openArchive(const Source &file, Operation &operation);

/// The volumes that `openArchive` would read.
Source findVolumes(const Source &file, const Operation &operation);

} // namespace engine
