/*
 * The music page keeps the track list in a list widget whose item texts are the paths. Load and
 * Store copy TShowSettings::MusicList to and from it in order, and the check boxes are tied to
 * settings through Bind. Tracks come from the add dialog, from drops and from M3U files. Clicking
 * an item plays it through the session's single player when chkPlay is ticked. ShowHScrollBar runs
 * after each append, and widestLength_ carries the longest text length between those calls.
 */
#include "dialog/qt/MusicPage.h"

#include "dialog/M3u.h"
#include "character/qt/oaAssist.h"
#include "dialog/qt/Controls.h"
#include "dialog/qt/Session.h"
#include "platform/qt/QtMediaPlayer.h"
#include "toolkit/MessageBoxes.h"
#include "toolkit/QtConversions.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {

// Only the last item is measured, so it has to run after each single append. For example, with
// widestLength 10, a new last item of 14 characters and an 'A' 8 pixels wide, the width is 8 * 14
// + 2 = 114, and that item's size hint becomes 114 by the font height + 2.
void ShowHScrollBar(QListWidget* listBox, int& widestLength)
{
    if (listBox->count() == 0)
        return;
    const QString last = listBox->item(listBox->count() - 1)->text();
    // An item no longer than the widest so far changes nothing, so the range only grows.
    if (last.length() <= widestLength)
        return;
    widestLength = int(last.length());
    // The list has no scroll extent of its own: its range follows its widest
    // item, so the widest item is made that wide.
    const int width = listBox->fontMetrics().horizontalAdvance('A') * widestLength + 2;
    listBox->setProperty("horizontalExtent", width);
    QListWidgetItem* item = listBox->item(listBox->count() - 1);
    item->setSizeHint(QSize(width, listBox->fontMetrics().height() + 2));
}

MusicPage::MusicPage(Session& session, TourReport reportTour)
    : ConfigPage(session, "tsMusic"), reportTour_(std::move(reportTour))
{
    lsbMusic = Named<QListWidget>("lsbMusic");
    lsbMusic->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lsbMusic->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    chkPlay = Check("chkPlay", "Play when select");
    chkPlay->setChecked(true);
    auto* chkMusic = Check("chkMusic", "Play Music");
    auto* chkRandomPlay = Check("chkRandomPlay", "Random Play");
    auto* btnAddMusic = Named<QPushButton>("btnAddMusic", "&Add to list");
    auto* btnDelMusic = Named<QPushButton>("btnDelMusic", "&Del from list");
    auto* btnClearMusicList = Named<QPushButton>("btnClearMusicList", "&Clear list");
    auto* btnSaveM3u = Named<QPushButton>("btnSaveM3u", "&Save List");
    auto* btnOpenM3u = Named<QPushButton>("btnOpenM3u", "&Open List");

    // Wraps a member handler in a slot that calls it inside GuardHandler with this page as its
    // widget.
    auto guard = [this](void (MusicPage::*handler)()) {
        return [this, handler] { GuardHandler(this, [&] { (this->*handler)(); }); };
    };
    connect(btnAddMusic, &QPushButton::clicked, this, guard(&MusicPage::btnAddMusicClick));
    connect(btnDelMusic, &QPushButton::clicked, this, guard(&MusicPage::DeleteSelected));
    connect(btnClearMusicList, &QPushButton::clicked, this, guard(&MusicPage::btnClearMusicListClick));
    connect(btnSaveM3u, &QPushButton::clicked, this, guard(&MusicPage::btnSaveM3uClick));
    connect(btnOpenM3u, &QPushButton::clicked, this, guard(&MusicPage::btnOpenM3uClick));
    connect(lsbMusic, &QListWidget::itemClicked, this, guard(&MusicPage::lsbMusicClick));

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {btnAddMusic, btnDelMusic, btnClearMusicList, btnSaveM3u, btnOpenM3u})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(chkPlay);
    auto* top = new QHBoxLayout;
    top->addWidget(lsbMusic, 1);
    top->addLayout(buttons);
    auto* checks = new QHBoxLayout;
    checks->addWidget(chkMusic);
    checks->addWidget(chkRandomPlay);
    checks->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(checks);

    // The two check boxes follow the settings through Bind. chkPlay isn't bound and starts ticked
    // each time the page is built.
    Bind({
        {chkMusic, &TShowSettings::MusicOn},
        {chkRandomPlay, &TShowSettings::RandomPlay},
    });
}

