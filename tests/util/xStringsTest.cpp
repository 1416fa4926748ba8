/*
 * Runs four path helpers against a table of paths and their expected results. It also checks
 * RemoveLineBreaks, TextBetween and ReplaceFirst on short strings. Each PathCase row is one test
 * instance, named from its path through test::CaseName.
 */
#include "util/xStrings.h"

#include "support/CaseName.h"
#include <gtest/gtest.h>

using namespace vm;

// One row: a path and the expected output of each of the four helpers.
struct PathCase {
    const char* path;
    const char* withDelimiter;
    const char* fileName;
    const char* fileTitle;
    const char* parentFolder;
};

class PathHelpers : public testing::TestWithParam<PathCase> {};

TEST_P(PathHelpers, SplitPathsLikeCaptionsNeed)
{
    const PathCase& c = GetParam();
    // The helper adds a forward slash, despite its name.
    EXPECT_EQ(WithTrailingBackslash(c.path), c.withDelimiter);
    EXPECT_EQ(FileNameOfPath(c.path), c.fileName);
    EXPECT_EQ(FileTitleOfPath(c.path), c.fileTitle);
    EXPECT_EQ(ParentFolderName(c.path), c.parentFolder);
}

// As the rows show, a title is the file name less its last four characters, whatever they are:
// photo.jpeg gives photo., photos gives ph and abcd gives nothing. The parent is the last folder
// named before the final slash, so /photos/ gives photos and /photos gives nothing.
INSTANTIATE_TEST_SUITE_P(Cases, PathHelpers, testing::Values(
    PathCase{"/photos/", "/photos/", "", "", "photos"},
    PathCase{"/photos", "/photos/", "photos", "ph", ""},
    PathCase{"/x/IMG_0001.JPG", "/x/IMG_0001.JPG/", "IMG_0001.JPG", "IMG_0001", "x"},
    PathCase{"/x/photo.jpeg", "/x/photo.jpeg/", "photo.jpeg", "photo.", "x"},
    PathCase{"C:/a.jpg", "C:/a.jpg/", "a.jpg", "a", "C:"},
    PathCase{"/A/B/", "/A/B/", "", "", "B"},
    PathCase{"a.jpg", "a.jpg/", "a.jpg", "a", ""},
    PathCase{"abcd", "abcd/", "abcd", "", ""},
    PathCase{"", "/", "", "", ""}),
    [](const auto& info) { return test::CaseName(info.param.path); });

TEST(RemoveLineBreaks, DropsOnlyCarriageReturnsAndLineFeeds)
{
    // Tabs and all other characters survive; only CR and LF go.
    EXPECT_EQ(RemoveLineBreaks("a\r\nb\nc\rd\te"), "abcd\te");
    EXPECT_EQ(RemoveLineBreaks(""), "");
}

TEST(TextBetween, TakesTheTextBetweenTheMarkers)
{
    EXPECT_EQ(TextBetween("a[bc]d", '[', ']'), "bc");
    EXPECT_EQ(TextBetween("[]", '[', ']'), "");
    EXPECT_EQ(TextBetween("%Make%", '%', '%'), "Make");
    // Only the first pair of markers counts.
    EXPECT_EQ(TextBetween("x%a% and %b%", '%', '%'), "a");
    // Callers always pass both markers; without them the result is simply empty.
    EXPECT_EQ(TextBetween("abc", '[', ']'), "");
}

TEST(ReplaceFirst, ReplacesOnlyTheFirstOccurrence)
{
    EXPECT_EQ(ReplaceFirst("%D and %D", "%D", "today"), "today and %D");
    EXPECT_EQ(ReplaceFirst("none here", "%D", "x"), "none here");
    // An empty replacement simply removes the first occurrence.
    EXPECT_EQ(ReplaceFirst("%D", "%D", ""), "");
}
