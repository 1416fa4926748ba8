#pragma once
// An installed copy finds its install folder beside its executable
// (<prefix>/bin/vistamoor -> <prefix>/share/vistamoor). A package installs for
// every user at once and can't write each user's settings, so on a user's
// first start the program records that folder as "InstallPath" itself, as the
// install step does for the installing user. A value already there is kept
// while its folder still holds the language files.
#include <string>

namespace vm {

class SettingsStore;

// The install folder of the running executable with a trailing '/', or "" when
// the executable does not sit in an installed tree (a build folder).
std::string InstalledDataFolder(const std::string& executable);

// Writes `folder` as "InstallPath" when the store has none or one whose
// language files are gone; nothing when `folder` is empty.
void RecordInstallFolder(SettingsStore& store, const std::string& folder);

} // namespace vm
