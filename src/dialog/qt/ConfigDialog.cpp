/*
 * Builds the settings dialog: a frameless window with its own title bar, seven page tabs and OK,
 * Cancel and frog buttons, then puts the session's language on it. Settings flow from the
 * session's store into the pages on the first show of each opening. They flow back from the pages
 * into the store in one transaction when OK is pressed. Every close passes through done, which
 * stops the tour and runs the assistant close step. Files dropped on the dialog go to the photo or
 * music page, whichever tab is open, and the title bar's skin menu sets the whole dialog's look.
 */
#include "dialog/qt/ConfigDialog.h"

#include "character/qt/oaAssist.h"
#include "dialog/qt/Controls.h"
#include "dialog/qt/DescriptionPage.h"
#include "dialog/qt/ElfPage.h"
#include "dialog/qt/FolderTreeModel.h"
#include "dialog/qt/MusicPage.h"
#include "dialog/qt/PhotoPage.h"
#include "dialog/qt/Session.h"
#include "dialog/qt/SimplePages.h"
#include "lang/LanguageFolder.h"
#include "lang/qt/TranslateForm.h"
#include "settings/Config.h"
#include "toolkit/MessageBoxes.h"
#include "toolkit/QtConversions.h"
#include "toolkit/Skins.h"
#include "toolkit/TitleBar.h"
#include "util/xStrings.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace vm {

// Messages from the session take this dialog as parent before the language step runs.
TfrmConfig::TfrmConfig(Session& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setObjectName("frmConfig");
    BuildControls();
    session_.SetMessageParent(this);
    GuardHandler(this, [&] { ShowLanguage(); });
}

TfrmConfig::~TfrmConfig()
{
    // The character stays with the session: what this dialog gave it as a guide
    // (its menu and handlers, given together) goes with the dialog.
    if (session_.HasAssistant() && astFrog().PopupMenu() == PopupMenu1) {
        // The menu check limits the clearing to a character this dialog set up in tmrAstTimer; a
        // character whose menu is anything else keeps its handlers.
        TAssistant& frog = astFrog();
        frog.SetPopupMenu(nullptr);
        frog.OnClick = nullptr;
        frog.OnDragging = nullptr;
        frog.OnHintTopicClick = nullptr;
    }
}

void TfrmConfig::BuildControls()
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    titleBar_ = new TitleBar(this);
    titleBar_->setMenu(BuildSkinMenu());
    connect(titleBar_, &TitleBar::helpRequested, this, &TfrmConfig::OpenHelp);

    // The photo and music pages report tour events back through these callbacks.
    photoPage_ = new PhotoPage(session_, [this](TourEvent event) { TourEventHappened(event); });
    musicPage_ = new MusicPage(session_, [this](TourEvent event) { TourEventHappened(event); });
    elfPage_ = new ElfPage(session_);
    descriptionPage_ = new DescriptionPage(session_);
    misPage_ = new MisPage(session_);
    shortcutPage_ = new ShortcutPage(session_);
    aboutPage_ = new AboutPage(session_);
    connect(misPage_, &MisPage::languageChosen, this, &TfrmConfig::cmbLangChange);
    connect(elfPage_, &ElfPage::libraryBrowseRequested, this, [this] { GuardHandler(this, [&] { suitempButton5Click(); }); });

    // The tab order is relied on elsewhere: index 0 and 1 are the photo and music pages in
    // WMDropFiles and the guide, and index 6 is the About page.
    PageControl1 = Named<QTabWidget>("PageControl1");
    PageControl1->addTab(photoPage_, "&Photo");
    PageControl1->addTab(musicPage_, "&Music");
    PageControl1->addTab(elfPage_, "&Elf");
    PageControl1->addTab(descriptionPage_, "&Description");
    PageControl1->addTab(misPage_, "Mis");
    PageControl1->addTab(shortcutPage_, "&Shortcut");
    PageControl1->addTab(aboutPage_, "&About");

    btnAst = Named<QPushButton>("btnAst", "Hide the frog");
    auto* btnOk = Named<QPushButton>("btnOk", "OK");
    auto* btnCancel = Named<QPushButton>("btnCancel", "Cancel");
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &TfrmConfig::suitempbtnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmConfig::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnAst);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    auto* client = new QVBoxLayout;
    client->setContentsMargins(8, 8, 8, 8);
    client->addWidget(PageControl1, 1);
    client->addLayout(buttons);

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(1, 1, 1, 1);
    frame->setSpacing(0);
    frame->addWidget(titleBar_);
    frame->addLayout(client, 1);
    // The frame's 1-pixel margins add 2 to each side length, giving 571 wide and 511 plus the
    // title bar's height tall.
    setFixedSize(kClientWidth + 2, kClientHeight + titleBar_->height() + 2);

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &TfrmConfig::OpenHelp);
    // BuildGuide connects to btnAst and PageControl1, so it has to come after both exist.
    BuildGuide();
}

