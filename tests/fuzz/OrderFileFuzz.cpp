// Any bytes as each of the order's files: whatever reads is well formed (no
// empty path, a position within its cycle) and reads back the same once written.
#include "show/OrderText.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto cycle = vm::ParseCycle(text)) {
        if (cycle->position > cycle->photos.size() || cycle->id.empty())
            std::abort();
        for (const std::string& photo : cycle->photos)
            if (photo.empty())
                std::abort();
        if (vm::ParseCycle(vm::FormatCycle(*cycle)) != cycle || vm::ParseCycleId(text) != cycle->id)
            std::abort();
    }
    if (const auto position = vm::ParsePosition(text))
        if (vm::ParsePosition(vm::FormatPosition(*position)) != position)
            std::abort();
    if (const auto sequence = vm::ParseSequence(text))
        if (vm::ParseSequence(vm::FormatSequence(*sequence)) != sequence)
            std::abort();
    if (const auto marks = vm::ParseMarks(text))
        if (vm::ParseMarks(vm::FormatMarks(*marks)) != marks)
            std::abort();
    if (const auto path = vm::UnescapePath(text))
        if (vm::UnescapePath(vm::EscapePath(*path)) != path)
            std::abort();
    return 0;
}
