/*
 * Tests the caption builder. GetExtendInfo turns CaptionSources (photo path, PhotoFacts, music
 * path, free memory and clock) into eight "Name=value" lines. ExpandCaption fills %Name% tokens in
 * a template from the EXIF lines and those values; a date token can carry a [pattern], and lines
 * left blank are dropped. ReturnSpeakInfo picks one of two templates by whether EXIF was read.
 * ReadPhotoFacts reads the EXIF, the folder's description and the file size once, so a caption can
 * be made later without the files.
 */
#include "metadata/Caption.h"

#include "ExifFixture.h"
#include "LocaleFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace vm;

namespace {

const TDateTime kNow{2026, 12, 10, 14, 5, 9, 0}; // a Thursday

// EXIF values as "Name=value" lines; "Tag A401" is a tag without a name, used by the unnamed-tag
// cases.
const TagLines kExif{
    "Make=FUJIFILM",
    "Model=X100",
    "DateTime=2005:01:02 03:04:05",
    "DateTimeOriginal=2004:07:18 06:15:02",
    "Tag A401=0",
};

// Builds the eight extra values from fixed sources. A free memory of 42.25 percent prints as
// "42.3%", with one decimal.
TagLines Extra(const std::string& description = "Sunset", const std::string& path = "/Photos/2004/IMG_0001.jpg")
{
    CaptionSources s;
    s.photoPath = path;
    s.facts.description = description;
    s.musicPath = "/music/Song One.mp3";
    s.freeMemoryPercent = 42.25;
    s.now = kNow;
    return GetExtendInfo(s, EnglishFormatSettings());
}

struct CaptionCase {
    const char* what;
    const char* exifTemplate;
    bool hasExif;
    const char* caption;
};

class CaptionText : public testing::TestWithParam<CaptionCase> {};

} // namespace

TEST_P(CaptionText, ExpandsTheTemplate)
{
    const CaptionCase& c = GetParam();
    // Every case expands against kExif and Extra(), so %Comment% gives "Sunset ", %Directory%
    // gives "2004 " and %FileName% gives "IMG_0001".
    EXPECT_EQ(ExpandCaption(c.exifTemplate, c.hasExif, kExif, Extra(), EnglishFormatSettings()), c.caption);
}

