/*
 * Computes the program's folders from environment variables, falling back to folders under the
 * home folder, and creates or checks the private runtime folder. Env treats an unset variable like
 * an empty one, so an empty variable also falls back.
 */
#include "platform/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace vm::Paths {
namespace {

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// For example, with XDG_CONFIG_HOME unset and HOME=/home/u, this gives /home/u/.config/vistamoor.
std::string XdgDir(const char* variable, const char* homeFallback)
{
    std::string base = Env(variable);
    if (base.empty())
        base = Env("HOME") + "/" + homeFallback;
    return base + "/vistamoor";
}

// A folder (not a link to one) of this user that nobody else may enter.
bool IsPrivateFolder(const std::string& folder)
{
    struct stat info {};
    // lstat does not follow a link, and any group or other permission bit (077) rules the folder
    // out.
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 077) == 0;
}

} // namespace

std::string ConfigDir()
{
    const std::string overridden = Env("VISTAMOOR_CONFIG_DIR");
    // An override is used exactly as given, with no "/vistamoor" added.
    return overridden.empty() ? XdgDir("XDG_CONFIG_HOME", ".config") : overridden;
}

std::string SettingsFile() { return ConfigDir() + "/settings.ini"; }

std::string DataDir() { return XdgDir("XDG_DATA_HOME", ".local/share"); }

std::string RuntimeDir()
{
    // A runtime folder inherited from another user (su, sudo) is not ours to use.
    const std::string runtime = Env("XDG_RUNTIME_DIR");
    if (!runtime.empty() && IsPrivateFolder(runtime))
        return runtime;
    std::error_code ec;
    std::string temp = std::filesystem::temp_directory_path(ec).string();
    if (ec || temp.empty())
        temp = "/tmp";
    // For example, euid 1000 gives /tmp/vistamoor-1000. This folder is not checked here;
    // MakePrivateFolder does that.
    return temp + "/vistamoor-" + std::to_string(::geteuid());
}

std::string MakePrivateFolder(const std::string& folder)
{
    // EEXIST is accepted, and the existing path then goes through the same checks as a new one.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return "can't create the folder " + folder + ": " + std::strerror(errno);
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0)
        return "can't read the folder " + folder + ": " + std::strerror(errno);
    if (!S_ISDIR(info.st_mode))
        return folder + " is not a folder";
    if (info.st_uid != ::geteuid())
        return "the folder " + folder + " belongs to another user";
    // The mode is tightened only after the folder is shown to be a real folder owned by this user.
    if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        return "can't close the folder " + folder + " to other users: " + std::strerror(errno);
    return "";
}

} // namespace vm::Paths