QMenu* TfrmConfig::BuildSkinMenu()
{
    ppmControl = Named<QMenu>("ppmControl", this);
    // The action group makes the skin items exclusive; each item's data holds its skin index,
    // which CheckedSkin reads back.
    auto* group = new QActionGroup(ppmControl);
    for (int skin = 0; skin < int(Skins().size()); ++skin) {
        QAction* item = ppmControl->addAction(Skins()[size_t(skin)].name);
        item->setObjectName(QString("pmiSkin%1").arg(skin));
        item->setCheckable(true);
        item->setData(skin);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, skin] { ppmControlHandler(skin); });
    }
    return ppmControl;
}

std::vector<ConfigPage*> TfrmConfig::Pages() const
{
    return {photoPage_, musicPage_, elfPage_, descriptionPage_, misPage_, shortcutPage_, aboutPage_};
}

TAssistant& TfrmConfig::astFrog() const { return session_.astFrog(); }

const TsMultiLang& TfrmConfig::sml() const { return session_.sml(); }

// The dialog's part of the creation step: the language box, the captions in
// the chosen language, and the look that goes with it.
void TfrmConfig::ShowLanguage()
{
    QComboBox* cmbLang = misPage_->cmbLang;
    {
        // With the box's signals blocked, the index changes caused by clear, addItem and
        // setCurrentIndex emit nothing while it is filled.
        QSignalBlocker block(cmbLang);
        cmbLang->clear();
        // A separate TsMultiLang loads each language file only to read its display name, so the
        // session's language is not changed here.
        TsMultiLang probe;
        for (const LanguageEntry& entry : session_.Languages()) {
            probe.SetLangFile(entry.path);
            cmbLang->addItem(Q(probe.DisplayName()), Q(entry.path));
        }
        // Each item's data is its file path; when no path matches the stored Language, findData
        // gives -1 and the box shows no selection.
        cmbLang->setCurrentIndex(cmbLang->findData(Q(session_.Settings().Language)));
    }
    ApplyTranslation();

    const QString caption = Q(sml().Text("strFormCaption", "Vistamoor"));
    setWindowTitle(caption);
    titleBar_->setCaption(caption);
    if (SystemLanguage == 0)
        aboutPage_->lblProduct->move(280, aboutPage_->lblProduct->y());
    setAcceptDrops(true);
    setFont(ToQFont(sml().LanguageFont(false)));
}

void TfrmConfig::ApplyTranslation()
{
    TranslateForm(sml(), this);
    misPage_->TranslateFill(Q(sml().Text("strFillBlack", "Black")), Q(sml().Text("strFillBlurred", "Blurred photo")));
}

// Every file in the language folder named like the shown text is applied in turn, so with several
// matches the last one stays; with none, nothing changes.
void TfrmConfig::cmbLangChange(int)
{
    for (const std::string& file : FilesNamed(session_.LanguageFolder(), S(misPage_->cmbLang->currentText()))) {
        session_.SetLanguageFile(file);
        ApplyTranslation();
    }
}

