/*
 * Tests the configuration dialog TfrmConfig against a settings file in a fresh temporary folder.
 * Each test writes settings through SettingsStore and builds the dialog with
 * test::DialogOverSession. It then works the dialog's child widgets, found by object name, and
 * reads back what OK, Cancel or the first start wrote. SetUp points VISTAMOOR_CONFIG_DIR at the
 * temporary folder and fixes the locale to British English, so every test starts from the same
 * settings and language. Install has to run before the dialog is made, because the expected
 * first-run defaults and the language file are paths under the stored InstallPath.
 */
#include "dialog/qt/ConfigDialog.h"

#include "dialog/qt/Session.h"
#include "dialog/qt/TimeOfDayEdit.h"
#include "lang/MultiLang.h"
#include "support/CreatedSession.h"
#include "support/DismissModals.h"
#include "support/TempDir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vm;

namespace {

// Ends in a slash, so names can be appended directly, as in "*" + kInstall + "Demo" or kInstall +
// "Language/en.lng".
const std::string kInstall = std::string(VM_SOURCE_DIR) + "/data/";


// Each test gets its own TempDir, so settings written by one test never reach another.
class ConfigDialog : public testing::Test {
protected:
    void SetUp() override
    {
        // The tests read the dialog's writes through store(), at dir/settings.ini, so this
        // variable has to name the same folder; the third argument 1 replaces any value already in
        // the environment.
        setenv("VISTAMOOR_CONFIG_DIR", dir.str().c_str(), 1);
        // LC_ALL and LC_MESSAGES take precedence over LANG in POSIX locale lookup, so they are
        // removed and LANG alone decides the starting language; ChineseSystemsStartInChinese
        // overrides LANG after this.
        setenv("LANG", "en_GB.UTF-8", 1);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
    }
    // The default mode "SetupMode" is the one that opens the dialog;
    // OkInTheDialogTheShowOpensKeepsTheMusicList builds its own context with "RunMode" instead.
    StartupContext Context(const std::string& mode = "SetupMode")
    {
        return {mode, true, dir / "win.ini"};
    }
    // Each call builds a new SettingsStore over the same file, so a check made after the dialog
    // closes reads the file through a new object.
    SettingsStore store() { return SettingsStore(dir / "settings.ini"); }
    // Must run before the dialog is made, because the first start builds its defaults from this
    // path.
    void Install() { store().WriteString("Miscellaneous", "InstallPath", kInstall); }

