#pragma once

#include "archive-library/engine/Backend.h"
#include "archive-library/engine/io/Source.h"

#include <set>

// What our libraries cannot decode goes to the program 7zz. It only lists and streams, and never writes a file.

namespace engine {

struct ProgramArchive
{
    enum Format { SevenZip, Zip, SplitZip };

    Source source;
    Format format;
};

struct ProgramListing
{
    std::vector<Item> items;
    Checksums checksums;
    /// Each chain of coders in use, without parameters: "BCJ LZMA2".
    std::set<std::string> methods;
    /// The items, by their index, whose names were too long for any path; each fails when it is read.
    std::set<size_t> tooLongNames;
};

/// Asks for the password when the names are encrypted. A newline in a name comes out as "_".
ProgramListing listWithProgram(const ProgramArchive &archive, Operation &operation);

/// The program sends all contents as one stream, which is cut by the listing's sizes and checked by its checksums.
std::unique_ptr<Backend> streamWithProgram(ProgramArchive archive, ProgramListing listing);

} // namespace engine
