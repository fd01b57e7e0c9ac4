#include "archive-library/engine/remote/PassBound.h"

#include "archive-library/engine/Failure.h"
#include "archive-library/engine/remote/DecoderMessages.h"

#include <algorithm>

namespace engine {

bool PassBound::take(Item &item, std::string_view previousName)
{
    const size_t linkSize = item.linkTarget ? item.linkTarget->size() : 0;
    // Each folder that a name implies costs the listing a node of its own. Where the previous item has the folder
    // already, as in the order that archivers write, it costs nothing more; names that imply thousands of folders
    // each, apart, would cost the program more than their bytes tell.
    const size_t shared = size_t(std::ranges::mismatch(item.name, previousName).in1 - item.name.begin());
    const auto newFolders =
        std::ranges::count_if(item.name.begin() + std::ptrdiff_t(shared), item.name.end(), [&](char letter) {
            return letter == '/' || (letter == '\\' && item.backslashSeparates);
        });
    m_cost += bytesPerItem + copiesOfName * (item.name.size() + linkSize) + std::uint64_t(newFolders) * bytesPerFolder;
    if (m_cost > mostPassBytes)
        throw Failure{IllegalData};
    // No path can be so long. What is kept of it shows the item, which fails when it is read.
    const bool isNameTooLong = item.name.size() > longestName || linkSize > longestName;
    if (isNameTooLong) {
        item.name.resize(longestName);
        item.linkTarget.reset();
        item.kind = Item::Kind::File;
    }
    return isNameTooLong;
}

} // namespace engine
