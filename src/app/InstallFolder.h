#pragma once
// An installed copy finds its install folder beside its executable
// (<prefix>/bin/vistamoor -> <prefix>/share/vistamoor). A package installs for
// every user at once and can't write each user's settings, so on a user's
// first start the program records that folder as "InstallPath" itself, as the
// install step does for the installing user. A value already there is kept.
#include <string>

namespace vm {

class SettingsStore;

// The install folder of the running executable with a trailing '/', or "" when
// the executable does not sit in an installed tree (a build folder).
std::string InstalledDataFolder(const std::string& executable);

// Writes "InstallPath" when the store has none and `folder` is not empty.
void RecordInstallFolder(SettingsStore& store, const std::string& folder);

} // namespace vm
