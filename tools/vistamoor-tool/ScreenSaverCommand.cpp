// screensaver: the X server's own screensaver as the program sees it, for
// tests and for users who wonder why the screen stayed on.
#include "Command.h"
#include "platform/X11Desktop.h"

#include <iostream>

namespace vm::tool {

int ScreenSaverCommand(const Args& args)
{
    if (!args.empty()) {
        std::cerr << "usage: vistamoor-tool screensaver\n";
        return 2;
    }
    const auto state = QueryScreenSaver();
    if (!state) {
        std::cerr << "vistamoor-tool: no X display with the MIT-SCREEN-SAVER extension\n";
        return 2;
    }
    std::cout << "state " << state->state << "\nidle-ms " << state->idleMs << "\n";
    return state->state == "on" ? 0 : 1;
}

} // namespace vm::tool
