/*
 * Drives the slideshow window TfrmMain through a real Qt event loop. Each test writes a settings
 * file and small photos into a temporary directory, builds a session from them, shows the window
 * and pumps events until the state under test appears or a time limit passes. ShowWindow covers
 * the timed show; ShowKeys adds a third photo and a stay so long that only keys, ShowPicture and
 * the tests' own timers move the show. Boxes and editors that the key handlers open are answered
 * from timers while they are up, because the handlers return only after they close. global::Paused
 * and the program volume are process-wide, so Start clears Paused and the volume test puts the
 * volume back.
 */
#include "show/qt/MainWindow.h"

#include "character/qt/frmDescript.h"
#include "character/qt/oaAssist.h"
#include "character/qt/oaBaloon.h"
#include "platform/OutputVolume.h"
#include "dialog/qt/Session.h"
#include "platform/Paths.h"
#include "show/PhotoCycle.h"
#include "toolkit/FlatButton.h"
#include "util/Global.h"
#include "support/CreatedSession.h"
#include "support/DismissModals.h"
#include "support/Files.h"
#include "support/TempDir.h"
#include "transitions/qt/PicShow.h"
#include "util/Error.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QAbstractButton>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <functional>
#include <set>
#include <unistd.h>

using namespace vm;

namespace {

// Pumps events until at least `ms` milliseconds have passed; each call processes for at most 10
// ms, so the loop overshoots by that much at most, and with `ms` of zero nothing runs.
void ProcessEventsFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}


// Gives every test its own config and data folders with two readable photos, so no test sees the
// stored order, trash or descriptions of another.
class ShowWindow : public testing::Test {
protected:
    void SetUp() override
    {
        // XDG_DATA_HOME is where the trash, the stored order and the wallpaper bitmap land, as the
        // checks under data/ in the key tests show.
        setenv("VISTAMOOR_CONFIG_DIR", dir.str().c_str(), 1);
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1); // the stored order begins anew
        // Message texts are compared word for word further down, so the locale is fixed.
        setenv("LANG", "C.UTF-8", 1);
        std::filesystem::create_directories(dir / "photos");
        // Both photos are 64 by 48 and dark green; the quiet-hours test measures that colour after
        // dimming.
        for (const char* name : {"one.jpg", "two.jpg"}) {
            QImage photo(64, 48, QImage::Format_RGB32);
            photo.fill(Qt::darkGreen);
            photo.save(QString::fromStdString(dir / ("photos/" + std::string(name))), "JPG");
        }
        SettingsStore store(dir / "settings.ini");
        // VM_SOURCE_DIR comes from the build, so the tests read the data folder of the source
        // tree.
        store.WriteString("Miscellaneous", "InstallPath", std::string(VM_SOURCE_DIR) + "/data/");
        store.WriteString("Assistant", "FirstRun", "0");
        store.WriteString("PhotoRoot", "Count", "1");
        // The only photo root, written with the same leading asterisk as every root these tests
        // set; Count says how many numbered entries follow.
        store.WriteString("PhotoRoot", "1", "*" + dir / "photos");
        store.WriteString("Miscellaneous", "Speed", "1"); // ten frames a transition: quick tests
        // A stay of zero leaves the timer off and shows no photo, as the first test checks; tests
        // that need steps raise it before the session is made.
        store.WriteString("Miscellaneous", "Stay", "0");
    }
    // Every test calls this before it creates the session, so the window starts with the value.
    void Set(const char* name, const char* value) { SettingsStore(dir / "settings.ini").WriteString("Miscellaneous", name, value); }
    StartupContext Context() { return {"RunMode", false, dir / "win.ini"}; }

    // Joined with `/` it yields std::string paths, which are compared directly with CurrentPhoto
    // and history entries.
    test::TempDir dir;
};

} // namespace

TEST_F(ShowWindow, SpeedGivesTheStepAndAStayOfZeroKeepsTheDesktop)
{
    // Speed is read per session: 1 gives a step of 10 frames, 6 a step of 5 and 10 a step of 1.
    for (auto [speed, step] : {std::pair{"1", 10}, std::pair{"6", 5}, std::pair{"10", 1}}) {
        Set("Speed", speed);
        const auto session = test::CreatedSession(Context());
        TfrmMain show(*session);
        show.show();
        // 200 ms is enough for the window to start; with a stay of zero it still shows nothing and
        // no timer runs.
        ProcessEventsFor(200);
        EXPECT_EQ(show.PicShow()->Step(), step) << "speed " << speed;
        EXPECT_FALSE(show.Timer()->isActive());
        EXPECT_EQ(show.CurrentPhoto(), "");
        show.close();
    }
}

TEST_F(ShowWindow, EachTimerStepBringsTheNextPhoto)
{
    // A 30 ms stay makes both photos come within a few steps; RandomShow off keeps the folder
    // order.
    Set("Stay", "30");
    Set("RandomShow", "0");
    const auto session = test::CreatedSession(Context());
    TfrmMain show(*session);
    show.show();
    std::set<std::string> seen;
    QElapsedTimer clock;
    clock.start();
    // The set ignores order and repeats: the loop ends once both paths were seen, or after 20 s
    // with a failing comparison.
    while (seen.size() < 2 && clock.elapsed() < 20000) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!show.CurrentPhoto().empty())
            seen.insert(show.CurrentPhoto());
    }
    EXPECT_EQ(seen, (std::set<std::string>{dir / "photos/one.jpg", dir / "photos/two.jpg"}));
    show.close();
}

