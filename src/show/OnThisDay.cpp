/*
 * Finds photos taken on today's month and day in earlier years and hands them to the photo cycle
 * from a background thread. IsFirstStartOfTheDay keeps the last show day as text in a file of the
 * data folder. AnniversaryPhotos keeps only the index's matches that lie directly in a listed
 * folder, newest year first. The worker loads the index and, on the day's first start, brings up
 * to kMostPhotos anniversaries. It then lists each folder's files and refreshes the index, and
 * afterwards brings any anniversaries the refresh added, staying within kMostPhotos in all.
 */
#include "show/OnThisDay.h"

#include "photos/PictureFiles.h"
#include "util/AtomicFile.h"
#include "util/Error.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <set>

namespace vm {
namespace {

std::string DayText(CalendarDay day)
{
    char text[16];
    // The year is zero-padded to four digits, month and day to two; 16 bytes hold the ten
    // characters and the terminator.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
    return text;
}

// Everything before the last '/'; a path with no '/' makes rfind return npos and comes back whole.
std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

std::string WithoutTrailingSlash(std::string folder)
{
    // Strips trailing slashes but keeps a lone "/", so "/photos//" becomes "/photos" and matches
    // what FolderOf gives.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace

CalendarDay LocalToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

bool IsFirstStartOfTheDay(const std::string& dataDir, CalendarDay today)
{
    const std::string file = dataDir + "/last-show-day";
    const std::string day = DayText(today);
    std::string stored;
    // Only an exact match with the trailing newline counts as a repeat. A missing or other file,
    // or another day, is a first start and is rewritten.
    if (ReadWholeFile(file, stored, 64) && stored == day + "\n")
        return false;
    try {
        WriteFileAtomically(file, day + "\n", FlushTo::Cache);
    } catch (const Error&) {
        // Not kept: the next start is a first one too, which only shows the day's photos again.
    }
    return true;
}

std::vector<std::string> AnniversaryPhotos(const PhotoDates& dates, const std::vector<std::string>& folders,
                                           CalendarDay today, size_t max)
{
    std::set<std::string> ours;
    for (const std::string& folder : folders)
        ours.insert(WithoutTrailingSlash(folder));
    std::vector<PhotoTakenOn> taken = dates.TakenOn(today.month, today.day, today.year);
    // A photo in a sub-folder counts only when that sub-folder is listed itself.
    std::erase_if(taken, [&](const PhotoTakenOn& photo) { return !ours.contains(FolderOf(photo.path)); });
    // Stable, so photos of the same year keep the index's order.
    std::stable_sort(taken.begin(), taken.end(),
                     [](const PhotoTakenOn& a, const PhotoTakenOn& b) { return a.year > b.year; });
    std::vector<std::string> photos;
    for (size_t i = 0; i < taken.size() && photos.size() < max; ++i)
        photos.push_back(taken[i].path);
    return photos;
}

OnThisDay::OnThisDay(std::shared_ptr<PhotoCycle> order, const std::string& dataDir, CalendarDay today)
{
    worker_ = std::jthread([order = std::move(order), dataDir, today](std::stop_token stop) {
        // Behind the show's own work: reading dates may take a while on a big collection.
        (void)setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 19);
        PhotoDates dates(dataDir);
        dates.Load();
        const bool firstStart = IsFirstStartOfTheDay(dataDir, today);
        std::vector<std::string> brought;
        if (firstStart) {
            brought = AnniversaryPhotos(dates, order->Folders(), today, kMostPhotos);
            order->BringSoon(brought);
        }
        std::vector<std::string> photos, folder;
        for (const std::string& path : order->Folders()) {
            // Stopping is checked between folders; the refresh itself receives the stop token too.
            if (stop.stop_requested())
                return;
            GetFileList(path, folder);
            photos.insert(photos.end(), folder.begin(), folder.end());
        }
        // Nothing more is brought when the refresh was interrupted, when this is not the day's
        // first start, or when the first pass already filled kMostPhotos.
        if (!dates.Refresh(photos, stop).finished || !firstStart || brought.size() >= kMostPhotos)
            return;
        // Photos whose dates were new to the index come still, a little later.
        std::vector<std::string> more = AnniversaryPhotos(dates, order->Folders(), today, kMostPhotos);
        std::erase_if(more, [&](const std::string& photo) {
            return std::find(brought.begin(), brought.end(), photo) != brought.end();
        });
        // Trims to the room that is left: with 7 brought and 5 new, 3 are kept.
        more.resize(std::min(more.size(), kMostPhotos - brought.size()));
        order->BringSoon(more);
    });
}

OnThisDay::~OnThisDay()
{
    // The stop request reaches the worker at its next check; the join then waits for it to return.
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
}

} // namespace vm
