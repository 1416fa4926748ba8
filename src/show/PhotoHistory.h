#pragma once
// The photos the show has brought, newest last, and where the viewer stands in
// them: Left steps back, Right forward again. Entries whose file has gone are
// skipped and dropped on the way. Plain data, GUI thread (like the show).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vm {

class PhotoHistory {
public:
    using Exists = std::function<bool(const std::string& path)>;
    static constexpr size_t kCapacity = 50;

    // `exists` tells whether a photo's file is still there (the file system by default).
    explicit PhotoHistory(size_t capacity = kCapacity, Exists exists = {});

    // A photo the show brought as its next step: it goes to the end, and the
    // viewer stands on it. The oldest entry goes when the history is full.
    void Add(const std::string& path);

    // Moves to the nearest earlier (later) entry whose file exists and returns
    // it; nothing, and no move, when there is none.
    std::optional<std::string> Back();
    std::optional<std::string> Forward();

    // True when the viewer stands on the newest entry (or there is none).
    bool AtNewest() const { return entries_.empty() || position_ + 1 == entries_.size(); }

    // The entry the viewer stands on; empty when there is none.
    std::string Current() const { return entries_.empty() ? std::string() : entries_[position_]; }

    // Stands on the nearest entry of `path`, looking back first (the pause
    // brings back the photo a transition was replacing). False when it has none.
    bool StandOn(const std::string& path);

    // Drops every entry of path (a photo hidden): the viewer stays on the entry
    // it stood on, or on the nearest earlier one when that was path's.
    void Forget(const std::string& path);

    const std::vector<std::string>& Entries() const { return entries_; }

private:
    std::optional<std::string> Step(int direction);

    size_t capacity_;
    Exists exists_;
    std::vector<std::string> entries_;
    size_t position_ = 0;
};

} // namespace vm
