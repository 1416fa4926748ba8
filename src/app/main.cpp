// vistamoor: the screensaver, its settings dialog and its preview, by command line.
#include "util/Global.h"
#include "app/DesktopSession.h"
#include "app/InstallFolder.h"
#include "app/RunMode.h"
#include "platform/Paths.h"
#include "platform/qt/MediaBackend.h"
#include "platform/SingleInstance.h"
#include "platform/X11Window.h"
#include "dialog/qt/ConfigDialog.h"
#include "dialog/qt/Session.h"
#include "settings/SettingsStore.h"
#include "show/qt/MainWindow.h"
#include "show/qt/PreviewWindow.h"

#include <QApplication>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <filesystem>
#include <iostream>

namespace {

int RunSettings(QApplication& app, const vm::StartupContext& context)
{
    vm::Session session(context);
    session.Create();
    if (session.Terminated())
        return 1;
    vm::TfrmConfig dialog(session);
    dialog.show();
    return app.exec();
}

int RunShow(QApplication& app, const vm::StartupContext& context)
{
    // Held from before the first window to after the last one: the whole show.
    std::unique_ptr<vm::TfrmMain> show;
    vm::DesktopSession desktop(vm::DesktopSession::Inhibit::Yes, [&show] {
        if (show)
            show->close(); // the closing steps: music off, the desktop back
        QApplication::exit(0);
    });
    vm::Session session(context);
    session.Create();
    if (session.Terminated())
        return 1;
    show = std::make_unique<vm::TfrmMain>(session);
    show->showFullScreen();
    const int status = app.exec();
    show.reset();
    return status;
}

// The preview and the XScreenSaver hack: the preview's slideshow inside a
// foreign window, until the window goes or a signal comes.
int RunInWindow(int argc, char** argv, uint32_t handle, bool hack, const vm::StartupContext& context)
{
    const auto host = vm::X11WindowGeometry(handle);
    if (!host) {
        std::cerr << "vistamoor: there is no window " << handle << " to show the "
                  << (hack ? "photos" : "preview") << " in\n";
        return 2;
    }
    vm::global::PreviewRect = {0, 0, host->width, host->height};
    QApplication app(argc, argv);
    app.setApplicationName("Vistamoor");
    vm::DesktopSession desktop(vm::DesktopSession::Inhibit::No, [] { QApplication::exit(0); });
    // The preview runs the session's creation step once it is inside its host.
    vm::Session session(context);
    vm::TfrmPreview preview(handle, session);
    preview.show();
    const int status = app.exec();
    if (desktop.EndedBy() == 0 && !vm::X11WindowGeometry(handle)) {
        std::cerr << "vistamoor: window " << handle << " was closed; the " << (hack ? "show" : "preview")
                  << " ends\n";
        return hack ? 1 : status;
    }
    return status;
}

int RunPreview(int argc, char** argv, const std::string& handleText, const vm::StartupContext& context)
{
    const auto handle = vm::ParseWindowHandle(handleText);
    if (!handle) {
        std::cerr << "vistamoor: \"" << handleText << "\" is not a valid window handle for the preview\n";
        return 2;
    }
    return RunInWindow(argc, argv, *handle, false, context);
}

int RunHack(int argc, char** argv, const vm::CommandLine& line, const vm::StartupContext& context)
{
    std::string text = line.hackWindow;
    if (line.hackRoot) {
        // XScreenSaver hands its own window over in the environment.
        const char* given = std::getenv("XSCREENSAVER_WINDOW");
        text = given && *given ? given : std::to_string(vm::X11RootWindow());
    }
    const auto handle = vm::ParseHackWindowId(text);
    if (!handle) {
        std::cerr << "vistamoor: \"" << text << "\" is not a window id"
                  << (line.hackRoot && text == "0" ? " (no X display)" : "") << "\n";
        return 2;
    }
    return RunInWindow(argc, argv, *handle, true, context);
}

std::string ExecutablePath()
{
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

} // namespace

int main(int argc, char** argv)
{
#if defined(__GLIBC__)
    // Pixel buffers of a megabyte and more are mapped for themselves and given back
    // when freed. Left to its own threshold the allocator keeps them in its arenas
    // after one is freed, and a show that runs for days, freeing on the GUI thread
    // what the prefetch worker made, slowly grows.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    const vm::CommandLine line = vm::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.mode) {
    case vm::RunMode::Help:
        std::cout << vm::HelpText();
        return 0;
    case vm::RunMode::Version:
        std::cout << vm::VersionText();
        return 0;
    case vm::RunMode::Usage:
        std::cerr << vm::UsageText(line.error);
        return 2;
    default:
        break;
    }

    vm::PrepareMediaBackend();
    vm::SingleInstance guard;
    if (guard.Result() == vm::SingleInstance::Outcome::Failed) {
        std::cerr << "vistamoor: can't make sure only one copy runs: " << guard.Error() << "\n";
        return 1;
    }
    if (!guard.Acquired())
        return 0; // another copy of this user runs: end at once, silently

    vm::global::RunModeText = line.runModeText;
    vm::global::SettingsMode = line.settingsMode;
    const vm::StartupContext context{line.runModeText, line.settingsMode, vm::Paths::DataDir() + "/win.ini"};
    {
        vm::SettingsStore store;
        vm::RecordInstallFolder(store, vm::InstalledDataFolder(ExecutablePath()));
    }

    switch (line.mode) {
    case vm::RunMode::Settings: {
        QApplication app(argc, argv);
        app.setApplicationName("Vistamoor");
        return RunSettings(app, context);
    }
    case vm::RunMode::Show: {
        QApplication app(argc, argv);
        app.setApplicationName("Vistamoor");
        return RunShow(app, context);
    }
    case vm::RunMode::Preview:
        return RunPreview(argc, argv, line.previewHandle, context);
    case vm::RunMode::Hack:
        return RunHack(argc, argv, line, context);
    default:
        return 0;
    }
}