// A found name is expanded at most three times, so a fourth %Make% stays, while a missing name
// vanishes wherever it appears. A date name needs a [format] right after it; with one, both vanish
// when the date is absent, and without one or without a closing bracket the text stays. With
// hasExif false, EXIF names give nothing. A line left with only blanks and punctuation by its
// tokens is dropped, and a dropped last line takes the break before it; lines with words, or
// without tokens, stay.
INSTANTIATE_TEST_SUITE_P(Cases, CaptionText, testing::Values(
    CaptionCase{"example", "Taken %DateTimeOriginal%[yyyy-mm-dd] with a %Model%", true, "Taken 2004-07-18 with a X100"},
    CaptionCase{"three_passes", "%Make% %Make% %Make% %Make%", true, "FUJIFILM FUJIFILM FUJIFILM %Make%"},
    CaptionCase{"each_date_its_own_format", "%NowDateTime%[hh:nn] %DateTimeOriginal%[dddd]", true, "14:05 Sunday"},
    CaptionCase{"date_without_bracket_stays", "%DateTime% x", true, "%DateTime% x"},
    CaptionCase{"brackets_as_text", "[new] %DateTime%[yyyy]", true, "[new] 2005"},
    CaptionCase{"no_percent", "Just words [yyyy]", true, "Just words [yyyy]"},
    CaptionCase{"unnamed_tag", "%Tag A401%!", true, "0!"},
    CaptionCase{"missing_tag_expands_to_nothing", "%Flash% %Model%", true, " X100"},
    CaptionCase{"missing_tag_everywhere", "%Flash%%Flash%%Flash%%Flash%.%Model%", true, ".X100"},
    CaptionCase{"missing_unnamed_tag", "%Tag 9999%x", true, "x"},
    CaptionCase{"missing_date_with_its_format", "Taken %DateTimeDigitized%[yyyy] with a %Model%", true,
                "Taken  with a X100"},
    CaptionCase{"missing_date_without_bracket_stays", "%DateTimeDigitized% x", true, "%DateTimeDigitized% x"},
    CaptionCase{"names_are_case_sensitive", "%model%", true, "%model%"},
    CaptionCase{"other_names_are_text", "%Colour% of %Model%", true, "%Colour% of X100"},
    CaptionCase{"no_exif_empties_exif_tokens", "%Model% in %Directory%", false, " in 2004 "},
    CaptionCase{"extra_values", "%Comment%|%FileName%|%Directory%|%Path%|%Music%|%Memory%", false,
                "Sunset |IMG_0001|2004 |/Photos/2004/IMG_0001.jpg|Song One |42.3%"},
    CaptionCase{"lone_percent", "100% sure, %Model%", true, "100% sure, X100"},
    CaptionCase{"format_without_close", "%DateTime%[yyyy", true, "%DateTime%[yyyy"},
    CaptionCase{"line_breaks_kept", "%Make%\r\n%Model%", true, "FUJIFILM\r\nX100"},
    CaptionCase{"empty_first_line_dropped", "%Flash%\r\n%Model%", true, "X100"},
    CaptionCase{"empty_middle_line_dropped", "%Make%\r\n- %Flash% -\r\n%Model%", true, "FUJIFILM\r\nX100"},
    CaptionCase{"empty_last_line_dropped_with_its_break", "%Model%\r\n(%Flash%, %ExposureTime%)", true, "X100"},
    CaptionCase{"full_width_punctuation_only", "\xEF\xBC\x88%Flash%\xEF\xBC\x89\xE3\x80\x82\r\n%Model%", true,
                "X100"},
    CaptionCase{"line_with_words_kept", "Flash: %Flash%\r\n%Model%", true, "Flash: \r\nX100"},
    CaptionCase{"lines_without_tokens_kept", "%Make%\r\n\r\n--\r\n%Model%", true, "FUJIFILM\r\n\r\n--\r\nX100"},
    CaptionCase{"closing_break_kept", "%Model%\r\n", true, "X100\r\n"},
    CaptionCase{"every_line_empty", "%Flash%\r\n %ExposureTime% ", true, ""}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Caption, ADescriptionNamingALaterTokenIsExpandedInTheSamePass)
{
    // The description "at %Path%" is inserted before %Path% is looked for, so its token is filled
    // too; the trailing space comes with the Comment value.
    EXPECT_EQ(ExpandCaption("%Comment%", false, {}, Extra("at %Path%"), EnglishFormatSettings()),
              "at /Photos/2004/IMG_0001.jpg ");
}

TEST(Caption, AnInvalidDateExpandsToNothingAndTheRestIsBuilt)
{
    // A date of only blanks and colons is not valid, so the token and its format expand to nothing
    // and the space before %Model% stays.
    const TagLines exif{"DateTimeOriginal=    :  :     :  :  ", "Model=X100"};
    EXPECT_EQ(ExpandCaption("%DateTimeOriginal%[yyyy] %Model%", true, exif, Extra(), EnglishFormatSettings()),
              " X100");
}

TEST(Caption, AnEmptyDescriptionLineIsDroppedAndAloneIsNotSpoken)
{
    // The %Comment% line expands to blank and is dropped with its break, leaving only the
    // Directory line.
    EXPECT_EQ(ExpandCaption("%Comment%\r\nIn %Directory%", false, {}, Extra(""), EnglishFormatSettings()), "In 2004 ");
    const std::string caption = ExpandCaption("%Comment%", false, {}, Extra(""), EnglishFormatSettings());
    EXPECT_EQ(caption, "");
    EXPECT_FALSE(IsSpeakable(caption));
    EXPECT_TRUE(IsSpeakable(" a\r\n"));
    EXPECT_FALSE(SpeakableCaption(" \r\n\t"));
    EXPECT_EQ(SpeakableCaption(" Sunset "), " Sunset \r\n") << "spoken untrimmed, with a line break";
}

TEST(Caption, LineBreaksInAValueDoNotMoveTheTemplatesLines)
{
    // The description brings a line of its own; the empty line after it is still the one dropped.
    EXPECT_EQ(ExpandCaption("%Comment%\r\n%Flash%\r\n%Model%", true, kExif, Extra("one\r\n\r\ntwo"),
                            EnglishFormatSettings()),
              "one\r\n\r\ntwo \r\nX100");
}

TEST(CaptionValues, AreTheEightInTheirOrder)
{
    const TagLines extra = Extra();
    ASSERT_EQ(extra.size(), 8u);
    const char* names[] = {"Comment=", "FileName=", "Directory=", "Path=", "NowDateTime=", "Music=", "Memory=", "Size="};
    // Each value must start with its name and "=" at offset 0, in this fixed order, which the
    // index lookups below rely on.
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(extra[i].rfind(names[i], 0), 0u) << extra[i];
    // NowDateTime is written in the EXIF date form, so [format] suffixes apply to it as they do to
    // EXIF dates.
    EXPECT_EQ(extra[4], "NowDateTime=2026:12:10 14:05:09");
    EXPECT_EQ(extra[7], "Size=0.00K") << "no size was read";
}

TEST(CaptionValues, MusicIsJustASpaceWithoutATrack)
{
    CaptionSources s;
    s.photoPath = "/x/a.jpg";
    EXPECT_EQ(GetExtendInfo(s, EnglishFormatSettings())[5], "Music= ");
}

TEST(CaptionValues, SizeUsesThousandsSeparatorsAndTwoDecimals)
{
    const TFormatSettings en = EnglishFormatSettings();
    // 1234567 bytes / 1024 = 1205.631 K, rounded to two decimals and grouped by thousands.
    EXPECT_EQ(SizeText(1234567, en), "1,205.63K");
    EXPECT_EQ(SizeText(0, en), "0.00K");
    // 5 * 1024^3 bytes is 5,242,880 K, a byte count beyond 32 bits.
    EXPECT_EQ(SizeText(1024ull * 1024 * 1024 * 5, en), "5,242,880.00K");
    EXPECT_EQ(SizeText(std::nullopt, en), "0.00K");
    TFormatSettings de = en;
    de.ThousandSeparator = ".";
    de.DecimalSeparator = ",";
    EXPECT_EQ(SizeText(1234567, de), "1.205,63K");
    // 7.25 becomes 7.3 with one decimal and the locale's decimal separator.
    EXPECT_EQ(FormatPercent(7.25, de), "7,3%");
}

TEST(Caption, WhatIsReadOfThePhotoPicksTheTemplate)
{
    const std::string withExif = test::WriteTempFile("IMG_0001.jpg", test::JpegWithExif(test::CameraTiff(false)));
    const std::string without = test::WriteTempFile("plain.jpg", test::Bytes{0xFF, 0xD8, 0xFF, 0xD9});
    const std::string cut = test::WriteTempFile("cut.jpg", test::Bytes{0xFF, 0xD8, 0xFF});
    // The first template is used when EXIF was read, the second otherwise.
    const CaptionTemplates templates{"Taken %DateTimeOriginal%[yyyy-mm-dd] with a %Model%, %Size%",
                                     "No EXIF: %FileName% %Model%"};
    CaptionSources s;
    s.now = kNow;
    s.photoPath = withExif;
    s.facts = ReadPhotoFacts(s.photoPath);
    const size_t size = std::filesystem::file_size(withExif);
    // The expected size text is built from the written file's real size.
    EXPECT_EQ(ReturnSpeakInfo(templates, s, EnglishFormatSettings()),
              "Taken 2004-07-18 with a X100, " + SizeText(size, EnglishFormatSettings()));
    s.photoPath = without;
    s.facts = ReadPhotoFacts(s.photoPath);
    // A small file without EXIF, a cut file and a missing path all fall back to the second
    // template, named by file name without extension; %Model% gives nothing there.
    EXPECT_EQ(ReturnSpeakInfo(templates, s, EnglishFormatSettings()), "No EXIF: plain ");
    s.photoPath = cut;
    s.facts = ReadPhotoFacts(s.photoPath);
    EXPECT_EQ(ReturnSpeakInfo(templates, s, EnglishFormatSettings()), "No EXIF: cut ");
    s.photoPath = "/no/such/photo.jpg";
    s.facts = ReadPhotoFacts(s.photoPath);
    EXPECT_EQ(ReturnSpeakInfo(templates, s, EnglishFormatSettings()), "No EXIF: photo ");
}

TEST(Caption, ReadPhotoFactsTakesEverythingFromTheFilesOnce)
{
    const std::string photo = test::WriteTempFile("facts.jpg", test::JpegWithExif(test::CameraTiff(false)));
    const std::string folder = std::filesystem::path(photo).parent_path().string();
    // The description line for facts.jpg, ended by CRLF, goes in the photo's folder.
    test::WriteTempFile("descript.ion", test::Bytes{'f', 'a', 'c', 't', 's', '.', 'j', 'p', 'g', ' ', 'D', 'u', 'n', 'e', '\r', '\n'});
    const PhotoFacts facts = ReadPhotoFacts(photo);
    EXPECT_TRUE(facts.hasExif);
    EXPECT_EQ(ValueOfName(facts.exif, "Model"), "X100");
    EXPECT_EQ(facts.description, "Dune");
    EXPECT_EQ(facts.size, std::filesystem::file_size(photo));

    // The caption is made from them alone: the files may be gone by then.
    std::filesystem::remove(photo);
    std::filesystem::remove(folder + "/descript.ion");
    CaptionSources s;
    s.photoPath = photo;
    s.facts = facts;
    // Only s.facts is read, so removing the files changes nothing; the Comment value ends in a
    // space.
    EXPECT_EQ(ReturnSpeakInfo({"%Model%: %Comment%", "none"}, s, EnglishFormatSettings()), "X100: Dune ");

    const PhotoFacts gone = ReadPhotoFacts(photo);
    EXPECT_FALSE(gone.hasExif);
    EXPECT_TRUE(gone.exif.empty());
    EXPECT_EQ(gone.description, "");
    EXPECT_EQ(gone.size, std::nullopt);
}

TEST(Caption, TheExampleUnderEnglishAndChineseLocales)
{
    const std::string tmpl = "Taken %DateTimeOriginal%[yyyy-mm-dd] with a %Model%, %DateTimeOriginal%[dddd]";
    if (!test::EnsureLocale("en_US.UTF-8") || !test::EnsureLocale("zh_CN.UTF-8"))
        GTEST_SKIP() << "cannot build the locales here";
    const auto en = FormatSettingsOfLocale("en_US.UTF-8");
    const auto zh = FormatSettingsOfLocale("zh_CN.UTF-8");
    ASSERT_TRUE(en && zh);
    EXPECT_EQ(ExpandCaption(tmpl, true, kExif, Extra(), *en), "Taken 2004-07-18 with a X100, Sunday");
    // Only the weekday name follows the locale; the explicit [yyyy-mm-dd] date and the tag values
    // are the same.
    EXPECT_EQ(ExpandCaption(tmpl, true, kExif, Extra(), *zh),
              "Taken 2004-07-18 with a X100, \xE6\x98\x9F\xE6\x9C\x9F\xE6\x97\xA5");
    // zh_CN groups thousands with a comma and uses a point for decimals, as English does.
    EXPECT_EQ(ExpandCaption("%Size%", false, {}, {"Size=" + SizeText(1234567, *zh)}, *zh), "1,205.63K");
}
