#include "dialog/qt/ConfigDialog.h"

#include "character/qt/oaAssist.h"
#include "dialog/qt/Controls.h"
#include "dialog/qt/DescriptionPage.h"
#include "dialog/qt/ElfPage.h"
#include "dialog/qt/FolderTreeModel.h"
#include "dialog/qt/MusicPage.h"
#include "dialog/qt/PhotoPage.h"
#include "dialog/qt/SimplePages.h"
#include "lang/LanguageFolder.h"
#include "lang/qt/TranslateForm.h"
#include "platform/qt/QtFrameSound.h"
#include "settings/Config.h"
#include "settings/FirstRun.h"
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
#include <iostream>

namespace vm {

TfrmConfig::TfrmConfig(const StartupContext& context, QWidget* parent) : QDialog(parent)
{
    setObjectName("frmConfig");
    store_ = std::make_unique<SettingsStore>();
    winIniPath_ = context.winIniPath;
    BuildControls();
    Guarded(this, [&] { terminated_ = !Create(context); });
}

TfrmConfig::~TfrmConfig() = default;

void TfrmConfig::BuildControls()
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    titleBar_ = new TitleBar(this);
    titleBar_->setMenu(BuildSkinMenu());
    connect(titleBar_, &TitleBar::helpRequested, this, &TfrmConfig::OpenHelp);

    photoPage_ = new PhotoPage(*this);
    musicPage_ = new MusicPage(*this);
    elfPage_ = new ElfPage(*this);
    descriptionPage_ = new DescriptionPage(*this);
    misPage_ = new MisPage(*this);
    shortcutPage_ = new ShortcutPage(*this);
    aboutPage_ = new AboutPage(*this);
    connect(misPage_, &MisPage::languageChosen, this, &TfrmConfig::cmbLangChange);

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
    setFixedSize(kClientWidth + 2, kClientHeight + titleBar_->height() + 2);

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &TfrmConfig::OpenHelp);
    BuildGuide();
}

