/*
 * Tests descript.ion handling, where the photo's folder holds one "name description" line per
 * photo. SplitDescriptionLines and JoinDescriptionLines turn file bytes into lines and back with
 * CRLF. FindDescriptionLine and DescriptionOfLine locate a photo's line. DescriptionEditor opens a
 * photo and keeps the folder's lines and the matched index; Commit writes the edited line back and
 * lists descript.ion in the folder's .hidden file. GetDescript reads one description afresh.
 * Further tests check that failed writes keep the editor's lines and that unreadable, non-regular
 * or line-break inputs are refused.
 */
#include "metadata/DescriptionEditor.h"
#include "metadata/DescriptionFile.h"

#include "support/OrdinaryUser.h"
#include "support/Deadline.h"
#include "util/AtomicFile.h"
#include "util/Error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace vm;
namespace fs = std::filesystem;

namespace {

class DescriptionFolder : public testing::Test {
protected:
    void SetUp() override
    {
        // The folder name carries the process id and the test name, so runs and tests don't share
        // files; a leftover from an earlier run is removed first.
        root_ = fs::temp_directory_path() / ("vm-descript-" + std::to_string(::getpid()) + "-"
                                             + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "a");
        fs::create_directories(root_ / "b");
    }
    void TearDown() override
    {
        std::error_code ec;
        // Owner permissions are restored first, since a test leaves folder a without write
        // permission and remove_all could not empty it then.
        fs::permissions(root_ / "a", fs::perms::owner_all, ec);
        fs::remove_all(root_, ec);
    }

    std::string Photo(const std::string& name, const std::string& folder = "a") const
    {
        return (root_ / folder / name).string();
    }
    std::string FileBytes(const std::string& folder = "a") const
    {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile((root_ / folder / "descript.ion").string(), bytes));
        return bytes;
    }
    void Write(const std::string& bytes, const std::string& folder = "a") const
    {
        std::ofstream((root_ / folder / "descript.ion"), std::ios::binary) << bytes;
    }
    // Opens the editor on the photo, applies the memo text as OK does.
    bool Save(const std::string& photo, const std::string& memo) const
    {
        DescriptionEditor editor;
        editor.Open(photo);
        // Commit gives false when nothing had to be written, as for blank text and no existing
        // line.
        return editor.Commit(memo);
    }

    fs::path root_;
};

} // namespace

