/*
 * Tests the anniversary feature on real temp folders. IsFirstStartOfTheDay keeps a per-day mark in
 * a data folder. AnniversaryPhotos asks a filled PhotoDates index for photos taken on the same
 * month and day in earlier years, within the given folders only. OnThisDay brings such a photo to
 * the front of a PhotoCycle. The last test runs three starts against one data folder: a first
 * start, a later start on the same day, and the next year's first start.
 */
#include "show/OnThisDay.h"

#include "support/DatedJpeg.h"
#include "support/PhotoFolders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace vm;
using test::FileName;

TEST(OnThisDay, OnlyTheDaysFirstStartCounts)
{
    test::TempDir dir;
    EXPECT_TRUE(IsFirstStartOfTheDay(dir.str(), {2026, 12, 13}));
    EXPECT_FALSE(IsFirstStartOfTheDay(dir.str(), {2026, 12, 13}));
    EXPECT_TRUE(IsFirstStartOfTheDay(dir.str(), {2026, 12, 14}));
    // No mark can be kept under a folder that does not exist, so each call there counts as a first
    // start.
    EXPECT_TRUE(IsFirstStartOfTheDay(dir / "no/such/folder", {2026, 12, 14})) << "not kept: every start is a first";
}

TEST(OnThisDay, AnniversariesOfTheShowsOwnFoldersMostRecentYearFirst)
{
    test::TempDir dir;
    // Three photos are dated 13 December in earlier years, one is dated this year and one another
    // day; "elsewhere" and "photos/sub" hold further 13 December photos that must not be chosen.
    const std::string photos = test::PhotoFolder(dir, "photos", {"2019.jpg", "2021.jpg", "2012.jpg", "today.jpg", "other.jpg"});
    const std::string elsewhere = test::PhotoFolder(dir, "elsewhere", {"2018.jpg"});
    const std::string sub = test::PhotoFolder(dir, "photos/sub", {"2017.jpg"});
    // The date reader looks each file up by name with at(), which throws for an unknown name, so
    // every path given to Refresh must be in this map.
    const std::map<std::string, TakenDate> taken{
        {"2019.jpg", {2019, 12, 13}}, {"2021.jpg", {2021, 12, 13}}, {"2012.jpg", {2012, 12, 13}},
        {"today.jpg", {2026, 12, 13}}, {"other.jpg", {2020, 12, 14}}, {"2018.jpg", {2018, 12, 13}},
        {"2017.jpg", {2017, 12, 13}}};
    PhotoDates dates(dir / "data", [&](const std::string& path) -> std::optional<TakenDate> {
        return taken.at(FileName(path));
    });
    std::vector<std::string> all;
    for (const char* name : {"2019.jpg", "2021.jpg", "2012.jpg", "today.jpg", "other.jpg"})
        all.push_back(photos + "/" + name);
    all.push_back(elsewhere + "/2018.jpg");
    all.push_back(sub + "/2017.jpg");
    // Refresh must finish, so that all seven dates are in the index before the lookups below.
    ASSERT_TRUE(dates.Refresh(all, {}).finished);

    const auto names = [](const std::vector<std::string>& paths) {
        std::vector<std::string> result;
        for (const std::string& path : paths)
            result.push_back(FileName(path));
        return result;
    };
    // Newest year first: 2021, 2019, 2012. The trailing slash on the folder still matches it, and
    // this year's photo is left out.
    EXPECT_EQ(names(AnniversaryPhotos(dates, {photos + "/"}, {2026, 12, 13}, 10)),
              (std::vector<std::string>{"2021.jpg", "2019.jpg", "2012.jpg"}))
        << "not this year's, not another day's, not another folder's or a sub-folder's";
    // Here the sub-folder is listed as a folder of its own, and the limit of 2 keeps only the two
    // newest photos.
    EXPECT_EQ(names(AnniversaryPhotos(dates, {photos, sub}, {2026, 12, 13}, 2)),
              (std::vector<std::string>{"2021.jpg", "2019.jpg"}));
}

TEST(OnThisDay, TheDaysFirstShowBringsThePhotosTakenOnThisDayFirstAndKnowsThemNextTime)
{
    test::TempDir dir;
    // Twelve photos in all: six from PhotoFolder, five dated 2020-01-01 and one dated 13 December
    // 2016.
    const std::string photos = test::PhotoFolder(dir, "photos", {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg"});
    for (const char* name : {"g.jpg", "h.jpg", "i.jpg", "j.jpg", "k.jpg"})
        test::WriteDatedJpeg(photos + "/" + name, "2020:01:01 10:00:00");
    test::WriteDatedJpeg(photos + "/anniversary.jpg", "2016:12:13 09:30:00");
    const std::string data = dir / "data";
    std::filesystem::create_directories(data);
    // Each call makes a new shuffled PhotoCycle with no start photo on the same data folder, as a
    // new start of the show would.
    const auto show = [&] {
        return std::make_shared<PhotoCycle>(PhotoCycleSetup{{photos}, data, {true, false, {}}});
    };

    // The first start ever: the index learns the dates while it runs, and the
    // anniversary comes among the first photos all the same.
    auto order = show();
    // Join waits for OnThisDay's work to end before any photo is taken, so the checks below do not
    // race with it.
    OnThisDay(order, data, {2026, 12, 13}).Join();
    std::vector<std::string> first;
    for (int i = 0; i < 3; ++i)
        first.push_back(FileName(order->NextPhoto().value_or("(none)")));
    EXPECT_EQ(first[0], "anniversary.jpg");

    // A later start of the same day brings nothing first: the rest of the cycle
    // (nine photos) goes on, the anniversary in it at most at its own turn.
    order = show();
    // Same date as before, so the mark left by the first start makes this a later start.
    OnThisDay(order, data, {2026, 12, 13}).Join();
    int anniversaries = 0;
    // Nine is the twelve photos minus the three taken at the first start, so these takes finish
    // the cycle.
    for (int i = 0; i < 9; ++i)
        anniversaries += FileName(order->NextPhoto().value_or("")) == "anniversary.jpg";
    EXPECT_LE(anniversaries, 1);

    // The next year's first start: known from the index at once.
    order = show();
    // A new day, and the index kept in the data folder already holds the 2016 date from the first
    // start.
    OnThisDay onThisDay(order, data, {2027, 12, 13});
    onThisDay.Join();
    EXPECT_EQ(FileName(order->NextPhoto().value_or("")), "anniversary.jpg");
}
