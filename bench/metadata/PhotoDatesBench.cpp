// The photo dates index at the size of a large collection: loading 50,000
// entries at a start, asking for one day over them, and walking 1,000 small
// JPEGs, first unknown (each one's EXIF read) and then known (a stat each).
#include "metadata/PhotoDates.h"
#include "support/DatedJpeg.h"
#include "util/AtomicFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <unistd.h>

using namespace vm;

namespace {

constexpr int kIndexEntries = 50'000;
constexpr int kPhotos = 1'000;

// Makes a folder under the temp directory named after this process's id, so concurrent runs do not
// share files, and returns its path. create_directories leaves an existing folder as it is. main
// removes the whole per-process folder when the benchmarks end.
std::string Folder(const std::string& name)
{
    const auto dir = std::filesystem::temp_directory_path() / ("vm-photo-dates-bench-" + std::to_string(::getpid())) / name;
    std::filesystem::create_directories(dir);
    return dir.string();
}

// 50,000 photos over 25 years, one in twenty without a date, in folders by year and month.
const std::string& LargeIndexFolder()
{
    // The static lambda runs once per process, on the first call. The index is written once and
    // shared by BM_LoadIndex and BM_TakenOn, and the writing is never inside a timed loop.
    static const std::string folder = [] {
        PhotoDateEntries entries;
        for (int i = 0; i < kIndexEntries; ++i) {
            // Year cycles every entry, month steps every 25 entries, day every 300. For example, i
            // = 26 gives year 2001, month 2 (26 / 25 = 1, then + 1) and day 1 (26 / 300 = 0, then
            // + 1).
            const int year = 2000 + i % 25, month = 1 + i / 25 % 12, day = 1 + i / 300 % 28;
            const std::string path = "/home/ann/Pictures/" + std::to_string(year) + "/" + std::to_string(month)
                + "/IMG_" + std::to_string(100000 + i) + ".JPG";
            // Paths are unique because the number 100000 + i is unique, so no entry overwrites
            // another. Every entry whose i is a multiple of 20 gets no date.
            entries[path] = {uint64_t(2'000'000 + i), 1'600'000'000'000'000'000 + i,
                             i % 20 == 0 ? std::nullopt : std::optional<TakenDate>(TakenDate{year, month, day})};
        }
        const std::string dir = Folder("index");
        WriteFileAtomically(dir + "/" + PhotoDates::kFileName, SerializePhotoDates(entries));
        return dir;
    }();
    return folder;
}

const std::vector<std::string>& SmallPhotos()
{
    // Built once, like the index. Years cycle from 2010 to 2024: i = 0 writes "2010:07:18
    // 12:00:00" and i = 14 writes "2024:07:18 12:00:00".
    static const std::vector<std::string> photos = [] {
        const std::string dir = Folder("photos");
        std::vector<std::string> list;
        for (int i = 0; i < kPhotos; ++i) {
            list.push_back(dir + "/p" + std::to_string(i) + ".jpg");
            test::WriteDatedJpeg(list.back(), "20" + std::to_string(10 + i % 15) + ":07:18 12:00:00", 16);
        }
        return list;
    }();
    return photos;
}

void BM_LoadIndex(benchmark::State& state)
{
    PhotoDates dates(LargeIndexFolder());
    // Load runs again and again on the same object. The count check after the loop fails if
    // repeated loads leave more or fewer than 50,000 entries.
    for (auto _ : state)
        dates.Load();
    if (dates.Count() != size_t(kIndexEntries))
        throw std::runtime_error("the index did not load whole");
    state.counters["entries"] = double(dates.Count());
}
BENCHMARK(BM_LoadIndex)->Unit(benchmark::kMillisecond);

void BM_TakenOn(benchmark::State& state)
{
    PhotoDates dates(LargeIndexFolder());
    dates.Load();
    size_t found = 0;
    for (auto _ : state) {
        found = dates.TakenOn(7, 18, 2030).size();
        benchmark::DoNotOptimize(found);
    }
    // Taken from the last timed round.
    state.counters["found"] = double(found);
}
BENCHMARK(BM_TakenOn)->Unit(benchmark::kMicrosecond);

void BM_RefreshUnknownPhotos(benchmark::State& state)
{
    const std::vector<std::string>& photos = SmallPhotos();
    const std::string data = Folder("data-unknown");
    for (auto _ : state) {
        // A fresh object each round, never Loaded, so every photo is unknown again and its EXIF is
        // read. The check demands all 1,000 read and a save without error.
        PhotoDates dates(data);
        const PhotoDatesRefresh result = dates.Refresh(photos, {});
        if (result.read != photos.size() || !result.saveError.empty())
            throw std::runtime_error("not every photo was read and saved");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kPhotos);
}
BENCHMARK(BM_RefreshUnknownPhotos)->Unit(benchmark::kMillisecond);

void BM_RefreshKnownPhotos(benchmark::State& state)
{
    const std::vector<std::string>& photos = SmallPhotos();
    PhotoDates dates(Folder("data-known"));
    // The untimed first Refresh records every photo. Inside the loop each photo must then be
    // known, with zero read, so only the per-file check is timed.
    dates.Refresh(photos, {});
    for (auto _ : state) {
        if (dates.Refresh(photos, {}).read != 0)
            throw std::runtime_error("a known photo was read again");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kPhotos);
}
BENCHMARK(BM_RefreshKnownPhotos)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The error_code overload keeps a failed removal from throwing at exit.
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::temp_directory_path()
                                    / ("vm-photo-dates-bench-" + std::to_string(::getpid())), ec);
    return 0;
}
