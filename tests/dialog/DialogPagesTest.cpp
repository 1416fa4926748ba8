// The dialog's pages with real files: the folder tree, the music list and its
// playlists, the balloon look and styles, the skins, the token menus, drops,
// and reading the settings once per opening.
#include "character/qt/oaAssist.h"
#include "dialog/qt/ConfigDialog.h"

#include "dialog/qt/Session.h"
#include "dialog/qt/DescriptionPage.h"
#include "dialog/qt/ElfPage.h"
#include "dialog/qt/FolderTreeModel.h"
#include "dialog/qt/MusicPage.h"
#include "dialog/qt/PhotoPage.h"
#include "photos/PictureFiles.h"
#include "support/CreatedSession.h"
#include "support/DismissModals.h"
#include "support/Files.h"
#include "support/TempDir.h"
#include "toolkit/ColourSwatch.h"
#include "toolkit/Skins.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTreeView>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

using namespace vm;
namespace fs = std::filesystem;

namespace {

// Ends in a slash, like the install path the fixture stores.
const std::string kInstall = std::string(VM_SOURCE_DIR) + "/data/";

// Each test gets a settings file with InstallPath set and a small photo tree; the DismissModals
// member closes message boxes so they cannot block, and its dismissed count lets a test check that
// one appeared.
class DialogPages : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("VISTAMOOR_CONFIG_DIR", dir.str().c_str(), 1);
        setenv("LANG", "en_GB.UTF-8", 1);
        unsetenv("LC_ALL");
        SettingsStore(dir / "settings.ini").WriteString("Miscellaneous", "InstallPath", kInstall);
        // Pics (photos) with A (photos) and B (none) holding C (photos).
        for (const char* folder : {"Pics/A", "Pics/B/C"})
            fs::create_directories(dir / folder);
        // The files are empty, yet Pics, A and C count as holding photos, so the scan goes by file
        // extension; song.mp3 and tune.wav sit outside Pics for the music tests.
        for (const char* file : {"Pics/x.jpg", "Pics/A/a.jpg", "Pics/B/C/c.png", "song.mp3", "tune.wav"})
            test::WriteFile(dir / file, "");
    }
    StartupContext Context() { return {"SetupMode", true, dir / "win.ini"}; }
    SettingsStore store() { return SettingsStore(dir / "settings.ini"); }

    // A dialog made, shown and with its folder scans done.
    test::DialogOverSession Opened()
    {
        // Made, shown and waited on before it is returned, so every test starts with the folder
        // tree fully read.
        test::DialogOverSession dialog(Context());
        dialog->show();
        dialog->Photos().Folders().WaitForScans();
        return dialog;
    }
    // Walks the whole tree and keeps only fully checked nodes, so partly checked and unchecked
    // folders are left out; the int given to the callback is not used.
    static std::set<std::string> Checked(const FolderTree& tree)
    {
        std::set<std::string> paths;
        tree.ForEach([&](const FolderNode& node, int) {
            if (node.state == CheckState::Checked)
                paths.insert(node.rec.Path);
        });
        return paths;
    }
    // Item texts in list order, so a comparison also checks the order.
    static QStringList Items(const QListWidget* list)
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }

    test::TempDir dir;
    test::DismissModals modals;
};

} // namespace

