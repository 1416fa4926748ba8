// The photo folder tree over 5,000 real folders: adding a root (the scan of a
// dropped folder), loading the stored tree, the same through the dialog's item
// model with its worker thread, and saving 2,000 checked folders as OK does.
#include "dialog/FolderTree.h"
#include "dialog/qt/FolderTreeModel.h"
#include "photos/PictureFiles.h"
#include "util/AtomicFile.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

constexpr int kTop = 10, kMiddle = 10, kLeaves = 49; // 10 + 100 + 4,900 = 5,010 folders

struct Tree {
    fs::path root;
    Tree()
    {
        root = fs::temp_directory_path() / ("vistamoor-bench-" + std::to_string(std::random_device{}()));
        int n = 0;
        for (int a = 0; a < kTop; ++a)
            for (int b = 0; b < kMiddle; ++b)
                for (int c = 0; c < kLeaves; ++c) {
                    const fs::path leaf = root / ("top" + std::to_string(a)) / ("mid" + std::to_string(b)) / ("leaf" + std::to_string(c));
                    fs::create_directories(leaf);
                    if (++n % 3 == 0)
                        std::ofstream(leaf / "photo.jpg");
                    std::ofstream(leaf / "notes.txt");
                }
    }
    ~Tree() { fs::remove_all(root); }
    std::string Path() const { return root.string() + "/"; }
};

const Tree& Folders()
{
    static const Tree tree;
    return tree;
}

// The store of a tree with every folder that has photos checked.
std::string StoredTree(int checkedLimit = 1 << 30)
{
    const std::string file = Folders().Path() + "../" + fs::path(Folders().root).filename().string() + ".ini";
    std::string text = "[PhotoRoot]\n1=*" + Folders().Path() + "\nCount=1\n\n[PhotoPath]\n";
    vm::FolderTree tree(vm::IsPictureFile);
    tree.AddRoot(Folders().Path());
    int checked = 0;
    tree.ForEach([&](const vm::FolderNode& node, int) {
        if (!node.IsRoot() && node.state == vm::CheckState::Checked && checked < checkedLimit) {
            text += node.rec.Path + "=1\n";
            ++checked;
        }
    });
    text += "Count=" + std::to_string(checked) + "\n";
    vm::WriteFileAtomically(file, text);
    return file;
}

void BM_AddRoot(benchmark::State& state)
{
    for (auto _ : state) {
        vm::FolderTree tree(vm::IsPictureFile);
        tree.AddRoot(Folders().Path());
        benchmark::DoNotOptimize(tree.NodeCount());
    }
    vm::FolderTree tree(vm::IsPictureFile);
    tree.AddRoot(Folders().Path());
    state.counters["folders"] = double(tree.NodeCount());
}
BENCHMARK(BM_AddRoot)->Unit(benchmark::kMillisecond);

void BM_LoadVST(benchmark::State& state)
{
    const vm::SettingsStore store(StoredTree());
    for (auto _ : state) {
        vm::FolderTree tree(vm::IsPictureFile);
        tree.LoadVST(store);
        benchmark::DoNotOptimize(tree.NodeCount());
    }
}
BENCHMARK(BM_LoadVST)->Unit(benchmark::kMillisecond);

// What the dialog does when it opens: the roots at once, the scan on a
// worker, the subtree handed to the model on the GUI thread.
void BM_DialogModelLoad(benchmark::State& state)
{
    const vm::SettingsStore store(StoredTree());
    for (auto _ : state) {
        vm::FolderTreeModel model(vm::IsPictureFile);
        model.LoadVST(store);
        model.WaitForScans();
        benchmark::DoNotOptimize(model.Tree().NodeCount());
    }
}
BENCHMARK(BM_DialogModelLoad)->Unit(benchmark::kMillisecond);

// OK's part for the folders: 2,000 checked folders written to the store.
void BM_SaveVST2000Checked(benchmark::State& state)
{
    vm::SettingsStore store(StoredTree(2000));
    vm::FolderTree tree(vm::IsPictureFile);
    tree.LoadVST(store);
    for (auto _ : state)
        tree.SaveVST(store);
}
BENCHMARK(BM_SaveVST2000Checked)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv); // the model posts its results through the event loop
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
