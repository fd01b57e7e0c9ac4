/*
 * Builds small archives in memory, field by field, so that tests control details that common tools
 * do not let them choose. Each public function goes through the members, has a helper make the
 * record of each, and adds what the format wants at the end. Data is stored uncompressed
 * throughout. Checksums and sizes are computed over bytes already laid out, so the order of the
 * appends is part of the format.
 */
#include "tests/archive-library/engine/HandMade.h"

#include "archive-library/engine/TextEncodings.h"
#include "archive-library/engine/io/Input.h"
#include "archive-library/zip-writer/Format.h"

#include <QStringList>

#include <numeric>

using zipwriter::Bytes;

namespace {

// A DOS date packs years since 1980, month and day: 40 << 9 | 1 << 5 | 1 is 0x5021, the first of
// January 2020.
constexpr int dosDate = (2020 - 1980) << 9 | 1 << 5 | 1;

QByteArray arrayOf(const Bytes &bytes)
{
    return QByteArray::fromStdString(bytes.str());
}

unsigned byteSum(const std::string &bytes)
{
    // Taking each byte as uint8_t keeps those from 0x80 on positive, whether or not char is
    // signed.
    return std::accumulate(bytes.begin(), bytes.end(), 0U, [](unsigned sum, uint8_t byte) { return sum + byte; });
}

std::string tarRecord(const std::string &name, char type, mode_t mode, const std::string &link, const std::string &data)
{
    std::string header(512, '\0');
    // Copies at most 100 characters and no final zero, as the header is zeros to begin with.
    // Longer names are cut here, and tarOf puts the whole name in front.
    const auto put = [&](size_t offset, const std::string &text) { text.copy(&header[offset], 100); };
    const auto octal = [](size_t value, int digits) {
        return QByteArray::number(qulonglong(value), 8).rightJustified(digits, '0').toStdString();
    };
    put(0, name);
    put(100, octal(mode & 07777, 7));
    put(124, octal(data.size(), 11));
    put(136, octal(1'000'000'000, 11));
    // One write covers three fields: eight spaces in place of the checksum, the type at 156 and
    // the link's target from 157 on. The cut at 100 leaves the target 91 characters.
    put(148, std::string(8, ' ') + type + link);
    put(257, "ustar  ");
    // Must come last, since it sums the whole header with the spaces in place. Six digits and a
    // zero byte leave the eighth byte a space.
    put(148, octal(byteSum(header), 6) + '\0');
    // The unsigned negation gives the padding to the next block: 507 for 5 bytes, 0 for none or
    // for 512.
    return header + data + std::string(-data.size() % 512, '\0');
}

char tarType(const Member &member)
{
    // Comes before the mode, which for a hard link may be that of any file.
    if (member.isHardLink)
        return '1';
    switch (member.mode & S_IFMT) {
    case S_IFLNK:
        return '2';
    case S_IFCHR:
        return '3';
    case S_IFDIR:
        return '5';
    default:
        return '0';
    }
}

// Writes the local entries and the directory side by side. The host says how the directory's
// attributes are to be read: with 0 they stay empty, otherwise the mode goes into their upper 16
// bits.
QByteArray zipFromHost(const Members &members, uint8_t host)
{
    Bytes entries;
    Bytes directory;
    for (const Member &member : members) {
        // The 26 bytes that a local header and its directory record have in common.
        Bytes common;
        common.u16(20).u16(0).u16(0).u16(0).u16(dosDate).u32(engine::crc32Of(member.content));
        common.u32(member.content.size()).u32(member.content.size()).u16(member.name.size()).u16(0);
        directory.text("PK\1\2").u8(20).u8(host).text(common.str()).u16(0).u16(0).u16(0);
        // The offset is the length of the entries so far, so it must be taken before this member
        // is appended. After "one.txt" holding "first", the next one starts at 30 + 7 + 5 = 42.
        directory.u32(host == 0 ? 0 : member.mode << 16).u32(entries.str().size()).text(member.name);
        entries.text("PK\3\4").text(common.str()).text(member.name).text(member.content);
    }
    Bytes end;
    end.text("PK\5\6").u32(0).u16(members.size()).u16(members.size());
    end.u32(directory.str().size()).u32(entries.str().size()).u16(0);
    return arrayOf(entries) + arrayOf(directory) + arrayOf(end);
}

uint16_t lhaCrc(const std::string &bytes)
{
    // CRC-16 with the lowest bit first, starting from zero. It serves both for contents and for
    // the headers of levels 2 and 3.
    uint16_t crc = 0;
    for (const uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (crc & 1 ? 0xa001 : 0);
    }
    return crc;
}

/// An extended header of an lha, whose size field is as wide as its level says.
std::string lhaExtension(int level, uint8_t type, const std::string &data)
{
    const size_t sizeField = level == 3 ? 4 : 2;
    // The size counts its own field and the type byte: a code page of four bytes makes 7 at level
    // 2 and 9 at level 3.
    const size_t size = sizeField + 1 + data.size();
    Bytes extension;
    sizeField == 4 ? extension.u32(size) : extension.u16(size);
    return extension.u8(type).text(data).str();
}

/// The name's bytes in the encoding, or as they are without one.
std::string lhaBytes(const std::string &text, const std::string &encoding)
{
    return encoding.empty() ? text
                            : engine::encodeText(QString::fromStdString(text).toStdU16String(), encoding).value();
}

/// Folders of an lha path are parted by 0xff, and end in one: a byte that no encoding uses, as a backslash may be
/// half of a character.
std::string lhaFolders(const std::string &folders, const std::string &encoding)
{
    std::string bytes;
    // Split as text before encoding, so that the second byte of a Shift JIS character is not taken
    // for a separator. "in\side\" becomes "in", 0xff, "side", 0xff.
    for (const QString &folder : QString::fromStdString(folders).split('\\', Qt::SkipEmptyParts))
        bytes += lhaBytes(folder.toStdString(), encoding) + char(0xff);
    return bytes;
}

/// In UTF-16, by 0xffff.
std::string utf16Of(const std::string &text)
{
    std::string bytes = engine::encodeText(QString::fromStdString(text).toStdU16String(), "UTF-16LE").value();
    // Goes by whole units, so a 0x5c that is the upper half of another character stays as it is.
    for (size_t at = 0; at + 1 < bytes.size(); at += 2) {
        if (bytes[at] == '\\' && bytes[at + 1] == 0)
            bytes[at] = bytes[at + 1] = char(0xff);
    }
    return bytes;
}

/// The extended headers after the header's CRC, and the end of them.
std::string lhaExtensions(const std::string &name, const LhaStyle &style)
{
    // Without a backslash rfind gives npos, and adding 1 wraps to 0: the whole name is the file
    // and there are no folders. "docs\read me.txt" splits at 5.
    const size_t split = name.rfind('\\') + 1;
    const std::string file = name.substr(split);
    const std::string folders = name.substr(0, split);
    // The code page first: readers take it for the names that follow, UTF-16 ones aside.
    std::string extensions;
    if (style.codePage)
        extensions += lhaExtension(style.level, 0x46, Bytes().u32(*style.codePage).str());
    // Level 1 has the file's name in its plain header, so only its folders are added here.
    if (style.level >= 2)
        extensions += lhaExtension(style.level, 0x01, lhaBytes(file, style.encoding));
    if (!folders.empty())
        extensions += lhaExtension(style.level, 0x02, lhaFolders(folders, style.encoding));
    if (style.hasUtf16) {
        extensions += lhaExtension(style.level, 0x44, utf16Of(file));
        if (!folders.empty())
            extensions += lhaExtension(style.level, 0x45, utf16Of(folders));
    }
    // A size of zero, as wide as the level's size fields, ends the chain.
    return extensions + std::string(style.level == 3 ? 4 : 2, '\0');
}

/// Levels 2 and 3 guard their header with a CRC of its own, in the first extended header.
std::string lhaWithHeaderCrc(const std::string &fixed, const std::string &extensions, const LhaStyle &style)
{
    const std::string crcHeader = lhaExtension(style.level, 0x00, std::string(2, '\0'));
    // Counts the whole header, itself included. For "plain.txt" at level 2 that is 24 + 5 + 14 =
    // 43; at level 3, with its wider fields, 24 + 4 + 7 + 18 = 53.
    const size_t size = fixed.size() + (style.level == 3 ? 4 : 0) + crcHeader.size() + extensions.size();
    std::string header = fixed;
    // Level 3 has its size after the fixed part, while level 2 has it in the first two bytes,
    // where lhaRecord left a zero.
    if (style.level == 3)
        header += Bytes().u32(size).str();
    else
        header.replace(0, 2, Bytes().u16(size).str());
    header += crcHeader + extensions;
    // Computed while the CRC's own two bytes are still zero, then written over them. They are the
    // last two before the other extensions, at 43 - 14 - 2 = 27 in the level 2 example.
    const std::string crc = Bytes().u16(lhaCrc(header)).str();
    header.replace(header.size() - extensions.size() - 2, 2, crc);
    return header;
}

std::string lhaRecord(const Member &member, const LhaStyle &style)
{
    const std::string &content = member.content;
    Bytes method;
    // The packed and the original size are equal, as "-lh0-" means stored.
    method.text("-lh0-").u32(content.size()).u32(content.size());
    if (style.level == 0) {
        Bytes header;
        header.text(method.str()).u16(0).u16(dosDate).u8(0x20).u8(0);
        // Level 0 has one field for the whole path, backslashes included, and its length must fit
        // in a byte.
        const std::string name = lhaBytes(member.name, style.encoding);
        header.u8(name.size()).text(name).u16(lhaCrc(content));
        // The size and the sum cover only what follows these two bytes.
        return Bytes().u8(header.str().size()).u8(byteSum(header.str())).text(header.str()).text(content).str();
    }
    const std::string extensions = lhaExtensions(member.name, style);
    if (style.level == 1) {
        // The size before the data counts the extended headers, the first of whose sizes ends the plain header.
        const std::string file = lhaBytes(member.name.substr(member.name.rfind('\\') + 1), style.encoding);
        Bytes header;
        // For "docs\read me.txt" with 16 bytes of content, the extensions take 10 bytes, so 16 + 8
        // = 24 is written.
        header.text("-lh0-").u32(content.size() + extensions.size() - 2).u32(content.size());
        header.u16(0).u16(dosDate).u8(0x20).u8(1).u8(file.size()).text(file).u16(lhaCrc(content)).u8('w');
        header.text(extensions.substr(0, 2));
        return Bytes().u8(header.str().size()).u8(byteSum(header.str())).text(header.str()).str() +
               extensions.substr(2) + content;
    }
    Bytes fixed;
    // From level 2 on the time is in seconds since 1970, not a DOS date.
    fixed.u16(style.level == 3 ? 4 : 0).text(method.str()).u32(1'600'000'000).u8(0x20).u8(style.level);
    fixed.u16(lhaCrc(content)).u8('w');
    return lhaWithHeaderCrc(fixed.str(), extensions, style) + content;
}

std::string cpioRecord(const Member &member, size_t number)
{
    // This kind of cpio carries the sum of a file's bytes, left at zero for what is not a regular
    // file.
    const size_t sum = S_ISREG(member.mode) ? byteSum(member.content) : 0;
    std::string record = "070702";
    for (const size_t field : std::initializer_list<size_t>{number, member.mode, 0, 0, 1, 0, member.content.size(), 0,
                                                            0, 0, 0, member.name.size() + 1, sum})
        record += QByteArray::number(qulonglong(field), 16).rightJustified(8, '0').toStdString();
    // Padding is counted from the start of the record, header included: 110 bytes and "TRAILER!!!"
    // with its zero make 121, so 3 more are added. As each record ends on a multiple of 4, the
    // next one starts on one.
    for (const std::string &part : {member.name + '\0', member.content}) {
        record += part;
        record.append(-record.size() % 4, '\0');
    }
    return record;
}

std::string rarHeader(const Bytes &fields)
{
    // The size is a single byte, so the fields must stay below 128 bytes. The CRC covers that byte
    // as well.
    const std::string sized = char(fields.str().size()) + fields.str();
    return Bytes().u32(engine::crc32Of(sized)).text(sized).str();
}

} // namespace

QByteArray tarOf(const Members &members)
{
    std::string tar;
    for (const Member &member : members) {
        // The full name goes first as the data of a record of type L, and the record after it has
        // the name cut to 100.
        if (member.name.size() > 100)
            tar += tarRecord("././@LongLink", 'L', 0, "", member.name + '\0');
        const char type = tarType(member);
        const bool isLink = type == '1' || type == '2';
        // A member's content is the target for links and the data for files, and is dropped for
        // anything else.
        tar +=
            tarRecord(member.name, type, member.mode, isLink ? member.content : "", type == '0' ? member.content : "");
    }
    return QByteArray::fromStdString(tar + std::string(1024, '\0'));
}

QByteArray zipOf(const Members &members)
{
    return zipFromHost(members, 3);
}

QByteArray summedCpioOf(const Members &members)
{
    std::string cpio;
    // The length so far serves as the record's number, which makes each one different.
    for (const Member &member : members)
        cpio += cpioRecord(member, cpio.size());
    return QByteArray::fromStdString(cpio + cpioRecord({"TRAILER!!!", "", 0}, 0));
}

QByteArray hashedRarOf(const std::string &content, const QByteArray &hash)
{
    // Seven bits to a byte, lowest first, with the top bit set when more follow: 300 becomes 0xac,
    // 2. Two bytes are written in any case, which is enough up to 16'383.
    const std::string size = Bytes().u8(0x80 | (content.size() & 0x7f)).u8(content.size() >> 7).str();
    Bytes file;
    // The 35 counts the extra area at the end: a size byte of 34, two more bytes and the hash,
    // which must therefore be 32 bytes long.
    file.u8(2).u8(3).u8(35).text(size).u8(0).text(size).u8(0x20).u8(0).u8(0).u8(1).text("f");
    file.u8(34).u8(2).u8(0).text(hash.toStdString());
    Bytes rar;
    rar.text("Rar!\x1a\x07\x01").u8(0).text(rarHeader(Bytes().u8(1).u16(0)));
    return arrayOf(rar.text(rarHeader(file)).text(content).text(rarHeader(Bytes().u8(5).u16(0))));
}

QByteArray windowsZipOf(const Members &members)
{
    return zipFromHost(members, 0);
}

QByteArray cabOf(const Members &members)
{
    // The header takes 36 bytes and the one folder record 8. All members share that folder and its
    // single data block, whose length must fit in 16 bits.
    constexpr size_t filesOffset = 36 + 8;
    Bytes files;
    std::string data;
    for (const Member &member : members) {
        // Each file is found by its offset in the joined data, so this is taken before its content
        // is added.
        files.u32(member.content.size()).u32(data.size()).u16(0).u16(dosDate).u16(0).u16(0x20).text(member.name).u8(0);
        data += member.content;
    }
    const size_t dataOffset = filesOffset + files.str().size();
    Bytes cab;
    // The 8 is the data block's own header. For "one.txt" with "first" and "in\side\two.txt" with
    // "second", the block starts at 44 + 24 + 32 = 100 and the cabinet is 100 + 8 + 11 = 119 bytes
    // long.
    cab.text("MSCF").u32(0).u32(dataOffset + 8 + data.size()).u32(0).u32(filesOffset).u32(0);
    cab.u8(3).u8(1).u16(1).u16(members.size()).u16(0).u16(0).u16(0);
    cab.u32(dataOffset).u16(1).u16(0).text(files.str());
    return arrayOf(cab.u32(0).u16(data.size()).u16(data.size()).text(data));
}

QByteArray lhaOf(const Members &members)
{
    return lhaOf(members, {});
}

QByteArray lhaOf(const Members &members, const LhaStyle &style)
{
    std::string lha;
    for (const Member &member : members)
        lha += lhaRecord(member, style);
    // A zero where the next header's size would be ends the archive.
    return QByteArray::fromStdString(lha + '\0');
}
