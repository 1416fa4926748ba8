// folders run COMMAND...: the photo folder tree of the settings dialog, driven
// by a list of commands applied in order to one tree.
#include "Command.h"
#include "dialog/FolderTree.h"
#include "photos/PictureFiles.h"

#include <iostream>
#include <string_view>

namespace vm::tool {
namespace {

constexpr const char* kUsage =
    "usage: vistamoor-tool folders run (load | add DIR | click PATH | remove PATH | clear | print | save)...\n";

// Prints the usage and gives exit status 2.
int Usage()
{
    std::cerr << kUsage;
    return 2;
}

// Indents two spaces per depth level and shows the box for the node's check state. A trailing !
// marks a record whose Mixed flag is set.
void Print(const FolderTree& tree)
{
    tree.ForEach([](const FolderNode& node, int depth) {
        static constexpr std::string_view kBoxes[] = {"[ ]", "[x]", "[-]"};
        std::cout << std::string(size_t(depth) * 2, ' ') << kBoxes[int(node.state)] << (node.rec.Mixed ? "!" : "")
                  << ' ' << node.rec.Caption << '\n';
    });
}

// Prints on stderr when no node has the path, and gives null, which the caller turns into exit
// status 2.
FolderNode* Find(const FolderTree& tree, const std::string& path)
{
    FolderNode* node = tree.FindByPath(path);
    if (!node)
        std::cerr << "vistamoor-tool: no folder in the tree has the path \"" << path << "\"\n";
    return node;
}

} // namespace

int FoldersCommand(const Args& args)
{
    if (args.size() < 2 || args[0] != "run")
        return Usage();
    // One tree and one store serve every command, so each command sees the effects of those before
    // it.
    FolderTree tree(IsPictureFile);
    SettingsStore store;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& command = args[i];
        // These three consume the next word as their path.
        const bool takesPath = command == "add" || command == "click" || command == "remove";
        if (takesPath && i + 1 >= args.size())
            return Usage();
        if (command == "load") {
            tree.LoadVST(store);
        } else if (command == "add") {
            tree.AddRoot(args[++i]);
        } else if (command == "click") {
            FolderNode* node = Find(tree, args[++i]);
            if (!node)
                return 2;
            // The tree control's own toggle, before our rule sees the click.
            tree.VSTChecked(*node, node->state == CheckState::Checked ? CheckState::Unchecked : CheckState::Checked);
        } else if (command == "remove") {
            FolderNode* node = Find(tree, args[++i]);
            if (!node)
                return 2;
            // The node found by its path is removed from the tree.
            tree.Remove(*node);
        } else if (command == "clear") {
            tree.Clear();
        } else if (command == "print") {
            Print(tree);
        } else if (command == "save") {
            // Writes the tree's current state to the same store that load reads.
            tree.SaveVST(store);
        } else {
            return Usage();
        }
    }
    return 0;
}

} // namespace vm::tool
