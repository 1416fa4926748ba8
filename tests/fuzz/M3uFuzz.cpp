// Any bytes as a playlist: every entry taken is a trimmed music path without a
// line break, and writing the entries and reading them back gives them again.
#include "dialog/M3u.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> paths = vm::ParseM3u(text);
    for (const std::string& path : paths)
        if (!vm::IsMusicPath(path) || path.find_first_of("\r\n") != std::string::npos ||
            static_cast<unsigned char>(path.front()) <= ' ')
            std::abort();
    if (vm::ParseM3u(vm::FormatM3u(paths)) != paths)
        std::abort();
    return 0;
}
