#pragma once

#include "archive-library/engine/Backend.h"

#include <string_view>

namespace engine {

/// All that the items of one pass from a child may cost the program together; more is damage, or an attack on the
/// program's memory. A pass of this cost still leaves the program well under 2 GB.
constexpr std::uint64_t mostPassBytes = std::uint64_t(1) << 30;
/// What an item costs, as measured of the larger of its two lives: its item, entry, node and row while the browser
/// shows a listing, or its records while an extraction of the stream names its paths.
constexpr std::uint64_t bytesPerItem = 400;
/// The copies of its name and link target that those hold.
constexpr std::uint64_t copiesOfName = 3;
/// What a folder that a name implies costs: its node, its place in the index and its row.
constexpr std::uint64_t bytesPerFolder = 160;

/// Counts what the items of one pass from a child cost the program, which holds them whatever they are. The child
/// may be taken over, so nothing that it says of its items is believed: their names count as they come.
class PassBound
{
public:
    /// Counts the item that followed one of that name, and fails past the bound. A name or link target too long for
    /// any path is cut to what shows the item: true says so, and that the item must fail when it is read.
    bool take(Item &item, std::string_view previousName);

private:
    std::uint64_t m_cost = 0;
};

} // namespace engine
