// The frog as guide in a real dialog with the real frog (offscreen).
#include "character/qt/oaAssist.h"
#include "character/qt/oaBaloon.h"
#include "dialog/qt/ConfigDialog.h"
#include "dialog/qt/ConfigPage.h"
#include "dialog/qt/Session.h"
#include "support/CreatedSession.h"
#include "support/TempDir.h"
#include "toolkit/ColourSwatch.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

using namespace vm;
namespace fs = std::filesystem;

namespace {

// Languages come from the source data folder; the frog library is the one built under
// VM_BINARY_DIR.
const std::string kData = std::string(VM_SOURCE_DIR) + "/data/";
const std::string kBuiltFrog = std::string(VM_BINARY_DIR) + "/data/rudiva.elf";

// Runs the event loop in steps of at most 20 ms until the condition holds or ms milliseconds have
// passed; timers and queued signals in the code under test only fire because of these calls. The
// final call to done() means a condition met at the last moment still counts.
template <typename Condition>
bool WaitUntil(Condition done, int ms = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class DialogTour : public testing::Test {
protected:
    // Each test gets an install folder of its own, with the languages linked in and a copy of the
    // frog library, and both paths are stored, as a first run expects.
    void SetUp() override
    {
        setenv("VISTAMOOR_CONFIG_DIR", dir.str().c_str(), 1);
        setenv("LANG", "en_GB.UTF-8", 1);
        unsetenv("LC_ALL");
        // An install folder with the languages and the frog, as a first run expects.
        kInstall = dir / "install/";
        kFrog = kInstall + "rudiva.elf";
        fs::create_directories(kInstall);
        // The languages are linked from the source tree, while the frog is copied as a real file
        // into the install folder.
        fs::create_directory_symlink(kData + "Language", kInstall + "Language");
        fs::copy_file(kBuiltFrog, kFrog);
        SettingsStore s(dir / "settings.ini");
        s.WriteString("Miscellaneous", "InstallPath", kInstall);
        s.WriteString("Assistant", "AssistantPath", kFrog);
    }
    // Filled in SetUp, so they are only valid once it has run.
    std::string kInstall, kFrog;
    StartupContext Context() { return {"SetupMode", true, dir / "win.ini"}; }
    SettingsStore store() { return SettingsStore(dir / "settings.ini"); }

    // Shown, with the frog brought on (or refused) by its timer.
    test::DialogOverSession Opened()
    {
        test::DialogOverSession dialog(Context());
        dialog->show();
        // Waits up to ten seconds for tmrAst to stop, that is until the frog has been brought on
        // or refused; the extra processEvents lets what followed run.
        EXPECT_TRUE(WaitUntil([&] { return !dialog->tmrAst->isActive(); }));
        QApplication::processEvents();
        return dialog;
    }
    // The active balloon's window title, or an empty string when no balloon is open.
    static std::string BalloonText(const test::DialogOverSession& dialog)
    {
        TAssistantBalloon* balloon = dialog.session->astFrog().ActiveBalloon();
        return balloon ? balloon->windowTitle().toStdString() : std::string();
    }
    // Text from the session's loaded language, so the expected strings match the dialog's
    // language.
    static std::string Text(const test::DialogOverSession& dialog, const char* key)
    {
        return dialog.session->sml().Text(key);
    }
    // The bar, in the coordinates of the control's parent, lies on its lower edge.
    static void ExpectBarUnder(TfrmConfig& dialog, QWidget* parent, QRect control)
    {
        QWidget* bar = dialog.HighlightBar();
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->parentWidget(), parent);
        // QRect::bottom() is top plus height minus one, so bottom()+1 is the first row under the
        // control; the bar has the control's left edge and width and is two pixels tall.
        EXPECT_EQ(bar->geometry(), QRect(control.left(), control.bottom() + 1, control.width(), 2));
        // tmrBar drives the blinking checked near the end of the tour test.
        EXPECT_TRUE(dialog.tmrBar->isActive());
    }

    test::TempDir dir;
};

TEST_F(DialogTour, TheFirstRunIntroducesAndTheTourWalksItsFiveStepsUnderTheRealControls)
{
    auto dialog = Opened();
    ASSERT_TRUE(dialog->AssistantStarted());
    TAssistant& frog = dialog.session->astFrog();
    EXPECT_TRUE(frog.Visible());
    EXPECT_EQ(frog.BalloonKind(), 3);
    // rfind(text, 0) == 0 tests that the balloon text begins with the welcome text.
    EXPECT_EQ(BalloonText(dialog).rfind(Text(dialog, "strWelcome"), 0), 0u) << BalloonText(dialog);

    // Clicking the frog while its hint dialog is open starts nothing new.
    dialog->astFrogClick();
    // While balloon kind 3 is open, a click on the frog leaves it as it is.
    EXPECT_EQ(frog.BalloonKind(), 3);

    auto* pages = dialog->findChild<QTabWidget*>("PageControl1");
    QTabBar* tabs = pages->tabBar();
    // Tab rectangles are in the tab bar's coordinates; moving them by the tab bar's offset in the
    // tab widget gives the bar's coordinates.
    auto tabRect = [&](int i) { return tabs->tabRect(i).translated(tabs->mapTo(pages, QPoint())); };

    // Topic 1 starts the tour, with the bar under the first tab.
    dialog->astFrogHintTopicClick(1);
    EXPECT_TRUE(dialog->Tour().Running());
    ExpectBarUnder(*dialog, pages, tabRect(0));
    EXPECT_EQ(BalloonText(dialog), Text(dialog, "strStep1"));

    // During the tour hints stay unspoken.
    dialog->ApplicationEvents1Hint("Some control");
    EXPECT_EQ(BalloonText(dialog), Text(dialog, "strStep1"));

    // Step 1 ends once the first tab is clicked and its page shown; the bar then moves to
    // btnAddDir, in that button's parent's coordinates.
    pages->setCurrentIndex(2);
    emit tabs->tabBarClicked(0);
    pages->setCurrentIndex(0);
    auto* btnAddDir = dialog->findChild<QWidget*>("btnAddDir");
    ExpectBarUnder(*dialog, btnAddDir->parentWidget(), btnAddDir->geometry());
    EXPECT_EQ(BalloonText(dialog), Text(dialog, "strStep2"));

    // The tour does not watch the folder tree; it moves on only when this event is reported.
    dialog->TourEventHappened(TourEvent::FolderAdded);
    ExpectBarUnder(*dialog, pages, tabRect(1));
    EXPECT_EQ(BalloonText(dialog), Text(dialog, "strStep3"));

    pages->setCurrentIndex(1);
    auto* btnAddMusic = dialog->findChild<QWidget*>("btnAddMusic");
    ExpectBarUnder(*dialog, btnAddMusic->parentWidget(), btnAddMusic->geometry());
    EXPECT_EQ(BalloonText(dialog), Text(dialog, "strStep4"));

    // The last step puts the bar under btnOk, ends the tour and shows step 5 in a balloon of kind
    // 3.
    dialog->TourEventHappened(TourEvent::MusicAdded);
    auto* btnOk = dialog->findChild<QWidget*>("btnOk");
    ExpectBarUnder(*dialog, btnOk->parentWidget(), btnOk->geometry());
    EXPECT_FALSE(dialog->Tour().Running());
    EXPECT_EQ(frog.BalloonKind(), 3);
    EXPECT_NE(BalloonText(dialog).find(Text(dialog, "strStep5")), std::string::npos);

    // The bar keeps blinking.
    const bool shown = dialog->HighlightBar()->isVisible();
    // A visibility flip within two seconds shows the blinking goes on after the tour.
    WaitUntil([&] { return dialog->HighlightBar()->isVisible() != shown; }, 2000);
    EXPECT_NE(dialog->HighlightBar()->isVisible(), shown);

    // After the tour, hints are spoken again; an empty one closes the balloon.
    frog.CloseBalloon();
    dialog->ApplicationEvents1Hint("Add a folder");
    // A hint opens balloon kind 5, beginning with the hint's text.
    EXPECT_EQ(frog.BalloonKind(), 5);
    EXPECT_EQ(BalloonText(dialog).rfind("Add a folder", 0), 0u);
    dialog->ApplicationEvents1Hint("");
    EXPECT_EQ(frog.BalloonKind(), 0);

    dialog->reject();
    EXPECT_EQ(store().ReadString("Assistant", "FirstRun"), "0");
}

TEST_F(DialogTour, TheSecondRunDoesNotIntroduceAndTheSwitchesComeFromTheStore)
{
    // With FirstRun false there is no welcome, and the prompt and move switches and the position
    // come from these stored values.
    store().WriteBool("Assistant", "FirstRun", false);
    store().WriteBool("Assistant", "ShowPrompt", false);
    store().WriteBool("Assistant", "AssistantMove", true);
    store().WriteInteger("Assistant", "AssistantX", 40);
    store().WriteInteger("Assistant", "AssistantY", 50);
    auto dialog = Opened();
    ASSERT_TRUE(dialog->AssistantStarted());
    EXPECT_EQ(dialog.session->astFrog().BalloonKind(), 0);
    EXPECT_FALSE(dialog->pmiPrompt->isChecked());
    EXPECT_TRUE(dialog->pmiMove->isChecked());
    // The frog walks to the stored position, so the check waits for the walk to end.
    EXPECT_TRUE(WaitUntil([&] { return !dialog.session->astFrog().IsMoving(); }));
    EXPECT_EQ(dialog.session->astFrog().StageLeft(), 40);
    EXPECT_EQ(dialog.session->astFrog().StageTop(), 50);

    // Prompt off: nothing is said.
    dialog->ApplicationEvents1Hint("A hint");
    EXPECT_EQ(dialog.session->astFrog().BalloonKind(), 0);
    dialog->reject();
}

TEST_F(DialogTour, NoLibraryMeansNoFrogNoTourAndAWorkingDialogThatKeepsTheStoredValues)
{
    store().WriteBool("Assistant", "FirstRun", false);
    // A library path that does not exist, so the frog cannot start.
    store().WriteString("Assistant", "AssistantPath", (dir / "gone.elf"));
    store().WriteBool("Assistant", "ShowPrompt", false);
    store().WriteInteger("Assistant", "AssistantX", 77);
    auto dialog = Opened();
    EXPECT_FALSE(dialog->AssistantStarted());
    EXPECT_FALSE(dialog.session->astFrog().Visible());
    EXPECT_EQ(dialog.session->astFrog().BalloonKind(), 0);
    // Without a frog the tour cannot start, no bar is made, hints open nothing and btnAst is
    // disabled.
    dialog->astFrogHintTopicClick(1);
    dialog->TourEventHappened(TourEvent::Started);
    EXPECT_FALSE(dialog->Tour().Running());
    EXPECT_FALSE(dialog->HighlightBar());
    dialog->ApplicationEvents1Hint("A hint");
    EXPECT_EQ(dialog.session->astFrog().BalloonKind(), 0);
    EXPECT_FALSE(dialog->btnAst->isEnabled());

    dialog->findChild<QPushButton*>("btnOk")->click();
    // OK writes back the stored assistant values unchanged, the missing path included.
    EXPECT_EQ(store().ReadString("Assistant", "AssistantPath"), (dir / "gone.elf"));
    EXPECT_EQ(store().ReadString("Assistant", "ShowPrompt"), "0");
    EXPECT_EQ(store().ReadString("Assistant", "AssistantX"), "77");
}

TEST_F(DialogTour, ClosingWhileTheFrogWalksAndSpeaksEndsPromptlyAndStoresTheCloseValues)
{
    auto dialog = Opened();
    TAssistant& frog = dialog.session->astFrog();
    dialog->astFrogHintTopicClick(1);
    dialog->pmiMove->setChecked(true);
    dialog->pmiPrompt->setChecked(false);
    frog.MoveTo(900, 700);
    Rect before, after;
    // The timer's context object is the dialog, so the lambda is dropped if the dialog is
    // destroyed first; 50 ms lets the frog set off before the close.
    QTimer::singleShot(50, dialog.dialog.get(), [&] {
        before = frog.GetStageBounds();
        dialog->reject();
        after = frog.GetStageBounds();
    });
    QElapsedTimer clock;
    clock.start();
    // Speak waits for the walk with events flowing, so the reject above runs inside this call, and
    // the whole close has to finish within five seconds.
    frog.Speak(std::string(400, 'x'), 0); // waits for the walk, events flowing: the close comes in between
    WaitUntil([&] { return !dialog->isVisible(); }, 5000);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->Tour().Running());
    // Where the frog was when the dialog closed, somewhere on its way.
    const int x = std::stoi(store().ReadString("Assistant", "AssistantX"));
    const int y = std::stoi(store().ReadString("Assistant", "AssistantY"));
    EXPECT_TRUE(std::min(before.Left, after.Left) <= x && x <= std::max(before.Left, after.Left)) << x;
    EXPECT_TRUE(std::min(before.Top, after.Top) <= y && y <= std::max(before.Top, after.Top)) << y;
    EXPECT_NE(std::make_pair(x, y), std::make_pair(900, 700));
    EXPECT_FALSE(frog.Visible());
    // The switches changed in this test, and the library path, are stored on Cancel too.
    EXPECT_EQ(store().ReadString("Assistant", "AssistantMove"), "1");
    EXPECT_EQ(store().ReadString("Assistant", "ShowPrompt"), "0");
    EXPECT_EQ(store().ReadString("Assistant", "AssistantPath"), kFrog);
    EXPECT_EQ(store().ReadString("Assistant", "FirstRun"), "0");
    // Tearing down right after: every thread of the frog ends.
    dialog.dialog.reset();
    dialog.session.reset();
}

