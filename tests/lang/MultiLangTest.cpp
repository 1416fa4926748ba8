/*
 * These tests load TsMultiLang from small files that Load writes into a temporary folder and pin
 * down how it reads them. Strings are looked up by key in any letter case, and LanguageString only
 * replaces the caller's text when a non-empty value is found. Unreadable, special or oversized
 * files behave like a missing file. The font section falls back to defaults field by field,
 * component lines split into form, component and property, and LanguageClassOf groups numeric ids
 * into three classes.
 */
#include "lang/MultiLang.h"

#include "support/Deadline.h"
#include "support/TempDir.h"
#include "util/RegularFile.h"

#include <filesystem>
#include <sys/stat.h>

#include <fstream>
#include <gtest/gtest.h>

using namespace vm;

namespace {

TsMultiLang Load(const test::TempDir& dir, const std::string& text)
{
    // Written in binary mode so "\r\n" reaches the file unchanged.
    std::ofstream(dir / "x.lng", std::ios::binary) << text;
    TsMultiLang language;
    language.SetLangFile(dir / "x.lng");
    return language;
}

} // namespace

// Section and key match regardless of case. Surrounding quotes and spaces are stripped, and an
// empty or "" value counts as not found, so the caller's earlier text survives.
TEST(LanguageString, FoundTextReplacesMissingOrEmptyKeepsTheCallersText)
{
    test::TempDir dir;
    const TsMultiLang lang = Load(dir, "[string]\r\nstrOK = \"Fine\" \r\nstrEmpty=\r\nstrQuoted=\"\"\r\n");
    std::string text = "before";
    lang.LanguageString("STROK", text);
    EXPECT_EQ(text, "Fine");
    lang.LanguageString("strEmpty", text);
    EXPECT_EQ(text, "Fine");
    lang.LanguageString("strQuoted", text);
    EXPECT_EQ(text, "Fine");
    lang.LanguageString("strMissing", text);
    EXPECT_EQ(text, "Fine");
}

TEST(LanguageString, MissingFileFindsNothing)
{
    TsMultiLang lang;
    lang.SetLangFile("/nonexistent/xx.lng");
    std::string text = "kept";
    lang.LanguageString("strOK", text);
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(lang.ComponentTexts().empty());
    // LangFile still reports the path that was set, even though nothing was read from it.
    EXPECT_EQ(lang.LangFile(), "/nonexistent/xx.lng");
}

// A FIFO, a link to /dev/zero and a file over the size bound are each refused without hanging.
// This holds even for big.lng, whose strOK line comes first.
TEST(LanguageString, AFileThatIsNoRegularFileOrTooBigFindsNothing)
{
    test::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo.lng").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero.lng");
    {
        std::ofstream big(dir / "big.lng", std::ios::binary);
        // The padding alone is bounds::kLanguageFile bytes, so the whole file exceeds the bound.
        big << "[STRING]\r\nstrOK=found\r\n" << std::string(bounds::kLanguageFile, ';');
    }
    for (const char* name : {"fifo.lng", "zero.lng", "big.lng"}) {
        const std::string text = test::FinishesWithin(std::chrono::seconds(10), name, [&] {
            TsMultiLang lang;
            lang.SetLangFile(dir / name);
            std::string found = "kept";
            lang.LanguageString("strOK", found);
            return found;
        });
        EXPECT_EQ(text, "kept") << name;
    }
}

TEST(LanguageFont, ReadsTheFontSectionWithItsDefaults)
{
    test::TempDir dir;
    // With false, LanguageFont gives clBlack instead of the stored Color.
    const TsMultiLang full = Load(dir, "[FONT]\nName=DejaVu Sans\nSize=11\nColor=255\n");
    EXPECT_EQ(full.LanguageFont(true), (FontSpec{"DejaVu Sans", 11, false, false, false, false, 255}));
    EXPECT_EQ(full.LanguageFont(false).Color, clBlack);

    const TsMultiLang empty = Load(dir, "[STRING]\n");
    // A missing FONT section gives the default face at size 10.
    EXPECT_EQ(empty.LanguageFont(true), (FontSpec{"\xE5\xAE\x8B\xE4\xBD\x93", 10}));

    // An unparsable Size falls back to 10 and an unparsable Color to clBlack, each on its own.
    const TsMultiLang bad = Load(dir, "[FONT]\nSize=big\nColor=red\n");
    EXPECT_EQ(bad.LanguageFont(true).Size, 10);
    EXPECT_EQ(bad.LanguageFont(true).Color, clBlack);
}

// A key needs at least two dots; everything after the second dot is the property, so "Font.Name"
// stays whole. Tildes are replaced in pairs from the left, so "~~~a" becomes a line break followed
// by "~a".
TEST(ComponentTexts, SplitsAtTheFirstTwoDotsAndTurnsTildesIntoLineBreaks)
{
    test::TempDir dir;
    const TsMultiLang lang = Load(dir,
        "[COMPONENT]\n"
        "frmConfig.btnOk.Caption=&OK~~now\n"
        "frmConfig.btnOk.Font.Name=Arial\n"
        "nodots=skipped\n"
        "one.dot=skipped\n"
        "frmDescript.Label1.Caption=~~~a\n");
    const auto lines = lang.ComponentTexts();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].form, "frmConfig");
    EXPECT_EQ(lines[0].component, "btnOk");
    EXPECT_EQ(lines[0].property, "Caption");
    EXPECT_EQ(lines[0].value, "&OK\r\nnow");
    EXPECT_EQ(lines[1].property, "Font.Name");
    EXPECT_EQ(lines[2].value, "\r\n~a");
}

TEST(LanguageFile, GarbageAndOverlongValuesStillLookUpWhatTheyCan)
{
    test::TempDir dir;
    // The control bytes, the unclosed "[STRING" header and the "=" line are skipped. The
    // 5000-character value is cut to 2047, and the 0xFF 0xFE line does not stop later keys.
    std::string text = std::string("\x01\x02 garbage\n[STRING\n=\n") + "[STRING]\nstrLong=" + std::string(5000, 'x') +
                       "\n\xFF\xFE\nstrOK=OK\n";
    const TsMultiLang lang = Load(dir, text);
    EXPECT_EQ(lang.Text("strLong").size(), 2047u);
    EXPECT_EQ(lang.Text("strOK"), "OK");
}

// 2052 gives class 0, 1028, 3076, 4100 and 5124 give class 1, and the other ids tried give class
// 2.
TEST(DetectLang, ChineseLocalesPickTheirClass)
{
    const std::pair<int, int> cases[] = {{2052, 0}, {1028, 1}, {3076, 1}, {4100, 1}, {5124, 1}, {1033, 2}, {1031, 2}};
    for (auto [id, cls] : cases)
        EXPECT_EQ(LanguageClassOf(id), cls) << id;
}
