/*
 * Watches the given folders through one non-blocking inotify descriptor for files closed after
 * writing or moved in. The constructor records each watch descriptor together with its folder
 * path, ending in '/'. TakeNewFiles drains the queued events and uses that table to turn each
 * event's descriptor and name into a full path.
 */
#include "platform/FolderWatcher.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace vm {

FolderWatcher::FolderWatcher(const std::vector<std::string>& folders)
{
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // When inotify is unavailable, fd_ stays -1 and watchingAll_ stays false, so TakeNewFiles
    // returns nothing.
    if (fd_ < 0)
        return;
    watchingAll_ = true;
    for (const std::string& folder : folders) {
        const int wd = inotify_add_watch(fd_, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_ONLYDIR);
        if (wd < 0) {
            // A single folder that can't be watched makes Watching() false, while the other
            // folders stay watched.
            watchingAll_ = false;
            continue;
        }
        // inotify returns the same descriptor for the same folder, which the check below relies
        // on.
        const std::string base = folder.ends_with('/') ? folder : folder + '/';
        // A folder listed twice has one watch.
        if (std::none_of(watches_.begin(), watches_.end(), [&](const auto& w) { return w.first == wd; }))
            watches_.emplace_back(wd, base);
    }
}

FolderWatcher::~FolderWatcher()
{
    if (fd_ >= 0)
        close(fd_);
}

std::vector<std::string> FolderWatcher::TakeNewFiles()
{
    std::vector<std::string> files;
    if (fd_ < 0)
        return files;
    alignas(inotify_event) char buffer[16384];
    while (true) {
        const ssize_t length = read(fd_, buffer, sizeof buffer);
        if (length <= 0)
            break; // EAGAIN: nothing more now
        // Each record is a header followed by event.len bytes of name; the loop stops when a full
        // header no longer fits.
        for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= length;) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + sizeof(inotify_event);
            at += ssize_t(sizeof(inotify_event) + event.len);
            // The checks skip three kinds of event: those with no name (about the folder itself),
            // those about sub-folders, and those whose name runs past the bytes read.
            if (event.len == 0 || (event.mask & IN_ISDIR) || at > length)
                continue;
            const auto watch = std::find_if(watches_.begin(), watches_.end(),
                                            [&](const auto& w) { return w.first == event.wd; });
            if (watch != watches_.end())
                files.push_back(watch->second + std::string(name, strnlen(name, event.len)));
        }
    }
    return files;
}

} // namespace vm
