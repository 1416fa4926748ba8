#pragma once
// Where the program keeps its files on this system.
#include <string>

namespace vm::Paths {

// Folder of the settings file: $VISTAMOOR_CONFIG_DIR, else $XDG_CONFIG_HOME/vistamoor,
// else ~/.config/vistamoor.
std::string ConfigDir();
std::string SettingsFile();
// Our stand-in for the Windows folder (wallpaper bitmap, "win.ini"):
// $XDG_DATA_HOME/vistamoor, else ~/.local/share/vistamoor.
std::string DataDir();
// The user's private folder for the single-instance lock: $XDG_RUNTIME_DIR when
// it is a folder of this user that nobody else may enter, else
// "vistamoor-<uid>" in the temp folder (made by MakePrivateFolder).
std::string RuntimeDir();

// Makes `folder` (mode 0700) unless it exists, and checks that it is a real
// folder of this user closed to others (tightening its mode if it is ours).
// Returns why it can't be used, or "" when it can.
std::string MakePrivateFolder(const std::string& folder);

} // namespace vm::Paths
