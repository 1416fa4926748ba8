/*
 * Keeps the X desktop from blanking while the show runs, and drives the monitor's DPMS state. The
 * inhibitor holds its own connection and suspends the screensaver through MIT-SCREEN-SAVER 1.1, or
 * else switches DPMS off. The free functions each open and close a short-lived connection.
 * SetDpms, MonitorLowPower and RestoreDisplaySettings share `dpmsBefore`: the first change records
 * the original state, and a restore puts it back and clears it, so a later change records afresh.
 */
#include "platform/X11Desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>
#include <X11/extensions/scrnsaver.h>
#include <memory>

namespace vm {
namespace {

using DisplayPtr = std::unique_ptr<Display, int (*)(Display*)>;

// The pointer is null when no display opens; otherwise XCloseDisplay runs when it leaves scope.
DisplayPtr OpenDisplay() { return DisplayPtr(XOpenDisplay(nullptr), XCloseDisplay); }

bool HasDpms(Display* display)
{
    int event = 0, error = 0;
    // DPMSCapable is asked only once the extension is known to be there.
    return DPMSQueryExtension(display, &event, &error) && DPMSCapable(display);
}

// DPMS on or off as it was before our first change; unset while unchanged.
std::optional<bool> dpmsBefore;

// Switches DPMS on or off, remembering the state before the first change.
void SetDpms(Display* display, bool on)
{
    CARD16 level = 0;
    BOOL enabled = False;
    DPMSInfo(display, &level, &enabled);
    // Only the first change is recorded; e.g. MonitorLowPower after the inhibitor switched DPMS
    // off still restores "on".
    if (!dpmsBefore)
        dpmsBefore = enabled != False;
    if (on)
        DPMSEnable(display);
    else
        DPMSDisable(display);
}

} // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor()
{
    display_ = XOpenDisplay(nullptr);
    if (!display_)
        return;
    int event = 0, error = 0, major = 0, minor = 0;
    // Suspension needs version 1.1 of the extension; it holds the DPMS timer too.
    if (XScreenSaverQueryExtension(display_, &event, &error) && XScreenSaverQueryVersion(display_, &major, &minor) &&
        (major > 1 || (major == 1 && minor >= 1))) {
        XScreenSaverSuspend(display_, True);
        suspended_ = true;
    } else if (HasDpms(display_)) {
        SetDpms(display_, false);
    }
    // Restarts the server's idle count, so a countdown already under way starts over.
    XResetScreenSaver(display_);
    // Waits until the server has handled the requests, so they take effect before the constructor
    // returns.
    XSync(display_, False);
}

ScreenSaverInhibitor::~ScreenSaverInhibitor()
{
    if (!display_)
        return;
    if (suspended_)
        XScreenSaverSuspend(display_, False);
    XSync(display_, False);
    XCloseDisplay(display_);
    // Runs after this connection is closed; it opens its own and does nothing if DPMS was never
    // changed.
    RestoreDisplaySettings();
}

bool MonitorLowPower()
{
    DisplayPtr display = OpenDisplay();
    if (!display || !HasDpms(display.get()))
        return false;
    // DPMS must be enabled before a forced level can take effect.
    SetDpms(display.get(), true);
    const bool ok = DPMSForceLevel(display.get(), DPMSModeStandby);
    XSync(display.get(), False);
    return ok;
}

void RestoreDisplaySettings()
{
    if (!dpmsBefore)
        return;
    DisplayPtr display = OpenDisplay();
    if (!display || !HasDpms(display.get()))
        return;
    if (*dpmsBefore)
        DPMSEnable(display.get());
    else
        DPMSDisable(display.get());
    XSync(display.get(), False);
    // Cleared so that a later change records the state again and a second call returns early.
    dpmsBefore.reset();
}

void SkipTaskbar(uint64_t windowId)
{
    DisplayPtr display = OpenDisplay();
    if (!display)
        return;
    const Atom state = XInternAtom(display.get(), "_NET_WM_STATE", False);
    const Atom skip[2] = {XInternAtom(display.get(), "_NET_WM_STATE_SKIP_TASKBAR", False),
                          XInternAtom(display.get(), "_NET_WM_STATE_SKIP_PAGER", False)};
    // Before mapping the property is read by the window manager; after it, ask it.
    XChangeProperty(display.get(), Window(windowId), state, XA_ATOM, 32, PropModeAppend,
                    reinterpret_cast<const unsigned char*>(skip), 2);
    // Client message in the EWMH _NET_WM_STATE form; l[0] = 1 asks to add the two states.
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = Window(windowId);
    message.xclient.message_type = state;
    message.xclient.format = 32;
    message.xclient.data.l[0] = 1; // add
    message.xclient.data.l[1] = long(skip[0]);
    message.xclient.data.l[2] = long(skip[1]);
    // Sent to the root window with the substructure masks so that the window manager receives it.
    XSendEvent(display.get(), DefaultRootWindow(display.get()), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &message);
    XFlush(display.get());
}

std::optional<ScreenSaverState> QueryScreenSaver()
{
    DisplayPtr display = OpenDisplay();
    int event = 0, error = 0;
    if (!display || !XScreenSaverQueryExtension(display.get(), &event, &error))
        return std::nullopt;
    XScreenSaverInfo info{};
    if (!XScreenSaverQueryInfo(display.get(), DefaultRootWindow(display.get()), &info))
        return std::nullopt;
    ScreenSaverState result;
    // Any state other than on or off (the extension's disabled value) maps to "disabled".
    result.state = info.state == ScreenSaverOn ? "on" : info.state == ScreenSaverOff ? "off" : "disabled";
    result.idleMs = info.idle;
    result.untilMs = info.til_or_since;
    return result;
}

} // namespace vm
