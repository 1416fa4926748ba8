// trash FILE | untrash INFOFILE: the show's delete and its undo, from a shell.
// "trash" prints where the file went; "untrash" takes the info file it names.
#include "Command.h"
#include "platform/Trash.h"

#include <iostream>

namespace vm::tool {

int TrashCommand(const Args& args)
{
    if (args.size() != 1) {
        std::cerr << "usage: vistamoor-tool trash FILE\n";
        return 2;
    }
    const TrashOutcome outcome = MoveToTrash(args[0]);
    if (!outcome.notes.empty())
        std::cerr << "vistamoor-tool: " << outcome.notes << "\n";
    if (!outcome.Ok()) {
        std::cerr << "vistamoor-tool: " << outcome.error << "\n";
        return 2;
    }
    std::cout << "file " << outcome.entry->trashedFile << "\ninfo " << outcome.entry->infoFile << "\n";
    return 0;
}

int UntrashCommand(const Args& args)
{
    if (args.size() != 1) {
        std::cerr << "usage: vistamoor-tool untrash INFOFILE\n";
        return 2;
    }
    const TrashOutcome read = ReadTrashEntry(args[0]);
    if (!read.Ok()) {
        std::cerr << "vistamoor-tool: " << read.error << "\n";
        return 2;
    }
    if (const std::string error = RestoreFromTrash(*read.entry); !error.empty()) {
        std::cerr << "vistamoor-tool: " << error << "\n";
        return 2;
    }
    std::cout << read.entry->originalPath << "\n";
    return 0;
}

} // namespace vm::tool
