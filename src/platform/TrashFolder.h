#pragma once
// Which trash folder a file goes to. The user's own trash takes the files of
// its file system; a file on another volume goes to a trash at the top of that
// volume, because a move into the trash is a rename, never a copy. Plain
// system calls; safe on any thread (reads the environment, keeps no state).
#include <string>
#include <sys/types.h>
#include <vector>

namespace vm {

struct TrashFolder {
    std::string dir;    // holds files/ and info/
    std::string topDir; // empty for the home trash (absolute Path=); else the volume's top folder,
                        // which the trash's Path= values are relative to
};

// $XDG_DATA_HOME/Trash, else ~/.local/share/Trash.
std::string HomeTrashDir();

// The volume's top folder above `folder` (a real path, no links in it): the
// highest folder with the same device. "/" at most.
std::string TopDirectoryOf(const std::string& folder);

// The trash folders that may take the file `file` (a real absolute path) of
// device `device`, best first. `notes` gains why a shared trash was passed over.
std::vector<TrashFolder> TrashFoldersFor(const std::string& file, dev_t device, std::string& notes);

// Makes the folder and its files/ and info/ (mode 0700) where missing and checks
// that they can be used. Returns why not, or "".
std::string PrepareTrashFolder(const TrashFolder& folder);

// The folder that the relative Path= values of the trash `trashDir` start from:
// the volume's top folder for a trash there, else the folder holding the trash.
std::string PathBaseOfTrash(const std::string& trashDir);

} // namespace vm
