// The photo dates file: whatever it holds, reading keeps what is readable and
// never fails; what is written reads back the same, whatever bytes the paths hold.
#include "metadata/PhotoDatesFile.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

using namespace vm;
using namespace vm::test;

namespace {

// Every readable file starts with this line, so the tests put it before any lines they expect to
// be read; without it, the whole file reads as empty.
const std::string kHeader = std::string(kPhotoDatesVersionLine) + "\n";

// Covers an entry with a date, one whose second number is negative and whose date is a leap day,
// and one with no date, which is written as "-".
PhotoDateEntries Sample()
{
    return {
        {"/photos/a.jpg", {1200, 1700000000123456789, TakenDate{2004, 7, 18}}},
        {"/photos/leap day.jpg", {9, -5, TakenDate{2024, 2, 29}}},
        {"/photos/no date.jpg", {0, 0, std::nullopt}},
    };
}

// text is the whole file handed to the parser; paths lists the entries expected to survive, in the
// order the parsed entries iterate.
struct CorruptCase {
    std::string name;
    std::string text;
    std::vector<std::string> paths; // the paths read, in order
};

// Makes gtest print the case name instead of a dump of the struct's bytes.
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

// Returns the keys in iteration order, which WritesOneSortedLineAPhoto shows to be path order.
std::vector<std::string> Paths(const PhotoDateEntries& entries)
{
    std::vector<std::string> paths;
    for (const auto& [path, entry] : entries)
        paths.push_back(path);
    return paths;
}

} // namespace

TEST(PhotoDatesFile, WritesOneSortedLineAPhoto)
{
    // Each line holds the two numbers, then the date as YYYY-MM-DD or "-", then the path; the path
    // is the last field, so it can hold raw spaces.
    EXPECT_EQ(SerializePhotoDates(Sample()), kHeader + "1200 1700000000123456789 2004-07-18 /photos/a.jpg\n"
                                                       "9 -5 2024-02-29 /photos/leap day.jpg\n"
                                                       "0 0 - /photos/no date.jpg\n");
}

TEST(PhotoDatesFile, ReadsBackWhatItWrote)
{
    EXPECT_EQ(ParsePhotoDates(SerializePhotoDates(Sample())), Sample());
    // An empty set writes only the version line and reads back as empty.
    EXPECT_EQ(ParsePhotoDates(SerializePhotoDates({})), PhotoDateEntries{});
}

TEST(PhotoDatesFile, EveryByteOfAPathSurvives)
{
    std::string all;
    for (int byte = 1; byte < 256; ++byte)
        all += char(byte);
    // The second path holds the literal text backslash-x-4-1, so an escaped byte must stay
    // distinguishable from it; it also holds a newline, a CR and a tab.
    const PhotoDateEntries entries{{all, {1, 2, std::nullopt}}, {"\\x41\\\n\r\t \\", {3, 4, TakenDate{1999, 12, 31}}}};
    const std::string text = SerializePhotoDates(entries);
    // One version line plus one line for each of the two entries gives 3, so any newline inside a
    // path must have been escaped.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << "no raw newline inside a line";
    EXPECT_EQ(ParsePhotoDates(text), entries);
    // A backslash is doubled and the control bytes 0x01 and 0x7F become upper-case \xHH, while
    // spaces and bytes above 0x7F pass through unchanged.
    EXPECT_EQ(EscapePhotoPath("a\\b\x01\x7F\xC3\xA9 c"), "a\\\\b\\x01\\x7F\xC3\xA9 c");
    // Reading accepts hex digits in either case.
    EXPECT_EQ(UnescapePhotoPath("\\x0a\\x0A"), "\n\n");
}

class CorruptPhotoDatesFile : public testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptPhotoDatesFile, KeepsOnlyTheReadableLines)
{
    EXPECT_EQ(Paths(ParsePhotoDates(GetParam().text)), GetParam().paths);
}

// Each bad case ends with this line, which shows that the parser skips a bad line and goes on
// reading.
const std::string kGood = "1 2 2001-01-01 /good.jpg\n";

// A first number written as -1 or +1 is refused, although Sample's second number -5 is valid; a
// last line without a newline is dropped; the binary junk is built with an explicit length of 12
// so that its leading NUL is kept.
INSTANTIATE_TEST_SUITE_P(Forms, CorruptPhotoDatesFile,
    testing::Values(
        CorruptCase{"empty", "", {}},
        CorruptCase{"header only", kHeader, {}},
        CorruptCase{"no version line", kGood, {}},
        CorruptCase{"other version", "vistamoor photo dates 2\n" + kGood, {}},
        CorruptCase{"version line with CR", "vistamoor photo dates 1\r\n" + kGood, {}},
        CorruptCase{"cut in the version line", "vistamoor photo da", {}},
        CorruptCase{"cut inside the last line", kHeader + kGood + "5 6 2002-02-02 /cut.j", {"/good.jpg"}},
        CorruptCase{"missing fields", kHeader + "1 2 /a.jpg\n1 2\n\n" + kGood, {"/good.jpg"}},
        CorruptCase{"empty path", kHeader + "1 2 - \n" + kGood, {"/good.jpg"}},
        CorruptCase{"bad numbers",
                    kHeader + "-1 2 - /neg.jpg\n1x 2 - /x.jpg\n1 2.5 - /f.jpg\n99999999999999999999 2 - /big.jpg\n"
                        + "+1 2 - /plus.jpg\n" + kGood,
                    {"/good.jpg"}},
        CorruptCase{"bad dates",
                    kHeader + "1 2 2023-02-29 /a.jpg\n1 2 0000-01-01 /b.jpg\n1 2 2001-1-01 /c.jpg\n"
                        + "1 2 2001/01/01 /d.jpg\n1 2 2001-13-01 /e.jpg\n1 2 -001-01-01 /f.jpg\n" + kGood,
                    {"/good.jpg"}},
        CorruptCase{"bad escapes",
                    kHeader + "1 2 - /a\\\n1 2 - /b\\x4\n1 2 - /c\\xZZ\n1 2 - /d\\q\n1 2 - /e\r\n1 2 - /f\x01g\n"
                        + kGood,
                    {"/good.jpg"}},
        CorruptCase{"binary junk", kHeader + std::string("\0\xFF\xFE\n\x80 \x80 \x80 \x80\n", 12) + kGood,
                    {"/good.jpg"}},
        CorruptCase{"later line wins", kHeader + "1 2 - /good.jpg\n" + kGood + "1 2 - /other.jpg\n",
                    {"/good.jpg", "/other.jpg"}}),
    [](const testing::TestParamInfo<CorruptCase>& info) { return CaseName(info.param.name); });

TEST(PhotoDatesFile, ALaterLineForAPathReplacesTheEarlierOne)
{
    const PhotoDateEntries entries = ParsePhotoDates(kHeader + "1 2 - /p.jpg\n3 4 2005-05-05 /p.jpg\n");
    ASSERT_EQ(entries.size(), 1u);
    // The later line's numbers and date replace the earlier ones as a whole.
    EXPECT_EQ(entries.at("/p.jpg"), (PhotoDateEntry{3, 4, TakenDate{2005, 5, 5}}));
}