void MusicPage::Load(const TShowSettings& settings)
{
    ConfigPage::Load(settings);
    lsbMusic->clear();
    // The width count starts from zero, so the scroll range is measured only from the loaded
    // items.
    widestLength_ = 0;
    for (const std::string& path : settings.MusicList) {
        lsbMusic->addItem(Q(path));
        ShowHScrollBar(lsbMusic, widestLength_);
    }
}

void MusicPage::Store(TShowSettings& settings) const
{
    ConfigPage::Store(settings);
    settings.MusicList.clear();
    // The list order is the stored order.
    for (int i = 0; i < lsbMusic->count(); ++i)
        settings.MusicList.push_back(S(lsbMusic->item(i)->text()));
}

void MusicPage::AddFiles(const QStringList& files)
{
    for (const QString& file : files) {
        lsbMusic->addItem(file);
        ShowHScrollBar(lsbMusic, widestLength_);
    }
}

void MusicPage::DropFiles(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        const QFileInfo info(Q(path));
        // Folders, missing paths and files that IsMusicPath rejects are skipped without a message.
        if (info.isFile() && IsMusicPath(path)) {
            lsbMusic->addItem(Q(path));
            ShowHScrollBar(lsbMusic, widestLength_);
        }
    }
}

void MusicPage::btnAddMusicClick()
{
    session_.astFrog().CloseBalloon();
    const QString filter = "*.mp3;*.mid;*.midi;*.wmv;*.wav (*.mp3 *.mid *.midi *.wmv *.wav)";
    // A cancelled dialog returns an empty list. Nothing is then added and no tour event is sent.
    const QStringList files = QFileDialog::getOpenFileNames(this, {}, {}, filter);
    AddFiles(files);
    if (!files.isEmpty())
        reportTour_(TourEvent::MusicAdded);
}

void MusicPage::DeleteSelected()
{
    // With no current item nothing is deleted and the player stays open.
    if (!lsbMusic->currentItem())
        return;
    // A track that is playing is closed before its list items are deleted.
    if (session_.MediaPlayer1().Mode() == MediaMode::Playing)
        session_.MediaPlayer1().Close();
    // qDeleteAll deletes the selected items, and deleting them removes them from the list.
    qDeleteAll(lsbMusic->selectedItems());
}

void MusicPage::btnClearMusicListClick()
{
    // The list is cleared only when the box returns 6.
    if (session_.SuiMsgBox(2, "strClearList", "strSure") == 6)
        lsbMusic->clear();
}

void MusicPage::SaveList(const std::string& m3uPath) const
{
    std::vector<std::string> paths;
    for (int i = 0; i < lsbMusic->count(); ++i)
        paths.push_back(S(lsbMusic->item(i)->text()));
    WriteM3uFile(m3uPath, paths);
}

void MusicPage::OpenList(const std::string& m3uPath)
{
    for (const std::string& path : ReadM3uFile(m3uPath))
        lsbMusic->addItem(Q(path));
}

void MusicPage::btnSaveM3uClick()
{
    QFileDialog save(this);
    save.setAcceptMode(QFileDialog::AcceptSave);
    save.setNameFilter("*.m3u (*.m3u)");
    save.setDefaultSuffix("m3u");
    // setDefaultSuffix adds ".m3u" when the chosen name has no suffix.
    if (save.exec() == QDialog::Accepted && !save.selectedFiles().isEmpty())
        SaveList(S(save.selectedFiles().first()));
}

void MusicPage::btnOpenM3uClick()
{
    const QString file = QFileDialog::getOpenFileName(this, {}, {}, "*.m3u (*.m3u)");
    if (!file.isEmpty())
        OpenList(S(file));
}

void MusicPage::lsbMusicClick()
{
    // Uses the current item, so a click on an item plays just that one track.
    const QListWidgetItem* item = lsbMusic->currentItem();
    if (!item)
        return;
    const std::string path = S(item->text());
    // A missing file shows an error with the path after a "\r", even when chkPlay is off.
    if (!QFileInfo(item->text()).isFile()) {
        session_.SuiMsgBox(0, "strNoFound", "strErr", "\r" + path);
        return;
    }
    // With chkPlay unticked the click only checks that the file exists.
    if (!chkPlay->isChecked())
        return;
    QtMediaPlayer& player = session_.MediaPlayer1();
    player.SetNotify(false);
    player.SetFileName(path);
    player.SetDeviceType({}); // chosen by the file type
    // Close comes before Open, so the player opens again with the new file name.
    player.Close();
    player.Open();
    player.Play();
}

} // namespace vm
