/*
 * Works out from a file's name and content which other files make up its archive, and joins them
 * in order into one Source. Names are built from the given file's own, so a later volume may be
 * given as well as the first. The content then says where the set ends: a zip directory or a 7z
 * size that is complete, the count in a split zip, or the mark in RAR headers. A set that turns
 * out not to hold the given file is not used.
 */
#include "archive-library/engine/formats/Volumes.h"

#include "archive-library/engine/Operation.h"
#include "archive-library/engine/formats/RarHeaders.h"
#include "archive-library/engine/formats/ZipDirectory.h"
#include "archive-library/engine/io/Fields.h"

#include <algorithm>

namespace engine {

namespace {

using Path = std::filesystem::path;

std::string inCase(std::string text, bool isUpper)
{
    for (char &letter : text) {
        if (letter >= (isUpper ? 'a' : 'A') && letter <= (isUpper ? 'z' : 'Z'))
            letter ^= 'a' ^ 'A';
    }
    return text;
}

std::string extensionOf(const Path &file)
{
    return inCase(file.extension(), false);
}

/// The number of digits after the prefix; zero when the extension is anything else.
size_t digitsAfter(std::string_view prefix, const Path &file)
{
    // ".r05" after ".r" gives 2, while ".rar" gives 0 for its letters and a bare ".r" gives 0 for
    // having no digits.
    const std::string extension = extensionOf(file);
    const bool fits =
        extension.starts_with(prefix) && extension.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
    return fits ? extension.size() - prefix.size() : 0;
}

std::string padded(std::uint64_t number, size_t width)
{
    // 7 at width 3 becomes "007"; 1000 stays "1000", as `min` keeps the count of zeros from going
    // below 0.
    const std::string digits = std::to_string(number);
    return std::string(width - std::min(width, digits.size()), '0') + digits;
}

bool isThere(const Path &file)
{
    std::error_code ignored;
    return std::filesystem::exists(file, ignored);
}

/// The file with another extension, in the case of its own unless only the other case is there.
Path sibling(const Path &file, const std::string &extension)
{
    if (extensionOf(file) == extension)
        return file;
    // One capital letter makes the extension count as upper case. Where neither spelling exists,
    // the result keeps this case.
    const bool isUpper = file.extension() != extensionOf(file);
    Path same = Path(file).replace_extension(inCase(extension, isUpper));
    Path other = Path(file).replace_extension(inCase(extension, !isUpper));
    return !isThere(same) && isThere(other) ? other : same;
}

bool holds(const Source &set, const Source &file)
{
    return std::ranges::count(set.files(), file.files().front()) > 0;
}

bool isWholeSevenZip(const Source &source)
{
    constexpr size_t startSize = 32;
    const std::string start = source.read(0, startSize);
    if (start.size() < startSize)
        return false;
    Fields fields(start);
    // The directory's offset counts from the end of the 32-byte start, and its size comes next:
    // 1000 and 200 need a file of 1232 bytes.
    const std::uint64_t directoryOffset = fields.skip(12).u64();
    return source.size() - startSize >= directoryOffset + fields.u64();
}

/// The widths that the number of a set's first volume may have. A number that begins with a zero has the width of the
/// whole set; one that does not may have outgrown a narrower one, as ".1000" follows ".999".
std::vector<size_t> firstVolumeWidths(const Path &file)
{
    const size_t width = digitsAfter(".", file);
    // The caller has made sure of three digits, so there is a character after the dot. ".012"
    // gives width 3 alone; ".1000" gives 3 and 4, so ".001" is tried before ".0001".
    if (extensionOf(file)[1] == '0')
        return {width};
    std::vector<size_t> widths;
    // Sets are numbered with three digits at least; a narrower number is taken as it stands, as it always was.
    for (size_t narrower = std::min<size_t>(3, width); narrower <= width; ++narrower)
        widths.push_back(narrower);
    return widths;
}

std::optional<Source> findNumberedSet(const Source &file, const Operation &operation)
{
    const Path &path = file.files().front();
    bool hasFirst = false;
    for (const size_t width : firstVolumeWidths(path)) {
        const auto volume = [&](size_t number) { return sibling(path, "." + padded(number, width)); };
        if (!isThere(volume(1)))
            continue;
        hasFirst = true;
        Source set(file, volume(1));
        const std::string head = set.read(0, 8);
        if (!startsLikeZip(head) && !startsLikeSevenZip(head))
            continue;
        // Volumes are added until the directory is within reach, since no count of them is read
        // beforehand.
        while (startsLikeZip(head) ? !locateZipDirectory(set) : !isWholeSevenZip(set)) {
            operation.poll();
            set.append(volume(set.files().size() + 1));
        }
        // A complete set may stop short of the given number: a ".1000" beside three files of width
        // 3 is looked for again at width 4.
        if (holds(set, file))
            return set;
    }
    // A later piece of a set whose first volume is gone cannot be opened alone; one that begins as
    // an archive does can still be tried by itself.
    if (!hasFirst) {
        const std::string head = file.read(0, 8);
        const std::string inner = extensionOf(path.stem());
        if ((inner == ".zip" || inner == ".7z") && !startsLikeZip(head) && !startsLikeSevenZip(head))
            throw Failure{InputError};
    }
    return std::nullopt;
}

} // namespace

std::vector<Path> namedAfterTheSet(const Source &set)
{
    const Path &last = set.files().back();
    const size_t width = digitsAfter(".", last);
    std::vector<Path> following;
    if (width < 3 || set.files().size() < 2)
        return following;
    // The set is complete without these: after ".003" come ".004" and on, up to the first gap.
    for (size_t number = set.files().size() + 1;; ++number) {
        Path next = sibling(last, "." + padded(number, width));
        if (!isThere(next))
            return following;
        following.push_back(std::move(next));
    }
}

namespace {

std::optional<Source> findSplitZip(const Source &file, const Operation &operation)
{
    const Path &path = file.files().front();
    const auto preceding = precedingZipVolumes(file);
    const bool isEarlier = !preceding && digitsAfter(".z", path) >= 2;
    if (!isEarlier && preceding.value_or(0) == 0)
        return std::nullopt;

    // The count stands in the last volume, the ".zip"; with a count of 2 the order is ".z01",
    // ".z02", ".zip".
    const Path last = isEarlier ? sibling(path, ".zip") : path;
    const std::uint32_t count = precedingZipVolumes(Source(file, last)).value_or(0);
    const auto volume = [&](size_t number) { return sibling(path, ".z" + padded(number, 2)); };
    Source set(file, volume(1));
    while (set.files().size() < count) {
        operation.poll();
        set.append(volume(set.files().size() + 1));
    }
    set.append(last);
    if (count == 0 || !holds(set, file))
        throw Failure{InputError};
    return set;
}

Path rarVolumeName(const Path &file, bool hasPartNames, size_t index)
{
    if (const size_t width = digitsAfter(".part", file.stem()); width > 0 && hasPartNames) {
        // The digits just before the extension are replaced: index 1 turns "a.part01.rar" into
        // "a.part02.rar".
        std::string name = file;
        return name.replace(name.size() - file.extension().native().size() - width, width, padded(index + 1, width));
    }
    // Index 0 is ".rar", 1 is ".r00", 100 is ".r99" and 101 is ".s00".
    if (index == 0)
        return sibling(file, ".rar");
    // After ".r99" comes ".s00".
    return sibling(file, std::string{'.', char('r' + (index - 1) / 100)} + padded((index - 1) % 100, 2));
}

RarVolume readSupportedRar(const Source &file, const Operation &operation)
{
    RarVolume volume = readRarHeaders(file, operation);
    if (volume.isUnsupported)
        throw Failure{NotSupported};
    return volume;
}

} // namespace

bool startsLikeSevenZip(std::string_view head)
{
    return head.starts_with("7z\xbc\xaf\x27\x1c");
}

Source withOtherVolumes(const Source &file, const Operation &operation)
{
    const bool isNumbered = digitsAfter(".", file.files().front()) >= 3;
    return (isNumbered ? findNumberedSet(file, operation) : findSplitZip(file, operation)).value_or(file);
}

bool isVolumeOfASet(const Source &file, const Operation &operation)
{
    const Path &path = file.files().front();
    const std::string extension = extensionOf(path);
    if (digitsAfter(".", path) >= 3 || digitsAfter(".z", path) >= 2 || digitsAfter(".r", path) >= 2 ||
        (extension == ".rar" && digitsAfter(".part", path.stem()) > 0))
        return true;
    if (extension == ".zip")
        return isThere(sibling(path, ".z01")) || precedingZipVolumes(file).value_or(0) > 0;
    if (extension != ".rar")
        return false;
    // The signature is tested first because `readRarHeaders` throws for a file of another kind.
    return isThere(sibling(path, ".r00")) ||
           (startsLikeRar(file.read(0, 8)) && readRarHeaders(file, operation).isInSet);
}

RarSet findRarSet(const Source &file, const Operation &operation)
{
    const RarVolume given = readSupportedRar(file, operation);
    // A number that is not stated does not equal 0 here, so such a volume goes on to the walk from
    // the first one.
    if (!given.isInSet || (given.number == 0 && !given.hasNext))
        return {file, given.checksums};

    const auto name = [&](size_t index) { return rarVolumeName(file.files().front(), given.hasPartNames, index); };
    RarSet set{Source(file, name(0))};
    for (size_t index = 0;; ++index) {
        const RarVolume volume = readSupportedRar(Source(file, name(index)), operation);
        // A stated number must match the place that the name gives; an unstated one passes. A
        // first volume that continues an earlier item cannot be the start of the set.
        if (!volume.isInSet || volume.number.value_or(index) != index || (index == 0 && volume.continuesEarlier))
            throw Failure{InputError};
        set.checksums.insert(set.checksums.end(), volume.checksums.begin(), volume.checksums.end());
        if (!volume.hasNext)
            break;
        set.source.append(name(index + 1));
    }
    if (!holds(set.source, file))
        throw Failure{InputError};
    return set;
}

} // namespace engine
