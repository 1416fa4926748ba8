#include "app/InstallFolder.h"

#include "settings/Config.h"

#include <filesystem>

namespace vm {
namespace {

// What the settings dialog needs of an install folder: at least one language file.
bool HasLanguageFiles(const std::filesystem::path& folder)
{
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder / "Language", ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".lng")
            return true;
    return false;
}

} // namespace

std::string InstalledDataFolder(const std::string& executable)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = fs::path(executable).parent_path() / VISTAMOOR_DATA_FROM_BIN;
    if (!HasLanguageFiles(folder))
        return "";
    const fs::path clean = fs::weakly_canonical(folder, ec);
    return (ec ? folder : clean).string() + "/";
}

void RecordInstallFolder(SettingsStore& store, const std::string& folder)
{
    if (folder.empty())
        return;
    // A folder left from an installation that is gone would only end every start.
    const std::string recorded = ReadSetting(store, &TShowSettings::InstallPath);
    if (recorded.empty() || !HasLanguageFiles(recorded))
        WriteSetting(store, &TShowSettings::InstallPath, folder);
}

} // namespace vm