void TfrmConfig::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A restore from minimised is a show event too: reading again would put
    // back every edit not yet confirmed.
    if (readThisOpening_)
        return;
    // readThisOpening_ is cleared again in done, so the next opening reads the settings afresh.
    readThisOpening_ = true;
    QApplication::restoreOverrideCursor();
    GuardHandler(this, [&] {
        ReadConfig();
        // Only a shown dialog needs the folders: the show reads its own.
        photoPage_->Folders().LoadVST(session_.Store());
        // Set only after LoadVST returns, so WriteConfig never saves a tree that failed to load.
        foldersLoaded_ = true;
    });
    tmrAst->start();
}

void TfrmConfig::ReadConfig()
{
    // The session refreshes its live settings first; the pages then take their values from them.
    session_.ReadConfig();
    const TShowSettings& settings = session_.Settings();
    for (ConfigPage* page : Pages())
        page->Load(settings);
    PageControl1->setCurrentIndex(settings.TabIndex);
    // ppmControlHandler both applies the skin and moves the check mark, so CheckedSkin agrees with
    // the look shown.
    ppmControlHandler(settings.Skin);
}

void TfrmConfig::WriteConfig()
{
    TShowSettings& settings = session_.Settings();
    // The pages write into the live settings before the store transaction starts.
    for (ConfigPage* page : Pages())
        page->Store(settings);
    settings.TabIndex = PageControl1->currentIndex();
    // CheckedSkin gives -1 when no skin item is checked, and that value is stored as the skin.
    settings.Skin = CheckedSkin();
    SettingsStore& store = session_.Store();
    // One save, one write of the file.
    store.Transaction([&] {
        vm::WriteConfig(store, settings);
        if (foldersLoaded_) // a tree never loaded would store no folders at all
            photoPage_->Folders().SaveVST(store);
    });
}

void TfrmConfig::suitempbtnOkClick()
{
    // stored becomes true only when WriteConfig returns, so a failed write leaves the dialog open
    // with its edits.
    bool stored = false;
    GuardHandler(this, [&] {
        WriteConfig();
        stored = true;
    });
    if (stored)
        accept();
}

void TfrmConfig::done(int result)
{
    // closed_ is never cleared, so stopping the tour, the assistant close step and refusing drops
    // happen on the first close of this dialog object only.
    if (!closed_) {
        closed_ = true;
        tour_.Stop();
        GuardHandler(this, [&] { AssistantCloseStep(); });
        setAcceptDrops(false);
    }
    // Cleared on every close, so the next show reads the settings again.
    readThisOpening_ = false;
    QDialog::done(result);
}

void TfrmConfig::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags carrying URLs are accepted; non-local URLs are then skipped in dropEvent.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TfrmConfig::dropEvent(QDropEvent* event)
{
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.push_back(S(url.toLocalFile()));
    event->acceptProposedAction();
    GuardHandler(this, [&] { WMDropFiles(paths); });
}

void TfrmConfig::WMDropFiles(const std::vector<std::string>& paths)
{
    // Index 0 is the photo page and 1 the music page; drops on other tabs are ignored.
    if (PageControl1->currentIndex() == 0)
        photoPage_->DropFolders(paths);
    else if (PageControl1->currentIndex() == 1)
        musicPage_->DropFiles(paths);
}

void TfrmConfig::OpenHelp()
{
    // The install folder is joined to the file name with no separator added.
    const QString help = Q(session_.InstallDir()) + "HELP.html";
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(help)))
        return;
    // No browser registered: show the help in a window of our own.
    auto* viewer = new QTextBrowser;
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setWindowTitle(windowTitle());
    viewer->setSource(QUrl::fromLocalFile(help));
    viewer->resize(640, 560);
    viewer->show();
}

void TfrmConfig::ppmControlHandler(int skin)
{
    // Item i is checked only when i equals skin, so a skin outside the menu leaves every item
    // unchecked.
    ApplySkin(this, skin);
    const auto actions = ppmControl->actions();
    for (int i = 0; i < actions.size(); ++i)
        actions[i]->setChecked(i == skin);
}

int TfrmConfig::CheckedSkin() const
{
    for (QAction* item : ppmControl->actions())
        if (item->isChecked())
            return item->data().toInt();
    return -1;
}

} // namespace vm