TEST_F(ShowWindow, WithoutPhotosItSaysSoOpensTheSettingsAndEnds)
{
    // A folder that does not exist, so a pass finds no photos.
    SettingsStore(dir / "settings.ini").WriteString("PhotoRoot", "1", "*" + dir / "nothing-here");
    // Made before the window is shown so it counts both modals the start opens.
    test::DismissModals modals;
    const auto session = test::CreatedSession(Context());
    TfrmMain show(*session);
    show.show();
    ProcessEventsFor(500);
    EXPECT_EQ(modals.dismissed, 2); // the message, then the settings dialog
    // Hidden afterwards: the show ended after the settings dialog closed.
    EXPECT_FALSE(show.isVisible());
}

TEST_F(ShowWindow, AMissingPhotoIsReportedAndTheShownOneStays)
{
    const auto session = test::CreatedSession(Context());
    TfrmMain show(*session);
    show.show();
    ProcessEventsFor(100);
    // ShowPicture returns whether the photo was shown; this one is the one that must stay.
    show.ShowPicture(dir / "photos/one.jpg");
    // Made only now, so the one box it closes is the report about the missing file.
    test::DismissModals modals;
    show.ShowPicture(dir / "photos/gone.jpg");
    EXPECT_EQ(modals.dismissed, 1);
    EXPECT_EQ(show.CurrentPhoto(), dir / "photos/one.jpg");
    // PNG data under a .jpg name: the loader goes by the content, not the extension.
    QImage png(8, 8, QImage::Format_RGB32);
    png.save(QString::fromStdString(dir / "photos/png.jpg"), "PNG");
    EXPECT_TRUE(show.ShowPicture(dir / "photos/png.jpg")); // read as the PNG it is
    show.close();
}

TEST_F(ShowWindow, UnreadablePhotosArePassedOverAndTheShowGoesOn)
{
    // Two unreadable files placed by name among the readable ones, so each pass through the folder
    // meets them.
    for (const char* name : {"a-broken.jpg", "three-text.jpg"})
        std::ofstream(dir / ("photos/" + std::string(name))) << "not a photo";
    Set("Stay", "30");
    Set("RandomShow", "0");
    const auto session = test::CreatedSession(Context());
    TfrmMain show(*session);
    show.show();
    std::vector<std::string> shown;
    QElapsedTimer clock;
    clock.start();
    // Five changes with only two readable photos mean the show went round the folder at least
    // twice, so it passed over the broken files more than once.
    while (shown.size() < 5 && clock.elapsed() < 20000) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        // Only a change is recorded, so a photo that stays over many polls counts once.
        if (!show.CurrentPhoto().empty() && (shown.empty() || shown.back() != show.CurrentPhoto()))
            shown.push_back(show.CurrentPhoto());
    }
    ASSERT_EQ(shown.size(), 5u) << "the show stopped";
    for (const std::string& path : shown)
        EXPECT_TRUE(path == dir / "photos/one.jpg" || path == dir / "photos/two.jpg") << path;
    // An active timer shows the show still runs after meeting the broken files.
    EXPECT_TRUE(show.Timer()->isActive());
    show.close();
}

// Like a pass without photos: the step ends, the timer tries again; no spinning.
TEST_F(ShowWindow, AFolderOfOnlyUnreadablePhotosKeepsTheScreenAndWaits)
{
    // Three files of different extensions, none a picture.
    std::filesystem::create_directories(dir / "broken");
    for (const char* name : {"a.jpg", "b.png", "c.heic"})
        std::ofstream(dir / ("broken/" + std::string(name))) << "not a photo";
    SettingsStore(dir / "settings.ini").WriteString("PhotoRoot", "1", "*" + dir / "broken");
    Set("Stay", "30");
    const auto session = test::CreatedSession(Context());
    TfrmMain show(*session);
    show.show();
    // 600 ms is twenty stays of 30 ms: enough passes to show that none shows a photo and that the
    // timer keeps being armed.
    ProcessEventsFor(600);
    EXPECT_EQ(show.CurrentPhoto(), "");
    EXPECT_TRUE(show.Timer()->isActive());
    show.close();
}

// --- Keys ---

