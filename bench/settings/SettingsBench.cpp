// Reading and saving a big user's settings file.
//
// Read: a file with 25,000 "PhotoPath" values (a large photo library's checked
// folders), opened and looked up as at every start; beside it the former way of
// parsing, which looked each name up by walking the list (kept here only to
// compare).
// Save: what OK stores for 3,000 music entries and 2,000 checked folders, as one
// transaction, against one atomic write per value (the former way).
#include "settings/Config.h"
#include "settings/ConfigTable.h"
#include "settings/SettingsFileFormat.h"
#include "settings/SettingsStore.h"
#include "util/DelphiText.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace vm;
namespace fs = std::filesystem;

namespace {

std::string BigSettingsText(int folders)
{
    std::string text = "[Miscellaneous]\nInstallPath=/usr/share/vistamoor\n\n[PhotoPath]\n";
    for (int i = 0; i < folders; ++i)
        text += "/home/someone/Pictures/Library/" + std::to_string(1990 + i % 30) + "/event " + std::to_string(i) + "=1\n";
    return text;
}

// The former parser: a linear search for every name read.
SettingsData ParseByWalkingTheList(std::string_view text)
{
    struct Section {
        std::string name;
        std::vector<SettingsValue> values;
    };
    std::vector<Section> sections;
    Section* current = nullptr;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty())
            continue;
        if (line.front() == '[') {
            const std::string name(line.substr(1, line.size() - 2));
            auto it = std::find_if(sections.begin(), sections.end(), [&](const Section& s) { return SameText(s.name, name); });
            current = it != sections.end() ? &*it : &sections.emplace_back(Section{name, {}});
            continue;
        }
        const size_t eq = line.find('=');
        const std::string name(line.substr(0, eq));
        if (std::none_of(current->values.begin(), current->values.end(),
                         [&](const SettingsValue& v) { return SameText(v.name, name); }))
            current->values.push_back({name, std::string(line.substr(eq + 1))});
    }
    SettingsData data;
    for (auto& s : sections)
        for (auto& v : s.values)
            data.Set(s.name, v.name, v.text);
    return data;
}

void BM_Read25000Folders(benchmark::State& state)
{
    const std::string text = BigSettingsText(25000);
    const std::string dir = fs::temp_directory_path() / ("vm-settings-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir + "/settings.ini", std::ios::binary) << text;
    for (auto _ : state) {
        // A new handle per round: the live copy is shared only while one is open.
        SettingsStore store(dir + "/settings.ini");
        benchmark::DoNotOptimize(store.ReadString("Miscellaneous", "InstallPath"));
        benchmark::DoNotOptimize(store.ListSection("PhotoPath").size());
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_Read25000Folders)->Unit(benchmark::kMillisecond);

void BM_Parse25000Folders_FormerWay(benchmark::State& state)
{
    const std::string text = BigSettingsText(25000);
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseByWalkingTheList(text).sections.size());
}
BENCHMARK(BM_Parse25000Folders_FormerWay)->Unit(benchmark::kMillisecond)->Iterations(1);

TShowSettings BigUserSettings()
{
    TShowSettings settings = DefaultShowSettings();
    for (int i = 0; i < 3000; ++i)
        settings.MusicList.push_back("/home/someone/Music/Artist " + std::to_string(i % 200) + "/Track " + std::to_string(i) + ".mp3");
    return settings;
}

// What OK stores: the rows and the music list, then the checked folders.
void StoreAsOk(SettingsStore& store, const TShowSettings& settings)
{
    WriteConfig(store, settings);
    store.EraseSection("PhotoPath");
    for (int i = 0; i < 2000; ++i)
        store.WriteString("PhotoPath", "/home/someone/Pictures/Library/event " + std::to_string(i), "1");
}

void BM_SaveOk_OneTransaction(benchmark::State& state)
{
    const TShowSettings settings = BigUserSettings();
    const std::string dir = fs::temp_directory_path() / ("vm-settings-bench-ok-" + std::to_string(getpid()));
    SettingsStore store(dir + "/settings.ini");
    for (auto _ : state)
        store.Transaction([&] { StoreAsOk(store, settings); });
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveOk_OneTransaction)->Unit(benchmark::kMillisecond);

// The former way: every value replaced and flushed the whole file by itself.
void BM_SaveOk_OneWritePerValue_FormerWay(benchmark::State& state)
{
    const TShowSettings settings = BigUserSettings();
    const std::string dir = fs::temp_directory_path() / ("vm-settings-bench-old-" + std::to_string(getpid()));
    SettingsStore store(dir + "/settings.ini");
    for (auto _ : state) {
        store.EraseSection("Music");
        store.WriteInteger("Music", "MusicCounter", int32_t(settings.MusicList.size()));
        for (size_t i = 0; i < settings.MusicList.size(); ++i)
            store.WriteString("Music", "Music" + std::to_string(i), settings.MusicList[i]);
        store.EraseSection("PhotoPath");
        for (int i = 0; i < 2000; ++i)
            store.WriteString("PhotoPath", "/home/someone/Pictures/Library/event " + std::to_string(i), "1");
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveOk_OneWritePerValue_FormerWay)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
