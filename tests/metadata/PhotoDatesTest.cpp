// The index of when photos were taken: filled from the photos' own EXIF data,
// read again only when a photo changed, kept in one file between runs, and
// asked for the photos of a day without touching a photo.
#include "metadata/PhotoDates.h"

#include "support/CaseName.h"
#include "support/DatedJpeg.h"
#include "support/Files.h"
#include "support/TempDir.h"
#include "util/RegularFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

using namespace vm;
using namespace vm::test;

namespace {

// ReadTakenDate, noting each photo it reads; `stopAfter` reads ask `stop` to end the walk.
struct RecordingReader {
    // Paths in the order the reader was called, across every Refresh that uses this reader.
    std::vector<std::string> read;
    // Its token is what a test passes to Refresh to stop the walk.
    std::stop_source stop;
    // SIZE_MAX means the reader never asks for a stop.
    size_t stopAfter = SIZE_MAX;

    // The lambda captures this, so the recorder must outlive the PhotoDates that holds the reader;
    // the stop is requested before the date is read, so the photo being read still gets its date.
    TakenDateReader Reader()
    {
        return [this](const std::string& path) {
            read.push_back(path);
            if (read.size() == stopAfter)
                stop.request_stop();
            return ReadTakenDate(path);
        };
    }
};

// data and photos are separate temporary folders, so the index file never shows up among the
// photos.
class PhotoDatesTest : public testing::Test {
protected:
    // Writes a JPEG with the given EXIF DateTimeOriginal, or with none when taken is empty; a
    // different side gives a file of a different size.
    std::string Photo(const std::string& name, const std::optional<std::string>& taken, int side = 8)
    {
        const std::string path = photos / name;
        WriteDatedJpeg(path, taken, side);
        return path;
    }

    TempDir data;   // the index file's folder
    TempDir photos;
};

} // namespace

TEST_F(PhotoDatesTest, RefreshReadsEachPhotosDateAndKeepsThemInItsFile)
{
    // The text file gets an entry with no date, so the read count covers every listed file, not
    // only the photos.
    const std::vector<std::string> list{Photo("dated.jpg", "2004:07:18 06:15:02"), Photo("undated.jpg", std::nullopt),
                                        photos / "notes.txt"};
    WriteFile(list[2], "not a photo");
    PhotoDates dates(data.str());
    const PhotoDatesRefresh result = dates.Refresh(list, {});
    EXPECT_EQ(result.read, 3u);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.saveError, "");
    EXPECT_EQ(dates.Find(list[0])->taken, (TakenDate{2004, 7, 18}));
    EXPECT_EQ(dates.Find(list[1])->taken, std::nullopt);
    EXPECT_EQ(dates.Find(list[2])->taken, std::nullopt);
    // The stored size is the file's byte size on disk.
    EXPECT_EQ(dates.Find(list[0])->size, std::filesystem::file_size(list[0]));

    // A fresh object that calls Load must find the same entries that Refresh saved.
    PhotoDates reloaded(data.str());
    reloaded.Load();
    EXPECT_EQ(reloaded.Count(), 3u);
    for (const std::string& photo : list)
        EXPECT_EQ(reloaded.Find(photo), dates.Find(photo)) << photo;
}

TEST_F(PhotoDatesTest, AKnownUnchangedPhotoIsNotReadAgain)
{
    const std::vector<std::string> list{Photo("a.jpg", "2004:07:18 06:15:02"), Photo("b.jpg", std::nullopt)};
    // A temporary instance does the first walk and writes the index file.
    PhotoDates(data.str()).Refresh(list, {});
    const std::string fileBefore = ReadFile(data / PhotoDates::kFileName);

    RecordingReader recorder;
    PhotoDates dates(data.str(), recorder.Reader());
    // Without Load the new object would know nothing, and it would read both photos again.
    dates.Load();
    const PhotoDatesRefresh result = dates.Refresh(list, {});
    EXPECT_EQ(result.read, 0u);
    EXPECT_TRUE(recorder.read.empty());
    // A walk that reads nothing leaves the index file byte for byte the same.
    EXPECT_EQ(ReadFile(data / PhotoDates::kFileName), fileBefore);
}

