/*
 * Exercises zipwriter::letAnotherFollow, which changes a finished deflate stream in place so that
 * another stream can be appended to it. deflated() makes complete streams with libdeflate, the
 * tests pass them through the function and concatenate them, and inflated() has zlib decode the
 * result as one raw stream. The last stream of a join skips letAnotherFollow, since the decoder
 * has to meet a final block at the very end.
 */
#include "archive-library/zip-writer/Joining.h"
#include "tests/support/Files.h"
#include "tests/support/Support.h"

#include <libdeflate.h>
#include <zlib.h>

#include <memory>
#include <set>

namespace {

std::string deflated(std::string_view plain, int level)
{
    const std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor *)> compressor(
        libdeflate_alloc_compressor(level), libdeflate_free_compressor);
    std::string stream(libdeflate_deflate_compress_bound(compressor.get(), plain.size()), '\0');
    stream.resize(
        libdeflate_deflate_compress(compressor.get(), plain.data(), plain.size(), stream.data(), stream.size()));
    return stream;
}

/// Fails unless the stream ends with its final block, and the input with the stream.
std::string inflated(std::string stream)
{
    z_stream inflater = {};
    // A negative window size selects raw deflate, without the zlib header and checksum.
    EXPECT_EQ(inflateInit2(&inflater, -MAX_WBITS), Z_OK);
    // Z_FINISH is called just once, so the buffer has to hold the whole output. A text over 64 MiB
    // would not reach Z_STREAM_END.
    std::string plain(64 << 20, '\0');
    inflater.next_in = reinterpret_cast<Bytef *>(stream.data());
    inflater.avail_in = stream.size();
    inflater.next_out = reinterpret_cast<Bytef *>(plain.data());
    inflater.avail_out = plain.size();
    EXPECT_EQ(inflate(&inflater, Z_FINISH), Z_STREAM_END) << inflater.msg;
    EXPECT_EQ(inflater.avail_in, 0);
    plain.resize(inflater.total_out);
    inflateEnd(&inflater);
    return plain;
}

std::string text(int lines)
{
    return shell(QString("seq %1 | sed 's/.*/line & of &/'").arg(lines)).toStdString();
}

TEST(Joining, LetsStreamsOfEveryKindOfBlockFollowOneAnother)
{
    const std::string noise = randomBytes(300'000).toStdString();
    // Which of these get a block of the fixed code differs between levels.
    const std::string cases[] = {
        noise, "", text(3), text(5), text(100'000), text(20'000) + noise + text(20'000), noise + text(1000),
    };
    enum BlockType { Stored, Fixed, Dynamic };
    for (const int level : {1, 5, 9}) {
        SCOPED_TRACE(level);
        std::string joined;
        std::string plain;
        std::set<int> firstBlocks;
        for (const std::string &casePlain : cases) {
            std::string stream = deflated(casePlain, level);
            // The low bit of the first byte marks a final block and the next two hold the block
            // type, so 0x05 would be a final block of type 2, Dynamic.
            firstBlocks.insert(stream.at(0) >> 1 & 3);
            zipwriter::letAnotherFollow(stream);
            joined += stream;
            plain += casePlain;
        }
        EXPECT_EQ(firstBlocks, (std::set<int>{Stored, Fixed, Dynamic}));
        const std::string last = text(10);
        joined += deflated(last, level);
        EXPECT_EQ(inflated(joined), plain + last);
    }
}

TEST(Joining, EndsEveryStreamOnAByteBoundary)
{
    // Short streams end at every bit of their last byte, and some leave too little room for the next block's header.
    std::string joined;
    std::string plain;
    std::set<size_t> added;
    for (int lines = 1; lines <= 64; ++lines) {
        const std::string part = text(lines);
        std::string stream = deflated(part, 6);
        const size_t before = stream.size();
        zipwriter::letAnotherFollow(stream);
        added.insert(stream.size() - before);
        joined += stream;
        plain += part;
    }
    // In deflate, an empty stored block is a header of 3 bits, padding up to the byte boundary and
    // 4 bytes of lengths. That adds 4 bytes where the last byte has 3 bits to spare, and 5 where
    // it has not.
    EXPECT_EQ(added, (std::set<size_t>{4, 5}));
    EXPECT_EQ(inflated(joined + deflated("end", 6)), plain + "end");
}

TEST(Joining, RefusesADamagedStream)
{
    const std::string whole = deflated(text(1000), 6);
    // 0x07 is a final block of the reserved type 3, and the last case is a valid stream with bytes
    // after its end.
    for (std::string stream : {whole.substr(0, whole.size() / 2), std::string("\x07"), std::string(), whole + "more"}) {
        EXPECT_THROW(zipwriter::letAnotherFollow(stream), std::runtime_error) << stream.size();
    }
}

} // namespace