QMenu* TfrmConfig::BuildSkinMenu()
{
    ppmControl = Named<QMenu>("ppmControl", this);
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

bool TfrmConfig::Create(const StartupContext& context)
{
    if (context.settingsMode)
        Guarded(this, [&] { CheckWinini(context.winIniPath); });
    else
        CheckWininiOrWarn(context.winIniPath, std::cerr);

    const std::string installPath = store_->ReadString("Miscellaneous", "InstallPath");
    if (installPath.empty()) {
        ShowPlainMessage(QString::fromStdString(MissingInstallPathMessage(*store_)));
        return false;
    }
    installDir_ = WithTrailingBackslash(installPath);

    if (!ConfigLanguage())
        return false;

    const QString caption = Q(sml_.Text("strFormCaption", "Vistamoor"));
    setWindowTitle(caption);
    titleBar_->setCaption(caption);
    QApplication::setApplicationDisplayName(Q(sml_.Text("strAppTitle", "Vistamoor")));
    if (SystemLanguage == 0)
        aboutPage_->lblProduct->move(280, aboutPage_->lblProduct->y());

    const bool firstRun = firstRun_ = store_->ReadBool("Assistant", "FirstRun", true);
    if (firstRun)
        FirstRunSetup(*store_, installDir_, SystemLanguage, sml_);

    setAcceptDrops(true);
    AssistantCreateStep(firstRun, context.runModeText);
    setFont(ToQFont(sml_.LanguageFont(false)));
    return true;
}

bool TfrmConfig::ConfigLanguage()
{
    DetectLang();
    languageFolder_ = installDir_ + "Language" + PathDelim;
    const std::vector<LanguageEntry> languages = ListLanguages(languageFolder_);
    if (languages.empty()) {
        ShowPlainMessage("No Language Files Found, Vistamoor Exit Now!");
        return false;
    }
    QComboBox* cmbLang = misPage_->cmbLang;
    QSignalBlocker block(cmbLang);
    cmbLang->clear();
    TsMultiLang probe;
    for (const LanguageEntry& entry : languages) {
        probe.SetLangFile(entry.path);
        cmbLang->addItem(Q(probe.DisplayName()), Q(entry.path));
    }
    settings_.Language = ChooseLanguageFile(languages, languageFolder_,
                                            store_->ReadString("Miscellaneous", "Language"), SystemLanguage);
    sml_.SetLangFile(settings_.Language);
    cmbLang->setCurrentIndex(cmbLang->findData(Q(settings_.Language)));
    ApplyTranslation();
    return true;
}

void TfrmConfig::ApplyTranslation()
{
    TranslateForm(sml_, this);
    misPage_->TranslateFill(Q(sml_.Text("strFillBlack", "Black")), Q(sml_.Text("strFillBlurred", "Blurred photo")));
}

void TfrmConfig::cmbLangChange(int)
{
    for (const std::string& file : FilesNamed(languageFolder_, S(misPage_->cmbLang->currentText()))) {
        sml_.SetLangFile(file);
        settings_.Language = file;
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
    readThisOpening_ = true;
    QApplication::restoreOverrideCursor();
    Guarded(this, [&] {
        ReadConfig();
        // Only a shown dialog needs the folders: the show reads its own.
        photoPage_->Folders().LoadVST(*store_);
        foldersLoaded_ = true;
    });
    tmrAst->start();
}

void TfrmConfig::ReadConfig()
{
    const std::string language = settings_.Language;
    vm::ReadConfig(*store_, settings_);
    settings_.Language = language;
    for (ConfigPage* page : Pages())
        page->Load(settings_);
    PageControl1->setCurrentIndex(settings_.TabIndex);
    ppmControlHandler(settings_.Skin);
}

void TfrmConfig::WriteConfig()
{
    for (ConfigPage* page : Pages())
        page->Store(settings_);
    settings_.TabIndex = PageControl1->currentIndex();
    settings_.Skin = CheckedSkin();
    // One save, one write of the file.
    store_->Transaction([&] {
        vm::WriteConfig(*store_, settings_);
        if (foldersLoaded_) // a tree never loaded would store no folders at all
            photoPage_->Folders().SaveVST(*store_);
    });
}

void TfrmConfig::suitempbtnOkClick()
{
    bool stored = false;
    Guarded(this, [&] {
        WriteConfig();
        stored = true;
    });
    if (stored)
        accept();
}

void TfrmConfig::done(int result)
{
    if (!closed_) {
        closed_ = true;
        tour_.Stop();
        Guarded(this, [&] { AssistantCloseStep(); });
        setAcceptDrops(false);
    }
    readThisOpening_ = false;
    QDialog::done(result);
}

QtMediaPlayer& TfrmConfig::MediaPlayer1()
{
    if (!MediaPlayer1_)
        MediaPlayer1_ = std::make_unique<QtMediaPlayer>(winIniPath_);
    return *MediaPlayer1_;
}

int TfrmConfig::SuiMsgBox(int kind, const std::string& textKey, const std::string& titleKey, const std::string& detail)
{
    MessageButtonTexts buttons;
    buttons.ok = Q(sml_.Text("strOK", "OK"));
    buttons.yes = Q(sml_.Text("strYes", "Yes"));
    buttons.no = Q(sml_.Text("strNo", "No"));
    return vm::SuiMsgBox(this, kind, Q(sml_.Text(textKey) + detail), Q(sml_.Text(titleKey)), buttons);
}

void TfrmConfig::dragEnterEvent(QDragEnterEvent* event)
{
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
    Guarded(this, [&] { WMDropFiles(paths); });
}

void TfrmConfig::WMDropFiles(const std::vector<std::string>& paths)
{
    if (PageControl1->currentIndex() == 0)
        photoPage_->DropFolders(paths);
    else if (PageControl1->currentIndex() == 1)
        musicPage_->DropFiles(paths);
}

void TfrmConfig::OpenHelp()
{
    const QString help = Q(installDir_) + "HELP.html";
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
