#pragma once
// The freedesktop screensaver inhibition (org.freedesktop.ScreenSaver Inhibit /
// UnInhibit on the session bus), as GNOME, KDE and XFCE offer it. Desktops tie
// the inhibition to our bus connection, so a killed process releases it too.
// GUI thread only; each call waits at most a few seconds for the desktop.
#include <QString>
#include <cstdint>
#include <optional>

namespace vm {

class DBusScreenSaverInhibitor {
public:
    // Asks for the inhibition when a session bus has the service; does nothing else.
    explicit DBusScreenSaverInhibitor(const QString& reason);
    ~DBusScreenSaverInhibitor(); // UnInhibit
    DBusScreenSaverInhibitor(const DBusScreenSaverInhibitor&) = delete;
    DBusScreenSaverInhibitor& operator=(const DBusScreenSaverInhibitor&) = delete;

    bool Active() const { return cookie_.has_value(); }
    // The object path that answered ("/org/freedesktop/ScreenSaver" or "/ScreenSaver").
    const QString& Path() const { return path_; }

    static constexpr const char* kService = "org.freedesktop.ScreenSaver";

private:
    std::optional<uint32_t> cookie_;
    QString path_;
};

} // namespace vm
