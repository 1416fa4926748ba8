#include "app/InstallFolder.h"

#include "settings/SettingsStore.h"

#include <filesystem>

namespace vm {

std::string InstalledDataFolder(const std::string& executable)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = fs::path(executable).parent_path() / VISTAMOOR_DATA_FROM_BIN;
    if (!fs::is_directory(folder / "Language", ec))
        return "";
    const fs::path clean = fs::weakly_canonical(folder, ec);
    return (ec ? folder : clean).string() + "/";
}

void RecordInstallFolder(SettingsStore& store, const std::string& folder)
{
    if (folder.empty())
        return;
    // A folder left from an installation that is gone would only end every start.
    const std::string recorded = store.ReadString("Miscellaneous", "InstallPath");
    std::error_code ec;
    if (recorded.empty() || !std::filesystem::is_directory(std::filesystem::path(recorded) / "Language", ec))
        store.WriteString("Miscellaneous", "InstallPath", folder);
}

} // namespace vm
