#pragma once
// What the show asks of the X11 desktop: no screensaver or blanking of its own
// while the show runs, the monitor's low-power mode, and windows without a
// taskbar entry. Each call does nothing when there is no X11 display.
// GUI thread only (the calls are quick, one round trip at most).
#include <cstdint>
#include <optional>
#include <string>

struct _XDisplay;

namespace vm {

// While it lives, the desktop's own screensaver and display blanking stay off.
// The suspension belongs to the X connection this object keeps open: the
// server drops it when the connection closes, so even a killed process can't
// leave the screen unblankable. Where the server lacks the suspension, DPMS is
// switched off instead and put back as it was when the object ends.
class ScreenSaverInhibitor {
public:
    ScreenSaverInhibitor();
    ~ScreenSaverInhibitor();
    ScreenSaverInhibitor(const ScreenSaverInhibitor&) = delete;
    ScreenSaverInhibitor& operator=(const ScreenSaverInhibitor&) = delete;

    bool Suspended() const { return suspended_; }

private:
    _XDisplay* display_ = nullptr;
    bool suspended_ = false;
};

// Puts the monitor into its low-power (standby) state through DPMS. DPMS is
// switched on for that when it was off; RestoreDisplaySettings() puts it back.
bool MonitorLowPower();

// Puts back every display setting the program changed (DPMS on or off as it
// was before the first change). Safe to call more than once.
void RestoreDisplaySettings();

// Marks a top-level window as one that the taskbar and pager leave out.
void SkipTaskbar(uint64_t windowId);

// The server's screensaver as the MIT-SCREEN-SAVER extension reports it.
struct ScreenSaverState {
    std::string state; // "on" (blanked or running), "off", "disabled"
    unsigned long idleMs = 0;
    unsigned long untilMs = 0; // time left before it starts, while off
};
std::optional<ScreenSaverState> QueryScreenSaver();

} // namespace vm
