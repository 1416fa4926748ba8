/*
 * Tests TqvFileStream, a byte reader over a file or over bytes in memory that reads one byte at a
 * time, at an offset, in big- or little-endian words and longs, or in blocks. The fixture runs
 * each case twice, once over a temporary file and once over a span, and expects the same results
 * from both. Reads are served from a 1024-byte window that starts at the offset being read. The
 * position starts at 0 with big-endian order. Reading outside the data raises Error "Out of
 * bounds" and leaves the position where it was.
 */
#include "metadata/qvFileStream.h"

#include "ExifFixture.h"
#include "util/Error.h"

#include "support/CaseName.h"
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vm;
using vm::test::Bytes;

namespace {

// Every case runs over a real file and over the same bytes in memory.
class FileStream : public testing::TestWithParam<bool> {
protected:
    // Keeps a copy of the bytes in the fixture so the span stays valid while the stream lives;
    // calling Open again in one test would replace that copy under an earlier memory stream.
    std::unique_ptr<TqvFileStream> Open(const Bytes& bytes)
    {
        bytes_ = bytes;
        if (GetParam())
            return std::make_unique<TqvFileStream>(test::WriteTempFile("stream.bin", bytes_));
        return std::make_unique<TqvFileStream>(std::span<const uint8_t>(bytes_));
    }

private:
    Bytes bytes_;
};

// i * 7 + 3 taken modulo 256 gives neighbouring bytes different values, so a read from the wrong
// offset shows up.
Bytes Counting(size_t size)
{
    Bytes b(size);
    for (size_t i = 0; i < size; ++i)
        b[i] = uint8_t(i * 7 + 3);
    return b;
}

// Fails if read returns normally; an exception of another type escapes and fails the test.
void ExpectOutOfBounds(const std::function<void()>& read)
{
    try {
        read();
        FAIL() << "no error raised";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Out of bounds");
    }
}

} // namespace

TEST_P(FileStream, EmptyFileOpensAtEofAndRefusesEveryRead)
{
    auto s = Open({});
    EXPECT_TRUE(s->Eof());
    ExpectOutOfBounds([&] { s->ReadByte(); });
    char into[4];
    // At the end, ReadBytes returns 0 instead of raising; compare
    // ReadBytesRunningPastTheEndRaises, where a partly available block raises.
    EXPECT_EQ(s->ReadBytes(into, 4), 0);
}

TEST_P(FileStream, LastByteRefillsTheWindowAndTheNextOneIsOutOfBounds)
{
    const Bytes data = Counting(1500);
    auto s = Open(data);
    // Reading offset 1499 loads a window that begins at 1499, so 1498 lies outside it and the
    // position moves to 1500.
    EXPECT_EQ(s->ReadByteAt(1499), data[1499]);
    EXPECT_TRUE(s->InBuffer(1499));
    EXPECT_FALSE(s->InBuffer(1498)) << "the window starts exactly at the offset read";
    EXPECT_EQ(s->Position(), 1500);
    ExpectOutOfBounds([&] { s->ReadByteAt(1500); });
    EXPECT_TRUE(s->Eof());
    EXPECT_EQ(s->Position(), 1500) << "a failed read leaves the position alone";
}

TEST_P(FileStream, ABackwardStepReloadsFromThatOffset)
{
    const Bytes data = Counting(4000);
    auto s = Open(data);
    EXPECT_EQ(s->ReadByteAt(2000), data[2000]);
    EXPECT_EQ(s->ReadByteAt(1999), data[1999]);
    // Stepping back to 1999 reloads the window from there: 1999 + 1023 is its last byte and 1999 +
    // 1024 is past it.
    EXPECT_TRUE(s->InBuffer(1999 + 1023));
    EXPECT_FALSE(s->InBuffer(1999 + 1024));
}

struct OrderCase {
    bool big;
    Bytes bytes;
    bool isLong;
    uint32_t expected;
};

class ByteOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(ByteOrder, WordsAndLongsFollowTheSelectedOrder)
{
    const OrderCase& c = GetParam();
    TqvFileStream s{std::span<const uint8_t>(c.bytes)};
    s.SetBigEndian(c.big);
    EXPECT_EQ(c.isLong ? s.ReadLong() : s.ReadWord(), c.expected);
    EXPECT_EQ(s.Position(), int64_t(c.bytes.size()));
}

// 258 is 0x0102, 65538 is 0x00010002, 513 is 0x0201 and 131073 is 0x00020001; the last case checks
// that a long is not sign-extended.
INSTANTIATE_TEST_SUITE_P(Cases, ByteOrder, testing::Values(
    OrderCase{true, {1, 2}, false, 258},
    OrderCase{true, {0, 1, 0, 2}, true, 65538},
    OrderCase{false, {1, 2}, false, 513},
    OrderCase{false, {1, 0, 2, 0}, true, 131073},
    OrderCase{true, {0xFF, 0xFF, 0xFF, 0xFE}, true, 0xFFFFFFFE}),
    [](const auto& info) {
        const OrderCase& c = info.param;
        std::string name = std::string(c.big ? "big_endian_" : "little_endian_") + (c.isLong ? "long" : "word");
        for (const uint8_t b : c.bytes)
            name += "_" + std::to_string(b);
        return name;
    });

TEST_P(FileStream, StartsBigEndianAtPositionZero)
{
    auto s = Open({0xFF, 0xD8});
    EXPECT_TRUE(s->BigEndian());
    EXPECT_EQ(s->Position(), 0);
    EXPECT_EQ(s->ReadWord(), 0xFFD8);
}

TEST_P(FileStream, SetPositionBeyondTheEndSucceedsAndTheNextReadRaises)
{
    auto s = Open(Counting(10));
    // SetPosition does no bounds check; the check happens at the next read.
    s->SetPosition(5000);
    EXPECT_EQ(s->Position(), 5000);
    ExpectOutOfBounds([&] { s->ReadByte(); });
}

TEST_P(FileStream, SequentialReadContinuesAfterAnAddressedRead)
{
    const Bytes data = Counting(200);
    auto s = Open(data);
    s->ReadByteAt(100);
    // A read at an offset moves the position to the offset plus one.
    EXPECT_EQ(s->ReadByte(), data[101]);
}

TEST_P(FileStream, ReadBytesRunningPastTheEndRaises)
{
    auto s = Open(Counting(10));
    s->SetPosition(8);
    char into[4];
    ExpectOutOfBounds([&] { s->ReadBytes(into, 4); });
}

TEST_P(FileStream, ReadBytesCopiesAcrossAWindowEdge)
{
    const Bytes data = Counting(2048);
    auto s = Open(data);
    // The 8 bytes from 1020 cross offset 1024.
    s->SetPosition(1020);
    char into[8];
    ASSERT_EQ(s->ReadBytes(into, 8), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(uint8_t(into[i]), data[size_t(1020 + i)]);
}

TEST_P(FileStream, NegativeOffsetsNeverReachOutsideTheData)
{
    auto s = Open(Counting(100));
    s->ReadByteAt(0);
    // Negative offsets raise without reloading the window.
    ExpectOutOfBounds([&] { s->ReadByteAt(-1); });
    ExpectOutOfBounds([&] { s->ReadByteAt(-1024); });
    EXPECT_EQ(s->ReadByteAt(1), Counting(100)[1]) << "the window is unharmed";
}

// true runs a case over a file, false over memory.
INSTANTIATE_TEST_SUITE_P(FileAndMemory, FileStream, testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST(FileStreamOpen, AMissingFileFailsWithTheOpenError)
{
    try {
        TqvFileStream s("/nonexistent/folder/photo.jpg");
        FAIL();
    } catch (const Error& e) {
        // The message quotes the path that failed to open.
        EXPECT_NE(std::string(e.what()).find("Cannot open file \"/nonexistent/folder/photo.jpg\""), std::string::npos)
            << e.what();
    }
}
