#pragma once
// Moving a photo into the desktop's trash, where the file managers show it and
// can put it back, and putting it back ourselves (the show's undo of a delete).
// A move is one rename on the file's own volume: when no trash there can take
// the file, nothing happens and the outcome says why.
//
// Threads: every function may run on any thread; they keep no state and only
// read the environment (HOME, XDG_DATA_HOME).
#include <optional>
#include <string>

namespace vm {

struct TrashEntry {
    std::string originalPath; // where the file was (a real absolute path)
    std::string trashedFile;  // <trash>/files/NAME
    std::string infoFile;     // <trash>/info/NAME.trashinfo
};

struct TrashOutcome {
    std::optional<TrashEntry> entry; // set when it worked
    std::string error;               // why not, naming the file
    std::string notes;               // a shared trash passed over, for the administrator; may come with success
    bool Ok() const { return entry.has_value(); }
};

// Moves the file (not a folder) at `path` into the trash of its volume.
TrashOutcome MoveToTrash(const std::string& path);

// Moves the file back to its original path, which must be free, and removes
// its info file. Returns why it could not, with nothing changed, or "".
std::string RestoreFromTrash(const TrashEntry& entry);

// The entry an info file describes, read from it (for a restore from the
// command line); a relative Path= counts from the trash's own base folder.
TrashOutcome ReadTrashEntry(const std::string& infoFile);

} // namespace vm
