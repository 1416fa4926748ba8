/*
 * Moves a file into a trash folder on its own volume, puts it back, and rebuilds an entry from an
 * info file. MoveToTrash resolves the real folder of the path and asks TrashFoldersFor for
 * candidate trashes, best first. For each, it prepares the folder and calls PutIntoFolder, which
 * creates the info file exclusively before renaming the file into files/, so a name is claimed
 * before anything moves. RestoreFromTrash reverses the rename and then deletes the info file.
 * ReadTrashEntry turns an info file's location and Path= value into the TrashEntry that
 * RestoreFromTrash takes.
 */
#include "platform/Trash.h"

#include "platform/TrashFolder.h"
#include "platform/TrashInfo.h"
#include "util/RegularFile.h"

#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace vm {
namespace {

// More tries than any trash holds photos of one name.
constexpr int kMaxNameTries = 100000;

std::string Reason(int error) { return std::strerror(error); }

std::string Join(const std::string& folder, const std::string& name)
{
    // Avoids a double slash at the root: Join("/", "a.jpg") is "/a.jpg", while Join("/home",
    // "a.jpg") is "/home/a.jpg".
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// rename() that never replaces what is already at `to` (errno EEXIST then).
int MoveWithoutReplacing(const std::string& from, const std::string& to)
{
    // RENAME_NOREPLACE makes the check and the move one step, so a file that appears at `to`
    // meanwhile is kept and the call fails with EEXIST.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL and ENOSYS mean the flag itself was refused; every other error goes back to the
    // caller as it is.
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    // A file system without the flag: look first, which is as good as it gets there.
    struct stat info {};
    if (::lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A write cut short by a signal is retried, a short write continues where it stopped, and
        // a zero or negative count otherwise ends as a failure.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

// Writes the info file under a name nobody holds yet (O_EXCL makes the claim
// safe against other programs trashing at the same time), then renames the file
// in. Returns the entry, or sets `error` with nothing left behind.
std::optional<TrashEntry> PutIntoFolder(const std::string& file, const TrashFolder& folder,
                                        const std::string& storedPath, std::string& error)
{
    const std::string text = FormatTrashInfo(storedPath, std::time(nullptr));
    const std::string fileName = file.substr(file.find_last_of('/') + 1);
    // Try 1 is the name itself, then "sea.2.jpg", "sea.3.jpg", ... for "sea.jpg"; an info file
    // that already exists skips to the next number.
    for (int number = 1; number <= kMaxNameTries; ++number) {
        const std::string name = TrashName(fileName, number);
        const std::string infoFile = folder.dir + "/info/" + name + std::string(kTrashInfoSuffix);
        const std::string trashedFile = folder.dir + "/files/" + name;
        const int fd = ::open(infoFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            error = "can't write " + infoFile + ": " + Reason(errno);
            return std::nullopt;
        }
        const bool written = WriteAll(fd, text);
        // Saved before close(), which may change errno; when the write worked, any failure came
        // from close and its own errno is reported instead.
        const int writeError = errno;
        if (::close(fd) != 0 || !written) {
            error = "can't write " + infoFile + ": " + Reason(written ? errno : writeError);
            ::unlink(infoFile.c_str());
            return std::nullopt;
        }
        // The file moves only after its info file is complete; on any failed move the claimed info
        // file is removed before deciding whether to try the next name.
        if (MoveWithoutReplacing(file, trashedFile) == 0)
            return TrashEntry{file, trashedFile, infoFile};
        const int moveError = errno;
        ::unlink(infoFile.c_str());
        if (moveError == EEXIST)
            continue; // a trashed file whose info file is gone holds the name
        error = "can't move " + file + " into " + folder.dir + ": " + Reason(moveError);
        return std::nullopt;
    }
    error = "no free name for " + fileName + " in " + folder.dir;
    return std::nullopt;
}

std::string RelativeTo(const std::string& file, const std::string& top)
{
    // Example: file "/media/usb/a/b.jpg" with top "/media/usb" gives "a/b.jpg"; with top "/",
    // "/a.jpg" gives "a.jpg".
    return top == "/" ? file.substr(1) : file.substr(top.size() + 1);
}

bool HasParentStep(const std::string& path)
{
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        // Matches only a whole part: "a/../b" is true, "a..b" and "..x" are false; a trailing
        // slash gives a last, empty part.
        if (path.compare(start, end - start, "..") == 0)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

TrashOutcome MoveToTrash(const std::string& path)
{
    TrashOutcome outcome;
    std::error_code noCurrentFolder;
    // An empty path skips absolute() and is refused by the name check below; the error_code form
    // keeps absolute() from throwing.
    const std::filesystem::path given = path.empty() ? "" : std::filesystem::absolute(path, noCurrentFolder);
    const std::string name = given.filename().string();
    // A path ending in '/', "." or ".." names no single file; "/a/b/" has an empty filename.
    if (name.empty() || name == "." || name == "..") {
        outcome.error = "\"" + path + "\" is not a file";
        return outcome;
    }
    // The real folder: a link on the way must not lead us to the wrong volume.
    char* real = ::realpath(given.parent_path().c_str(), nullptr);
    // Only the folder is resolved, so a link given as `path` is itself trashed, not its target;
    // the lstat below reads that entry's own device and type.
    if (!real) {
        outcome.error = "can't find the folder of " + path + ": " + Reason(errno);
        return outcome;
    }
    const std::string file = Join(real, name);
    std::free(real);
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) {
        outcome.error = "can't move " + path + " to the trash: " + Reason(errno);
        return outcome;
    }
    if (S_ISDIR(info.st_mode)) {
        outcome.error = "can't move " + path + " to the trash: it is a folder";
        return outcome;
    }
    std::string reason;
    // A trash that can't be prepared or can't take the file is passed over; `reason` keeps the
    // last failure for the final message.
    for (const TrashFolder& folder : TrashFoldersFor(file, info.st_dev, outcome.notes)) {
        reason = PrepareTrashFolder(folder);
        if (!reason.empty())
            continue;
        // The home trash stores the absolute path; a trash on another volume stores it relative to
        // that volume's top folder.
        const std::string stored = folder.topDir.empty() ? file : RelativeTo(file, folder.topDir);
        if ((outcome.entry = PutIntoFolder(file, folder, stored, reason)))
            return outcome;
    }
    outcome.error = "can't move " + path + " to the trash: " + reason;
    return outcome;
}

std::string RestoreFromTrash(const TrashEntry& entry)
{
    const std::string what = "can't put " + entry.originalPath + " back: ";
    struct stat info {};
    if (::lstat(entry.trashedFile.c_str(), &info) != 0)
        return what + entry.trashedFile + ": " + Reason(errno);
    // Never replaces a file that took the original's place; nothing has changed yet when this
    // fails.
    if (MoveWithoutReplacing(entry.trashedFile, entry.originalPath) != 0)
        return what + (errno == EEXIST ? "another file has taken its place" : Reason(errno));
    // An info file already gone (ENOENT) counts as removed.
    if (::unlink(entry.infoFile.c_str()) != 0 && errno != ENOENT) {
        const int why = errno;
        // A file back in place with its info file still in the trash would be
        // listed there twice over: undo the move.
        if (MoveWithoutReplacing(entry.originalPath, entry.trashedFile) == 0)
            return what + "can't remove " + entry.infoFile + ": " + Reason(why);
        return what + "can't remove " + entry.infoFile + " (" + Reason(why) + "), though the file is back";
    }
    return "";
}

TrashOutcome ReadTrashEntry(const std::string& infoFile)
{
    TrashOutcome outcome;
    std::error_code noCurrentFolder;
    // Absolute and lexically normal, so "../Trash/info/x.trashinfo" is checked by its real folder
    // name below and stored in the entry in that form.
    const std::string path = std::filesystem::absolute(infoFile, noCurrentFolder).lexically_normal().string();
    const size_t slash = path.find_last_of('/');
    const std::string infoDir = slash == std::string::npos ? "" : path.substr(0, slash);
    const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t suffix = kTrashInfoSuffix.size();
    // The name must be longer than the suffix, so a bare ".trashinfo" is refused, and the folder
    // must end in "/info" for the trash folder to be derived.
    if (fileName.size() <= suffix || !fileName.ends_with(kTrashInfoSuffix) || !infoDir.ends_with("/info")) {
        outcome.error = infoFile + " is not an info file of a trash (info/NAME.trashinfo)";
        return outcome;
    }
    std::string text;
    if (const FileStatus status = ReadRegularFile(path, kTrashInfoMaxBytes, text); status != FileStatus::Ok) {
        outcome.error = infoFile + " " + DescribeFileStatus(status, kTrashInfoMaxBytes);
        return outcome;
    }
    const std::optional<TrashInfo> parsed = ParseTrashInfo(text);
    if (!parsed) {
        outcome.error = infoFile + " has no [Trash Info] group with a usable Path";
        return outcome;
    }
    // Drops the trailing "/info": "/x/Trash/info" becomes "/x/Trash".
    const std::string trashDir = infoDir.substr(0, infoDir.size() - 5);
    std::string original = parsed->path;
    // front() is safe: ParseTrashInfo gives no result for an empty Path.
    if (original.front() != '/') {
        if (HasParentStep(original)) {
            outcome.error = infoFile + " has a Path that leaves its volume";
            return outcome;
        }
        original = Join(PathBaseOfTrash(trashDir), original);
    }
    // The trashed file has the info file's name less the suffix: "sea.2.jpg.trashinfo" pairs with
    // files/sea.2.jpg.
    const std::string name = fileName.substr(0, fileName.size() - suffix);
    outcome.entry = TrashEntry{original, trashDir + "/files/" + name, path};
    return outcome;
}

} // namespace vm
