/*
 * Orders the photos for one pass of the show. ShuffleCycle builds a new cycle in which favourites
 * come twice, a third of the cycle apart where the free slots allow. It also keeps the photos that
 * ended the previous cycle out of its first slots. SlotIntoRest scatters newly added photos over
 * the part of a cycle not yet shown, and DropFromCycle removes photos in place and returns the
 * corrected position.
 */
#include "show/CycleShuffle.h"

#include "util/Random.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace vm {
namespace {

constexpr int kRandomTries = 32;

// An n above INT32_MAX is capped, so the cast to int32_t stays in range.
size_t RandomBelow(size_t n) { return size_t(Random::Next(int32_t(std::min<size_t>(n, INT32_MAX)))); }

template <typename T>
void Shuffle(std::vector<T>& items)
{
    // Works from the back, each time swapping the last unfixed item with one drawn from the
    // unfixed part.
    for (size_t n = items.size(); n > 1; --n)
        std::swap(items[RandomBelow(n)], items[n - 1]);
}

// The slots of a cycle being filled, and a random free one among those at or
// after `from` that `fits`.
class Slots {
public:
    explicit Slots(size_t count) : entries_(count), taken_(count, false) {}

    template <typename Fits>
    std::optional<size_t> RandomFree(size_t from, Fits fits) const
    {
        const size_t count = entries_.size();
        if (from >= count)
            return std::nullopt;
        // Random probes come first because they are quick while most slots are free; the scan
        // below still finds a fitting free slot if there is one.
        for (int i = 0; i < kRandomTries; ++i) {
            const size_t slot = from + RandomBelow(count - from);
            if (!taken_[slot] && fits(slot))
                return slot;
        }
        // Crowded: the first that fits after a random start.
        const size_t start = RandomBelow(count - from);
        for (size_t i = 0; i < count - from; ++i) {
            // Wraps within [from, count): with count 10, from 4 and start 2, the order is 6, 7, 8,
            // 9, 4, 5.
            const size_t slot = from + (start + i) % (count - from);
            if (!taken_[slot] && fits(slot))
                return slot;
        }
        return std::nullopt;
    }

    // A free slot at or after `from` if there is one, else any free slot.
    size_t RandomFree(size_t from) const
    {
        const auto any = [](size_t) { return true; };
        // Gives 0 when no slot at all is free.
        return RandomFree(from, any).value_or(RandomFree(0, any).value_or(0));
    }

    void Put(size_t slot, const std::string& photo)
    {
        entries_[slot] = photo;
        taken_[slot] = true;
    }
    bool Taken(size_t slot) const { return taken_[slot]; }
    // Moves the entries out, which leaves this Slots spent.
    std::vector<std::string> Take() { return std::move(entries_); }

private:
    std::vector<std::string> entries_;
    std::vector<bool> taken_;
};

} // namespace

// Half the photo count, capped at 10: 7 photos give 3, 40 give 10, and a single photo gives 0.
size_t CycleSeamLength(size_t photoCount) { return std::min<size_t>(10, photoCount / 2); }

std::vector<std::string> ShuffleCycle(const std::vector<std::string>& photos, const std::set<std::string>& favourites,
                                      const std::vector<std::string>& previous)
{
    Random::SeedFromClock();
    const size_t seam = CycleSeamLength(photos.size());
    // The last `seam` entries of the previous cycle, or all of it when it is shorter.
    const std::unordered_set<std::string> lastShown(previous.end() - long(std::min(seam, previous.size())),
                                                    previous.end());
    std::vector<const std::string*> twice, once;
    for (const std::string& photo : photos)
        (favourites.contains(photo) ? twice : once).push_back(&photo);
    Shuffle(twice);
    Shuffle(once);

    // Each favourite takes two slots: 20 photos with 4 favourites give 24 slots and an `apart` of
    // 8.
    const size_t count = photos.size() + twice.size();
    const size_t apart = count / 3;
    Slots slots(count);
    auto firstFree = [&](const std::string& photo) { return lastShown.contains(photo) ? seam : 0; };
    // Favourites are placed first, while the cycle is still empty enough to keep their two copies
    // apart.
    for (const std::string* photo : twice) {
        const size_t from = firstFree(*photo);
        const size_t first = slots.RandomFree(from);
        slots.Put(first, *photo);
        const auto farEnough = [&](size_t slot) { return (slot > first ? slot - first : first - slot) >= apart; };
        // When no free slot is far enough away, the second copy goes to any free slot at or after
        // `from`.
        slots.Put(slots.RandomFree(from, farEnough).value_or(slots.RandomFree(from)), *photo);
    }
    // The photos that ended the last cycle go to random places past the seam;
    // the rest fill what is left in their shuffled order.
    std::vector<const std::string*> rest;
    for (const std::string* photo : once) {
        if (lastShown.contains(*photo))
            slots.Put(slots.RandomFree(seam), *photo);
        else
            rest.push_back(photo);
    }
    // The puts add up to exactly `count`, so the scan finds a free slot for each remaining photo.
    size_t slot = 0;
    for (const std::string* photo : rest) {
        while (slots.Taken(slot))
            ++slot;
        slots.Put(slot, *photo);
    }
    return slots.Take();
}

void SlotIntoRest(std::vector<std::string>& cycle, size_t position, std::vector<std::string> added)
{
    if (added.empty())
        return;
    position = std::min(position, cycle.size());
    const size_t rest = cycle.size() - position;
    Shuffle(added);
    // Each added photo gets a gap from 0 to `rest`: the number of unshown entries that come before
    // it, where `rest` itself means after the last.
    std::vector<size_t> gaps(added.size());
    for (size_t& gap : gaps)
        gap = RandomBelow(rest + 1);
    std::sort(gaps.begin(), gaps.end());

    std::vector<std::string> merged;
    merged.reserve(cycle.size() + added.size());
    std::move(cycle.begin(), cycle.begin() + long(position), std::back_inserter(merged));
    size_t next = 0;
    // With 5 entries, position 2 and gaps 0 and 3, the result is c0 c1 a0 c2 c3 c4 a1.
    for (size_t i = 0; i <= rest; ++i) {
        while (next < gaps.size() && gaps[next] == i)
            merged.push_back(std::move(added[next++]));
        if (i < rest)
            merged.push_back(std::move(cycle[position + i]));
    }
    cycle = std::move(merged);
}

size_t DropFromCycle(std::vector<std::string>& cycle, size_t position,
                     const std::function<bool(const std::string&)>& keep)
{
    // Compacts in place, keeping order.
    position = std::min(position, cycle.size());
    size_t kept = 0, keptBefore = 0;
    for (size_t i = 0; i < cycle.size(); ++i) {
        if (!keep(cycle[i]))
            continue;
        if (i < position)
            ++keptBefore;
        if (kept != i)
            cycle[kept] = std::move(cycle[i]);
        ++kept;
    }
    cycle.resize(kept);
    // The entries kept before `position`, which is the position corrected for the dropped ones:
    // dropping one of the two entries before position 2 returns 1.
    return keptBefore;
}

} // namespace vm
