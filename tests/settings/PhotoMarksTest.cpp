// The marks file shared by the show and the settings dialog: it reads back what
// was written, in the format stored files already have; showing photos again
// takes only them out of the hidden ones and keeps what another writer wrote
// meanwhile; a damaged file is never made worse.
#include "settings/PhotoMarks.h"

#include "support/CaseName.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using namespace vm;
using vm::test::ReadFile;
using vm::test::TempDir;
using vm::test::WriteFile;

namespace {

const std::string kLineBreak = "/p/line\nbreak.jpg";
const StoredMarks kSeveral{{"/p/fav.jpg", "/p/b.jpg"}, {"/p/a.jpg", "/p/b.jpg", kLineBreak}};

// The marks folder made and, unless `text` is nullopt, the file written.
PhotoMarks MarksWith(const TempDir& dir, const std::optional<std::string>& text)
{
    PhotoMarks marks(dir.str());
    std::filesystem::create_directories(std::filesystem::path(marks.File()).parent_path());
    if (text)
        WriteFile(marks.File(), *text);
    return marks;
}

struct UnhideCase {
    const char* name;
    std::optional<std::string> file; // nullopt: no marks file
    std::vector<std::string> unhide;
    size_t shown;
    std::optional<StoredMarks> after; // nullopt: the file is left byte for byte
};

const UnhideCase kUnhideCases[] = {
    {"one of several", FormatMarks(kSeveral), {"/p/a.jpg"}, 1,
     StoredMarks{kSeveral.favourites, {"/p/b.jpg", kLineBreak}}},
    {"a hidden favourite stays a favourite", FormatMarks(kSeveral), {"/p/b.jpg", kLineBreak}, 2,
     StoredMarks{kSeveral.favourites, {"/p/a.jpg"}}},
    {"all of them", FormatMarks(kSeveral), {"/p/a.jpg", "/p/b.jpg", kLineBreak}, 3,
     StoredMarks{kSeveral.favourites, {}}},
    {"only favourites and strangers named", FormatMarks(kSeveral), {"/p/fav.jpg", "/p/other.jpg"}, 0, std::nullopt},
    {"no file", std::nullopt, {"/p/a.jpg"}, 0, std::nullopt},
    {"other version", "vistamoor marks 9\nhidden /p/a.jpg\n", {"/p/a.jpg"}, 0, std::nullopt},
    {"not marks at all", std::string("\x89PNG\r\n\x1a\n\0\0", 10), {"/p/a.jpg"}, 0, std::nullopt},
    {"readable part of a damaged file", "vistamoor marks 1\nhidden /p/a.jpg\nnonsense\nhidden /p/%zz\nhidden /p/cut",
     {"/p/a.jpg"}, 1, StoredMarks{}},
};

class PhotoMarksUnhide : public ::testing::TestWithParam<UnhideCase> {};

} // namespace

TEST(PhotoMarks, ReadsTheStoredFormatAndWritesItBack)
{
    TempDir dir;
    const std::string stored = "vistamoor marks 1\nfavourite /p/f.jpg\nhidden /p/h%0A1.jpg\nhidden /p/100%25.jpg\n";
    const PhotoMarks marks = MarksWith(dir, stored);
    const StoredMarks expected{{"/p/f.jpg"}, {"/p/h\n1.jpg", "/p/100%.jpg"}};
    EXPECT_EQ(marks.Read(), expected);
    marks.Write(expected);
    EXPECT_EQ(ReadFile(marks.File()), "vistamoor marks 1\nfavourite /p/f.jpg\nhidden /p/100%25.jpg\nhidden /p/h%0A1.jpg\n");
    EXPECT_EQ(marks.File(), dir.str() + "/order/marks");
}

TEST(PhotoMarks, AMissingFolderReadsAsNoMarksAndIsMadeByTheFirstWrite)
{
    TempDir dir;
    const PhotoMarks marks(dir / "data");
    EXPECT_EQ(marks.Read(), StoredMarks());
    EXPECT_EQ(marks.Unhide({"/p/a.jpg"}), 0u);
    marks.Write(kSeveral);
    EXPECT_EQ(PhotoMarks(dir / "data").Read(), kSeveral);
    EXPECT_TRUE(std::filesystem::exists(OrderLock::LockFile(OrderFolderIn(dir / "data"))));
}

TEST_P(PhotoMarksUnhide, TakesOnlyTheNamedPhotosOutOfTheHiddenOnes)
{
    const UnhideCase& c = GetParam();
    TempDir dir;
    const PhotoMarks marks = MarksWith(dir, c.file);
    EXPECT_EQ(marks.Unhide(c.unhide), c.shown);
    if (c.after) {
        EXPECT_EQ(ParseMarks(ReadFile(marks.File())), c.after);
    } else {
        EXPECT_EQ(std::filesystem::exists(marks.File()), c.file.has_value());
        if (c.file)
            EXPECT_EQ(ReadFile(marks.File()), *c.file);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PhotoMarksUnhide, ::testing::ValuesIn(kUnhideCases),
                         [](const auto& info) { return vm::test::CaseName(info.param.name); });

TEST(PhotoMarks, ShowingAgainKeepsWhatASecondWriterWroteSinceTheListWasRead)
{
    TempDir dir;
    const PhotoMarks dialog = MarksWith(dir, FormatMarks(kSeveral));
    const StoredMarks listed = dialog.Read();
    // The show hides and favours a photo while the list is open.
    StoredMarks show = listed;
    show.hidden.insert("/p/new.jpg");
    show.favourites.insert("/p/new-fav.jpg");
    PhotoMarks(dir.str()).Write(show);

    EXPECT_EQ(dialog.Unhide({"/p/a.jpg"}), 1u);
    StoredMarks expected = show;
    expected.hidden.erase("/p/a.jpg");
    EXPECT_EQ(dialog.Read(), expected);
}

TEST(PhotoMarks, ShowingAgainWaitsForAWriterHoldingTheOrdersLock)
{
    TempDir dir;
    const PhotoMarks marks = MarksWith(dir, FormatMarks(kSeveral));
    std::promise<void> locked;
    std::promise<void> unhideStarted;
    // The show's process holds the lock across its read and its write; the
    // dialog's change must come after that write, not be lost under it.
    std::thread show([&] {
        OrderLock lock(OrderFolderIn(dir.str()));
        locked.set_value();
        unhideStarted.get_future().wait();
        StoredMarks changed = marks.ReadWithLockHeld().value();
        changed.hidden.insert("/p/new.jpg");
        marks.WriteWithLockHeld(changed);
    });
    locked.get_future().wait();
    auto unhide = std::async(std::launch::async, [&] { return marks.Unhide({"/p/a.jpg"}); });
    unhideStarted.set_value();
    ASSERT_EQ(unhide.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(unhide.get(), 1u);
    show.join();
    EXPECT_EQ(marks.Read().hidden, (std::set<std::string>{"/p/b.jpg", "/p/new.jpg", kLineBreak}));
}
