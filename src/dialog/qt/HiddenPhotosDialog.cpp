/*
 * Lists the photo paths that the marks file holds as hidden and lets the user show selected ones
 * again. Each list item keeps its path's stored bytes in Qt::UserRole, so "Show again" gives
 * PhotoMarks::Unhide exactly the strings it read. Reload rebuilds the list, the label and the
 * button state from the file, and it runs after each change, so the dialog always shows what the
 * file now says.
 */
#include "dialog/qt/HiddenPhotosDialog.h"

#include "dialog/qt/ConfigPage.h"
#include "toolkit/MessageBoxes.h"
#include "toolkit/QtConversions.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {

// marks_ is built from dataDir once; each Reload and Unhide goes through this same PhotoMarks.
HiddenPhotosDialog::HiddenPhotosDialog(const TsMultiLang& language, const std::string& dataDir, QWidget* parent)
    : QDialog(parent), language_(language), marks_(dataDir)
{
    setObjectName("frmHiddenPhotos");
    setWindowTitle(Q(language_.Text("strHiddenPhotos", "Hidden photos")));
    lblHidden = Named<QLabel>("lblHidden");
    lblHidden->setWordWrap(true);
    lstHidden = Named<QListWidget>("lstHidden");
    lstHidden->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstHidden->setTextElideMode(Qt::ElideMiddle); // the file name at the end stays in sight
    btnShowAgain = Named<QPushButton>("btnShowAgain", Q(language_.Text("strShowAgain", "&Show again")));
    btnShowAgain->setToolTip(Q(language_.Text("strShowAgainHint")));
    btnCloseHidden = Named<QPushButton>("btnCloseHidden", Q(language_.Text("strClose", "&Close")));
    btnCloseHidden->setToolTip(Q(language_.Text("strCloseHiddenHint")));

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(btnShowAgain, QDialogButtonBox::ActionRole);
    buttons->addButton(btnCloseHidden, QDialogButtonBox::RejectRole);
    // The click runs inside GuardHandler with this dialog as its widget.
    connect(btnShowAgain, &QPushButton::clicked, this, [this] { GuardHandler(this, [&] { ShowSelectedAgain(); }); });
    // btnCloseHidden has RejectRole, so Close rejects the dialog.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lstHidden, &QListWidget::itemSelectionChanged, this, &HiddenPhotosDialog::SelectionChanged);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHidden);
    layout->addWidget(lstHidden, 1);
    layout->addWidget(buttons);
    resize(560, 360);
    // The list is filled before the dialog is first shown.
    Reload();
}

void HiddenPhotosDialog::Reload()
{
    // The list is cleared and read again, so a second call never shows an entry twice.
    lstHidden->clear();
    for (const std::string& path : marks_.Read().hidden) {
        auto* item = new QListWidgetItem(Q(path), lstHidden);
        item->setToolTip(Q(path));
        // The bytes as stored: a name that is not UTF-8 must still match.
        item->setData(Qt::UserRole, QByteArray::fromStdString(path));
    }
    // With no entries the label tells the user none are hidden, and the list is disabled.
    const bool none = lstHidden->count() == 0;
    lblHidden->setText(Q(none ? language_.Text("strNoHiddenPhotos", "No photos are hidden.")
                              : language_.Text("strHiddenHint")));
    lstHidden->setEnabled(!none);
    // clear() drops the selection, so the button state is worked out again here.
    SelectionChanged();
}

void HiddenPhotosDialog::ShowSelectedAgain()
{
    std::vector<std::string> paths;
    for (const QListWidgetItem* item : lstHidden->selectedItems())
        paths.push_back(item->data(Qt::UserRole).toByteArray().toStdString());
    // With nothing selected the marks file is not touched.
    if (paths.empty())
        return;
    marks_.Unhide(paths);
    // Reading the file again makes the unhidden paths leave the list.
    Reload();
}

void HiddenPhotosDialog::SelectionChanged() { btnShowAgain->setEnabled(!lstHidden->selectedItems().isEmpty()); }

} // namespace vm
