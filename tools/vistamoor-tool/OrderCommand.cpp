// order next [--count N] | order reset: the show's stored order, stepped as a
// show start would step it (same folders, settings and files).
#include "Command.h"
#include "OptionArgs.h"
#include "platform/Paths.h"
#include "settings/Config.h"
#include "show/PhotoCycle.h"
#include "show/ShowOrder.h"
#include "util/Random.h"

#include <iostream>

namespace vm::tool {
namespace {

constexpr const char* kUsage = "usage: vistamoor-tool order next [--count N] | order reset\n";

int Next(const Args& options)
{
    const OptionArgs parsed(options, {"--count"});
    // Defaults to one photo. Number keeps an explicit count within 1 to 1000000.
    const int count = parsed.Has("--count") ? parsed.Number("--count", 1, 1000000) : 1;
    Random::SeedFromClock();
    const SettingsStore store;
    TShowSettings settings;
    ReadConfig(store, settings);
    // Built from the stored settings, the added picture folders and the data directory, so
    // stepping here advances the same stored order a show start would.
    PhotoCycle order({AddPicDir(store), Paths::DataDir(),
                      {settings.RandomShow, settings.UseStartPic, settings.StartPicPath}});
    for (int i = 0; i < count; ++i) {
        const std::optional<std::string> photo = order.NextPhoto();
        // Stops at the first empty result with status 1; photos already printed stay on stdout.
        if (!photo) {
            std::cerr << "vistamoor-tool: no photo folder holds a photo\n";
            return 1;
        }
        std::cout << *photo << '\n';
    }
    return 0;
}

} // namespace

int OrderCommand(const Args& args)
{
    // Everything after "next" is passed on as options, whereas "reset" must stand alone.
    if (!args.empty() && args[0] == "next")
        return Next(Args(args.begin() + 1, args.end()));
    if (args.size() == 1 && args[0] == "reset") {
        ResetStoredOrder(Paths::DataDir());
        return 0;
    }
    std::cerr << kUsage;
    return 2;
}

} // namespace vm::tool
