#pragma once
// How a run that covers the screen holds the desktop for its whole life: the X
// screensaver and blanking suspended, the freedesktop inhibition taken on the
// session bus, and SIGTERM, SIGINT and SIGHUP turned into an orderly quit on
// the GUI thread, so everything is put back as it was. GUI thread only; create
// it after the application object.
#include "platform/TerminationSignals.h"
#include "platform/X11Desktop.h"
#include "platform/qt/DBusScreenSaver.h"

#include <QObject>
#include <functional>
#include <optional>

class QSocketNotifier;

namespace vm {

class DesktopSession : public QObject {
    Q_OBJECT
public:
    enum class Inhibit { No, Yes };
    // `quit` runs on the GUI thread when a termination signal arrives; it should
    // close the windows and leave the event loop.
    DesktopSession(Inhibit inhibit, std::function<void()> quit);
    ~DesktopSession() override;

    // The signal that ended the run, or 0.
    int EndedBy() const { return endedBy_; }

private:
    TerminationSignals signals_;
    QSocketNotifier* notifier_ = nullptr;
    std::optional<ScreenSaverInhibitor> x11_;
    std::optional<DBusScreenSaverInhibitor> dbus_;
    std::function<void()> quit_;
    int endedBy_ = 0;
};

} // namespace vm
