/*
 * Starts a private dbus-daemon for the whole test program and points the session bus address at
 * it. It then offers a recording org.freedesktop.ScreenSaver object on its own connection and
 * thread. The tests check that DBusScreenSaverInhibitor stays inactive when no service is present.
 * With the service at either object path, the inhibitor must call Inhibit with the program name
 * and the given reason on construction, and UnInhibit with the returned cookie when destroyed.
 */
#include "platform/qt/DBusScreenSaver.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QThread>
#include <cstdio>
#include <csignal>
#include <gtest/gtest.h>
#include <mutex>
#include <vector>

using namespace vm;

namespace {

// What a desktop's screensaver service is asked, recorded. Lives on its own
// thread: the inhibitor's calls block the test's thread until answered.
class RecordingSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    // One recorded call; application and reason stay empty for UnInhibit entries.
    struct Call {
        QString method, application, reason;
        uint cookie = 0;
    };
    // Returns a copy under the lock, since the slots append from the service thread while the test
    // reads from its own.
    std::vector<Call> Calls()
    {
        std::lock_guard lock(mutex_);
        return calls_;
    }

public slots:
    // Always hands out the same cookie, so the test can check that UnInhibit brings it back.
    uint Inhibit(const QString& application, const QString& reason)
    {
        std::lock_guard lock(mutex_);
        calls_.push_back({"Inhibit", application, reason, 4711});
        return 4711;
    }
    void UnInhibit(uint cookie)
    {
        std::lock_guard lock(mutex_);
        calls_.push_back({"UnInhibit", {}, {}, cookie});
    }

private:
    std::mutex mutex_;
    std::vector<Call> calls_;
};

// A private session bus for the whole test program.
class PrivateBus : public testing::Environment {
public:
    void SetUp() override
    {
        // With --fork the daemon detaches, so the pipe can be read once it prints; the first line
        // is the bus address, the second its pid.
        FILE* out = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
        ASSERT_NE(out, nullptr);
        char address[512] = {}, pid[32] = {};
        ASSERT_TRUE(std::fgets(address, sizeof address, out));
        ASSERT_TRUE(std::fgets(pid, sizeof pid, out));
        ::pclose(out);
        // trimmed drops the newline that fgets keeps.
        address_ = QString::fromUtf8(address).trimmed();
        pid_ = std::atoi(pid);
        // Set before any test connects, so the inhibitor's session-bus connection reaches this
        // daemon.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
    }
    void TearDown() override
    {
        // Stops the forked daemon only when a pid was read.
        if (pid_ > 0)
            ::kill(pid_, SIGTERM);
    }
    static QString address_;

private:
    int pid_ = 0;
};
QString PrivateBus::address_;

// Offers the service on its own connection, at `path`, while it lives.
class SaverService {
public:
    // The connection name includes the path, so each service instance gets its own named
    // connection.
    explicit SaverService(const QString& path)
        : bus_(QDBusConnection::connectToBus(PrivateBus::address_, "saver-" + path))
    {
        // The thread runs before the saver moves onto it and before registration, so calls are
        // answered there while the test's thread is blocked in the inhibitor.
        thread_.start();
        saver_.moveToThread(&thread_);
        // ExportAllSlots exposes Inhibit and UnInhibit as D-Bus methods.
        EXPECT_TRUE(bus_.registerObject(path, &saver_, QDBusConnection::ExportAllSlots));
        EXPECT_TRUE(bus_.registerService(DBusScreenSaverInhibitor::kService));
    }
    // The service leaves the bus before its thread is stopped.
    ~SaverService()
    {
        bus_.unregisterService(DBusScreenSaverInhibitor::kService);
        QDBusConnection::disconnectFromBus(bus_.name());
        thread_.quit();
        thread_.wait();
    }
    RecordingSaver& Saver() { return saver_; }

private:
    QDBusConnection bus_;
    QThread thread_;
    RecordingSaver saver_;
};

// Registering during static initialisation puts the bus up before any test runs; gtest takes
// ownership of the environment.
testing::Environment* const bus = testing::AddGlobalTestEnvironment(new PrivateBus);

} // namespace

TEST(DBusScreenSaver, NoServiceOnTheBusMeansNoInhibitionAndNoWait)
{
    // With no SaverService alive, no one owns the service name.
    DBusScreenSaverInhibitor inhibitor("test");
    EXPECT_FALSE(inhibitor.Active());
}

class Paths : public testing::TestWithParam<const char*> {};

TEST_P(Paths, InhibitForTheRunAndUnInhibitWithTheSameCookie)
{
    SaverService service(GetParam());
    {
        // Inner scope: the inhibitor's destruction at its end must send UnInhibit.
        DBusScreenSaverInhibitor inhibitor("Showing photos");
        ASSERT_TRUE(inhibitor.Active());
        EXPECT_EQ(inhibitor.Path(), GetParam());
        const auto calls = service.Saver().Calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].method, "Inhibit");
        EXPECT_EQ(calls[0].application, "Vistamoor");
        EXPECT_EQ(calls[0].reason, "Showing photos");
    }
    const auto calls = service.Saver().Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].method, "UnInhibit");
    EXPECT_EQ(calls[1].cookie, 4711u);
}

INSTANTIATE_TEST_SUITE_P(Desktops, Paths, testing::Values("/org/freedesktop/ScreenSaver", "/ScreenSaver"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Index 0 is the freedesktop path; the other is named for older KDE.
                             return std::string(info.index == 0 ? "Freedesktop" : "OlderKde");
                         });

#include "DBusScreenSaverTest.moc"