    template <typename W>
    static W* Child(QWidget& dialog, const char* name)
    {
        // Searches the whole widget tree by object name; EXPECT rather than ASSERT is used because
        // gtest's ASSERT macros only work in functions returning void, so a missing child is
        // reported by name and the helper returns null.
        W* w = dialog.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    test::TempDir dir;
};

} // namespace

// The first start writes its defaults while the dialog is built, but FirstRun stays set until the
// dialog closes; even a Cancel clears it, and a later start then leaves a root the user edited
// alone.
TEST_F(ConfigDialog, FirstStartWritesTheFirstRunDefaultsAndTheCloseEndsTheFirstRun)
{
    Install();
    {
        // The inner scope destroys the dialog and its session before the checks after the block,
        // so those read what the close wrote.
        test::DialogOverSession made(Context());
        ASSERT_FALSE(made.session->Terminated());
        TfrmConfig& dialog = *made;
        // The default photo root is the Demo folder under the install path, stored with the
        // leading '*' that every PhotoRoot value in these tests carries.
        EXPECT_EQ(store().ReadString("PhotoRoot", "1"), "*" + kInstall + "Demo");
        EXPECT_EQ(store().ReadString("PhotoRoot", "Count"), "1");
        EXPECT_EQ(store().ReadString("Descript", "BackColor"), "65408");
        EXPECT_EQ(store().ReadString("Descript", "BorderColor"), "8454016");
        EXPECT_EQ(store().ListSection("GrassGreen").size(), 4u);
        TsMultiLang en;
        en.SetLangFile(kInstall + "Language/en.lng");
        // The default format is the three en.lng lines, each ended by CR LF, so it follows the
        // language file instead of being fixed text.
        EXPECT_EQ(store().ReadString("Descript", "ExifFormat"),
                  en.Text("strMemExifLine1") + "\r\n" + en.Text("strMemExifLine2") + "\r\n" + en.Text("strMemExifLine3") + "\r\n");
        // The default of true also lets this pass when the key is absent; what counts is that it
        // is not yet "0".
        EXPECT_TRUE(store().ReadBool("Assistant", "FirstRun", true)); // not before the close
        // Shown before the reject, so the close runs as it does for a dialog the user actually
        // saw.
        dialog.show();
        dialog.reject(); // Cancel
    }
    EXPECT_EQ(store().ReadString("Assistant", "FirstRun"), "0");
    EXPECT_FALSE(store().ValueExists("Miscellaneous", "Stay")); // Cancel stores no settings

    // FirstRun is now "0", so this edited root must survive the next start.
    store().WriteString("PhotoRoot", "1", "*/home/me/Pictures");
    test::DialogOverSession again(Context());
    EXPECT_EQ(store().ReadString("PhotoRoot", "1"), "*/home/me/Pictures"); // no second first run
}

// A dialog built and destroyed without being shown or closed leaves FirstRun set, so the next
// start writes the defaults again over the user's root.
TEST_F(ConfigDialog, StartingAgainBeforeTheFirstCloseRepeatsTheFirstRun)
{
    Install();
    { test::DialogOverSession first(Context()); } // never shown or closed
    store().WriteString("PhotoRoot", "1", "*/home/me/Pictures");
    test::DialogOverSession second(Context());
    EXPECT_EQ(store().ReadString("PhotoRoot", "1"), "*" + kInstall + "Demo");
}

TEST_F(ConfigDialog, ShowsTheStoredSettingsAndOkStoresTheEditedOnes)
{
    Install();
    // Each value below is checked against the control it should fill: Skin 2 selects the third
    // skin action, Fill 1 the second fill entry, and IgnoreMouseMove 1 disables trbMouse.
    store().WriteString("Miscellaneous", "Stay", "4500");
    store().WriteString("Miscellaneous", "TabIndex", "4");
    store().WriteString("Music", "MusicCounter", "2");
    store().WriteString("Music", "Music0", "/m/a.mp3");
    store().WriteString("Music", "Music1", "/m/b.mp3");
    store().WriteString("Miscellaneous", "IgnoreMouseMove", "1");
    store().WriteString("Miscellaneous", "Skin", "2");
    store().WriteString("Miscellaneous", "Fill", "1");
    test::DialogOverSession made(Context());
    TfrmConfig& dialog = *made;
    dialog.show();

    EXPECT_EQ(Child<QSpinBox>(dialog, "speStay")->value(), 4500);
    EXPECT_EQ(Child<QComboBox>(dialog, "cmbFill")->currentText(), "Blurred photo");
    EXPECT_EQ(Child<QTabWidget>(dialog, "PageControl1")->currentIndex(), 4);
    EXPECT_EQ(Child<QListWidget>(dialog, "lsbMusic")->count(), 2);
    EXPECT_FALSE(Child<QSlider>(dialog, "trbMouse")->isEnabled());
    // The index into the actions of ppmControl is the stored Skin number, here 2.
    EXPECT_TRUE(Child<QMenu>(dialog, "ppmControl")->actions()[2]->isChecked());

    Child<QSpinBox>(dialog, "speStay")->setValue(9000);
    Child<QSlider>(dialog, "trbSpeed")->setValue(3);
    Child<QCheckBox>(dialog, "chkDelete")->setChecked(true);
    Child<QPlainTextEdit>(dialog, "memExif")->setPlainText("line one\nline two");
    Child<QLineEdit>(dialog, "edtPreview")->setText("/photos/preview");
    Child<QComboBox>(dialog, "cmbFill")->setCurrentIndex(0);
    // Selects skin 6, which OK stores as Skin "6".
    Child<QMenu>(dialog, "ppmControl")->actions()[6]->trigger();
    Child<QPushButton>(dialog, "btnOk")->click();

    // OK hides the dialog as well as storing.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(store().ReadString("Miscellaneous", "Stay"), "9000");
    EXPECT_EQ(store().ReadString("Miscellaneous", "Speed"), "3");
    EXPECT_EQ(store().ReadString("Shortcut", "Delete"), "1");
    // The memo's "\n" becomes CR LF on storing, with no line end added after the last line, unlike
    // the first-run default, which ends in CR LF.
    EXPECT_EQ(store().ReadString("Descript", "ExifFormat"), "line one\r\nline two");
    EXPECT_EQ(store().ReadString("Miscellaneous", "Preview"), "/photos/preview");
    EXPECT_EQ(store().ReadString("Miscellaneous", "Fill"), "0");
    EXPECT_EQ(store().ReadString("Miscellaneous", "Skin"), "6");
    // The page was not changed, so the stored page index stays 4.
    EXPECT_EQ(store().ReadString("Miscellaneous", "TabIndex"), "4");
    EXPECT_EQ(store().ReadString("Music", "Music1"), "/m/b.mp3");
    // Language was never stored before, yet OK writes the English file chosen from LANG.
    EXPECT_EQ(store().ReadString("Miscellaneous", "Language"), kInstall + "Language/en.lng");
    EXPECT_EQ(store().ReadString("Assistant", "FirstRun"), "0");
}

TEST_F(ConfigDialog, QuietHoursLoadIntoTheMisPageAndOkStoresThem)
{
    Install();
    // The leading space is dropped on loading and "7:00" is padded to "07:00".
    store().WriteString("Miscellaneous", "QuietFrom", " 22:00");
    store().WriteString("Miscellaneous", "QuietTo", "7:00");
    store().WriteString("Miscellaneous", "QuietDim", "3"); // hand-edited below the darkest
    test::DialogOverSession made(Context());
    TfrmConfig& dialog = *made;
    dialog.show();

    auto* from = Child<TimeOfDayEdit>(dialog, "edtQuietFrom");
    auto* to = Child<TimeOfDayEdit>(dialog, "edtQuietTo");
    auto* dim = Child<QSpinBox>(dialog, "speQuietDim");
    EXPECT_EQ(from->text(), "22:00");
    EXPECT_EQ(to->text(), "07:00");
    // The stored 3 is raised to 10 on loading, and the maximum is 100.
    EXPECT_EQ(dim->value(), 10);
    EXPECT_EQ(dim->maximum(), 100);
    EXPECT_EQ(from->placeholderText(), "HH:MM");
    // The Hint property holds the control's help text, which must not be empty.
    EXPECT_FALSE(from->property("Hint").toString().isEmpty());

    from->setText("23:30");
    to->clear(); // half a span: stored as it is, and read as no quiet hours
    dim->setValue(35);
    Child<QPushButton>(dialog, "btnOk")->click();

    EXPECT_EQ(store().ReadString("Miscellaneous", "QuietFrom"), "23:30");
    // The cleared end is stored as an empty string, not left out.
    EXPECT_EQ(store().ReadString("Miscellaneous", "QuietTo"), "");
    EXPECT_EQ(store().ReadString("Miscellaneous", "QuietDim"), "35");
}

// With no quiet hours stored, OK still writes QuietFrom as an empty string and QuietDim as 100.
TEST_F(ConfigDialog, WithoutStoredQuietHoursTheControlsAreEmptyAndUndimmed)
{
    Install();
    test::DialogOverSession made(Context());
    TfrmConfig& dialog = *made;
    dialog.show();
    EXPECT_EQ(Child<TimeOfDayEdit>(dialog, "edtQuietFrom")->text(), "");
    EXPECT_EQ(Child<TimeOfDayEdit>(dialog, "edtQuietTo")->text(), "");
    EXPECT_EQ(Child<QSpinBox>(dialog, "speQuietDim")->value(), 100);
    Child<QPushButton>(dialog, "btnOk")->click();
    // The "unset" default tells an absent key apart from a written empty value, so this proves OK
    // wrote the key.
    EXPECT_EQ(store().ReadString("Miscellaneous", "QuietFrom", "unset"), "");
    EXPECT_EQ(store().ReadString("Miscellaneous", "QuietDim"), "100");
}

// Here the dialog is built over a session that has already read the settings, and OK must write
// back the music list that the session holds, not an empty one.
TEST_F(ConfigDialog, OkInTheDialogTheShowOpensKeepsTheMusicList)
{
    Install();
    store().WriteString("Music", "MusicCounter", "2");
    store().WriteString("Music", "Music0", "/m/a.mp3");
    store().WriteString("Music", "Music1", "/m/b.mp3");
    const auto session = test::CreatedSession({"RunMode", false, dir / "win.ini"});
    session->ReadConfig(); // the show reads the settings first
    EXPECT_EQ(session->Settings().MusicList, (std::vector<std::string>{"/m/a.mp3", "/m/b.mp3"}));
    TfrmConfig dialog(*session);
    dialog.show();         // no photos found: the dialog is shown
    Child<QPushButton>(dialog, "btnOk")->click();
    EXPECT_EQ(store().ReadString("Music", "MusicCounter"), "2");
    EXPECT_EQ(store().ReadString("Music", "Music1"), "/m/b.mp3");
}

TEST_F(ConfigDialog, IgnoringMouseMovementDisablesTheSensitivity)
{
    Install();
    test::DialogOverSession made(Context());
    TfrmConfig& dialog = *made;
    dialog.show();
    // The box disables and re-enables the slider at once, but writes nothing until OK.
    auto* box = Child<QCheckBox>(dialog, "chbMouse");
    auto* sensitivity = Child<QSlider>(dialog, "trbMouse");
    ASSERT_TRUE(sensitivity->isEnabled());
    box->click();
    EXPECT_FALSE(sensitivity->isEnabled());
    box->click();
    EXPECT_TRUE(sensitivity->isEnabled());
    EXPECT_FALSE(store().ValueExists("Miscellaneous", "IgnoreMouseMove")); // only OK stores
}

// Picking another language retranslates the dialog at once, changes the session's Language to that
// file, and relabels the fill entries while the chosen fill stays selected.
TEST_F(ConfigDialog, SwitchingTheLanguageTranslatesTheDialogAtOnce)
{
    Install();
    test::DialogOverSession made(Context());
    TfrmConfig& dialog = *made;
    auto* ok = Child<QPushButton>(dialog, "btnOk");
    auto* languages = Child<QComboBox>(dialog, "cmbLang");
    EXPECT_EQ(languages->currentText(), "English");
    EXPECT_EQ(ok->text(), "OK");
    auto* fill = Child<QComboBox>(dialog, "cmbFill");
    // Index 1 is chosen first, so the check after the switch shows that retranslating keeps the
    // selection.
    fill->setCurrentIndex(1);
    // The entry is found by its displayed name in the list of languages.
    languages->setCurrentIndex(languages->findText(QString::fromUtf8("简体中文")));
    EXPECT_EQ(ok->text(), QString::fromUtf8("确定"));
    EXPECT_EQ(made.session->Settings().Language, kInstall + "Language/cn.lng");
    EXPECT_EQ(fill->itemText(0), QString::fromUtf8("黑色"));
    EXPECT_EQ(fill->currentText(), QString::fromUtf8("模糊的相片"));
    EXPECT_EQ(fill->currentIndex(), 1); // the choice itself stays
}

TEST_F(ConfigDialog, ChineseSystemsStartInChinese)
{
    // Set after SetUp, so the Traditional Chinese locale decides the language of a first start,
    // the combo box entry and the window title.
    setenv("LANG", "zh_TW.UTF-8", 1);
    Install();
    test::DialogOverSession made(Context());
    TfrmConfig& dialog = *made;
    EXPECT_EQ(Child<QComboBox>(dialog, "cmbLang")->currentText(), QString::fromUtf8("繁體中文"));
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Vistamoor 設定"));
}

// Each frmConfig line in every shipped language file must name an object of the dialog, so a
// renamed control or a stale language line fails here, reported with file and name; findChild on
// QObject also finds menus and actions.
TEST_F(ConfigDialog, EveryShippedComponentLineNamesAControlOfTheDialog)
{
    Install();
    test::DialogOverSession made(Context());
    TfrmConfig& dialog = *made;
    for (const char* file : {"en.lng", "cn.lng", "tw.lng"}) {
        TsMultiLang lang;
        lang.SetLangFile(kInstall + "Language/" + file);
        for (const ComponentText& line : lang.ComponentTexts())
            if (line.form == "frmConfig")
                EXPECT_NE(dialog.findChild<QObject*>(QString::fromStdString(line.component)), nullptr)
                    << file << ": " << line.component;
    }
}

TEST_F(ConfigDialog, HasTheFixedClientSizeAndSevenPages)
{
    Install();
    test::DialogOverSession made(Context());
    TfrmConfig& dialog = *made;
    auto* pages = Child<QTabWidget>(dialog, "PageControl1");
    EXPECT_EQ(pages->count(), 7);
    // The dialog's height includes its TitleBar child, which is taken off before comparing with
    // the client height.
    const int titleBar = dialog.findChild<QWidget*>("TitleBar")->height();
    // The outer size is two pixels more than the client width, and two plus the title bar's height
    // more than the client height.
    EXPECT_EQ(dialog.width() - 2, TfrmConfig::kClientWidth);
    EXPECT_EQ(dialog.height() - 2 - titleBar, TfrmConfig::kClientHeight);
    // One action for each of the seven skins.
    EXPECT_EQ(Child<QMenu>(dialog, "ppmControl")->actions().size(), 7);
}
