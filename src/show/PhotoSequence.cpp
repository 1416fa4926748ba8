#include "show/PhotoSequence.h"

#include "photos/PictureFiles.h"
#include "util/Error.h"

#include <algorithm>

namespace vm {

const std::vector<std::string>& PhotoSequence::List(size_t folder)
{
    if (listedFolder_ != folder) {
        GetFileList(folders_[folder], list_);
        listedFolder_ = folder;
    }
    return list_;
}

std::optional<size_t> PhotoSequence::Locate(const StoredSequence& at)
{
    const std::vector<std::string>& list = List(at.folder);
    if (at.at < list.size() && list[at.at] == at.last)
        return at.at;
    const auto found = std::find(list.begin(), list.end(), at.last);
    if (found != list.end())
        return size_t(found - list.begin());
    // Gone: the photo now in its place comes next.
    if (at.at == 0)
        return std::nullopt;
    return std::min(at.at, list.size()) - 1;
}

std::optional<std::string> PhotoSequence::Next(const std::set<std::string>& hidden)
{
    if (folders_.empty())
        return std::nullopt;
    const std::optional<StoredSequence> stored = files_.ReadSequence();
    size_t folder = 0;
    size_t from = 0; // the first index that may come next in `folder`
    if (stored && stored->folder < folders_.size() && !stored->last.empty()) {
        folder = stored->folder;
        const std::optional<size_t> last = Locate(*stored);
        from = last ? *last + 1 : 0;
    }
    // At most one whole round and the folder we began in once more.
    for (size_t turn = 0; turn <= folders_.size(); ++turn) {
        const std::vector<std::string>& list = List(folder);
        for (size_t i = from; i < list.size(); ++i) {
            if (hidden.contains(list[i]))
                continue;
            try {
                files_.WriteSequence({folder, i, list[i]});
            } catch (const Error&) {
                // A read-only data folder: the show goes on without memory.
            }
            return list[i];
        }
        // The next folder's turn: its photos as they are now (and this one's
        // again when it is the only one).
        folder = (folder + 1) % folders_.size();
        from = 0;
        listedFolder_.reset();
    }
    return std::nullopt;
}

void PhotoSequence::GiveBack(const std::string& photo)
{
    const std::optional<StoredSequence> stored = files_.ReadSequence();
    if (!stored || stored->last != photo || stored->folder >= folders_.size())
        return;
    StoredSequence before{stored->folder, 0, {}};
    if (stored->at > 0) {
        const std::vector<std::string>& list = List(stored->folder);
        if (stored->at > list.size())
            return;
        before.at = stored->at - 1;
        before.last = list[before.at];
    } else {
        // The first of its folder: after the last of the folder before it.
        before.folder = (stored->folder + folders_.size() - 1) % folders_.size();
        const std::vector<std::string>& list = List(before.folder);
        if (list.empty())
            return;
        before.at = list.size() - 1;
        before.last = list.back();
    }
    try {
        files_.WriteSequence(before);
    } catch (const Error&) {
    }
}

} // namespace vm
