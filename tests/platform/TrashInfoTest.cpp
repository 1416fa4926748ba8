// The text of the trash: escaped paths, info files and the names inside a trash
// folder. What we write must read back the same, and what other programs write
// must read as they meant it.
#include "platform/TrashInfo.h"

#include "support/CaseName.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace vm;

namespace {

struct EscapeCase {
    const char* name;
    std::string path;
    std::string stored;
};

const EscapeCase kEscapes[] = {
    {"plain", "/home/ann/IMG_0001.JPG", "/home/ann/IMG_0001.JPG"},
    {"marks kept", "/a/-_.!~*'()", "/a/-_.!~*'()"},
    {"space and percent", "/a/Sea view 100%.jpg", "/a/Sea%20view%20100%25.jpg"},
    {"reserved", "/a/x+y=z&w;v?u#t:s@r$q,p", "/a/x%2By%3Dz%26w%3Bv%3Fu%23t%3As%40r%24q%2Cp"},
    {"utf-8", "/a/\xC3\x84rger.jpg", "/a/%C3%84rger.jpg"},
    {"not utf-8", "/a/\xFF\x01\n.jpg", "/a/%FF%01%0A.jpg"},
    {"relative", "Pictures/x y.jpg", "Pictures/x%20y.jpg"},
};

class TrashPathEscape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(TrashPathEscape, EscapesOnlyWhatIsNotPlainAndDecodesBack)
{
    EXPECT_EQ(EncodeTrashPath(GetParam().path), GetParam().stored);
    EXPECT_EQ(DecodeTrashPath(GetParam().stored), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(Paths, TrashPathEscape, ::testing::ValuesIn(kEscapes),
                         [](const auto& info) { return test::CaseName(info.param.name); });

TEST(TrashPathDecode, TakesAnyCaseAndRefusesBrokenEscapes)
{
    // Lower-case hex is accepted when decoding, though encoding writes upper case.
    EXPECT_EQ(DecodeTrashPath("/a/%c3%a4+b"), "/a/\xC3\xA4+b"); // '+' stays a plus
    // Each is refused for its own reason: nothing after %, one hex digit, a non-hex digit, an
    // escaped NUL byte, and a % whose next two characters aren't hex.
    for (const char* broken : {"/a/%", "/a/%4", "/a/%G0", "/a/%00x", "/a/%%41"})
        EXPECT_EQ(DecodeTrashPath(broken), std::nullopt) << broken;
}

TEST(TrashDeletionDate, IsLocalTimeToTheSecond)
{
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    // TZ is set in POSIX form and tzset is called after each change so local time follows it; the
    // old value is restored at the end for later tests.
    setenv("TZ", "UTC0", 1);
    tzset();
    EXPECT_EQ(TrashDeletionDate(0), "1970-01-01T00:00:00");
    EXPECT_EQ(TrashDeletionDate(1714588202), "2024-05-01T18:30:02");
    setenv("TZ", "XYZ-2", 1); // two hours east of UTC
    tzset();
    EXPECT_EQ(TrashDeletionDate(1714588202), "2024-05-01T20:30:02");
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(TrashInfoFile, IsTheGroupThePathAndTheDate)
{
    // The date is built with TrashDeletionDate, so the expectation holds in any time zone; only
    // the path is escaped, its space becoming %20.
    EXPECT_EQ(FormatTrashInfo("/home/ann/Sea view.jpg", 1714588202),
              "[Trash Info]\nPath=/home/ann/Sea%20view.jpg\nDeletionDate=" + TrashDeletionDate(1714588202) + "\n");
}

struct ParseCase {
    const char* name;
    std::string text;
    std::optional<std::string> path; // nullopt: not an info file
    std::string date;
};

// Parsing accepts CRLF, spaces around '=' and values, comments, blank lines and a missing final
// break, and reads keys only inside [Trash Info]. The first Path wins, the date may be absent, and
// a missing, empty or undecodable Path means no info file.
const ParseCase kParses[] = {
    {"ours", "[Trash Info]\nPath=/a/b%20c.jpg\nDeletionDate=2024-05-01T18:30:02\n", "/a/b c.jpg",
     "2024-05-01T18:30:02"},
    {"crlf and spaces", "[Trash Info]\r\nPath = rel/x.jpg\r\nDeletionDate= 2024-05-01T18:30:02 \r\n", "rel/x.jpg",
     "2024-05-01T18:30:02"},
    {"comments and no last break", "# kept by hand\n\n[Trash Info]\nPath=/x", "/x", ""},
    {"first path counts", "[Trash Info]\nPath=/first\nPath=/second\n", "/first", ""},
    {"other groups ignored", "[Other]\nPath=/no\n[Trash Info]\nDeletionDate=d\nPath=/yes\n[Later]\nPath=/no\n",
     "/yes", "d"},
    {"no group", "Path=/x\nDeletionDate=d\n", std::nullopt, ""},
    {"path in another group", "[Trash Info]\nDeletionDate=d\n[Other]\nPath=/x\n", std::nullopt, ""},
    {"empty path", "[Trash Info]\nPath=\n", std::nullopt, ""},
    {"broken escape", "[Trash Info]\nPath=/a%2\n", std::nullopt, ""},
    {"escaped nul", "[Trash Info]\nPath=/a%00b\n", std::nullopt, ""},
    {"empty", "", std::nullopt, ""},
};

class TrashInfoParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TrashInfoParse, ReadsTheTrashInfoGroup)
{
    const std::optional<TrashInfo> info = ParseTrashInfo(GetParam().text);
    ASSERT_EQ(info.has_value(), GetParam().path.has_value());
    if (info) {
        EXPECT_EQ(info->path, *GetParam().path);
        EXPECT_EQ(info->deletionDate, GetParam().date);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, TrashInfoParse, ::testing::ValuesIn(kParses),
                         [](const auto& info) { return test::CaseName(info.param.name); });

TEST(TrashInfoFile, ReadsBackWhatIsWritten)
{
    // Mixes a byte that isn't UTF-8, a space, a percent sign and a two-byte sequence, so each kind
    // of escape must survive the round trip.
    const std::string path = "/a/\xFF 100%/\xC3\x84.jpg";
    const std::optional<TrashInfo> info = ParseTrashInfo(FormatTrashInfo(path, 1714588202));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->path, path);
    EXPECT_EQ(info->deletionDate, TrashDeletionDate(1714588202));
}

std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// number is the attempt: 1 keeps the name, higher values are inserted before the last extension.
struct NameCase {
    std::string fileName;
    int number;
    std::string expected;
};

// Worked cut: 250 x's plus ".jpg" is 254 bytes, but with the 10-byte info suffix only 245 fit, so
// 9 x's go; adding ".2" costs two more, leaving 239. A leading dot doesn't start an extension, and
// when the extension itself is too long, as in the last row, the number goes last.
const NameCase kNames[] = {
    {"IMG 1.jpg", 1, "IMG 1.jpg"},
    {"IMG 1.jpg", 2, "IMG 1.2.jpg"},
    {"IMG 1.jpg", 13, "IMG 1.13.jpg"},
    {"a.tar.gz", 2, "a.tar.2.gz"},
    {".hidden", 2, ".hidden.2"},
    {"no extension", 3, "no extension.3"},
    {"ends with a dot.", 2, "ends with a dot..2"},
    // The info file's name ("NAME.trashinfo") must still fit in 255 bytes.
    {std::string(250, 'x') + ".jpg", 1, std::string(241, 'x') + ".jpg"},
    {std::string(250, 'x') + ".jpg", 2, std::string(239, 'x') + ".2.jpg"},
    // A cut never splits a character: 120 two-byte letters, 239 bytes of room.
    {Repeat("\xC3\xA4", 120) + ".jpg", 2, Repeat("\xC3\xA4", 119) + ".2.jpg"},
    {"x." + std::string(250, 'e'), 2, std::string(1, 'x') + "." + std::string(241, 'e') + ".2"},
};

class TrashNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(TrashNames, NumberBeforeTheExtensionAndFitTheInfoFile)
{
    const std::string name = TrashName(GetParam().fileName, GetParam().number);
    EXPECT_EQ(name, GetParam().expected);
    // Holds for every row whatever expected says, since the info file's name is the trash name
    // plus kTrashInfoSuffix.
    EXPECT_LE(name.size() + kTrashInfoSuffix.size(), 255u);
}

// Names are cut to 20 bytes so the long rows stay readable, and the index keeps them unique even
// if a prefix and number repeat.
INSTANTIATE_TEST_SUITE_P(Names, TrashNames, ::testing::ValuesIn(kNames), [](const auto& info) {
    return test::CaseName(info.param.fileName.substr(0, 20)) + "_" + std::to_string(info.param.number) + "_" +
           std::to_string(info.index);
});

} // namespace
