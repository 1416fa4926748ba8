/*
 * Answers questions about a window by its ID, each on a fresh connection. While the attributes and
 * position are read, an error handler that only sets a flag replaces the previous handler, so an
 * unknown window gives nullopt and not Xlib's default of exiting.
 */
#include "platform/X11Window.h"

#include <X11/Xlib.h>

namespace vm {
namespace {

bool badWindow = false;
int RememberError(Display*, XErrorEvent*)
{
    badWindow = true;
    return 0;
}

} // namespace

std::optional<WindowGeometry> X11WindowGeometry(uint64_t windowId)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return std::nullopt;
    // Reset before each query, since the handler only ever sets it.
    badWindow = false;
    auto previous = XSetErrorHandler(RememberError);
    XWindowAttributes attributes{};
    const Status ok = XGetWindowAttributes(display, Window(windowId), &attributes);
    std::optional<WindowGeometry> result;
    if (ok && !badWindow) {
        int x = 0, y = 0;
        Window child;
        // Translating the window's (0,0) into root coordinates gives its position on the screen.
        XTranslateCoordinates(display, Window(windowId), attributes.root, 0, 0, &x, &y, &child);
        if (!badWindow)
            result = WindowGeometry{x, y, attributes.width, attributes.height};
    }
    // XSync first, so errors still in flight reach RememberError before the previous handler
    // returns.
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return result;
}

} // namespace vm

namespace vm {

uint64_t X11RootWindow()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    // The ID is kept as a number; it stays valid after the connection closes.
    const uint64_t root = DefaultRootWindow(display);
    XCloseDisplay(display);
    return root;
}

} // namespace vm