TEST_F(DialogTour, TheFrogOutlivesItsDialogWithoutTheDialogsMenuOrHandlers)
{
    store().WriteBool("Assistant", "FirstRun", false);
    auto dialog = Opened();
    TAssistant& frog = dialog.session->astFrog();
    // While the dialog lives, the frog uses the dialog's PopupMenu1 and its handlers.
    ASSERT_EQ(frog.PopupMenu(), dialog->PopupMenu1);
    ASSERT_TRUE(frog.OnClick);
    dialog->reject();
    dialog.dialog.reset();
    // Destroying the dialog takes its menu and every handler checked here away from the frog,
    // which stays usable for the show.
    EXPECT_EQ(frog.PopupMenu(), nullptr);
    EXPECT_FALSE(frog.OnClick);
    EXPECT_FALSE(frog.OnDragging);
    EXPECT_FALSE(frog.OnHintTopicClick);
    // The show that opened the dialog goes on with the same frog.
    frog.SetVisible(true);
    EXPECT_TRUE(frog.Visible());
}

TEST_F(DialogTour, TheSwitchesMenuAndDraggingFollowTheUser)
{
    store().WriteBool("Assistant", "FirstRun", false);
    auto dialog = Opened();
    TAssistant& frog = dialog.session->astFrog();
    EXPECT_EQ(frog.PopupMenu(), dialog->PopupMenu1);
    const std::string hide = Text(dialog, "strHideElf"), show = Text(dialog, "strShowElf");
    // btnAst's label tracks the frog's visibility, and it also follows a hide made through
    // pmiHide.
    EXPECT_EQ(dialog->btnAst->text().toStdString(), hide);
    dialog->btnAst->click();
    EXPECT_FALSE(frog.Visible());
    EXPECT_EQ(dialog->btnAst->text().toStdString(), show);
    dialog->btnAst->click();
    EXPECT_TRUE(frog.Visible());
    EXPECT_EQ(dialog->btnAst->text().toStdString(), hide);
    dialog->pmiHide->trigger();
    EXPECT_FALSE(frog.Visible());
    EXPECT_EQ(dialog->btnAst->text().toStdString(), show);
    dialog->pmiAbout->trigger();
    // The About entry switches to the last of the seven pages, index 6.
    EXPECT_EQ(dialog->findChild<QTabWidget*>("PageControl1")->currentIndex(), 6);
    dialog->pmiMove->trigger();
    EXPECT_TRUE(dialog->pmiMove->isChecked());

    auto* speX = dialog->findChild<QSpinBox*>("speX");
    auto* speY = dialog->findChild<QSpinBox*>("speY");
    // The spin boxes must follow every dragging call, not only the final one.
    for (int step = 1; step <= 3; ++step) { // each drag step, not only the last
        frog.SetStageLeft(100 + step * 10);
        frog.SetStageTop(200 + step * 5);
        dialog->astFrogDragging();
        EXPECT_EQ(speX->value(), 100 + step * 10);
        EXPECT_EQ(speY->value(), 200 + step * 5);
    }
    dialog->reject();
}

