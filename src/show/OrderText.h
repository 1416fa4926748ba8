#pragma once
// The text of the files that keep the photo order between starts, in the line
// form of settings/StoredPathText.h; the marks' text is settings/PhotoMarks.h.
//
// Reading is tolerant: a wrong first line gives nothing, a line cut short at the
// end or a line that makes no sense is left out, numbers that overflow are
// clipped; nothing that reads the bytes can crash or loop on them.
#include "settings/PhotoMarks.h"
#include "settings/StoredPathText.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// One shuffled pass over the collection. `position` is where it stood when the
// file was written; the position file says where it stands now.
struct StoredCycle {
    std::string id;
    size_t position = 0;
    std::vector<std::string> photos; // a favourite twice
    bool operator==(const StoredCycle&) const = default;
};

// Where the cycle `id` stands, and the photos due next (so that a start needs
// neither the cycle file nor a folder scan for its first photo).
struct StoredPosition {
    std::string id;
    size_t position = 0;
    std::vector<std::string> next;
    bool operator==(const StoredPosition&) const = default;
};

// Where the in-order show stopped: the folder's index in the show's folder
// list, the photo's index in that folder's file list, and the photo itself.
struct StoredSequence {
    size_t folder = 0;
    size_t at = 0;
    std::string last;
    bool operator==(const StoredSequence&) const = default;
};

std::string FormatCycle(const StoredCycle& cycle);
std::string FormatPosition(const StoredPosition& position);
std::string FormatSequence(const StoredSequence& sequence);

std::optional<StoredCycle> ParseCycle(std::string_view text);
std::optional<StoredPosition> ParsePosition(std::string_view text);
std::optional<StoredSequence> ParseSequence(std::string_view text);

// The id of a cycle file from its first lines only; empty when they are not a
// cycle file's.
std::string ParseCycleId(std::string_view head);

} // namespace vm
