// How much of a library a screensaver shows over many short starts: 5,000 photos
// in 50 folders, 250 starts of 20 photos, each start taking one more photo that it
// prepares and never shows (as the show's prefetch does). Beside each other: the
// order shuffled anew at each start, and the order kept across starts. Prints the
// share of photos seen and how many were seen more than once. Not a test: run it
// by hand.
#include "show/PhotoCycle.h"
#include "show/ShowOrder.h"
#include "util/Random.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

namespace fs = std::filesystem;
using namespace vm;

namespace {

constexpr int kFolders = 50, kPerFolder = 100, kStarts = 250, kShown = 20;

struct Seen {
    std::map<std::string, int> times;
    void Print(const char* what) const
    {
        int repeated = 0;
        for (const auto& [photo, count] : times)
            repeated += count > 1;
        std::printf("%-32s %5.1f %% of %d photos seen, %4d seen twice or more\n", what,
                    100.0 * double(times.size()) / (kFolders * kPerFolder), kFolders * kPerFolder, repeated);
    }
};

} // namespace

int main()
{
    const fs::path root = fs::temp_directory_path() / ("vistamoor-coverage-" + std::to_string(std::random_device{}()));
    std::vector<std::string> folders;
    for (int f = 0; f < kFolders; ++f) {
        folders.push_back((root / "photos" / ("f" + std::to_string(f))).string());
        fs::create_directories(folders.back());
        for (int i = 0; i < kPerFolder; ++i)
            std::ofstream(folders.back() + "/" + std::to_string(i) + ".jpg");
    }
    Random::UseCountingClock(1);

    Seen shuffled;
    for (int start = 0; start < kStarts; ++start) {
        ShowOrder order(folders);
        for (int i = 0; i <= kShown; ++i) {
            const auto photo = order.NextPhoto({true, false, {}});
            if (i < kShown && photo)
                ++shuffled.times[*photo];
        }
    }
    shuffled.Print("shuffled anew at every start:");

    Seen kept;
    for (int start = 0; start < kStarts; ++start) {
        PhotoCycle order({folders, (root / "data").string(), {true, false, {}}});
        std::optional<std::string> photo;
        for (int i = 0; i <= kShown; ++i) {
            photo = order.NextPhoto();
            if (i < kShown && photo)
                ++kept.times[*photo];
        }
        if (photo)
            order.GiveBack(*photo);
    }
    kept.Print("kept across starts:");
    fs::remove_all(root);
}
