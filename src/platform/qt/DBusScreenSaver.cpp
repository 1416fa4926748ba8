/*
 * The constructor sends Inhibit to each known object path in turn and keeps the cookie and path of
 * the first valid reply. The destructor sends UnInhibit with that cookie to the same path. Without
 * a cookie there is nothing to release.
 */
#include "platform/qt/DBusScreenSaver.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>

namespace vm {
namespace {

constexpr int kTimeoutMs = 3000; // a hung desktop must not hold up the show

// Older KDE answers only on "/ScreenSaver".
constexpr const char* kPaths[] = {"/org/freedesktop/ScreenSaver", "/ScreenSaver"};

} // namespace

DBusScreenSaverInhibitor::DBusScreenSaverInhibitor(const QString& reason)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Checking the service first spares a 3-second wait for each path when no desktop offers it.
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kService))
        return;
    for (const char* path : kPaths) {
        QDBusInterface saver(kService, path, kService, bus);
        saver.setTimeout(kTimeoutMs);
        // An error, a timeout or a reply that is not a uint is invalid, and the next path is
        // tried.
        const QDBusReply<uint> reply = saver.call("Inhibit", QStringLiteral("Vistamoor"), reason);
        if (reply.isValid()) {
            cookie_ = reply.value();
            path_ = path;
            return;
        }
    }
}

DBusScreenSaverInhibitor::~DBusScreenSaverInhibitor()
{
    if (!cookie_)
        return;
    QDBusInterface saver(kService, path_, kService, QDBusConnection::sessionBus());
    saver.setTimeout(kTimeoutMs);
    // The reply is not checked; nothing more can be done when the object ends.
    saver.call("UnInhibit", *cookie_);
}

} // namespace vm
