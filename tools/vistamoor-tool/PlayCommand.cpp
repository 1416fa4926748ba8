// vistamoor-tool play FILE...: plays the files one after another through the
// show's media player, for users checking their music and for tests.
#include "Command.h"
#include "platform/MciDevice.h"
#include "platform/qt/MediaBackend.h"
#include "platform/qt/QtMediaPlayer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <iostream>

namespace vm::tool {
namespace {

// Indexed with int(report), so this order has to follow the NotifyValue enumerators.
constexpr const char* kReportNames[] = {"completed", "superseded", "aborted", "failed"};

} // namespace

int PlayCommand(const Args& args)
{
    if (args.empty()) {
        std::cerr << "usage: vistamoor-tool play FILE...\n";
        return 2;
    }
    PrepareMediaBackend();
    int argc = 1;
    char name[] = "vistamoor-tool";
    char* argv[] = {name, nullptr};
    // QCoreApplication keeps argc by reference and uses argv, so both are locals that outlive app
    // for the whole function.
    QCoreApplication app(argc, argv);
    QtMediaPlayer player(WinIniPath());

    int status = 0;
    for (const std::string& file : args) {
        player.SetFileName(file);
        try {
            player.Open();
        } catch (const std::exception& e) {
            std::cout << "error " << file << ": " << e.what() << std::endl;
            status = 2;
            // A file that will not open marks the run as failed and moves on to the next file
            // without playing it.
            continue;
        }
        QEventLoop loop;
        NotifyValue report = NotifyValue::Failure;
        // Replaced for every file; the callback stores the outcome and ends the wait at loop.exec
        // below.
        player.SetOnNotify([&](NotifyValue value) {
            report = value;
            loop.quit();
        });
        std::cout << "playing " << file << std::endl;
        player.Play();
        player.SetNotify(true);
        // Blocks until the player notifies. Only the callback quits this loop, so the Failure
        // default above is printed only if the notification carries it.
        loop.exec();
        std::cout << kReportNames[int(report)] << " " << file << std::endl;
        // Any outcome other than Successful, such as aborted, makes the final status 2, though the
        // later files still play.
        if (report != NotifyValue::Successful)
            status = 2;
        player.Close();
    }
    return status;
}

} // namespace vm::tool
