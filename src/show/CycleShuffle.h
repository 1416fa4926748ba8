#pragma once
// The rules that shape a cycle, as plain functions over a list of paths: a new
// shuffle, photos slotted into the part not yet shown, photos dropped. They draw
// from the program's generator (util/Random.h), so a seed repeats them.
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace vm {

// How many photos at the end of a cycle stay away from the start of the next:
// min(10, photos / 2).
size_t CycleSeamLength(size_t photoCount);

// A new cycle of `photos` (distinct paths): shuffled after reseeding the
// generator from the clock; a favourite comes twice, the copies at least a third
// of the cycle apart where there is room; none of the last CycleSeamLength
// entries of `previous` among the first CycleSeamLength of the new cycle.
std::vector<std::string> ShuffleCycle(const std::vector<std::string>& photos, const std::set<std::string>& favourites,
                                      const std::vector<std::string>& previous);

// Puts `added` at random places of cycle[position..end]: every gap of the rest,
// its end included, is as likely.
void SlotIntoRest(std::vector<std::string>& cycle, size_t position, std::vector<std::string> added);

// Keeps the entries `keep` takes, in their order; returns where `position` now
// points (the entries before it that stayed).
size_t DropFromCycle(std::vector<std::string>& cycle, size_t position,
                     const std::function<bool(const std::string&)>& keep);

} // namespace vm