TEST_F(DialogTour, AnotherLibraryReplacesTheFrogTheSameOneChangesNothing)
{
    store().WriteBool("Assistant", "FirstRun", false);
    const fs::path copy = dir / "other.elf";
    fs::copy_file(kFrog, copy);
    auto dialog = Opened();
    TAssistant& frog = dialog.session->astFrog();
    auto* edtAstPath = dialog->findChild<QLineEdit*>("edtAstPath");
    EXPECT_TRUE(edtAstPath->isReadOnly());
    EXPECT_EQ(edtAstPath->text().toStdString(), kFrog);
    // Choosing the library already loaded changes nothing; a different file replaces the frog's
    // library, updates the read-only path field and keeps the frog visible.
    dialog->AstPathChosen(kFrog);
    EXPECT_EQ(frog.ActorLibrary(), kFrog);
    dialog->AstPathChosen(copy.string());
    EXPECT_EQ(edtAstPath->text().toStdString(), copy.string());
    EXPECT_EQ(frog.ActorLibrary(), copy.string());
    EXPECT_TRUE(frog.Visible());
    dialog->reject();
    // Cancel still stores the new library path.
    EXPECT_EQ(store().ReadString("Assistant", "AssistantPath"), copy.string());
}

TEST_F(DialogTour, ALongHintWrapsInsideTheScreen)
{
    store().WriteBool("Assistant", "FirstRun", false);
    auto dialog = Opened();
    std::string hint;
    // At least 700 characters, so the balloon has to wrap.
    while (hint.size() < 700)
        hint += "The frog explains this control at some length. ";
    dialog->ApplicationEvents1Hint(hint);
    TAssistantBalloon* balloon = dialog.session->astFrog().ActiveBalloon();
    ASSERT_TRUE(balloon);
    EXPECT_EQ(dialog.session->astFrog().BalloonKind(), 5);
    const QRect screen = balloon->screen()->availableGeometry();
    // The balloon stays narrower than half the available screen and lies entirely inside it.
    EXPECT_LT(balloon->width(), screen.width() / 2);
    EXPECT_TRUE(screen.contains(balloon->geometry())) << balloon->geometry().x() << "," << balloon->geometry().y();
    dialog->reject();
}