namespace {

// newTaken and newSide describe the rewritten photo; keepMtime restores the first modification
// time; readAgain is whether the second walk should read the photo.
struct ChangeCase {
    std::string name;
    std::optional<std::string> newTaken;
    int newSide;
    bool keepMtime;
    bool readAgain;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

} // namespace

class PhotoDatesChange : public PhotoDatesTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(PhotoDatesChange, ReadsAgainWhenSizeOrMtimeChanged)
{
    const ChangeCase& change = GetParam();
    const std::string photo = Photo("p.jpg", "2004:07:18 06:15:02");
    // A fixed modification time lets the rewrite below restore it exactly, because rewriting the
    // file changes it.
    SetModifiedTime(photo, 1'600'000'000'000'000'000);
    RecordingReader recorder;
    PhotoDates dates(data.str(), recorder.Reader());
    dates.Refresh({photo}, {});

    // Rewrites the same path; "same size and mtime" writes a new date that the index is expected
    // not to see.
    Photo("p.jpg", change.newTaken, change.newSide);
    SetModifiedTime(photo, change.keepMtime ? 1'600'000'000'000'000'000 : 1'600'000'000'000'000'001);
    const PhotoDatesRefresh result = dates.Refresh({photo}, {});

    EXPECT_EQ(result.read, change.readAgain ? 1u : 0u);
    // The recorder counts both walks: one read from the first walk, plus one if the photo was read
    // again.
    EXPECT_EQ(recorder.read.size(), change.readAgain ? 2u : 1u);
    // value_or("") turns a removed date into an empty string, which parses to no date; without a
    // reread the old 2004 date stays, even though the file now says 2011.
    const std::optional<TakenDate> expected = change.readAgain ? ParseExifTakenDate(change.newTaken.value_or(""))
                                                               : TakenDate{2004, 7, 18};
    EXPECT_EQ(dates.Find(photo)->taken, expected);
    EXPECT_EQ(dates.Find(photo)->size, std::filesystem::file_size(photo));
}

INSTANTIATE_TEST_SUITE_P(Changes, PhotoDatesChange,
    testing::Values(ChangeCase{"mtime changed", "2011:11:11 11:11:11", 8, false, true},
                    ChangeCase{"size changed", "2011:11:11 11:11:11", 24, true, true},
                    ChangeCase{"date removed", std::nullopt, 8, false, true},
                    ChangeCase{"same size and mtime", "2011:11:11 11:11:11", 8, true, false}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return CaseName(info.param.name); });

TEST_F(PhotoDatesTest, AFullWalkDropsPhotosNoLongerListedOrGone)
{
    const std::string a = Photo("a.jpg", "2001:01:01 00:00:00"), b = Photo("b.jpg", "2002:02:02 00:00:00"),
                      c = Photo("c.jpg", "2003:03:03 00:00:00");
    PhotoDates dates(data.str());
    dates.Refresh({a, b, c}, {});
    // c stays in the list but its file is gone, while b still exists but is no longer listed; a
    // finished walk drops both.
    std::filesystem::remove(c);

    const PhotoDatesRefresh result = dates.Refresh({a, c}, {});
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(dates.Count(), 1u);
    EXPECT_FALSE(dates.Find(b));
    EXPECT_FALSE(dates.Find(c));
    PhotoDates reloaded(data.str());
    reloaded.Load();
    // The drops are saved as well, so a reload finds only a.
    EXPECT_EQ(reloaded.Count(), 1u);
    EXPECT_TRUE(reloaded.Find(a));
}

TEST_F(PhotoDatesTest, AStopBeforeTheWalkReadsNothingAndDropsNothing)
{
    const std::string a = Photo("a.jpg", "2001:01:01 00:00:00"), b = Photo("b.jpg", "2002:02:02 00:00:00");
    PhotoDates dates(data.str());
    dates.Refresh({a}, {});
    // The stop is requested before Refresh starts, so the walk ends before its first photo.
    std::stop_source stop;
    stop.request_stop();
    const PhotoDatesRefresh result = dates.Refresh({b}, stop.get_token());
    EXPECT_FALSE(result.finished);
    EXPECT_EQ(result.read, 0u);
    EXPECT_TRUE(dates.Find(a)) << "a stopped walk is no full walk: nothing is dropped";
    EXPECT_FALSE(dates.Find(b));
}

TEST_F(PhotoDatesTest, AStopEndsTheWalkAfterThePhotoBeingRead)
{
    std::vector<std::string> list;
    for (int i = 0; i < 10; ++i)
        list.push_back(Photo("p" + std::to_string(i) + ".jpg", "2001:01:01 00:00:00"));
    RecordingReader recorder;
    // The fourth read requests the stop; that photo is still finished and kept, so read and Count
    // are both 4.
    recorder.stopAfter = 4;
    PhotoDates dates(data.str(), recorder.Reader());
    const PhotoDatesRefresh stopped = dates.Refresh(list, recorder.stop.get_token());
    EXPECT_FALSE(stopped.finished);
    EXPECT_EQ(stopped.read, 4u);
    EXPECT_EQ(dates.Count(), 4u);

    // The next walk takes up where this one stopped.
    const PhotoDatesRefresh rest = dates.Refresh(list, {});
    EXPECT_TRUE(rest.finished);
    EXPECT_EQ(rest.read, 6u);
    EXPECT_EQ(recorder.read.size(), 10u);
}

TEST_F(PhotoDatesTest, ALongWalkSavesItsProgressBeforeItIsStopped)
{
    // The files are not JPEGs; the replacement reader never opens them and returns a fixed date.
    std::vector<std::string> list;
    for (size_t i = 0; i < PhotoDates::kSaveEvery + 20; ++i) {
        list.push_back(photos / ("p" + std::to_string(i)));
        WriteFile(list.back(), "x");
    }
    size_t reads = 0;
    std::stop_source stop;
    PhotoDates dates(data.str(), [&](const std::string&) -> std::optional<TakenDate> {
        // Stops 10 reads after the kSaveEvery mark.
        if (++reads == PhotoDates::kSaveEvery + 10)
            stop.request_stop();
        return TakenDate{2020, 5, 5};
    });
    EXPECT_FALSE(dates.Refresh(list, stop.get_token()).finished);

    PhotoDates reloaded(data.str());
    reloaded.Load();
    // The reload holds exactly kSaveEvery entries, so the 10 reads after that save were not
    // written when the walk stopped.
    EXPECT_EQ(reloaded.Count(), PhotoDates::kSaveEvery);
}

TEST_F(PhotoDatesTest, ASaveThatFailsIsReportedAndTheDatesStayKnown)
{
    // A regular file named "taken" sits where the index folder should be, which makes the save
    // fail.
    WriteFile(data / "taken", "a file where the folder should be");
    PhotoDates dates(data / "taken");
    const std::string a = Photo("a.jpg", "2001:01:01 00:00:00");
    const PhotoDatesRefresh result = dates.Refresh({a}, {});
    // The walk itself finishes; only the save reports an error, and the dates read stay in memory.
    EXPECT_TRUE(result.finished);
    EXPECT_NE(result.saveError, "");
    EXPECT_EQ(dates.Find(a)->taken, (TakenDate{2001, 1, 1}));
}

namespace {

struct UnreadableCase {
    std::string name;
    // Builds the unreadable state at the index file's path.
    std::function<void(const std::string& file)> make;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

} // namespace

class UnreadablePhotoDatesFile : public PhotoDatesTest, public testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadablePhotoDatesFile, LoadsNothingAndTheNextWalkStartsAfresh)
{
    const std::string file = data / PhotoDates::kFileName;
    GetParam().make(file);
    PhotoDates dates(data.str());
    dates.Load();
    EXPECT_EQ(dates.Count(), 0u);
    const std::string a = Photo("a.jpg", "2001:01:01 00:00:00");
    // Nothing was loaded, so the photo counts as new and is read.
    EXPECT_EQ(dates.Refresh({a}, {}).read, 1u);
    EXPECT_EQ(dates.Find(a)->taken, (TakenDate{2001, 1, 1}));
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadablePhotoDatesFile,
    testing::Values(UnreadableCase{"missing", [](const std::string&) {}},
                    UnreadableCase{"a folder", [](const std::string& f) { std::filesystem::create_directory(f); }},
                    UnreadableCase{"other version",
                                   [](const std::string& f) { WriteFile(f, "vistamoor photo dates 9\n1 2 - /a\n"); }},
                    UnreadableCase{"larger than its bound",
                                   [](const std::string& f) {
                                       WriteFile(f, "vistamoor photo dates 1\n");
                                       // The version line is valid, but resize_file pads the file
                                       // with zero bytes to one byte past bounds::kPhotoDatesFile.
                                       std::filesystem::resize_file(f, bounds::kPhotoDatesFile + 1);
                                   }}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return CaseName(info.param.name); });

namespace {

struct DayCase {
    // beforeYear is exclusive: the cases for 2024 and 2001 leave out the photos taken in that very
    // year.
    int month, day, beforeYear;
    // Expected results sorted by year, whatever order the file's lines come in.
    std::vector<PhotoTakenOn> found;
};

void PrintTo(const DayCase& c, std::ostream* os)
{
    *os << c.month << "_" << c.day << "_before_" << c.beforeYear;
}

} // namespace

class PhotosTakenOn : public PhotoDatesTest, public testing::WithParamInterface<DayCase> {};

TEST_P(PhotosTakenOn, FindsThatDayInEarlierYearsOnly)
{
    // The lines are written out of year order to show that TakenOn sorts; the two numbers on each
    // line are arbitrary.
    WriteFile(data / PhotoDates::kFileName, std::string(kPhotoDatesVersionLine) + "\n"
                                                + "1 1 2010-07-18 /b.jpg\n"
                                                + "1 1 2001-07-18 /a.jpg\n"
                                                + "1 1 2024-07-18 /c.jpg\n"
                                                + "1 1 2010-07-19 /next day.jpg\n"
                                                + "1 1 2020-02-29 /leap.jpg\n"
                                                + "1 1 2023-02-28 /common.jpg\n"
                                                + "1 1 - /undated.jpg\n");
    PhotoDates dates(data.str());
    dates.Load();
    EXPECT_EQ(dates.TakenOn(GetParam().month, GetParam().day, GetParam().beforeYear), GetParam().found);
}

// February 29 matches only the leap-year photo, and February 28 never picks it up; the 2021 case
// excludes the 2023 photo because only earlier years count.
INSTANTIATE_TEST_SUITE_P(Days, PhotosTakenOn,
    testing::Values(DayCase{7, 18, 2024, {{"/a.jpg", 2001}, {"/b.jpg", 2010}}},
                    DayCase{7, 18, 2025, {{"/a.jpg", 2001}, {"/b.jpg", 2010}, {"/c.jpg", 2024}}},
                    DayCase{7, 18, 2001, {}},
                    DayCase{7, 19, 2011, {{"/next day.jpg", 2010}}},
                    DayCase{2, 29, 2028, {{"/leap.jpg", 2020}}},
                    DayCase{2, 28, 2025, {{"/common.jpg", 2023}}},
                    DayCase{2, 28, 2021, {}},
                    DayCase{12, 25, 2025, {}}),
    PrintedName());

TEST_F(PhotoDatesTest, QueriesFromAnotherThreadRunDuringAWalk)
{
    std::vector<std::string> list;
    for (int i = 0; i < 200; ++i)
        list.push_back(Photo("p" + std::to_string(i) + ".jpg", "20" + std::to_string(10 + i % 10) + ":07:18 12:00:00"));
    PhotoDates dates(data.str());
    // Atomic because both threads use it; largest is written only by the asking thread and read
    // after join.
    std::atomic<bool> walking = true;
    size_t largest = 0;
    // Calls TakenOn, Count and Find over and over while Refresh fills the index on the main
    // thread.
    std::thread asking([&] {
        while (walking) {
            const std::vector<PhotoTakenOn> found = dates.TakenOn(7, 18, 2100);
            largest = std::max(largest, found.size());
            (void)dates.Count();
            (void)dates.Find(list.front());
        }
    });
    const PhotoDatesRefresh result = dates.Refresh(list, {});
    walking = false;
    asking.join();
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(dates.TakenOn(7, 18, 2100).size(), 200u);
    // At no point during the walk may a query see more photos than the list holds.
    EXPECT_LE(largest, 200u);
}