namespace {

// Answers the boxes and windows that open while it lives: the editor gets
// `typed` and OK (once; then Cancel), a question gets `yes`, anything else is
// closed. Remembers their texts.
struct Answerer {
    // Polls every 30 ms for the current modal widget; it is started in the constructor and stops
    // with the object, so it answers only while the object lives.
    QTimer timer;
    // Chooses the button role clicked in a question box: YesRole when true, NoRole when false.
    bool yes = true;
    QString typed;
    QStringList texts;
    // Counts editors seen; the first gets `typed` and OK, each later one Cancel, so an editor that
    // reopens after a failed save is closed.
    int editorOpened = 0;
    Answerer()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                texts << box->text();
                // A box with no button of the wanted role, such as a plain message, is closed
                // instead.
                for (QAbstractButton* b : box->buttons())
                    if (box->buttonRole(b) == (yes ? QMessageBox::YesRole : QMessageBox::NoRole)) {
                        Click(b);
                        return;
                    }
                box->close();
            } else if (auto* editor = qobject_cast<TfrmDescript*>(modal)) {
                if (editorOpened++ == 0) {
                    editor->Memo1->setPlainText(typed);
                    Click(editor->ofbOK);
                } else {
                    Click(editor->ofbCancel);
                }
            } else {
                // Any other modal, such as the settings dialog, is closed without an answer.
                modal->close();
            }
        });
        timer.start(30);
    }
    // Later, from the event loop: a click may open a box of its own, and a
    // timer isn't called again while its call still runs.
    static void Click(QAbstractButton* button) { QTimer::singleShot(0, button, &QAbstractButton::click); }
};

// Paused is read when the key is built, so a key made before a pause carries the old state.
ShowKeyEvent Key(int key, bool ctrl = false, bool repeat = false)
{
    return {key, ctrl, repeat, global::Paused};
}

