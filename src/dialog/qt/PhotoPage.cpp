/*
 * The photo page puts a FolderTreeModel in the tree view VST and forwards folder actions to it.
 * The add button, dropped folders, remove and clear all change the model. The model's scan signals
 * drive lblScan and a busy cursor until every scan has finished. Random order and the start photo
 * are tied to settings through Bind. The hidden-photos button opens HiddenPhotosDialog, which
 * writes to the marks file itself.
 */
#include "dialog/qt/PhotoPage.h"

#include "character/qt/oaAssist.h"
#include "dialog/qt/Controls.h"
#include "dialog/qt/FolderTreeModel.h"
#include "dialog/qt/HiddenPhotosDialog.h"
#include "dialog/qt/Session.h"
#include "photos/PictureFiles.h"
#include "platform/Paths.h"
#include "toolkit/MessageBoxes.h"
#include "toolkit/QtConversions.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace vm {

PhotoPage::PhotoPage(Session& session, TourReport reportTour)
    : ConfigPage(session, "tsPhoto"), reportTour_(std::move(reportTour))
{
    // The model is a child of the page, so Qt deletes it along with the page.
    model_ = new FolderTreeModel(IsPictureFile, this);
    VST = Named<QTreeView>("VST");
    VST->setModel(model_);
    VST->setHeaderHidden(true);
    VST->setSelectionMode(QAbstractItemView::ExtendedSelection);
    VST->setUniformRowHeights(true); // keeps trees of thousands of folders quick
    // Columns fit their content rather than stretching, so a long path gives a horizontal scroll
    // bar.
    VST->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    VST->header()->setStretchLastSection(false);

    auto* btnAddDir = Named<QPushButton>("btnAddDir", "&Add");
    auto* btnRemoveDir = Named<QPushButton>("btnRemoveDir", "&Remove");
    auto* btnClearDir = Named<QPushButton>("btnClearDir", "&Clear");
    lblScan = Named<QLabel>("lblScan");
    auto* chkRandom = Check("chkRandom", "Random Show");
    chkStartPicture = Check("chkStartPicture", "Start Photo:");
    edtStartPic = Named<QLineEdit>("edtStartPic");
    auto* btnStartPic = Named<QPushButton>("btnStartPic", "Browse..");
    auto* btnHiddenPhotos = Named<QPushButton>("btnHiddenPhotos", "&Hidden photos...");

    // Wraps a member handler in a slot that calls it inside GuardHandler with this page as its
    // widget.
    auto guard = [this](void (PhotoPage::*handler)()) {
        return [this, handler] { GuardHandler(this, [&] { (this->*handler)(); }); };
    };
    connect(btnAddDir, &QPushButton::clicked, this, guard(&PhotoPage::btnAddDirClick));
    connect(btnRemoveDir, &QPushButton::clicked, this, guard(&PhotoPage::btnRemoveDirClick));
    connect(btnClearDir, &QPushButton::clicked, this, guard(&PhotoPage::btnClearDirClick));
    connect(btnStartPic, &QPushButton::clicked, this, guard(&PhotoPage::btnStartPicClick));
    connect(btnHiddenPhotos, &QPushButton::clicked, this, guard(&PhotoPage::btnHiddenPhotosClick));
    // scanStarted's flag chooses whether a busy cursor is shown, so only user-added scans change
    // the pointer.
    connect(model_, &FolderTreeModel::scanStarted, this, &PhotoPage::ScanStarted);
    connect(model_, &FolderTreeModel::scanProgress, this, &PhotoPage::ScanProgress);
    connect(model_, &FolderTreeModel::scansFinished, this, &PhotoPage::ScansFinished);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {btnAddDir, btnRemoveDir, btnClearDir})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto* tree = new QHBoxLayout;
    tree->addWidget(VST, 1);
    tree->addLayout(buttons);
    auto* start = new QHBoxLayout;
    start->addWidget(chkStartPicture);
    start->addWidget(edtStartPic, 1);
    start->addWidget(btnStartPic);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tree, 1);
    layout->addWidget(lblScan);
    auto* order = new QHBoxLayout;
    order->addWidget(chkRandom);
    order->addStretch(1);
    order->addWidget(btnHiddenPhotos);
    layout->addLayout(order);
    layout->addLayout(start);

    Bind({
        {chkRandom, &TShowSettings::RandomShow},
        {chkStartPicture, &TShowSettings::UseStartPic},
        {edtStartPic, &TShowSettings::StartPicPath},
    });
}

