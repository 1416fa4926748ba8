#include "platform/TrashFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vm {
namespace {

std::string ParentOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

std::string Home()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found)
        return found->pw_dir;
    return "/";
}

// The device of `path`, or of the nearest folder above it that exists.
dev_t DeviceOfNearest(std::string path)
{
    struct stat info {};
    while (::stat(path.c_str(), &info) != 0 && path != "/")
        path = ParentOf(path);
    return info.st_dev;
}

std::string Failure(const std::string& what, const std::string& path, int error)
{
    return "can't " + what + " " + path + ": " + std::strerror(error);
}

// mkdir that tolerates an existing entry; the caller checks what is there.
std::string MakeFolder(const std::string& path)
{
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return Failure("create the trash folder", path, errno);
    return "";
}

std::string MakeFolderWithParents(const std::string& path)
{
    struct stat info {};
    if (path == "/" || ::stat(path.c_str(), &info) == 0)
        return "";
    if (std::string problem = MakeFolderWithParents(ParentOf(path)); !problem.empty())
        return problem;
    return MakeFolder(path);
}

// A real folder (not a link to one); on a shared volume also one of this user.
std::string CheckFolder(const std::string& path, bool mustBeOurs)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return Failure("read the trash folder", path, errno);
    if (!S_ISDIR(info.st_mode))
        return path + " is not a folder";
    if (mustBeOurs && info.st_uid != ::geteuid())
        return "the trash folder " + path + " belongs to another user";
    return "";
}

} // namespace

std::string HomeTrashDir()
{
    // Only an absolute XDG_DATA_HOME counts, as for every XDG folder.
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::string base = data && data[0] == '/' ? data : Home() + "/.local/share";
    return base + "/Trash";
}

std::string TopDirectoryOf(const std::string& folder)
{
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0)
        return folder;
    std::string top = folder;
    while (top != "/") {
        const std::string parent = ParentOf(top);
        struct stat above {};
        if (::stat(parent.c_str(), &above) != 0 || above.st_dev != info.st_dev)
            break;
        top = parent;
    }
    return top;
}

std::vector<TrashFolder> TrashFoldersFor(const std::string& file, dev_t device, std::string& notes)
{
    const std::string home = HomeTrashDir();
    // The home trash may not exist yet: the folder that will hold it decides.
    if (DeviceOfNearest(home) == device)
        return {TrashFolder{home, ""}};

    const std::string top = TopDirectoryOf(ParentOf(file));
    const std::string prefix = top == "/" ? "" : top;
    const std::string uid = std::to_string(::geteuid());
    std::vector<TrashFolder> folders;
    // A shared .Trash is only safe when nobody can swap what is in it: a real
    // folder with the sticky bit, as the administrator set it up.
    const std::string shared = prefix + "/.Trash";
    struct stat info {};
    if (::lstat(shared.c_str(), &info) == 0) {
        if (S_ISLNK(info.st_mode))
            notes += shared + " is a link and is not used as a trash. ";
        else if (!S_ISDIR(info.st_mode))
            notes += shared + " is not a folder and is not used as a trash. ";
        else if ((info.st_mode & S_ISVTX) == 0)
            notes += shared + " lacks the sticky bit and is not used as a trash. ";
        else
            folders.push_back({shared + "/" + uid, top});
    }
    folders.push_back({prefix + "/.Trash-" + uid, top});
    return folders;
}

std::string PrepareTrashFolder(const TrashFolder& folder)
{
    const bool onSharedVolume = !folder.topDir.empty();
    std::string problem = onSharedVolume ? MakeFolder(folder.dir) : MakeFolderWithParents(folder.dir);
    if (problem.empty() && onSharedVolume)
        problem = CheckFolder(folder.dir, true);
    for (const char* part : {"/files", "/info"}) {
        if (problem.empty())
            problem = MakeFolder(folder.dir + part);
        if (problem.empty())
            problem = CheckFolder(folder.dir + part, onSharedVolume);
    }
    return problem;
}

std::string PathBaseOfTrash(const std::string& trashDir)
{
    const std::string holder = ParentOf(trashDir);
    return NameOf(holder) == ".Trash" ? ParentOf(holder) : holder;
}

} // namespace vm
