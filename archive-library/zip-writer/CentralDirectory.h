#pragma once

#include "archive-library/zip-writer/Volumes.h"

#include <optional>
#include <vector>

namespace zipwriter {

/// Collects the directory records that minizip makes, and ends the archive with them. It adds what minizip lacks:
/// volumes, AES, and Zip64 for more than 65,535 entries.
class CentralDirectory
{
public:
    /// The records wait in a file in `workFolder`, so memory does not grow with the number of entries.
    explicit CentralDirectory(const std::filesystem::path &workFolder);

    /// Takes all that minizip writes when it is closed. Its records give a packed size of 0 to entries whose data
    /// did not pass through it: `packedSizes` has one element for each record, the true size or none.
    void collect(std::string minizipOutput, const std::vector<std::optional<uint64_t>> &packedSizes);

    /// Whether the archive, once ended, has more than one volume.
    bool endsSplit(const Volumes &volumes) const;

    /// `firstHeaderPosition` is the number of bytes that were put before the first entry after it was written.
    void writeTo(Volumes &volumes, uint64_t firstHeaderPosition) const;

private:
    File m_file;
    std::vector<size_t> m_batchSizes;
    uint64_t m_size = 0;
    uint64_t m_count = 0;
};

} // namespace zipwriter
