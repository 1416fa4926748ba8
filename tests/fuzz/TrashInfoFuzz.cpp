// Any bytes as a trash info file: a path taken is never empty and holds no NUL
// byte, and writing it into an info file of our own reads back the same path.
#include "platform/TrashInfo.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<vm::TrashInfo> info = vm::ParseTrashInfo(text);
    if (!info)
        return 0;
    if (info->path.empty() || info->path.find('\0') != std::string::npos)
        std::abort();
    const std::optional<vm::TrashInfo> again = vm::ParseTrashInfo(vm::FormatTrashInfo(info->path, 0));
    if (!again || again->path != info->path)
        std::abort();
    return 0;
}