// Every control a user can touch, in every language, has something for the frog to say.
class EveryLanguage : public DialogTour, public testing::WithParamInterface<const char*> {};

// Runs once for each shipped language; the Language setting is stored before the dialog is made,
// so the hints come from that file.
TEST_P(EveryLanguage, EveryControlAUserTouchesHasAHint)
{
    store().WriteString("Miscellaneous", "Language", kInstall + "Language/" + GetParam() + ".lng");
    test::DialogOverSession made(Context());
    TfrmConfig& dialog = *made;
    // A control counts as touchable when it has its own name, is not one of Qt's internal "qt_"
    // widgets, and is a button, line edit, spin box, slider, combo box, item view, plain text edit
    // or ColourSwatch.
    auto touchable = [](QWidget* w) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith("qt_"))
            return false;
        // Scroll bars are sliders too, so they are left out before the slider test.
        if (qobject_cast<QScrollBar*>(w))
            return false;
        return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w)
               || qobject_cast<QAbstractSlider*>(w) || qobject_cast<QComboBox*>(w)
               || qobject_cast<QAbstractItemView*>(w) || qobject_cast<QPlainTextEdit*>(w)
               || qobject_cast<ColourSwatch*>(w);
    };
    int seen = 0;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (!touchable(w))
            continue;
        ++seen;
        EXPECT_FALSE(dialog.HintOf(w, {}).empty()) << w->objectName().toStdString() << " in " << GetParam();
    }
    // More than 40 controls must be checked, so a filter that matched nothing would not pass.
    EXPECT_GT(seen, 40);
    auto* pages = dialog.findChild<QTabWidget*>("PageControl1");
    for (int i = 0; i < pages->count(); ++i)
        EXPECT_FALSE(pages->widget(i)->property("Hint").toString().isEmpty()) << "tab " << i << " in " << GetParam();
    // Every frog menu entry needs text other than spaces.
    for (QAction* item : dialog.PopupMenu1->actions())
        EXPECT_NE(item->text().toStdString().find_first_not_of(' '), std::string::npos);
}

// Names each instance after its language, so a failing test shows en, cn or tw.
INSTANTIATE_TEST_SUITE_P(Files, EveryLanguage, testing::Values("en", "cn", "tw"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
