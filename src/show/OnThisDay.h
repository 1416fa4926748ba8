#pragma once
// "On this day": photos taken on today's month and day in an earlier year come
// among the first photos of the day's first show. Their dates come from the index
// kept in the data folder, which a low-priority worker brings up to date while the
// show runs, so that a later start knows the photos added today.
//
// Threads: OnThisDay is made and destroyed on the GUI thread; its work runs on a
// thread of its own, which the destructor stops (within one photo's read) and joins.
// The free functions may be called from any thread.
#include "metadata/PhotoDates.h"
#include "show/PhotoCycle.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vm {

struct CalendarDay {
    int year = 0, month = 0, day = 0;
    bool operator==(const CalendarDay&) const = default;
};

CalendarDay LocalToday();

// True the first time it is asked on `today` for dataDir (which keeps the day).
// A day file that can't be read or written counts as a first start.
bool IsFirstStartOfTheDay(const std::string& dataDir, CalendarDay today);

// The photos the index knows were taken on today's month and day in an earlier
// year, the most recent year first, at most `max`, each of `folders`' own
// photos (sub-folders are listed on their own).
std::vector<std::string> AnniversaryPhotos(const PhotoDates& dates, const std::vector<std::string>& folders,
                                           CalendarDay today, size_t max);

class OnThisDay {
public:
    static constexpr size_t kMostPhotos = 10;

    // Starts the worker: it loads the index, gives the day's anniversaries to
    // order when this is the day's first start, then reads the dates of the
    // folders' photos the index doesn't know yet.
    OnThisDay(std::shared_ptr<PhotoCycle> order, const std::string& dataDir, CalendarDay today);
    ~OnThisDay();
    OnThisDay(const OnThisDay&) = delete;
    OnThisDay& operator=(const OnThisDay&) = delete;

    // Waits until the worker is done (tests).
    void Join() { worker_.join(); }

private:
    std::jthread worker_;
};

} // namespace vm
