/*
 * Checks how IniFile parses text, looks up sections and keys, caps long values, lists a section's
 * pairs and rewrites entries. It also checks how IniFile::Load treats a file on disk. Each test
 * builds an IniFile from a literal string and compares ReadString, Find, SectionValues or Text
 * against the result expected for that input. The last test also covers a FIFO and a byte bound,
 * so loading must give up instead of reading what it should not.
 */
#include "util/IniFile.h"

#include "support/Deadline.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace vm;

TEST(IniFile, ReadsLikeTheProfileFunctions)
{
    // The input mixes CRLF and LF endings, repeats strOK later in the same section and opens a
    // second section whose name differs only in case, so each of those rules is tested at once.
    const IniFile ini(
        "[String]\r\n"
        "  strOK =  OK  \r\n"
        "quoted=\"  keep blanks  \"\r\n"
        "single='x'\r\n"
        "half=\"open\r\n"
        "empty=\r\n"
        "; a comment=not a key\r\n"
        "garbage line without equals\r\n"
        "strOK=second wins never\r\n"
        "[string]\n"
        "late=duplicate section is not read\n");
    // Section and key names match regardless of case, blanks around the value are trimmed, and the
    // first strOK is the one read.
    EXPECT_EQ(ini.ReadString("STRING", "strok"), "OK");
    EXPECT_EQ(ini.ReadString("string", "quoted"), "  keep blanks  ");
    EXPECT_EQ(ini.ReadString("string", "single"), "x");
    // A value that opens a quote but never closes it is returned with its quote, not unquoted.
    EXPECT_EQ(ini.ReadString("string", "half"), "\"open");
    // Find tells a key with an empty value, which gives an empty string, from a key that is
    // absent, which gives nullopt.
    EXPECT_EQ(ini.Find("string", "empty"), std::string());
    EXPECT_EQ(ini.Find("string", "; a comment"), std::nullopt);
    // Only the first section named string is searched, so a key in the later duplicate is not
    // found.
    EXPECT_EQ(ini.Find("string", "late"), std::nullopt);
    EXPECT_EQ(ini.ReadString("nosection", "x", "fallback"), "fallback");
}

TEST(IniFile, CutsValuesAt2047Characters)
{
    const std::string longValue(3000, 'v');
    const IniFile ini("[s]\nk=" + longValue + "\n");
    // 3000 characters in, 2047 out.
    EXPECT_EQ(ini.ReadString("s", "k").size(), 2047u);

    // Characters, not bytes: a multi-byte character is never split.
    std::string wide;
    // 2100 copies of one three-byte UTF-8 character, so a byte cap would give 2047 bytes while a
    // character cap gives 2047 × 3 = 6141.
    for (int i = 0; i < 2100; ++i)
        wide += "\xE4\xBD\x93";
    const IniFile cjk("[s]\nk=" + wide + "\n");
    EXPECT_EQ(cjk.ReadString("s", "k").size(), 2047u * 3);
}

TEST(IniFile, SectionValuesInFileOrder)
{
    // The section is matched case-insensitively, the line without an equals sign is skipped and
    // the pairs come back in file order, not sorted.
    const IniFile ini("[COMPONENT]\nb.c.Caption=1\na.b.Hint = 2 \nnoequals\n[Other]\nx=y\n");
    const auto values = ini.SectionValues("component");
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0], (std::pair<std::string, std::string>{"b.c.Caption", "1"}));
    EXPECT_EQ(values[1], (std::pair<std::string, std::string>{"a.b.Hint", "2"}));
}

TEST(IniFile, WritingKeepsEveryOtherLine)
{
    // The existing MP3 line is replaced in place and takes the key's new spelling. The new wav key
    // goes after the section's last key, before its blank line. The new section is appended at the
    // end after a blank line.
    IniFile ini("; header\r\n[fonts]\r\nx=1\r\n\r\n[mci extensions]\r\nMP3=MPEGVideo2\r\nwma=keep\r\n\r\n[after]\r\nz=9\r\n");
    ini.WriteString("mci extensions", "mp3", "MPEGVideo");
    ini.WriteString("mci extensions", "wav", "MPEGVideo");
    ini.WriteString("new", "k", "v");
    EXPECT_EQ(ini.Text(),
              "; header\r\n[fonts]\r\nx=1\r\n\r\n[mci extensions]\r\nmp3=MPEGVideo\r\nwma=keep\r\nwav=MPEGVideo\r\n\r\n"
              "[after]\r\nz=9\r\n\r\n[new]\r\nk=v\r\n");
}

TEST(IniFile, LoadReadsOnlyARegularFileWithinItsBound)
{
    test::TempDir dir;
    // Opening a FIFO with no writer would block, so the load below must refuse it rather than
    // wait.
    ASSERT_EQ(::mkfifo((dir / "fifo.ini").c_str(), 0600), 0);
    test::WriteFile(dir / "ok.ini", "[mci extensions]\r\nmp3=MPEGVideo\r\n");
    const std::string fifoValue = test::FinishesWithin(std::chrono::seconds(10), "loading a FIFO", [&] {
        return IniFile::Load(dir / "fifo.ini").ReadString("mci extensions", "mp3", "none");
    });
    EXPECT_EQ(fifoValue, "none");
    EXPECT_EQ(IniFile::Load(dir / "ok.ini").ReadString("mci extensions", "mp3"), "MPEGVideo");
    // The file holds 33 bytes, more than the bound of 10, so nothing is read and the default is
    // returned.
    EXPECT_EQ(IniFile::Load(dir / "ok.ini", 10).ReadString("mci extensions", "mp3", "none"), "none");
}