TEST(DescriptionLines, SplitAtCrLfLfAndCrWithoutAnEmptyLastLine)
{
    // CR LF, LF and a lone CR each end a line, and a final break adds no empty line. Bytes such as
    // NUL and high bytes are kept.
    EXPECT_EQ(SplitDescriptionLines("a\r\nb\nc\rd"), (DescriptionLines{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitDescriptionLines("a\r\n\r\nb\r\n"), (DescriptionLines{"a", "", "b"}));
    // LF then CR counts as two breaks, so an empty second line appears.
    EXPECT_EQ(SplitDescriptionLines("a\n\r"), (DescriptionLines{"a", ""}));
    EXPECT_EQ(SplitDescriptionLines(""), DescriptionLines{});
    EXPECT_EQ(SplitDescriptionLines(std::string("x\0y\xFF", 4)), DescriptionLines{std::string("x\0y\xFF", 4)});
    EXPECT_EQ(JoinDescriptionLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

struct MatchCase {
    const char* what;
    DescriptionLines lines;
    const char* photo;
    int index;
    const char* description;
};

class LineMatch : public testing::TestWithParam<MatchCase> {};

TEST_P(LineMatch, FirstLineBeginningWithTheExactNameWins)
{
    const MatchCase& c = GetParam();
    const int index = FindDescriptionLine(c.lines, c.photo);
    EXPECT_EQ(index, c.index);
    if (index >= 0) {
        EXPECT_EQ(DescriptionOfLine(c.lines[size_t(index)], c.photo), c.description);
    }
}

// Matching is a case-sensitive prefix test with no check for a separator after the name, so
// "IMG_1.jpg.old" counts. The description is what follows one separator character, and any further
// spaces are kept.
INSTANTIATE_TEST_SUITE_P(Cases, LineMatch, testing::Values(
    MatchCase{"plain", {"a.jpg x", "IMG_1.jpg Sunset"}, "IMG_1.jpg", 1, "Sunset"},
    MatchCase{"case_differs", {"img_1.jpg Sunset"}, "IMG_1.JPG", -1, ""},
    MatchCase{"longer_name_first", {"IMG_1.jpg.old Old", "IMG_1.jpg New"}, "IMG_1.jpg", 0, "old Old"},
    MatchCase{"first_of_two", {"IMG_1.jpg One", "IMG_1.jpg Two"}, "IMG_1.jpg", 0, "One"},
    MatchCase{"spaces_belong_to_it", {"IMG_1.jpg   x  "}, "IMG_1.jpg", 0, "  x  "},
    MatchCase{"any_separator", {"IMG_1.jpg\tTab"}, "IMG_1.jpg", 0, "Tab"},
    MatchCase{"name_only", {"IMG_1.jpg"}, "IMG_1.jpg", 0, ""},
    MatchCase{"name_with_spaces", {"My photo.jpg Me"}, "My photo.jpg", 0, "Me"},
    MatchCase{"empty_name_matches_nothing", {"x"}, "", -1, ""}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(DescriptionFolder, ANewDescriptionCreatesTheFileWithOneCrLfLineAndHidesIt)
{
    EXPECT_TRUE(Save(Photo("IMG_1.jpg"), "Sunset"));
    // The new line is the file name, one space and the text, ended by CRLF.
    EXPECT_EQ(FileBytes(), "IMG_1.jpg Sunset\r\n");
    std::string hidden;
    ASSERT_TRUE(ReadWholeFile((root_ / "a" / ".hidden").string(), hidden));
    EXPECT_EQ(hidden, "descript.ion\n");
    EXPECT_FALSE((fs::status(root_ / "a" / "descript.ion").permissions() & fs::perms::owner_write) == fs::perms::none)
        << "never left read-only";

    EXPECT_TRUE(Save(Photo("IMG_2.jpg"), "Dawn"));
    ASSERT_TRUE(ReadWholeFile((root_ / "a" / ".hidden").string(), hidden));
    EXPECT_EQ(hidden, "descript.ion\n") << "listed once";
}

TEST_F(DescriptionFolder, HidingKeepsWhatTheFolderListAlreadyHolds)
{
    std::ofstream(root_ / "a" / ".hidden", std::ios::binary) << "thumbs";
    // HideInFolder takes the folder with a trailing slash; a list without a final newline gets one
    // before the new name.
    EXPECT_TRUE(HideInFolder((root_ / "a").string() + "/", "descript.ion"));
    std::string hidden;
    ASSERT_TRUE(ReadWholeFile((root_ / "a" / ".hidden").string(), hidden));
    EXPECT_EQ(hidden, "thumbs\ndescript.ion\n");
}

TEST_F(DescriptionFolder, OtherLinesAreWrittenBackByteForByteInTheirOrder)
{
    // Built with an explicit length so the NUL stays in the string.
    const std::string odd = std::string("z.jpg \xE4\xB8\xAD\x01 \0end", 13);
    Write("a.jpg First\nIMG_1.jpg Old\r" + odd + "\r\n\r\n  stray line");
    EXPECT_TRUE(Save(Photo("IMG_1.jpg"), "New"));
    // Only the photo's line changes. Every line now ends in CRLF, the last one included, and the
    // empty line stays.
    EXPECT_EQ(FileBytes(), "a.jpg First\r\nIMG_1.jpg New\r\n" + odd + "\r\n\r\n  stray line\r\n");
}

TEST_F(DescriptionFolder, CaseOfTheNameCountsSoADifferentCaseAppendsALine)
{
    Write("img_1.jpg lower\r\n");
    EXPECT_TRUE(Save(Photo("IMG_1.JPG"), "upper"));
    // The lower-case line doesn't match, so a new line is appended after it.
    EXPECT_EQ(FileBytes(), "img_1.jpg lower\r\nIMG_1.JPG upper\r\n");
}

TEST_F(DescriptionFolder, ALongerNameCanCaptureThePhotosLineWhenItComesFirst)
{
    Write("IMG_1.jpg.old kept\r\n");
    DescriptionEditor editor;
    editor.Open(Photo("IMG_1.jpg"));
    EXPECT_EQ(editor.FLineIndex(), 0);
    EXPECT_EQ(editor.InitialText(), "old kept");
}

TEST_F(DescriptionFolder, ClearingTheOnlyDescriptionLeavesAnEmptyFile)
{
    Write("IMG_1.jpg Sunset\r\n");
    // Text of only blanks and breaks deletes the line, leaving the file present but empty.
    EXPECT_TRUE(Save(Photo("IMG_1.jpg"), " \r\n\t "));
    EXPECT_TRUE(fs::exists(root_ / "a" / "descript.ion"));
    EXPECT_EQ(FileBytes(), "");
}

TEST_F(DescriptionFolder, AnEmptyTextForAPhotoWithoutALineWritesNothing)
{
    // With no file and no line, blank text writes nothing and Commit gives false.
    EXPECT_FALSE(Save(Photo("IMG_1.jpg"), "  "));
    EXPECT_FALSE(fs::exists(root_ / "a" / "descript.ion"));
}

struct EditCase {
    const char* what;
    const char* before; // file content, "" for none
    const char* memo;
    const char* after;
};

class EditRules : public testing::TestWithParam<EditCase> {};

TEST_P(EditRules, OkWritesTheLineAsTheRulesSay)
{
    const EditCase& c = GetParam();
    // Each case gets its own folder, named by process id and case name, and removed before and
    // after.
    const fs::path dir = fs::temp_directory_path() / ("vm-edit-" + std::to_string(::getpid()) + c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (*c.before)
        std::ofstream(dir / "descript.ion", std::ios::binary) << c.before;
    DescriptionEditor editor;
    editor.Open((dir / "IMG_1.jpg").string());
    editor.Commit(c.memo);
    std::string bytes;
    ReadWholeFile((dir / "descript.ion").string(), bytes);
    EXPECT_EQ(bytes, c.after);
    fs::remove_all(dir);
}

// Line breaks in the text are removed, joining its parts. A new line loses trailing blanks but
// keeps leading ones after the separating space, while a replaced line keeps both. Empty text
// deletes only that photo's line.
INSTANTIATE_TEST_SUITE_P(Cases, EditRules, testing::Values(
    EditCase{"pasted_lines_join", "", "first\r\nsecond", "IMG_1.jpg firstsecond\r\n"},
    EditCase{"new_loses_trailing_keeps_leading", "", "  new  ", "IMG_1.jpg   new\r\n"},
    EditCase{"replaced_keeps_both", "IMG_1.jpg old\r\n", "  new  ", "IMG_1.jpg   new  \r\n"},
    EditCase{"replaced_line_break_joined", "IMG_1.jpg old\r\n", "a\nb", "IMG_1.jpg ab\r\n"},
    EditCase{"delete_keeps_others", "x.jpg 1\r\nIMG_1.jpg old\r\ny.jpg 2\r\n", "", "x.jpg 1\r\ny.jpg 2\r\n"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(DescriptionFolder, EachPhotoWritesToItsOwnFolder)
{
    EXPECT_TRUE(Save(Photo("IMG_1.jpg", "a"), "in a"));
    EXPECT_TRUE(Save(Photo("IMG_1.jpg", "b"), "in b"));
    EXPECT_EQ(FileBytes("a"), "IMG_1.jpg in a\r\n");
    EXPECT_EQ(FileBytes("b"), "IMG_1.jpg in b\r\n");
}

TEST_F(DescriptionFolder, GetDescriptReadsAfreshAndLeavesAnOpenEditorAlone)
{
    Write("IMG_1.jpg one\r\nIMG_2.jpg two\r\n");
    DescriptionEditor editor;
    editor.Open(Photo("IMG_1.jpg"));
    Write("IMG_1.jpg changed\r\nIMG_2.jpg two\r\n");
    EXPECT_EQ(GetDescript(Photo("IMG_1.jpg")), "changed");
    EXPECT_EQ(GetDescript(Photo("IMG_3.jpg")), "");
    EXPECT_EQ(GetDescript(Photo("IMG_1.jpg", "b")), "") << "no file";
    EXPECT_EQ(editor.InitialText(), "one");
    EXPECT_EQ(editor.FLineIndex(), 0);
}

TEST_F(DescriptionFolder, AFailedWriteLosesNothingAndCanBeRetried)
{
    // A "folder" that is a plain file can't take the new file, whoever we run as.
    std::ofstream(root_ / "blocker") << "x";
    DescriptionEditor editor;
    // Commit throws and the editor still holds no lines, as nothing was loaded.
    editor.Open((root_ / "blocker" / "IMG_1.jpg").string());
    EXPECT_THROW(editor.Commit("text"), Error);
    EXPECT_EQ(editor.FLines().size(), 0u);

    // Deleting a line whose write fails must not shift the next try to another line.
    Write("x.jpg 1\r\nIMG_1.jpg old\r\ny.jpg 2\r\n");
    DescriptionEditor deleting;
    deleting.Open(Photo("IMG_1.jpg"));
    // Read and search only, so creating a file in the folder fails for a non-root user.
    fs::permissions(root_ / "a", fs::perms::owner_read | fs::perms::owner_exec);
    {
        test::OrdinaryUser user; // root would write into the read-only folder
        EXPECT_THROW(deleting.Commit(""), Error);
    }
    // The editor still holds all three lines, and the file is unchanged after the throw.
    EXPECT_EQ(deleting.FLines().size(), 3u);
    EXPECT_EQ(FileBytes(), "x.jpg 1\r\nIMG_1.jpg old\r\ny.jpg 2\r\n");
    fs::permissions(root_ / "a", fs::perms::owner_all);
    EXPECT_TRUE(deleting.Commit(""));
    EXPECT_EQ(FileBytes(), "x.jpg 1\r\ny.jpg 2\r\n");
}

TEST_F(DescriptionFolder, AnUnreadableFileIsNeverOverwritten)
{
    Write("IMG_1.jpg secret\r\nother.jpg kept\r\n");
    // With no permissions, opening the file fails for an ordinary user; root is dropped only while
    // Open reads.
    fs::permissions(root_ / "a" / "descript.ion", fs::perms::none);
    DescriptionEditor editor;
    {
        test::OrdinaryUser user; // root would read it
        editor.Open(Photo("IMG_1.jpg"));
    }
    EXPECT_FALSE(editor.LoadError().empty());
    EXPECT_THROW(editor.Commit("new"), Error); // as root: it refuses by itself
    fs::permissions(root_ / "a" / "descript.ion", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(FileBytes(), "IMG_1.jpg secret\r\nother.jpg kept\r\n");
}

TEST_F(DescriptionFolder, ANameWithALineBreakIsRefusedAndNothingIsWritten)
{
    Write("other.jpg kept\r\n");
    // A name with LF or CR would end its line early in descript.ion, so Open records an error and
    // Commit throws.
    for (const char* name : {"evil\nother.jpg injected.jpg", "cr\rname.jpg", "trailing\n"}) {
        DescriptionEditor editor;
        editor.Open(Photo(name));
        EXPECT_NE(editor.LoadError().find("holds a line break"), std::string::npos) << editor.LoadError();
        EXPECT_EQ(editor.LoadError().find('\n'), std::string::npos) << "the message stays one line";
        EXPECT_THROW(editor.Commit("a description"), Error);
        EXPECT_EQ(GetDescript(Photo(name)), "");
    }
    EXPECT_EQ(FileBytes(), "other.jpg kept\r\n");
    // The writer refuses such lines too, whoever calls it.
    EXPECT_THROW(WriteDescriptionFile((root_ / "a/").string(), {"ok.jpg x", "bad\nline"}), Error);
    // WriteDescriptionFile threw before touching the file.
    EXPECT_EQ(FileBytes(), "other.jpg kept\r\n");
}

TEST_F(DescriptionFolder, ADescriptionFileThatIsNoRegularFileIsNeitherReadNorReplaced)
{
    // A FIFO blocks a plain open for ever; /dev/zero reads until memory runs out.
    ASSERT_EQ(::mkfifo((root_ / "a" / "descript.ion").c_str(), 0600), 0);
    // Each folder's run is bounded by FinishesWithin, so a hang fails the test instead of blocking
    // the suite.
    fs::create_symlink("/dev/zero", root_ / "b" / "descript.ion");
    for (const char* folder : {"a", "b"}) {
        const std::string photo = Photo("IMG_1.jpg", folder);
        const std::string error = test::FinishesWithin(std::chrono::seconds(10), folder, [&] {
            EXPECT_EQ(GetDescript(photo), "");
            DescriptionEditor editor;
            editor.Open(photo);
            EXPECT_THROW(editor.Commit("text"), Error);
            return editor.LoadError();
        });
        EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    }
    // Neither entry was replaced by a regular file.
    EXPECT_TRUE(fs::is_fifo(root_ / "a" / "descript.ion"));
    EXPECT_TRUE(fs::is_symlink(root_ / "b" / "descript.ion"));
}

TEST_F(DescriptionFolder, AHiddenListThatIsNoRegularFileIsLeftAlone)
{
    // Saving must succeed in time, and the symlink and FIFO .hidden entries must stay what they
    // were.
    fs::create_symlink("/dev/zero", root_ / "a" / ".hidden");
    ASSERT_EQ(::mkfifo((root_ / "b" / ".hidden").c_str(), 0600), 0);
    test::FinishesWithin(std::chrono::seconds(10), "hiding", [&] {
        EXPECT_TRUE(Save(Photo("IMG_1.jpg", "a"), "one"));
        EXPECT_TRUE(Save(Photo("IMG_1.jpg", "b"), "two"));
        return 0;
    });
    EXPECT_EQ(FileBytes("a"), "IMG_1.jpg one\r\n");
    EXPECT_EQ(FileBytes("b"), "IMG_1.jpg two\r\n");
    EXPECT_TRUE(fs::is_symlink(root_ / "a" / ".hidden"));
    EXPECT_TRUE(fs::is_fifo(root_ / "b" / ".hidden"));
}
