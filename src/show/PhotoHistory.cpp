/*
 * Keeps a bounded list of shown photos with a cursor, so the show can step back and forward
 * through them. Add appends at the end and moves the cursor there, dropping the oldest entry when
 * full. A step skips entries whose file is gone and deletes them as it goes.
 */
#include "show/PhotoHistory.h"

#include <filesystem>

namespace vm {

// Capacity is at least 1; with no exists callback, std::filesystem::exists is used, and any error
// counts as gone.
PhotoHistory::PhotoHistory(size_t capacity, Exists exists) : capacity_(capacity < 1 ? 1 : capacity), exists_(std::move(exists))
{
    if (!exists_)
        exists_ = [](const std::string& path) {
            std::error_code ec;
            return std::filesystem::exists(path, ec);
        };
}

void PhotoHistory::Add(const std::string& path)
{
    if (entries_.size() == capacity_)
        entries_.erase(entries_.begin());
    entries_.push_back(path);
    position_ = entries_.size() - 1;
}

std::optional<std::string> PhotoHistory::Back() { return Step(-1); }
std::optional<std::string> PhotoHistory::Forward() { return Step(+1); }

std::optional<std::string> PhotoHistory::Step(int direction)
{
    if (entries_.empty())
        return std::nullopt;
    long i = long(position_) + direction;
    // After an erase, a forward step finds the next entry at the same index, so only a backward
    // step moves i: stepping back from c in a b c with b gone leaves a c, cursor on a.
    while (i >= 0 && i < long(entries_.size())) {
        if (exists_(entries_[size_t(i)])) {
            position_ = size_t(i);
            return entries_[position_];
        }
        // Gone for good: drop it, so later steps don't look again.
        entries_.erase(entries_.begin() + i);
        if (size_t(i) < position_)
            --position_;
        if (direction < 0)
            --i;
    }
    return std::nullopt;
}

bool PhotoHistory::StandOn(const std::string& path)
{
    // Searches back from the cursor first, then forward, so the nearest earlier copy of a repeated
    // path wins.
    for (long i = long(position_); i >= 0 && !entries_.empty(); --i)
        if (entries_[size_t(i)] == path) {
            position_ = size_t(i);
            return true;
        }
    for (size_t i = position_ + 1; i < entries_.size(); ++i)
        if (entries_[i] == path) {
            position_ = i;
            return true;
        }
    return false;
}

void PhotoHistory::Forget(const std::string& path)
{
    for (size_t i = entries_.size(); i-- > 0;) {
        if (entries_[i] != path)
            continue;
        entries_.erase(entries_.begin() + long(i));
        // Each erased copy at or before the cursor moves it back one, stopping at 0.
        if (i <= position_ && position_ > 0)
            --position_;
    }
}

} // namespace vm
