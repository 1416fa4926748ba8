// The photo dates file as anything might have left it: reading never fails,
// every entry read is sound, and what is written reads back the same.
#include "metadata/PhotoDatesFile.h"

#include <cstdlib>
#include <string_view>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const vm::PhotoDateEntries entries = vm::ParsePhotoDates(text);
    for (const auto& [path, entry] : entries) {
        Check(!path.empty());
        Check(!entry.taken || vm::IsValidTakenDate(*entry.taken));
        Check(vm::UnescapePhotoPath(vm::EscapePhotoPath(path)) == path);
    }
    const std::string written = vm::SerializePhotoDates(entries);
    Check(vm::ParsePhotoDates(written) == entries);
    Check(vm::SerializePhotoDates(vm::ParsePhotoDates(written)) == written);
    return 0;
}