// A folder nobody can write into: its mode, and for root the immutable flag.
struct ReadOnlyFolder {
    std::string path;
    bool ok = true;
    explicit ReadOnlyFolder(std::string folder) : path(std::move(folder))
    {
        // Only read and search stay for the owner: files can be neither created nor removed in the
        // folder.
        std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        // Root ignores the mode bits, so the immutable flag is what blocks writes.
        if (geteuid() == 0)
            ok = std::system(("chattr +i '" + path + "' 2>/dev/null").c_str()) == 0;
    }
    // The flag is cleared first, since the mode of an immutable folder can't be changed.
    ~ReadOnlyFolder()
    {
        if (geteuid() == 0)
            (void)std::system(("chattr -i '" + path + "' 2>/dev/null").c_str());
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
};

// `ms` after it is asked for, the description editor gets `text` and OK;
// `whileOpen` looks around first.
void TypeInTheEditorLater(int ms, const QString& text, const std::function<void()>& whileOpen = {})
{
    // No context object: the lambda runs from whatever event loop is active, which is the editor's
    // own while it is open.
    QTimer::singleShot(ms, [text, whileOpen] {
        auto* editor = qobject_cast<TfrmDescript*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only this lambda, and the test fails.
        ASSERT_NE(editor, nullptr);
        if (whileOpen)
            whileOpen();
        // OK is clicked at once here, not later as Answerer::Click does, since nothing else runs
        // in this callback.
        editor->Memo1->setPlainText(text);
        editor->ofbOK->click();
    });
}

std::string FileText(const std::string& path)
{
    // Binary mode keeps the "\r\n" line ends the description checks expect; a file that can't be
    // opened reads as empty.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void PressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, bool repeat = false)
{
    // sendEvent delivers at once, so the handler, and any box or editor it opens, has finished
    // when PressKey returns.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), repeat);
    QApplication::sendEvent(&window, &press);
}

// With a stay of 60000 ms, every step in these tests comes from a key, ShowPicture or a timer the
// test starts itself.
class ShowKeys : public ShowWindow {
protected:
    void SetUp() override
    {
        ShowWindow::SetUp();
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        // No desktop is named unless a test sets one, as the wallpaper test does.
        unsetenv("XDG_CURRENT_DESKTOP");
        Set("Stay", "60000"); // the timer is armed but never fires during a test
        Set("RandomShow", "0");
        // Captions are off unless a test turns them on, so no balloon interferes with the keys.
        SettingsStore(dir / "settings.ini").WriteString("Assistant", "SpeakDescript", "0");
        // A third photo, dark blue, so steps after one.jpg and two.jpg still bring something new.
        for (const char* name : {"three.jpg"}) {
            QImage photo(64, 48, QImage::Format_RGB32);
            photo.fill(Qt::darkBlue);
            photo.save(QString::fromStdString(dir / ("photos/" + std::string(name))), "JPG");
        }
    }
    // A value of "0" switches a key off: with Wallpaper at 0, W neither sets a wallpaper nor ends
    // the show.
    void Shortcut(const char* name, const char* value)
    {
        SettingsStore(dir / "settings.ini").WriteString("Shortcut", name, value);
    }
    void Start(TfrmMain& show)
    {
        show.show();
        QElapsedTimer clock;
        clock.start();
        // An active timer means the show has started; the wait gives up after 10 s.
        while (!show.Timer()->isActive() && clock.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        // Paused is process-wide and earlier tests leave it set, such as the volume test, so each
        // test starts unpaused.
        global::Paused = false;
    }
    // Right takes the photo prepared during the stay; one still being prepared
    // (just after the start) comes a moment later.
    void WaitForSteps(TfrmMain& show, size_t entries)
    {
        QElapsedTimer clock;
        clock.start();
        // Gives up after 10 s without failing; callers check the count themselves.
        while (show.History().Entries().size() < entries && clock.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Runs `during` once the transition of `photo` has begun.
    void ShowWith(TfrmMain& show, const std::string& photo, std::function<void()> during)
    {
        // The timer fires while ShowPicture is still drawing, since it returns only after the
        // transition, so `during` runs inside it.
        QTimer::singleShot(60, &show, [&show, during] {
            EXPECT_TRUE(show.PicShow()->Running()) << "the key came after the transition";
            during();
        });
        show.ShowPicture(photo);
    }
};

} // namespace

TEST_F(ShowKeys, CtrlDuringATransitionBringsThePreviousPhotoBackAndStaysUntilCtrlAgain)
{
    const auto session = test::CreatedSession(Context());
    TfrmMain show(*session);
    Start(show);
    show.ShowPicture(dir / "photos/one.jpg");
    // Ctrl inside the transition stops it, brings one.jpg back, pauses, holds the mouse and stops
    // the timer.
    ShowWith(show, dir / "photos/two.jpg", [&] { PressKey(show, Qt::Key_Control, Qt::ControlModifier); });
    EXPECT_TRUE(global::Paused);
    EXPECT_TRUE(global::MouseHold);
    EXPECT_EQ(show.CurrentPhoto(), dir / "photos/one.jpg");
    EXPECT_FALSE(show.Timer()->isActive());
    EXPECT_FALSE(show.PicShow()->Running());
    // 200 ms later the photo is still the old one: the cancelled transition does not finish.
    ProcessEventsFor(200);
    EXPECT_EQ(show.CurrentPhoto(), dir / "photos/one.jpg");

    // The second Ctrl clears both flags and arms the timer again.
    PressKey(show, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_FALSE(global::Paused);
    EXPECT_FALSE(global::MouseHold);
    EXPECT_TRUE(show.Timer()->isActive());
    show.close();
}

TEST_F(ShowKeys, PausedTheHintBulbIsOnAndResumedItIsOff)
{
    const auto session = test::CreatedSession(Context());
    TfrmMain show(*session);
    Start(show);
    // A Ctrl key pauses and turns the bulb on; Ctrl with A resumes and turns it off.
    show.HandleKey(Key(vk::Control, true));
    EXPECT_TRUE(session->astFrog().HintBulb());
    show.HandleKey(Key('A', true));
    EXPECT_FALSE(session->astFrog().HintBulb());
    show.close();
}

TEST_F(ShowKeys, WhilePausedTheMouseMovesNothingButAClickEndsTheShow)
{
    // With sensitivity 1 the mouse jumps about 290 pixels each way, yet paused none of the moves
    // ends the show.
    Set("MouseSensitivity", "1");
    const auto session = test::CreatedSession(Context());
    TfrmMain show(*session);
    Start(show);
    show.HandleKey(Key(vk::Control, true));
    for (QPoint p : {QPoint(10, 10), QPoint(300, 300), QPoint(10, 10), QPoint(300, 300)}) {
        QMouseEvent move(QEvent::MouseMove, p, show.PicShow()->mapToGlobal(p), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(show.PicShow(), &move);
    }
    EXPECT_TRUE(show.isVisible());
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), show.PicShow()->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, {});
    // A click ends the show even while paused.
    QApplication::sendEvent(show.PicShow(), &click);
    EXPECT_FALSE(show.isVisible());
}

TEST_F(ShowKeys, RightBringsTheNextPhotoAndLeftGoesBackAlsoWhilePaused)
{
    const auto session = test::CreatedSession(Context());
    TfrmMain show(*session);
    // Each Right is one step and one history entry, so counting entries tells when the step has
    // finished.
    Start(show);
    PressKey(show, Qt::Key_Right);
    WaitForSteps(show, 1);
    const std::string first = show.CurrentPhoto();
    PressKey(show, Qt::Key_Right);
    WaitForSteps(show, 2);
    const std::string second = show.CurrentPhoto();
    EXPECT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(show.Timer()->isActive());

    // Paused, Left and Right walk the history without adding entries, until Right goes past the
    // newest.
    show.HandleKey(Key(vk::Control, true));
    PressKey(show, Qt::Key_Left);
    EXPECT_EQ(show.CurrentPhoto(), first);
    PressKey(show, Qt::Key_Left); // nothing before the first
    EXPECT_EQ(show.CurrentPhoto(), first);
    PressKey(show, Qt::Key_Right);
    EXPECT_EQ(show.CurrentPhoto(), second);
    PressKey(show, Qt::Key_Right); // past the newest: the show's next step
    // Right past the newest adds a third entry but leaves the show paused with the timer off.
    WaitForSteps(show, 3);
    EXPECT_NE(show.CurrentPhoto(), second);
    EXPECT_EQ(show.History().Entries().size(), 3u);
    EXPECT_TRUE(global::Paused);
    EXPECT_FALSE(show.Timer()->isActive());
    show.close();
}

// The step that meets an unreadable photo goes straight on to the next one,
// not a stay later, though each photo was prepared ahead.
TEST_F(ShowKeys, RightOverAnUnreadablePhotoBringsTheNextReadableOneInTheSameStep)
{
    // The broken file is met first: the step passes over it and shows one.jpg in the same step.
    std::ofstream(dir / "photos/a-broken.jpg") << "not a photo";
    const auto session = test::CreatedSession(Context());
    TfrmMain show(*session);
    Start(show);
    PressKey(show, Qt::Key_Right);
    WaitForSteps(show, 1);
    EXPECT_EQ(show.CurrentPhoto(), dir / "photos/one.jpg");
    EXPECT_EQ(show.History().Entries().size(), 1u) << "the unreadable photo is no step of the history";
    EXPECT_EQ(show.Timer()->interval(), 60000) << "the stay is counted again from the shown photo";
    show.close();
}

TEST_F(ShowKeys, AHeldArrowQueuesNoTransitions)
{
    const auto session = test::CreatedSession(Context());
    TfrmMain show(*session);
    Start(show);
    PressKey(show, Qt::Key_Right);
    WaitForSteps(show, 1);
    // Thirty auto-repeated presses add no entry: repeats are ignored.
    for (int i = 0; i < 30; ++i)
        PressKey(show, Qt::Key_Right, {}, true);
    EXPECT_EQ(show.History().Entries().size(), 1u);
    show.close();
}

// X repeats a held key as a release and a press with the same time stamp;
// when the show is busy the toolkit may hand them on unpaired.
TEST_F(ShowKeys, AReleaseAndPressAtTheSameMomentIsARepeat)
{
    const auto session = test::CreatedSession(Context());
    TfrmMain show(*session);
    Start(show);
    // Each event gets an explicit timestamp, so a release and a press can share one.
    auto send = [&](QEvent::Type type, quint64 time) {
        QKeyEvent event(type, Qt::Key_Right, {});
        event.setTimestamp(time);
        QApplication::sendEvent(&show, &event);
    };
    send(QEvent::KeyPress, 1000);
    WaitForSteps(show, 1);
    // Thirty-three pairs, from 1030 to 1990 in steps of 30, each a release and a press with the
    // same stamp: all taken as repeats.
    for (quint64 t = 1030; t < 2000; t += 30) {
        send(QEvent::KeyRelease, t);
        send(QEvent::KeyPress, t);
    }
    EXPECT_EQ(show.History().Entries().size(), 1u);
    send(QEvent::KeyRelease, 2000);
    // 150 ms after the release, the press counts as new and brings one more step.
    send(QEvent::KeyPress, 2150); // pressed again by hand
    WaitForSteps(show, 2);
    EXPECT_EQ(show.History().Entries().size(), 2u);
    show.close();
}

TEST_F(ShowKeys, KeysWithoutACommandEndTheShowButModifiersAndSwitchedOffKeysDoNot)
{
    Shortcut("Wallpaper", "0");
    const auto session = test::CreatedSession(Context());
    TfrmMain show(*session);
    Start(show);
    // Modifiers, Caps Lock, W (switched off above) and Delete (not switched on in this test) all
    // leave the show running.
    for (Qt::Key key : {Qt::Key_Shift, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_CapsLock, Qt::Key_W, Qt::Key_Delete})
        PressKey(show, key);
    EXPECT_TRUE(show.isVisible());
    // Escape has no command, so it ends the show.
    PressKey(show, Qt::Key_Escape);
    EXPECT_FALSE(show.isVisible());
}

TEST_F(ShowKeys, WOnAPngReportsTheDecoderAndTheShowGoesOn)
{
    QImage png(8, 8, QImage::Format_RGB32);
    png.fill(Qt::red);
    png.save(QString::fromStdString(dir / "photos/png.png"), "PNG");
    const auto session = test::CreatedSession(Context());
    TfrmMain show(*session);
    Start(show);
    show.ShowPicture(dir / "photos/png.png"); // the show reads it; the wallpaper's JPEG decoder won't
    Answerer answers;
    // The wallpaper step fails on the PNG: exactly one box with the decoder's text, and no bitmap
    // is written.
    PressKey(show, Qt::Key_W);
    ASSERT_EQ(answers.texts.size(), 1);
    EXPECT_TRUE(answers.texts[0].contains("Not a JPEG file")) << answers.texts[0].toStdString();
    EXPECT_FALSE(std::filesystem::exists(dir / "data/vistamoor/Vistamoor Wallpaper.bmp"));
    EXPECT_TRUE(show.isVisible());
    EXPECT_TRUE(show.Timer()->isActive());
    PressKey(show, Qt::Key_Right); // and it still takes keys
    // Two entries: the one from ShowPicture and the one from this Right.
    EXPECT_EQ(show.History().Entries().size(), 2u);
    show.close();
}

TEST_F(ShowKeys, WOnAnUnsupportedDesktopWritesTheBitmapAndSaysWhereItIs)
{
    // A desktop name the wallpaper code does not handle: the bitmap is written and its path is
    // reported in a box.
    setenv("XDG_CURRENT_DESKTOP", "Enlightenment", 1);
    const auto session = test::CreatedSession(Context());
    TfrmMain show(*session);
    Start(show);
    show.ShowPicture(dir / "photos/one.jpg");
    Answerer answers;
    PressKey(show, Qt::Key_W);
    // Unset at once, so nothing later in the test sees the desktop name.
    unsetenv("XDG_CURRENT_DESKTOP");
    ASSERT_EQ(answers.texts.size(), 1);
    EXPECT_TRUE(answers.texts[0].contains("Vistamoor Wallpaper.bmp"));
    EXPECT_TRUE(std::filesystem::exists(dir / "data/vistamoor/Vistamoor Wallpaper.bmp"));
    show.close();
}

TEST_F(ShowKeys, DeleteAsksAndMovesTheFileIntoTheTrashOnYesOnlyAndBackspaceBringsItBack)
{
    Shortcut("Delete", "1");
    const auto session = test::CreatedSession(Context());
    TfrmMain show(*session);
    Start(show);
    show.ShowPicture(dir / "photos/one.jpg");
    {
        // Answering No leaves the file alone; the scope ends this Answerer before the next one
        // starts.
        Answerer no;
        no.yes = false;
        PressKey(show, Qt::Key_Delete);
        EXPECT_EQ(no.texts.size(), 1);
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "photos/one.jpg"));
    Answerer yes;
    PressKey(show, Qt::Key_Delete);
    EXPECT_EQ(yes.texts.size(), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "photos/one.jpg"));
    // The trash is laid out under XDG_DATA_HOME as the freedesktop trash specification describes:
    // the file under files/, its origin under info/.
    EXPECT_TRUE(std::filesystem::exists(dir / "data/Trash/files/one.jpg"));
    EXPECT_NE(test::ReadFile(dir / "data/Trash/info/one.jpg.trashinfo").find("Path=" + dir / "photos/one.jpg"),
              std::string::npos);
    EXPECT_EQ(show.CurrentPhoto(), dir / "photos/one.jpg"); // it stays on screen
    EXPECT_TRUE(show.Timer()->isActive());
    // Backspace restores the last trashed file and removes its info entry.
    PressKey(show, Qt::Key_Backspace);
    EXPECT_TRUE(std::filesystem::exists(dir / "photos/one.jpg"));
    EXPECT_FALSE(std::filesystem::exists(dir / "data/Trash/info/one.jpg.trashinfo"));
    EXPECT_TRUE(show.isVisible()) << "Backspace is no key that ends the show";
    show.close();
}

// The worker may have prepared the deleted photo already: it never comes back.
TEST_F(ShowKeys, ADeletedPhotoPreparedAheadIsNotShownAgain)
{
    // Only three.jpg remains, so every step, the prepared one included, brings the same file.
    for (const char* name : {"one.jpg", "two.jpg"})
        std::filesystem::remove(dir / ("photos/" + std::string(name)));
    const std::string solo = dir / "photos/three.jpg";
    Shortcut("Delete", "1");
    const auto session = test::CreatedSession(Context());
    TfrmMain show(*session);
    Start(show);
    PressKey(show, Qt::Key_Right);
    WaitForSteps(show, 1);
    ASSERT_EQ(show.CurrentPhoto(), solo);
    ProcessEventsFor(300); // the next step, the same photo, prepared meanwhile
    Answerer yes;
    PressKey(show, Qt::Key_Delete);
    ASSERT_FALSE(std::filesystem::exists(solo));
    // After the delete, Right finds nothing to show: the prepared copy is dropped and the history
    // keeps its one entry.
    PressKey(show, Qt::Key_Right);
    ProcessEventsFor(500);
    EXPECT_EQ(show.History().Entries().size(), 1u);
    show.close();
}

TEST_F(ShowKeys, FMarksAFavouriteAndHHidesThePhotoForGoodAndBringsTheNext)
{
    const auto session = test::CreatedSession(Context());
    TfrmMain show(*session);
    Start(show);
    const std::string one = dir / "photos/one.jpg";
    show.ShowPicture(one);
    // A second view of the stored lists under the data folder, as a later start would see them.
    PhotoCycle stored({{dir / "photos"}, Paths::DataDir(), {}}); // as the next start reads it
    PressKey(show, Qt::Key_F);
    EXPECT_EQ(stored.Favourites(), std::vector<std::string>{one});
    PressKey(show, Qt::Key_F);
    EXPECT_TRUE(stored.Favourites().empty()) << "F again takes it back";

    // H hides the photo: it is stored as hidden and the next photo comes without a key.
    PressKey(show, Qt::Key_H);
    EXPECT_EQ(stored.Hidden(), std::vector<std::string>{one});
    QElapsedTimer clock;
    clock.start();
    while (show.CurrentPhoto() == one && clock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_NE(show.CurrentPhoto(), one) << "the next photo comes at once";
    EXPECT_TRUE(std::filesystem::exists(one)) << "hiding deletes nothing";
    // The hidden photo is taken out of the history too.
    for (const std::string& entry : show.History().Entries())
        EXPECT_NE(entry, one) << "Left never brings it back";
    EXPECT_TRUE(show.isVisible());
    show.close();
}

TEST_F(ShowKeys, DuringTheQuietHoursPhotosAreDimmedAndTheMusicStaysOff)
{
    // 00:00 to 24:00 covers every moment, so the test does not depend on the time it runs.
    Set("QuietFrom", "00:00");
    Set("QuietTo", "24:00"); // the whole day
    Set("QuietDim", "50");
    Set("MusicOn", "1");
    SettingsStore(dir / "settings.ini").WriteString("Music", "MusicCounter", "1");
    SettingsStore(dir / "settings.ini").WriteString("Music", "Music0", std::string(VM_SOURCE_DIR) + "/data/Music/frontiers.mp3");
    const auto session = test::CreatedSession(Context());
    TfrmMain show(*session);
    Start(show);
    show.ShowPicture(dir / "photos/one.jpg"); // dark green, 0x008000 give or take the JPEG's rounding
    const Bitmap& picture = show.PicShow()->Picture();
    ASSERT_FALSE(picture.IsEmpty());
    // The green byte of the middle pixel: 0x80 dimmed by 50 percent gives 0x40, with 6 allowed for
    // JPEG rounding.
    const Pixel middle = picture.At(picture.Width() / 2, picture.Height() / 2);
    EXPECT_NEAR(int((middle >> 8) & 0xFF), 0x40, 6) << std::hex << middle;
    // Music is on with one track set, yet the player is never opened during the quiet hours.
    EXPECT_EQ(session->MediaPlayer1().Mode(), MediaMode::NotOpen);
    show.close();
}

TEST_F(ShowKeys, TheLastCaptionClosesWhenTheNextPhotosTransitionBegins)
{
    SettingsStore store(dir / "settings.ini");
    store.WriteString("Assistant", "SpeakDescript", "1");
    // VM_BINARY_DIR comes from the build; the assistant file there must load, or the test stops at
    // HasAssistant.
    store.WriteString("Assistant", "AssistantPath", std::string(VM_BINARY_DIR) + "/data/rudiva.elf");
    // Both formats begin with "Said:", so balloonUp tells a photo caption from any other balloon.
    store.WriteString("Descript", "NoExifFormat", "Said: %FileName%");
    store.WriteString("Descript", "ExifFormat", "Said: %FileName%");
    const auto session = test::CreatedSession(Context());
    TfrmMain show(*session);
    Start(show);
    ASSERT_TRUE(session->HasAssistant());
    const auto balloonUp = [&] {
        const TAssistantBalloon* balloon = session->astFrog().ActiveBalloon();
        return balloon && balloon->isVisible() && balloon->windowTitle().contains("Said:");
    };
    PressKey(show, Qt::Key_Right);
    QElapsedTimer clock;
    clock.start();
    while (!balloonUp() && clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(balloonUp()) << "the first photo's caption";
    bool upDuringTransition = true;
    // Sampled inside the transition of two.jpg: the first photo's caption must already be closed.
    ShowWith(show, dir / "photos/two.jpg", [&] { upDuringTransition = balloonUp(); });
    EXPECT_FALSE(upDuringTransition);
    show.close();
}

TEST_F(ShowKeys, DeleteThatFailsSaysSoAndLeavesTheFile)
{
    Shortcut("Delete", "1");
    const auto session = test::CreatedSession(Context());
    TfrmMain show(*session);
    Start(show);
    show.ShowPicture(dir / "photos/one.jpg");
    const std::string photo = dir / "photos/one.jpg";
    // Made read-only only after the photo is shown, so the show could read it first.
    ReadOnlyFolder readOnly(dir / "photos");
    if (!readOnly.ok)
        GTEST_SKIP() << "no way to make a folder read-only for root here";
    Answerer answers;
    PressKey(show, Qt::Key_Delete);
    // Two boxes: the question, answered Yes, then the failure message.
    ASSERT_EQ(answers.texts.size(), 2);
    EXPECT_TRUE(answers.texts[1].startsWith("The photo could not be moved to the trash; nothing was deleted."))
        << answers.texts[1].toStdString();
    EXPECT_TRUE(std::filesystem::exists(photo));
    EXPECT_TRUE(show.isVisible());
    show.close();
}

TEST_F(ShowKeys, DOpensTheEditorAndOkWritesTheDescription)
{
    const auto session = test::CreatedSession(Context());
    TfrmMain show(*session);
    Start(show);
    show.ShowPicture(dir / "photos/one.jpg");
    // The show is paused first; the check below shows that closing the editor resumes it.
    show.HandleKey(Key(vk::Control, true)); // the editor resumes the show when it closes
    Answerer answers;
    answers.typed = "Sunset";
    PressKey(show, Qt::Key_D);
    EXPECT_EQ(answers.editorOpened, 1);
    // The description file holds one line per photo: file name, a space, the text and "\r\n".
    EXPECT_EQ(FileText(dir / "photos/descript.ion"), "one.jpg Sunset\r\n");
    EXPECT_FALSE(global::Paused);
    EXPECT_TRUE(show.Timer()->isActive());
    show.close();
}

TEST_F(ShowKeys, TheShowWaitsWhileTheEditorIsOpen)
{
    // A 40 ms stay: the 400 ms the editor stays open are ten stays, which must all wait.
    Set("Stay", "40");
    const auto session = test::CreatedSession(Context());
    TfrmMain show(*session);
    Start(show);
    show.ShowPicture(dir / "photos/one.jpg");
    // Typing takes longer than many stays; the next photo's caption would close the editor.
    std::string photoWhileTyping;
    bool timerWhileTyping = true;
    // Sampled while the editor is open: the photo must not change and the timer must be off.
    TypeInTheEditorLater(400, "Slowly typed", [&] {
        photoWhileTyping = show.CurrentPhoto();
        timerWhileTyping = show.Timer()->isActive();
    });
    PressKey(show, Qt::Key_D);
    EXPECT_EQ(photoWhileTyping, dir / "photos/one.jpg");
    EXPECT_FALSE(timerWhileTyping);
    EXPECT_EQ(FileText(dir / "photos/descript.ion"), "one.jpg Slowly typed\r\n");
    EXPECT_TRUE(show.Timer()->isActive()); // and the show goes on
    show.close();
}

TEST_F(ShowKeys, TheCaptionAfterTheEditorSaysTheNewDescription)
{
    // One photo: the one prepared for the next step is the one being described.
    std::filesystem::create_directories(dir / "solo");
    // One photo, so the photo prepared for the next step is the one being described.
    std::filesystem::copy_file(dir / "photos/one.jpg", dir / "solo/one.jpg");
    SettingsStore store(dir / "settings.ini");
    store.WriteString("PhotoRoot", "1", "*" + dir / "solo");
    store.WriteString("Assistant", "SpeakDescript", "1");
    store.WriteString("Assistant", "AssistantPath", std::string(VM_BINARY_DIR) + "/data/rudiva.elf");
    // The caption shows the description, so after the editor it must say the new text.
    store.WriteString("Descript", "NoExifFormat", "Said: %Comment%");
    const auto session = test::CreatedSession(Context());
    TfrmMain show(*session);
    Start(show);
    ASSERT_TRUE(session->HasAssistant());
    auto saidNow = [&](const QString& text) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000) {
            const TAssistantBalloon* balloon = session->astFrog().ActiveBalloon();
            if (balloon && balloon->isVisible() && balloon->windowTitle().contains(text))
                return true;
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return false;
    };
    PressKey(show, Qt::Key_Right);
    ASSERT_EQ(show.CurrentPhoto(), dir / "solo/one.jpg");
    EXPECT_TRUE(saidNow("Said:"));

    TypeInTheEditorLater(100, "A new line");
    PressKey(show, Qt::Key_D);
    PressKey(show, Qt::Key_Right);
    // The next step brings the same file, but its caption must come from the description just
    // written, not from the prepared copy.
    EXPECT_TRUE(saidNow("Said: A new line")) << "the photo was prepared before the editor wrote";
    show.close();
}

TEST_F(ShowKeys, ATimerArmedDuringATransitionWaitsForItsEnd)
{
    const auto session = test::CreatedSession(Context());
    TfrmMain show(*session);
    Start(show);
    show.ShowPicture(dir / "photos/one.jpg");
    // As when an editor or a box closed inside the transition starts the timer again.
    ShowWith(show, dir / "photos/two.jpg", [&] { show.Timer()->start(1); });
    EXPECT_EQ(show.CurrentPhoto(), dir / "photos/two.jpg") << "a step ran inside the transition";
    const size_t shown = show.History().Entries().size();
    // The step held back then runs once the transition is over, adding exactly one entry.
    WaitForSteps(show, shown + 1); // the step comes once the transition is over
    EXPECT_EQ(show.History().Entries().size(), shown + 1);
    show.close();
}

TEST_F(ShowKeys, DInAReadOnlyFolderShowsTheWriteErrorAndLosesNothing)
{
    // One line for another photo that must survive the failed write.
    std::ofstream(dir / "photos/descript.ion", std::ios::binary) << "two.jpg Kept\r\n";
    // Held in a unique_ptr so the folder is writable again right after the key, before the file is
    // read.
    auto readOnly = std::make_unique<ReadOnlyFolder>(dir / "photos");
    if (!readOnly->ok)
        GTEST_SKIP() << "no way to make a folder read-only for root here";
    const auto session = test::CreatedSession(Context());
    TfrmMain show(*session);
    Start(show);
    show.ShowPicture(dir / "photos/one.jpg");
    Answerer answers;
    answers.typed = "Sunset";
    PressKey(show, Qt::Key_D);
    // The editor came twice: OK could not write, the error box was closed and the editor reopened;
    // Answerer cancels the second time.
    readOnly.reset();
    EXPECT_EQ(answers.editorOpened, 2); // OK failed, so Cancel
    EXPECT_EQ(answers.texts.size(), 1);
    EXPECT_EQ(FileText(dir / "photos/descript.ion"), "two.jpg Kept\r\n");
    EXPECT_TRUE(show.isVisible());
    show.close();
}

TEST_F(ShowKeys, UpAndDownStepTheVolumeAlsoWithCtrl)
{
    const auto session = test::CreatedSession(Context());
    TfrmMain show(*session);
    Start(show);
    // Starts at step 8 so both directions have room; Up and Ctrl+Down each move one step.
    OutputVolume::Program().SetStepIndex(8);
    PressKey(show, Qt::Key_Up);
    EXPECT_EQ(OutputVolume::Program().StepIndex(), 9);
    PressKey(show, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(OutputVolume::Program().StepIndex(), 8);
    // Ctrl with Down also pauses, like Ctrl alone.
    EXPECT_TRUE(global::Paused);
    // The volume is process-wide, so it is set to kSteps before the next test runs.
    OutputVolume::Program().SetStepIndex(OutputVolume::kSteps);
    show.close();
}
