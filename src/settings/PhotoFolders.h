#pragma once
// The photo folders as the store keeps them: section "PhotoRoot" holds the
// root folders as values "1".."Count" ("*" in front of a checked one) and
// "Count"; section "PhotoPath" holds one value per checked subfolder, named
// by its path and True, and "Count". The folder tree writes them, the show
// and the tree read them, first run seeds the demo folder.
#include <string>
#include <vector>

namespace vm {

class SettingsStore;

struct PhotoRootFolder {
    std::string path;
    bool checked = false;
    bool operator==(const PhotoRootFolder&) const = default;
};

struct PhotoSubfolder {
    std::string path;
    bool checked = true; // its stored value, read as a Boolean
    bool operator==(const PhotoSubfolder&) const = default;
};

struct PhotoFolders {
    std::vector<PhotoRootFolder> roots;     // in number order
    std::vector<PhotoSubfolder> subfolders; // in store order
    bool operator==(const PhotoFolders&) const = default;
};

// Hand-edited values are read leniently: "Count" of "PhotoRoot" is clipped to
// the values the section holds (missing: 0), missing or empty roots are no
// folders, and "Count" of "PhotoPath" is no subfolder.
PhotoFolders ReadPhotoFolders(const SettingsStore& store);

// Replaces both sections: the roots numbered from "1", then their "Count";
// the subfolders with their flags, then their "Count".
void WritePhotoFolders(SettingsStore& store, const PhotoFolders& folders);
// Replaces section "PhotoRoot" only.
void WritePhotoRoots(SettingsStore& store, const std::vector<PhotoRootFolder>& roots);

// A root's stored value: "*" and the path when checked, the bare path otherwise.
std::string PhotoRootValue(const PhotoRootFolder& root);

} // namespace vm
