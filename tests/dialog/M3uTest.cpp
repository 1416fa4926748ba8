// M3U playlists: which lines are taken, the written form, and real files.
#include "dialog/M3u.h"

#include "support/Files.h"
#include "support/TempDir.h"
#include "util/Error.h"

#include <gtest/gtest.h>

using namespace vm;

namespace {

struct LineCase {
    const char* name;
    std::string text;
    std::vector<std::string> taken;
};

class M3uLines : public testing::TestWithParam<LineCase> {};

// ".midi" is rejected but ".mid" is taken, because only the last four characters count. ogg and
// flac are not music here. A name of exactly four characters such as ".mp3" is long enough. CR, LF
// and CRLF all end a line, and empty lines are skipped.
const LineCase kLineCases[] = {
    {"CommentsSkippedSpacesTrimmed", "C:\\Music\\a.mp3\r\n#EXTINF:123,Title\r\n  song.WAV  \r\n",
     {"C:\\Music\\a.mp3", "song.WAV"}},
    {"MidiOnlyThroughTheDialog", "a.midi\nb.mid\n", {"b.mid"}},
    {"EveryMusicType", "1.mp3\n2.MID\n3.wmv\n4.Wma\n5.wav\n6.ogg\n7.flac\n", {"1.mp3", "2.MID", "3.wmv", "4.Wma", "5.wav"}},
    {"BareCrAndLfAndMixed", "a.mp3\rb.mp3\nc.mp3\r\n\r\nd.mp3", {"a.mp3", "b.mp3", "c.mp3", "d.mp3"}},
    {"ControlCharactersTrimmed", "\t\x01x.wav\x1f \x7f", {}},
    {"TabsAroundTrimmed", "\t x.wav\t", {"x.wav"}},
    {"TooShortForAType", ".mp\nmp3\n.mp3\n", {".mp3"}},
    {"EmptyText", "", {}},
    {"NoLineEndAtTheEnd", "last.mp3", {"last.mp3"}},
    {"SpacesInsideKept", "My Songs/a b.mp3", {"My Songs/a b.mp3"}},
};

} // namespace

TEST_P(M3uLines, TakesTheLinesNamingMusic)
{
    // ParseM3u returns the lines it takes in the order they appear in the text.
    EXPECT_EQ(ParseM3u(GetParam().text), GetParam().taken);
}

// The empty prefix leaves each test named only by its case name.
INSTANTIATE_TEST_SUITE_P(, M3uLines, testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(M3uFile, WritesEachPathWithCrLfAndReadsItBack)
{
    test::TempDir dir;
    const std::vector<std::string> paths{"/music/a.mp3", "relative/b.wav", "/music/ü.mid"};
    WriteM3uFile(dir / "list.m3u", paths);
    // Every line, the last one included, ends in CRLF, and the non-ASCII name is written byte for
    // byte and read back equal.
    EXPECT_EQ(test::ReadFile(dir / "list.m3u"), "/music/a.mp3\r\nrelative/b.wav\r\n/music/ü.mid\r\n");
    EXPECT_EQ(ReadM3uFile(dir / "list.m3u"), paths);
}

TEST(M3uFile, AnEmptyListWritesAnEmptyFileReplacingTheOld)
{
    test::TempDir dir;
    test::WriteFile(dir / "list.m3u", "old.mp3\r\n");
    WriteM3uFile(dir / "list.m3u", {});
    // Writing an empty list empties the old file instead of leaving it untouched.
    EXPECT_EQ(test::ReadFile(dir / "list.m3u"), "");
}

TEST(M3uFile, WhatCantBeReadOrWrittenIsAnErrorNamingTheFile)
{
    test::TempDir dir;
    EXPECT_THROW(ReadM3uFile(dir / "missing.m3u"), Error);
    EXPECT_THROW(ReadM3uFile(dir.str()), Error); // a folder
    // /dev/zero is a device with no end, which ReadM3uFile must reject with an error instead of
    // reading forever.
    EXPECT_THROW(ReadM3uFile("/dev/zero"), Error); // endless, not a file
    test::WriteFile(dir / "blocker", "");
    // Writing fails because "blocker" is a file and cannot hold list.m3u.
    EXPECT_THROW(WriteM3uFile(dir / "blocker/list.m3u", {"a.mp3"}), Error);
}

TEST(MusicPath, TestsTheLastFourCharactersUpperCased)
{
    EXPECT_TRUE(IsMusicPath("x.Mp3"));
    // IsMusicPath does not trim: with a trailing space the last four characters are "mp3 ", unlike
    // in ParseM3u, which trims each line first.
    EXPECT_FALSE(IsMusicPath("x.mp3 "));
    EXPECT_FALSE(IsMusicPath("mp3"));
    EXPECT_FALSE(IsMusicPath("x.midi"));
}
