#pragma once
// The in-order show continued across starts: folders in their order, each
// folder's photos as the file system lists them, round again, going on after
// the last photo shown at the last start (by any process). A folder is scanned
// when its turn comes, and when another process has moved on to it.
//
// Threads: not synchronised; PhotoCycle calls it holding its own locks.
#include "show/OrderFolder.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vm {

class PhotoSequence {
public:
    PhotoSequence(const std::vector<std::string>& folders, const OrderFolder& files)
        : folders_(folders), files_(files)
    {
    }

    // The photo after the last one shown, and the stored sequence moved to it;
    // nullopt when no folder holds a photo that is not hidden.
    std::optional<std::string> Next(const std::set<std::string>& hidden);

    // The last photo Next gave was never shown: the stored sequence steps back
    // before it, so that it comes next. Nothing when it is not the last one given.
    void GiveBack(const std::string& photo);

private:
    const std::vector<std::string>& List(size_t folder);
    // Where `last` stands in its folder's list now: its index, or the index
    // before the photo that took its place when it is gone.
    std::optional<size_t> Locate(const StoredSequence& at);

    const std::vector<std::string>& folders_;
    const OrderFolder& files_;
    std::optional<size_t> listedFolder_;
    std::vector<std::string> list_;
};

} // namespace vm