TEST_F(DialogPages, AnAddedFolderIsScannedInTheBackgroundAndOkStoresTheTree)
{
    auto dialog = Opened();
    FolderTreeModel& folders = dialog->Photos().Folders();
    // Cleared first, so the only root is the folder added next.
    folders.Clear();
    dialog->Photos().AddFolder(dir / "Pics");
    EXPECT_EQ(folders.rowCount(), 1); // the root is there at once, its folders come later
    EXPECT_TRUE(folders.Scanning());
    EXPECT_NE(QApplication::overrideCursor(), nullptr); // the busy pointer
    EXPECT_FALSE(dialog->findChild<QLabel*>("lblScan")->text().isEmpty());
    // The root gets no check box until its scan is finished.
    EXPECT_FALSE(folders.flags(folders.index(0, 0)) & Qt::ItemIsUserCheckable); // not while it is read
    folders.WaitForScans();
    EXPECT_FALSE(folders.Scanning());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dialog->findChild<QLabel*>("lblScan")->text().isEmpty());
    // Only folders with photos of their own are checked: B holds nothing but C and stays
    // unchecked; the root path keeps its trailing '/', while the subfolder paths have none.
    EXPECT_EQ(Checked(folders.Tree()), (std::set<std::string>{dir / "Pics/", dir / "Pics/A", dir / "Pics/B/C"}));

    // A click on B's box through the model, as the view makes it.
    const QModelIndex b = folders.IndexOf(folders.Tree().FindByPath(dir / "Pics/B"));
    // Asking for Checked on B gives PartiallyChecked, the mixed state that OK then leaves out of
    // the store.
    ASSERT_TRUE(folders.setData(b, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(folders.data(b, Qt::CheckStateRole).toInt(), int(Qt::PartiallyChecked));

    dialog->findChild<QPushButton*>("btnOk")->click();
    // The root is stored with its '*' prefix and trailing slash; PhotoPath holds only the two
    // fully checked subfolders, A and C.
    EXPECT_EQ(store().ReadString("PhotoRoot", "1"), "*" + dir / "Pics/");
    EXPECT_EQ(store().ReadString("PhotoRoot", "Count"), "1");
    EXPECT_EQ(store().ReadString("PhotoPath", "Count"), "2"); // B is mixed: not stored

    // A second dialog rebuilds the same checked set from what OK stored.
    auto again = Opened();
    EXPECT_EQ(Checked(again->Photos().Folders().Tree()),
              (std::set<std::string>{dir / "Pics/", dir / "Pics/A", dir / "Pics/B/C"}));
}

TEST_F(DialogPages, CancelLeavesTheStoredFoldersAndRemovingTakesSelectedSubtrees)
{
    store().WriteString("Assistant", "FirstRun", "0"); // no first run over the stored roots
    store().WriteString("PhotoRoot", "1", "*" + dir / "Pics/");
    store().WriteInteger("PhotoRoot", "Count", 1);
    {
        auto dialog = Opened();
        FolderTreeModel& folders = dialog->Photos().Folders();
        // The four nodes are Pics, A, B and C, read from the stored root.
        ASSERT_EQ(folders.Tree().NodeCount(), 4u);
        QTreeView* view = dialog->Photos().VST;
        // B and its child C are both selected; removing takes B's subtree once, leaving Pics and
        // A.
        view->selectionModel()->select(folders.IndexOf(folders.Tree().FindByPath(dir / "Pics/B")),
                                       QItemSelectionModel::Select);
        view->selectionModel()->select(folders.IndexOf(folders.Tree().FindByPath(dir / "Pics/B/C")),
                                       QItemSelectionModel::Select);
        dialog->Photos().btnRemoveDirClick();
        EXPECT_EQ(folders.Tree().NodeCount(), 2u);
        // Cancel after the removal leaves the stored root as it was.
        dialog->reject();
    }
    EXPECT_EQ(store().ReadString("PhotoRoot", "1"), "*" + dir / "Pics/");
}

TEST_F(DialogPages, DropsGoToThePageShownFoldersToPhotosMusicFilesToMusic)
{
    auto dialog = Opened();
    auto* pages = dialog->findChild<QTabWidget*>("PageControl1");
    auto* lsbMusic = dialog->Music().lsbMusic;
    lsbMusic->clear();
    const int roots = dialog->Photos().Folders().rowCount();
    // A folder, an existing track, a missing track and a picture, so each page shows what it
    // accepts.
    const std::vector<std::string> dropped{dir / "Pics", dir / "song.mp3", dir / "missing.mp3", dir / "Pics/x.jpg"};

    pages->setCurrentIndex(0);
    // On the photo page only the folder is taken, as one more root; the files are ignored.
    dialog->WMDropFiles(dropped);
    EXPECT_EQ(dialog->Photos().Folders().rowCount(), roots + 1);
    EXPECT_EQ(lsbMusic->count(), 0);

    pages->setCurrentIndex(1);
    // On the music page only the existing music file is added: the missing track, the picture and
    // the folder are skipped.
    dialog->WMDropFiles(dropped);
    EXPECT_EQ(Items(lsbMusic), QStringList{QString::fromStdString(dir / "song.mp3")});

    pages->setCurrentIndex(2);
    // On any other page a drop changes nothing.
    dialog->WMDropFiles(dropped);
    EXPECT_EQ(lsbMusic->count(), 1);
    EXPECT_EQ(dialog->Photos().Folders().rowCount(), roots + 1);
}

TEST_F(DialogPages, PlaylistsAppendTheirMusicLinesAndSaveTheListAsItStands)
{
    // The playlist mixes a backslash path, an #EXTINF line, a name padded with spaces and an .midi
    // file; only the first and third reach the list.
    test::WriteFile(dir / "in.m3u", "C:\\Music\\a.mp3\r\n#EXTINF:123,Title\r\n  song.WAV  \r\nx.midi\r\n");
    auto dialog = Opened();
    MusicPage& music = dialog->Music();
    music.lsbMusic->clear();
    music.AddFiles({"/first.mp3"});
    music.OpenList(dir / "in.m3u");
    // Playlist lines are appended after what the list already held, trimmed of spaces and kept as
    // written, backslashes included.
    EXPECT_EQ(Items(music.lsbMusic), (QStringList{"/first.mp3", "C:\\Music\\a.mp3", "song.WAV"}));

    music.SaveList(dir / "out.m3u");
    // Saving writes every item followed by CR LF, the last one included.
    EXPECT_EQ(test::ReadFile(dir / "out.m3u"), "/first.mp3\r\nC:\\Music\\a.mp3\r\nsong.WAV\r\n");

    // The current row 0 and row 2 are selected, and both are removed.
    music.lsbMusic->setCurrentRow(0);
    music.lsbMusic->item(2)->setSelected(true);
    music.DeleteSelected();
    EXPECT_EQ(Items(music.lsbMusic), QStringList{"C:\\Music\\a.mp3"});

    music.lsbMusic->clear();
    music.SaveList(dir / "out.m3u");
    // An empty list saves an empty file.
    EXPECT_EQ(test::ReadFile(dir / "out.m3u"), "");
    // Opening a file that does not exist throws instead of leaving the list as it was.
    EXPECT_THROW(music.OpenList(dir / "none.m3u"), std::exception);
}

TEST_F(DialogPages, TheHorizontalRangeFollowsTheLongestItemAddedAndNeverShrinks)
{
    auto dialog = Opened();
    MusicPage& music = dialog->Music();
    music.lsbMusic->clear();
    music.AddFiles({"/a.mp3", QString(300, 'x') + ".mp3", "/b.mp3"});
    // 304 is the character count of the longest item, 300 'x' plus ".mp3", so the range is kept in
    // characters.
    EXPECT_EQ(music.WidestLength(), 304);
    delete music.lsbMusic->item(1);
    // The range is the widest length ever added, so deleting that item leaves 304.
    EXPECT_EQ(music.WidestLength(), 304);
}

TEST_F(DialogPages, SelectingAMissingTrackSaysSoAndKeepsIt)
{
    auto dialog = Opened();
    MusicPage& music = dialog->Music();
    music.lsbMusic->clear();
    music.AddFiles({QString::fromStdString(dir / "gone.mp3")});
    music.lsbMusic->setCurrentRow(0);
    const int before = modals.dismissed;
    // The track file does not exist, so the click shows one message, closed by the fixture, and
    // the item stays in the list.
    music.lsbMusicClick();
    EXPECT_EQ(modals.dismissed, before + 1);
    EXPECT_EQ(music.lsbMusic->count(), 1);
}

TEST_F(DialogPages, AStyleSetsTrackBarSwatchesAndTheBalloonFont)
{
    auto dialog = Opened();
    // A reference to the session's balloon options, so the checks below see each change LoadStyle
    // makes.
    const TBalloonOptions& balloon = dialog.session->astFrog().Balloon();
    ElfPage& elf = dialog->Elf();
    elf.LoadStyle("SkyBlue");
    // LoadStyle moves the trackbar and colour swatches and writes the same values into the balloon
    // options at once, font included.
    EXPECT_EQ(elf.TrackBar1->value(), 121);
    EXPECT_EQ(elf.shpBack->colour(), 15553129);
    EXPECT_EQ(elf.shpBorder->colour(), 12615680);
    EXPECT_EQ(balloon.Color, 15553129);
    EXPECT_EQ(balloon.BorderColor, 12615680);
    EXPECT_TRUE(balloon.AlphaBlend);
    EXPECT_EQ(balloon.AlphaBlendValue, 121);
    EXPECT_EQ(balloon.Font.Color, clWhite);
    EXPECT_EQ(balloon.Font.Name, "MS Sans Serif");

    const FontSpec font = balloon.Font;
    // An unknown style name still sets these trackbar and swatch values, but leaves the balloon
    // font alone.
    elf.LoadStyle("NoSuchStyle");
    EXPECT_EQ(elf.TrackBar1->value(), 219);
    EXPECT_EQ(elf.shpBack->colour(), 255);
    EXPECT_EQ(elf.shpBorder->colour(), 8421631);
    EXPECT_EQ(dialog.session->astFrog().Balloon().Font, font); // no font in the style: unchanged

    dialog->findChild<QPushButton*>("btnOk")->click();
    EXPECT_EQ(store().ReadString("Descript", "AlphaBlendValue"), "219");
    EXPECT_EQ(store().ReadString("Descript", "BackColor"), "255");
    // OK stores the style's alpha and colours, but not a font that came from a style.
    EXPECT_FALSE(store().ValueExists("Descript", "Font")); // a style's font lasts while the dialog is open
}

TEST_F(DialogPages, AFontEqualToTheStoredOneChangesNothingADifferentOneIsStored)
{
    const FontSpec stored{"DejaVu Sans", 11, true, false, false, false, 0x0000FF};
    // Written with the same true flag that FontFromString uses when reading it back below.
    store().WriteString("Descript", "Font", FontToString(stored, true));
    {
        auto dialog = Opened();
        ElfPage& elf = dialog->Elf();
        EXPECT_EQ(elf.Look().Font, stored);
        // Choosing a font equal to the loaded one does not count as a change, so OK would not
        // rewrite it.
        elf.FontChosen(stored);
        EXPECT_FALSE(elf.FontChanged());
        // Fields not given keep the defaults of FontSpec; only the name and size are checked after
        // storing.
        elf.FontChosen({"DejaVu Serif", 14});
        EXPECT_TRUE(elf.FontChanged());
        EXPECT_EQ(elf.Look().Font.Name, "DejaVu Serif");
        dialog->findChild<QPushButton*>("btnOk")->click();
    }
    FontSpec read;
    FontFromString(store().ReadString("Descript", "Font"), read, true);
    EXPECT_EQ(read.Name, "DejaVu Serif");
    EXPECT_EQ(read.Size, 14);
}

TEST_F(DialogPages, EachSkinGivesTheDialogItsOwnLookAndOkStoresTheChoice)
{
    auto dialog = Opened();
    auto* menu = dialog->findChild<QMenu*>("ppmControl");
    ASSERT_EQ(menu->actions().size(), 7);
    const QStringList names{"MacOS", "WinXP", "DeepBlue", "Protein", "BlueGlass", "Theme", "Cool Summer"};
    std::set<QString> sheets;
    for (int skin = 0; skin < 7; ++skin) {
        EXPECT_EQ(menu->actions()[skin]->text(), names[skin]);
        menu->actions()[skin]->trigger();
        EXPECT_TRUE(menu->actions()[skin]->isChecked());
        // A '@' left in the style sheet means a colour slot the skin did not fill.
        EXPECT_FALSE(dialog->styleSheet().contains('@')) << "unfilled colour in skin " << skin;
        sheets.insert(dialog->styleSheet());
    }
    // Seven different sheets, so no two skins give the same look.
    EXPECT_EQ(sheets.size(), 7u);
    menu->actions()[3]->trigger();
    dialog->findChild<QPushButton*>("btnOk")->click();
    // The stored Skin is the index of the chosen action.
    EXPECT_EQ(store().ReadString("Miscellaneous", "Skin"), "3");
}

TEST_F(DialogPages, ATokenGoesToItsMemoAtThePointClickedInEitherMemo)
{
    auto dialog = Opened();
    DescriptionPage& page = dialog->Descriptions();
    page.memExif->setPlainText("ab\ncd");
    page.memNoExif->setPlainText("12\n34\n56");
    page.memExif->setFocus();

    // A click in memNoExif after "12\n3": four characters and a line break (two).
    QTextCursor cursor = page.memNoExif->textCursor();
    cursor.setPosition(4);
    page.memNoExif->setTextCursor(cursor);
    // The release is sent to the viewport, where a plain text edit receives its mouse events; it
    // makes the page take the point from the cursor set just before, although memExif has the
    // focus.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(page.memNoExif->viewport(), &release);
    EXPECT_EQ(page.InsertionPoint(), 5);

    // The menu is built for memExif, so its tokens go into memExif at the point recorded from
    // memNoExif: 5 counted with two-character line breaks is Qt position 4 in "ab\ncd", after the
    // c.
    page.BuildMenu(true, page.memExif);
    QAction* make = nullptr;
    QMenu* dates = nullptr;
    for (QAction* item : page.ppmExif->actions()) {
        if (item->text().contains("%Make%"))
            make = item;
        if (item->menu() && item->text().contains("%DateTimeOriginal%"))
            dates = item->menu();
    }
    ASSERT_NE(make, nullptr);
    ASSERT_NE(dates, nullptr);
    ASSERT_EQ(dates->actions().size(), 9);
    // The date submenu has nine entries; entry 1 ends in "     [dddd]", the format appended after
    // the date token.
    EXPECT_TRUE(dates->actions()[1]->text().endsWith("     [dddd]"));
    page.ppmExifHandler(make);
    EXPECT_EQ(page.memExif->toPlainText(), QString("ab\nc%Make%d"));
    // The second token goes in at the same point, before %Make%, because inserting leaves the
    // recorded point where it was.
    page.ppmExifHandler(dates->actions()[1]); // inserting doesn't move the point
    EXPECT_EQ(page.memExif->toPlainText(), QString("ab\nc%DateTimeOriginal%[dddd]%Make%d"));

    page.BuildMenu(false, page.memNoExif);
    // Built with false for memNoExif, the menu has eight top-level entries.
    EXPECT_EQ(page.ppmExif->actions().size(), 8);
}

TEST_F(DialogPages, RestoringFromMinimisedKeepsTheEditsNotYetConfirmed)
{
    auto dialog = Opened();
    auto* chkRandom = dialog->findChild<QCheckBox*>("chkRandom");
    const bool stored = chkRandom->isChecked();
    // An edit not confirmed with OK, which showing the dialog again must not overwrite by reading
    // the stored settings.
    chkRandom->setChecked(!stored);
    dialog->showMinimized();
    dialog->showNormal();
    dialog->hide();
    dialog->show();
    EXPECT_EQ(chkRandom->isChecked(), !stored);
}

TEST_F(DialogPages, TheStartPhotoFilterOffersExactlyWhatLoads)
{
    auto dialog = Opened();
    const QString filter = dialog->Photos().StartPictureFilter();
    // Every extension the picture loader accepts must appear in lower case with a '*' prefix.
    for (const std::string& extension : PictureExtensions())
        EXPECT_TRUE(filter.contains("*" + QString::fromStdString(extension).toLower())) << extension;
    // Formats the loader cannot read must not be offered.
    for (const char* unreadable : {"*.pcx", "*.psd", "*.pdd", "*.cel"})
        EXPECT_FALSE(filter.contains(unreadable)) << unreadable;
}
