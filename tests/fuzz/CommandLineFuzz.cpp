// The command line and the window ids it carries (also $XSCREENSAVER_WINDOW):
// arguments separated by NUL bytes.
#include "app/RunMode.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += char(data[i]);
    }
    const vm::CommandLine line = vm::ParseCommandLine(args);
    (void)vm::ParseWindowHandle(line.previewHandle);
    (void)vm::ParseHackWindowId(line.hackWindow);
    for (const std::string& arg : args) {
        (void)vm::ParseHackWindowId(arg);
        (void)vm::ParseWindowHandle(arg);
    }
    if (line.mode == vm::RunMode::Usage)
        (void)vm::UsageText(line.error);
    return 0;
}
