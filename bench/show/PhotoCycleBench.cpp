// A start over 50,000 photos (empty files in a temp tree) with a stored order:
// time to the first photo and the memory it takes, beside the same start with
// the per-start shuffle (ShowOrder); the call after it, which reads the whole
// cycle and scans the folders; and one step's cost, the position saved.
// Argument: the number of folders the photos are spread over.
#include "show/PhotoCycle.h"
#include "show/ShowOrder.h"
#include "util/AtomicFile.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

namespace fs = std::filesystem;
using namespace vm;

namespace {

constexpr int kPhotos = 50000;

struct Collection {
    fs::path root;
    std::vector<std::string> folders;
    explicit Collection(int folderCount)
    {
        root = fs::temp_directory_path() / ("vistamoor-cycle-bench-" + std::to_string(std::random_device{}()));
        for (int f = 0; f < folderCount; ++f) {
            const fs::path folder = root / "photos" / ("folder" + std::to_string(f));
            fs::create_directories(folder);
            folders.push_back(folder.string());
            for (int i = 0; i < kPhotos / folderCount; ++i)
                std::ofstream(folder / ("IMG_" + std::to_string(100000 + i) + ".jpg"));
        }
        // The stored order, as the last start left it.
        PhotoCycle cycle(Setup());
        for (int i = 0; i < 3; ++i)
            cycle.NextPhoto();
        ReadWholeFile(PositionFile(), storedPosition);
    }
    ~Collection() { fs::remove_all(root); }
    PhotoCycleSetup Setup() const { return {folders, (root / "data").string(), {true, false, {}}}; }
    std::string PositionFile() const { return (root / "data/order/position").string(); }
    void RestorePosition() const { WriteFileAtomically(PositionFile(), storedPosition, FlushTo::Cache); }

    std::string storedPosition;
};

const Collection& Photos(int folderCount)
{
    static std::map<int, std::unique_ptr<Collection>> made;
    auto& collection = made[folderCount];
    if (!collection)
        collection = std::make_unique<Collection>(folderCount);
    return *collection;
}

double ResidentKb()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1024;
}

void BM_FirstPhoto_ShuffledAtEachStart(benchmark::State& state)
{
    const Collection& photos = Photos(int(state.range(0)));
    double grown = 0;
    for (auto _ : state) {
        const double before = ResidentKb();
        ShowOrder order(photos.folders);
        benchmark::DoNotOptimize(order.NextPhoto({true, false, {}}));
        grown += ResidentKb() - before;
    }
    state.counters["rss_growth_kb"] = benchmark::Counter(grown, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FirstPhoto_ShuffledAtEachStart)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_FirstPhoto_StoredCycle(benchmark::State& state)
{
    const Collection& photos = Photos(int(state.range(0)));
    double grown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        photos.RestorePosition();
        state.ResumeTiming();
        const double before = ResidentKb();
        PhotoCycle cycle(photos.Setup());
        benchmark::DoNotOptimize(cycle.NextPhoto());
        grown += ResidentKb() - before;
    }
    state.counters["rss_growth_kb"] = benchmark::Counter(grown, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FirstPhoto_StoredCycle)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// The second photo of a start: the whole cycle read and brought up to date with
// a scan of every folder (on the prefetch's worker, during the first stay).
void BM_SecondPhoto_StoredCycle(benchmark::State& state)
{
    const Collection& photos = Photos(int(state.range(0)));
    double grown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        photos.RestorePosition();
        auto cycle = std::make_unique<PhotoCycle>(photos.Setup());
        cycle->NextPhoto();
        const double before = ResidentKb();
        state.ResumeTiming();
        benchmark::DoNotOptimize(cycle->NextPhoto());
        state.PauseTiming();
        grown += ResidentKb() - before;
        cycle.reset();
        state.ResumeTiming();
    }
    state.counters["rss_growth_kb"] = benchmark::Counter(grown, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SecondPhoto_StoredCycle)->Arg(100)->Unit(benchmark::kMillisecond);

// A step once the cycle is in memory: lock, look at the other processes' files,
// take the next photo, save the position.
void BM_StepSavingPosition(benchmark::State& state)
{
    const Collection& photos = Photos(int(state.range(0)));
    photos.RestorePosition();
    PhotoCycle cycle(photos.Setup());
    cycle.NextPhoto();
    cycle.NextPhoto();
    for (auto _ : state)
        benchmark::DoNotOptimize(cycle.NextPhoto());
}
BENCHMARK(BM_StepSavingPosition)->Arg(100)->Iterations(20000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
