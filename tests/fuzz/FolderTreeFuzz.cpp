// Any stored photo folders over a small real folder tree: loading never
// fails, every click keeps each node in one of the three states, and what is
// saved loads back as the same tree.
#include "dialog/FolderTree.h"
#include "photos/PictureFiles.h"
#include "settings/SettingsFileFormat.h"
#include "util/AtomicFile.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct RemovedAtExit {
    std::string path;
    ~RemovedAtExit()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// A fixed tree the stored paths may name: photos in some folders, a link
// loop. In memory where there is such a folder: saving syncs to disk.
const std::string& Root()
{
    static const RemovedAtExit root{[] {
        const fs::path memory = "/dev/shm";
        const fs::path base = (fs::is_directory(memory) ? memory : fs::temp_directory_path()) /
                              ("vistamoor-fuzz-tree-" + std::to_string(getpid()));
        fs::create_directories(base / "P/A/A1");
        fs::create_directories(base / "P/B/C");
        for (const char* file : {"P/x.jpg", "P/A/A1/y.png", "P/B/C/z.bmp"})
            vm::WriteFileAtomically((base / file).string(), "");
        std::error_code ec;
        fs::create_directory_symlink("..", base / "P/B/up", ec);
        return base.string() + "/";
    }()};
    return root.path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // "@" in the input stands for the fixed tree, so stored paths can name it.
    std::string text(reinterpret_cast<const char*>(data), size);
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + Root().size()))
        text.replace(at, 1, Root());
    const std::string file = Root() + "settings.ini";
    vm::WriteFileAtomically(file, text);
    vm::SettingsStore store(file);

    // Roots elsewhere would scan whatever folders this machine has.
    for (const vm::StoredRoot& root : vm::StoredPhotoRoots(store))
        if (root.path.rfind(Root(), 0) != 0 || root.path.find("..") != std::string::npos)
            return 0;
    vm::FolderTree tree(vm::IsPictureFile);
    tree.LoadVST(store);
    std::vector<vm::FolderNode*> nodes;
    tree.ForEach([&](const vm::FolderNode& node, int) { nodes.push_back(const_cast<vm::FolderNode*>(&node)); });
    for (size_t i = 0; i < nodes.size() && i < size; ++i)
        tree.VSTChecked(*nodes[i], data[i] & 1 ? vm::CheckState::Checked : vm::CheckState::Unchecked);

    vm::SettingsStore saved(Root() + "saved.ini");
    tree.SaveVST(saved);
    vm::FolderTree again(vm::IsPictureFile);
    again.LoadVST(saved);
    // The mark of a mixed folder isn't stored, and a folder shown under two
    // roots is stored once by its path: compare the roots and the set of
    // checked subfolders.
    auto checkedOnly = [](const vm::FolderTree& t) {
        std::string roots;
        std::set<std::string> checked;
        t.ForEach([&](const vm::FolderNode& node, int) {
            if (node.IsRoot())
                roots += vm::PhotoRootValue(node) + "\n";
            else if (node.state == vm::CheckState::Checked)
                checked.insert(node.rec.Path);
        });
        return std::make_pair(roots, checked);
    };
    if (checkedOnly(tree) != checkedOnly(again))
        std::abort();
    return 0;
}
