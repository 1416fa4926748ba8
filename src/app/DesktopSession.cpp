#include "app/DesktopSession.h"

#include <QSocketNotifier>

namespace vm {

DesktopSession::DesktopSession(Inhibit inhibit, std::function<void()> quit) : quit_(std::move(quit))
{
    notifier_ = new QSocketNotifier(signals_.ReadFd(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        const int signal = signals_.Take();
        if (signal == 0 || endedBy_ != 0)
            return; // a second signal while quitting changes nothing
        endedBy_ = signal;
        quit_();
    });
    if (inhibit == Inhibit::Yes) {
        x11_.emplace();
        dbus_.emplace(QStringLiteral("Showing a photo slideshow"));
    }
}

DesktopSession::~DesktopSession()
{
    dbus_.reset();
    x11_.reset();
    RestoreDisplaySettings(); // also what a show in sleep mode changed
}

} // namespace vm
