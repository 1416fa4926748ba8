// Decoding of LZRW1-KH blocks and streams, and round trips through the
// builder's compressor.
#include "LzrwCompressor.h"
#include "character/oaLZRWKH.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace vm {
namespace {

using Bytes = std::vector<uint8_t>;

// A stream: the 4-byte header, then each block with its length word.
Bytes Stream(const std::vector<Bytes>& blocks)
{
    Bytes out{0xDE, 0xAD, 0xBE, 0xEF};
    for (const Bytes& b : blocks) {
        // The length word is written low byte first, so a 300-byte block is preceded by 0x2C and
        // then 0x01.
        out.push_back(uint8_t(b.size()));
        out.push_back(uint8_t(b.size() >> 8));
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

Bytes Decode(const Bytes& stream)
{
    Bytes out;
    // DecompressStream appends to out, so starting from an empty vector leaves exactly the decoded
    // bytes.
    DecompressStream(stream, out);
    return out;
}

Bytes DecodeBlock(const Bytes& block)
{
    // The buffer starts at kLzrwBufferSize and is cut down to the count DecompressBlock returns,
    // so a block that decodes to nothing gives an empty vector.
    Bytes out(kLzrwBufferSize);
    out.resize(DecompressBlock(block.data(), out.data(), uint16_t(block.size())));
    return out;
}

Bytes Stored(const Bytes& content)
{
    // A stored block is the kLzrwStoredFlag byte followed by its content unchanged, so Stored({1,
    // 2, 3}) is four bytes long.
    Bytes b{kLzrwStoredFlag};
    b.insert(b.end(), content.begin(), content.end());
    return b;
}

TEST(DecompressBlock, StoredBlockGivesItsBytes)
{
    EXPECT_EQ(DecodeBlock(Stored({1, 2, 3})), (Bytes{1, 2, 3}));
}

TEST(DecompressBlock, StoredBlockOfLengthOneGivesNothing)
{
    EXPECT_TRUE(DecodeBlock({kLzrwStoredFlag}).empty());
}

TEST(DecompressBlock, LiteralsEndingExactlyAtTheBlockEndReadNoFurtherControlWord)
{
    // The three leading zero bytes begin a compressed block whose control word makes the 16
    // following items literals. The block ends right after the sixteenth, and decoding must stop
    // there rather than demand another control word.
    Bytes block{0x00, 0x00, 0x00};
    for (uint8_t i = 0; i < 16; ++i)
        block.push_back(uint8_t('a' + i));
    EXPECT_EQ(DecodeBlock(block), Bytes(block.begin() + 3, block.end()));
}

TEST(DecompressBlock, ControlWordIsReadAfterSixteenItems)
{
    // 16 literals, a new control word announcing a copy, then the copy.
    Bytes block{0x00, 0x00, 0x00};
    for (uint8_t i = 0; i < 16; ++i)
        block.push_back(i);
    block.insert(block.end(), {0x80, 0x00, 0x01, 0x00}); // offset 16, length 3
    // The copy reaches back 16 bytes from position 16, so it repeats bytes 0, 1 and 2, which makes
    // out[16] 0 and out[18] 2.
    const Bytes out = DecodeBlock(block);
    ASSERT_EQ(out.size(), 19u);
    EXPECT_EQ(out[16], 0);
    EXPECT_EQ(out[18], 2);
}

TEST(DecompressBlock, CopyWithOffsetOneRepeatsThePreviousByte)
{
    // literal 'x', then copy offset 1 length 18
    const Bytes out = DecodeBlock({0x00, 0x40, 0x00, 'x', 0x00, 0x1F});
    // Each copied byte is read after the one before it has been written, so a single 'x' grows
    // into 19.
    EXPECT_EQ(out, Bytes(19, 'x'));
}

TEST(DecompressBlock, OverlappingCopyRepeatsAPattern)
{
    // "ab", then copy offset 2 length 7
    EXPECT_EQ(DecodeBlock({0x00, 0x20, 0x00, 'a', 'b', 0x00, 0x24}), (Bytes{'a', 'b', 'a', 'b', 'a', 'b', 'a', 'b', 'a'}));
}

TEST(DecompressBlock, LongestRunWrites4111Bytes)
{
    EXPECT_EQ(DecodeBlock({0x00, 0x80, 0x00, 0x00, 0x0F, 0xFF, 0x5A}), Bytes(4111, 0x5A));
}

TEST(DecompressBlock, ShortestRunWrites16Bytes)
{
    EXPECT_EQ(DecodeBlock({0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 7}), Bytes(16, 7));
}

TEST(DecompressBlock, EmptyAndTooShortCompressedBlocksGiveNothing)
{
    // An empty block, a lone flag byte and a flag with only a control word all yield zero bytes
    // rather than an error.
    EXPECT_TRUE(DecodeBlock({}).empty());
    EXPECT_TRUE(DecodeBlock({0x00}).empty());
    EXPECT_TRUE(DecodeBlock({0x00, 0xFF}).empty());
    EXPECT_TRUE(DecodeBlock({0x00, 0xFF, 0xFF}).empty());
}

struct DamagedCase {
    const char* what;
    Bytes block;
};

class DamagedBlock : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedBlock, IsRefused)
{
    // Each damaged block must raise EDamagedAnimation rather than return a short or padded result.
    EXPECT_THROW(DecodeBlock(GetParam().block), EDamagedAnimation);
}

Bytes RunsOf(int count)
{
    // A control word with all bits set, then count copies of the run item from
    // LongestRunWrites4111Bytes. Nine of them ask for 9 x 4111 = 36999 bytes, which is over 32768.
    Bytes block{0x00, 0xFF, 0xFF};
    for (int i = 0; i < count; ++i)
        block.insert(block.end(), {0x00, 0x0F, 0xFF, 1});
    return block;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedBlock,
    testing::Values(DamagedCase{"copy before the first byte", {0x00, 0x80, 0x00, 0x00, 0x10}},
                    DamagedCase{"copy reaching past what was written", {0x00, 0x40, 0x00, 'x', 0x00, 0x20}},
                    DamagedCase{"copy cut short", {0x00, 0x80, 0x00, 0x01}},
                    DamagedCase{"run cut short", {0x00, 0x80, 0x00, 0x00, 0x01, 0x02}},
                    DamagedCase{"control word cut short", [] {
                                    Bytes b{0x00, 0x00, 0x00};
                                    // Sixteen literals use up the first control word, then a
                                    // single byte stands where the next two-byte control word
                                    // belongs.
                                    b.resize(3 + 16, 'a');
                                    b.push_back(0x00);
                                    return b;
                                }()},
                    DamagedCase{"control word with no item after it", [] {
                                    Bytes b{0x00, 0x00, 0x00};
                                    b.resize(3 + 16, 'a');
                                    // Here the next control word is complete but no item follows
                                    // it. That is refused, even though a bare control word at the
                                    // very start of a block gives nothing.
                                    b.insert(b.end(), {0x00, 0x00});
                                    return b;
                                }()},
                    DamagedCase{"more than 32768 bytes of runs", RunsOf(9)},
                    DamagedCase{"stored block longer than 32768 bytes", Stored(Bytes(32769, 1))}),
    [](const auto& info) {
        // gtest names allow only letters, digits and underscores, so every other character becomes
        // '_': "copy cut short" is named copy_cut_short.
        std::string name = info.param.what;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(DecompressStream, TwoFullBlocksAndAShortOneArriveInOrder)
{
    // Full blocks of 32768 bytes keep the stream going and the 100-byte block ends it. The checks
    // sit on either side of each block boundary.
    const Bytes out = Decode(Stream({Stored(Bytes(32768, 1)), Stored(Bytes(32768, 2)), Stored(Bytes(100, 3))}));
    ASSERT_EQ(out.size(), 2 * 32768u + 100);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[32767], 1);
    EXPECT_EQ(out[32768], 2);
    EXPECT_EQ(out[65535], 2);
    EXPECT_EQ(out[65536], 3);
}

TEST(DecompressStream, StopsAfterTheFirstShortBlock)
{
    // A block shorter than 32768 bytes ends the stream, so the second stored block is never read.
    const Bytes out = Decode(Stream({Stored({1, 2}), Stored({3, 4})}));
    EXPECT_EQ(out, (Bytes{1, 2}));
}

TEST(DecompressStream, StoredBlockOfLengthOneEndsTheStream)
{
    // A stored block with no content is a short block too, so the Stored({9}) after it is ignored.
    EXPECT_TRUE(Decode(Stream({{kLzrwStoredFlag}, Stored({9})})).empty());
}

TEST(DecompressStream, EmptyLastBlockAddsNothing)
{
    // An empty block after a full one is the end marker that CompressStream writes for data made
    // of whole blocks.
    const Bytes out = Decode(Stream({Stored(Bytes(32768, 4)), {}}));
    EXPECT_EQ(out, Bytes(32768, 4));
}

TEST(DecompressStream, ResourceEndingAfterAFullBlockEndsTheStream)
{
    // Running out of input right after a full block is taken as the end, not as damage.
    const Bytes out = Decode(Stream({Stored(Bytes(32768, 4))}));
    EXPECT_EQ(out, Bytes(32768, 4));
}

TEST(DecompressStream, AppendsToWhatTheMemoryHolds)
{
    // The decoded byte goes after the 7 already present and does not overwrite it.
    Bytes out{7};
    DecompressStream(Stream({Stored({8})}), out);
    EXPECT_EQ(out, (Bytes{7, 8}));
}

TEST(DecompressStream, DamagedInputIsRefusedAndKeepsTheGoodBlocks)
{
    const struct {
        const char* what;
        Bytes stream;
    } cases[] = {
        {"header cut short", {1, 2, 3}},
        {"length word cut short", {1, 2, 3, 4, 5}},
        {"block cut short", [] {
             Bytes s = Stream({Stored({1, 2, 3})});
             s.pop_back();
             return s;
         }()},
        {"damaged second block", Stream({Stored(Bytes(32768, 1)), {0x00, 0x80, 0x00, 0x00, 0x10}})},
    };
    for (const auto& c : cases) {
        Bytes out;
        EXPECT_THROW(DecompressStream(c.stream, out), EDamagedAnimation) << c.what;
        // Blocks decoded before the damage stay in out. That is nothing for the first three cases,
        // and the full first block of 32768 bytes for the last.
        EXPECT_TRUE(out.empty() || out.size() == 32768) << c.what;
    }
}

TEST(DecompressStream, MoreThanTheLimitIsRefused)
{
    Bytes out;
    // The third argument caps the total at 32768 bytes. The full first block fits exactly and the
    // one byte of the second goes over, so the call throws after the first block has been kept.
    EXPECT_THROW(DecompressStream(Stream({Stored(Bytes(32768, 1)), Stored({2})}), out, 32768), EDamagedAnimation);
    EXPECT_EQ(out.size(), 32768u);
}

// Round trips through the builder's compressor.

Bytes RandomBytes(size_t n, uint32_t seed)
{
    // A seed fixed per size makes every run produce the same data.
    std::mt19937 rng(seed);
    Bytes b(n);
    for (auto& x : b)
        x = uint8_t(rng());
    return b;
}

Bytes Repetitive(size_t n, uint32_t seed)
{
    // Words from a small vocabulary, long runs and pixel-art-like rows.
    std::mt19937 rng(seed);
    Bytes b;
    const char* words[] = {"frog ", "lily ", "pad ", "croak ", "hop "};
    while (b.size() < n) {
        switch (rng() % 3) {
        case 0: {
            const char* w = words[rng() % 5];
            b.insert(b.end(), w, w + strlen(w));
            break;
        }
        // Case 1 adds a run of 16 to 5015 equal bytes, and the default case adds 1 to 20 bytes
        // drawn from only four values. The last chunk can overshoot, so resize trims the result to
        // n.
        case 1: b.insert(b.end(), 16 + rng() % 5000, uint8_t(rng())); break;
        default: b.insert(b.end(), 1 + rng() % 20, uint8_t(rng() % 4)); break;
        }
    }
    b.resize(n);
    return b;
}

class RoundTrip : public testing::TestWithParam<size_t> {};

TEST_P(RoundTrip, RandomDataComesBackUnchanged)
{
    const Bytes data = RandomBytes(GetParam(), uint32_t(GetParam()));
    EXPECT_EQ(Decode(builder::CompressStream(data)), data);
}

TEST_P(RoundTrip, RepetitiveDataComesBackUnchanged)
{
    const Bytes data = Repetitive(GetParam(), uint32_t(GetParam()) + 1);
    const Bytes stream = builder::CompressStream(data);
    EXPECT_EQ(Decode(stream), data);
    if (data.size() > 1000) {
        // Repetitive data over 1000 bytes must shrink to less than half, so output made only of
        // stored blocks fails here.
        EXPECT_LT(stream.size(), data.size() / 2);
    }
}

// The sizes include zero, one, and values at and on either side of the 32768-byte full block,
// where the stream ends with an empty block or a short one.
INSTANTIATE_TEST_SUITE_P(Sizes, RoundTrip, testing::Values(0, 1, 2, 3, 17, 18, 19, 4111, 32767, 32768, 32769, 65536, 100000),
                         [](const auto& info) { return std::to_string(info.param) + "_bytes"; });

TEST(CompressBlock, ChoosesTheBlockShapeThatFits)
{
    // Random bytes come back as a stored block, while repetitive data and 32768 zero bytes get the
    // compressed form.
    EXPECT_EQ(builder::CompressBlock(RandomBytes(1000, 3))[0], kLzrwStoredFlag);
    EXPECT_NE(builder::CompressBlock(Repetitive(1000, 3))[0], kLzrwStoredFlag);
    EXPECT_NE(builder::CompressBlock(Bytes(32768, 0))[0], kLzrwStoredFlag);
}

TEST(CompressStream, DataOfWholeBlocksEndsWithAnEmptyBlock)
{
    // Data of exactly one full block would leave the decoder expecting more, so the stream ends
    // with a zero length word: the empty block that DecompressStream takes as the end.
    const Bytes stream = builder::CompressStream(Bytes(32768, 9));
    ASSERT_GE(stream.size(), 2u);
    EXPECT_EQ(stream[stream.size() - 1], 0);
    EXPECT_EQ(stream[stream.size() - 2], 0);
}

TEST(RoundTrip, ManySmallMixedInputs)
{
    // Seed 99 fixes all 300 cases. Sizes run from 0 to 2999, odd cases use random bytes and even
    // cases repetitive data.
    std::mt19937 rng(99);
    for (int i = 0; i < 300; ++i) {
        const size_t n = rng() % 3000;
        const Bytes data = (i % 2) ? RandomBytes(n, rng()) : Repetitive(n, rng());
        ASSERT_EQ(Decode(builder::CompressStream(data)), data) << "case " << i;
    }
}

} // namespace
} // namespace vm
