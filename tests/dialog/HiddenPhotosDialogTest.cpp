// The list of hidden photos that the Photo page opens: it shows what the marks
// file hides, "Show again" writes the change at once and leaves the favourites
// alone, and it speaks the session's language.
#include "dialog/qt/HiddenPhotosDialog.h"

#include "settings/PhotoMarks.h"
#include "support/CreatedSession.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vm;

namespace {

// VM_SOURCE_DIR is a build definition. The source tree's data folder is stored as InstallPath so
// the session loads its files from there.
const std::string kInstall = std::string(VM_SOURCE_DIR) + "/data/";

class HiddenPhotos : public testing::Test {
protected:
    void SetUp() override
    {
        // Points the configuration and the XDG data folder into the temporary folder. LC_ALL is
        // unset because it would override LANG when the locale is chosen.
        setenv("VISTAMOOR_CONFIG_DIR", dir.str().c_str(), 1);
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        setenv("LANG", "en_GB.UTF-8", 1);
        unsetenv("LC_ALL");
        SettingsStore(dir / "settings.ini").WriteString("Miscellaneous", "InstallPath", kInstall);
    }
    StartupContext Context() { return {"SetupMode", true, dir / "win.ini"}; }
    // This is the folder named by XDG_DATA_HOME above, plus "vistamoor", which is where the dialog
    // under test reads and writes the marks.
    PhotoMarks Marks() const { return PhotoMarks(dir / "data/vistamoor"); }

    // Opens the list the way the user does: the Photo page's button.
    static HiddenPhotosDialog* OpenFromPhotoPage(TfrmConfig& config)
    {
        // findChild looks the button up by object name. If it is missing, the failure is reported
        // and null is returned, so the caller's ASSERT stops the test.
        auto* button = config.findChild<QPushButton*>("btnHiddenPhotos");
        EXPECT_NE(button, nullptr);
        if (!button)
            return nullptr;
        button->click();
        // The dialog is looked up as a child of the settings dialog right after the click, so the
        // click must open it at once, parented to that dialog.
        return config.findChild<HiddenPhotosDialog*>();
    }
    static QStringList Items(const QListWidget* list)
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }

    test::TempDir dir;
};

} // namespace

TEST_F(HiddenPhotos, ShowAgainTakesTheSelectedOutOfTheFileAtOnceAndKeepsTheFavourites)
{
    // The first set holds favourites and the second holds hidden photos. b.jpg is in both, so
    // removing it from the hidden set shows whether the favourites are left alone.
    const StoredMarks before{{"/p/fav.jpg", "/p/b.jpg"}, {"/p/a.jpg", "/p/b.jpg", "/p/c.jpg"}};
    Marks().Write(before);
    test::DialogOverSession made(Context());
    made->show();
    HiddenPhotosDialog* dialog = OpenFromPhotoPage(*made);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // The list shows the hidden set in its sorted order.
    EXPECT_EQ(Items(dialog->lstHidden), (QStringList{"/p/a.jpg", "/p/b.jpg", "/p/c.jpg"}));
    EXPECT_FALSE(dialog->btnShowAgain->isEnabled()); // nothing selected yet

    dialog->lstHidden->item(0)->setSelected(true);
    dialog->lstHidden->item(1)->setSelected(true);
    ASSERT_TRUE(dialog->btnShowAgain->isEnabled());
    dialog->btnShowAgain->click();

    // Written without the settings dialog's OK.
    EXPECT_EQ(Marks().Read(), (StoredMarks{before.favourites, {"/p/c.jpg"}}));
    EXPECT_EQ(Items(dialog->lstHidden), QStringList{"/p/c.jpg"});
    EXPECT_FALSE(dialog->btnShowAgain->isEnabled());

    dialog->btnCloseHidden->click();
    EXPECT_FALSE(dialog->isVisible());
    made->reject(); // Cancel leaves the marks as they were written
    EXPECT_EQ(Marks().Read().hidden, std::set<std::string>{"/p/c.jpg"});
}

TEST_F(HiddenPhotos, AnEmptyListSaysSoAndOffersNothingToShowAgain)
{
    Marks().Write({{"/p/fav.jpg"}, {}});
    const auto session = test::CreatedSession(Context());
    // Built directly from the session's language strings and the marks folder, without going
    // through the Photo page.
    HiddenPhotosDialog dialog(session->sml(), dir / "data/vistamoor");
    EXPECT_EQ(dialog.lstHidden->count(), 0);
    EXPECT_FALSE(dialog.lstHidden->isEnabled());
    EXPECT_FALSE(dialog.btnShowAgain->isEnabled());
    EXPECT_EQ(dialog.findChild<QLabel*>("lblHidden")->text().toStdString(), session->sml().Text("strNoHiddenPhotos"));
    // Opening an empty list leaves the marks file as it was.
    EXPECT_EQ(Marks().Read(), (StoredMarks{{"/p/fav.jpg"}, {}}));
}

TEST_F(HiddenPhotos, ReloadShowsWhatARunningShowHidMeanwhile)
{
    Marks().Write({{}, {"/p/a.jpg"}});
    const auto session = test::CreatedSession(Context());
    HiddenPhotosDialog dialog(session->sml(), dir / "data/vistamoor");
    Marks().Write({{}, {"/p/a.jpg", "/p/new.jpg"}});
    // Reload reads the file again, picks up the new path, and enables the list now that it is not
    // empty.
    dialog.Reload();
    EXPECT_EQ(Items(dialog.lstHidden), (QStringList{"/p/a.jpg", "/p/new.jpg"}));
    EXPECT_TRUE(dialog.lstHidden->isEnabled());
}

TEST_F(HiddenPhotos, SpeaksTheSessionsLanguage)
{
    // LANG is changed before the session is created, so the button and the dialog take their text
    // from the Chinese language strings.
    setenv("LANG", "zh_CN.UTF-8", 1);
    test::DialogOverSession made(Context());
    EXPECT_EQ(made->findChild<QPushButton*>("btnHiddenPhotos")->text(), QString::fromUtf8("隐藏的相片(&H)..."));
    HiddenPhotosDialog* dialog = OpenFromPhotoPage(*made);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("隐藏的相片"));
    EXPECT_EQ(dialog->btnShowAgain->text(), QString::fromUtf8("重新显示(&S)"));
    EXPECT_EQ(dialog->btnCloseHidden->text(), QString::fromUtf8("关闭(&C)"));
    EXPECT_FALSE(dialog->btnShowAgain->toolTip().isEmpty());
    dialog->close();
}