// Returns at once; the model scans the folder in the background.
void PhotoPage::AddFolder(const std::string& folder) { model_->AddRoot(folder); }

void PhotoPage::DropFolders(const std::vector<std::string>& paths)
{
    // Only paths that exist as folders become roots.
    for (const std::string& path : paths)
        if (QFileInfo(Q(path)).isDir())
            AddFolder(path);
}

void PhotoPage::btnAddDirClick()
{
    session_.astFrog().CloseBalloon();
    const QString folder = QFileDialog::getExistingDirectory(this, Q(session_.sml().Text("strSelectDirectory")));
    // An empty string means the dialog was cancelled, so no root is added and no tour event is
    // sent.
    if (folder.isEmpty())
        return;
    AddFolder(S(folder));
    reportTour_(TourEvent::FolderAdded);
}

// The tree's selected indexes go to the model, which decides which nodes to remove.
void PhotoPage::btnRemoveDirClick() { model_->RemoveNodes(VST->selectionModel()->selectedIndexes()); }

void PhotoPage::btnClearDirClick()
{
    // The tree is cleared only when the box returns 6.
    if (session_.SuiMsgBox(2, "strClear", "strSure") == 6)
        model_->Clear();
}

// For extensions ".JPG" and ".png" the result is "*.jpg,*.png (*.jpg *.png)". The part in
// parentheses holds the patterns the file dialog matches.
QString PhotoPage::StartPictureFilter() const
{
    QStringList patterns;
    for (const std::string& extension : PictureExtensions())
        patterns << "*" + Q(extension).toLower();
    return patterns.join(',') + " (" + patterns.join(' ') + ")";
}

void PhotoPage::btnStartPicClick()
{
    // The dialog starts from the path already in the edit box.
    const QString file = QFileDialog::getOpenFileName(this, {}, edtStartPic->text(), StartPictureFilter());
    if (file.isEmpty())
        return;
    edtStartPic->setText(file);
    // Picking a file also turns the start photo on. Cancelling leaves both the box and the check
    // as they were.
    chkStartPicture->setChecked(true);
}

void PhotoPage::btnHiddenPhotosClick()
{
    // astFrog() dereferences the character, so it is reached only when one exists.
    if (session_.HasAssistant())
        session_.astFrog().CloseBalloon();
    // Window-modal and not waited for: the settings dialog stays as it is.
    auto* dialog = new HiddenPhotosDialog(session_.sml(), Paths::DataDir(), this);
    // The dialog deletes itself when closed, because nothing here keeps the pointer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void PhotoPage::ScanStarted(bool added)
{
    // busyPointer_ keeps the override cursor set at most once while scans overlap, so the single
    // restore in ScansFinished matches it.
    if (added && !busyPointer_) {
        busyPointer_ = true;
        QApplication::setOverrideCursor(Qt::BusyCursor);
    }
    lblScan->setText(Q(session_.sml().Text("strScanning", "Reading folders...")));
}

void PhotoPage::ScanProgress(qulonglong listed)
{
    // The count from the running scans follows the translated label.
    lblScan->setText(Q(session_.sml().Text("strScanning", "Reading folders...")) + " " + QString::number(listed));
}

void PhotoPage::ScansFinished()
{
    // The cursor is restored only if ScanStarted set it, which keeps Qt's override-cursor stack
    // balanced.
    if (busyPointer_) {
        busyPointer_ = false;
        QApplication::restoreOverrideCursor();
    }
    lblScan->clear();
}

} // namespace vm
