/*
 * Implements the settings dialog's behaviour. Construction builds the controls, then Create reads
 * the install folder, loads the language files and runs the first-run and assistant steps; if a
 * needed part is missing, the dialog is marked terminated. Each showing reloads the live settings
 * from the store into the controls, and OK takes the controls back into the settings and stores
 * them before accepting. Handlers run inside Guarded, which turns a std::exception into the error
 * box so the dialog stays open. The dialog also owns the program's media player, made on first
 * use, and a message box with translated texts.
 */
#include "settings/ConfigDialog.h"

#include "lang/LanguageFolder.h"
#include "lang/TranslateForm.h"
#include "character/qt/oaAssist.h"
#include "platform/media/QtFrameSound.h"
#include "settings/Config.h"
#include "settings/FirstRun.h"
#include "toolkit/QtConversions.h"
#include "toolkit/TitleBar.h"
#include "util/Error.h"
#include "util/xStrings.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace vm {

namespace {

// Runs a handler and shows what it throws in the error box: no exception
// leaves an event handler.
template <typename Handler>
void Guarded(QWidget* window, Handler handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        ShowErrorBox(window, QString::fromUtf8(e.what()));
    }
}

} // namespace

TfrmConfig::TfrmConfig(const StartupContext& context, QWidget* parent) : QDialog(parent)
{
    setObjectName("frmConfig");
    // The store must exist before Create runs, since Create reads the install folder, the language
    // and the first-run flag from it.
    store_ = std::make_unique<SettingsStore>();
    winIniPath_ = context.winIniPath;
    BuildControls();
    // Only a false return from Create marks the dialog terminated. An exception thrown by Create
    // is shown in the error box and leaves terminated_ false.
    Guarded(this, [&] { terminated_ = !Create(context); });
}

TfrmConfig::~TfrmConfig() = default;

bool TfrmConfig::Create(const StartupContext& context)
{
    // A failing CheckWinini is only shown; creation carries on with the store as it is.
    Guarded(this, [&] { CheckWinini(context.winIniPath); });

    const std::string installPath = store_->ReadString("Miscellaneous", "InstallPath");
    // Without an install folder no language file can be found, so this message is fixed text:
    // nothing has been translated yet.
    if (installPath.empty()) {
        ShowPlainMessage("Can not found language files, Vistamoor Exit now!");
        return false;
    }
    installDir_ = WithTrailingBackslash(installPath);

    // The captions below come from sml_, so a language has to be loaded first.
    if (!ConfigLanguage())
        return false;

    const QString caption = Q(sml_.Text("strFormCaption", "Vistamoor"));
    setWindowTitle(caption);
    titleBar_->setCaption(caption);
    QApplication::setApplicationDisplayName(Q(sml_.Text("strAppTitle", "Vistamoor")));
    if (SystemLanguage == 0)
        lblProduct->move(280, lblProduct->y());

    // A store without the FirstRun key counts as a first run, because the default is true.
    const bool firstRun = store_->ReadBool("Assistant", "FirstRun", true);
    if (firstRun)
        FirstRunSetup(*store_, installDir_, SystemLanguage, sml_);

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
    // Blocks signals so that filling and selecting the combo does not call cmbLangChange, which
    // would load each language in turn.
    QSignalBlocker block(cmbLang);
    cmbLang->clear();
    TsMultiLang probe;
    // A separate TsMultiLang reads each file only for its display name, so sml_ is left unchanged.
    // Each item keeps the file path as its data, and findData below matches on that path.
    for (const LanguageEntry& entry : languages) {
        probe.SetLangFile(entry.path);
        cmbLang->addItem(Q(probe.DisplayName()), Q(entry.path));
    }
    settings_.Language = ChooseLanguageFile(languages, languageFolder_,
                                            store_->ReadString("Miscellaneous", "Language"), SystemLanguage);
    sml_.SetLangFile(settings_.Language);
    // A chosen path that is not among the items gives findData -1, and the combo is then left with
    // no selection.
    cmbLang->setCurrentIndex(cmbLang->findData(Q(settings_.Language)));
    ApplyTranslation();
    return true;
}

void TfrmConfig::ApplyTranslation() { TranslateForm(sml_, this); }

void TfrmConfig::cmbLangChange(int)
{
    // Every file that FilesNamed returns for the shown name is applied in turn, so the last one
    // stays; when there is no match, nothing changes.
    for (const std::string& file : FilesNamed(languageFolder_, S(cmbLang->currentText()))) {
        sml_.SetLangFile(file);
        settings_.Language = file;
        ApplyTranslation();
    }
}

void TfrmConfig::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    QApplication::restoreOverrideCursor();
    // Settings are read again on every showing, so edits that were cancelled earlier are replaced
    // by the stored values.
    Guarded(this, [&] { ReadConfig(); });
}

void TfrmConfig::ReadConfig()
{
    // Keeps the language chosen in this session; the read would otherwise replace it with the one
    // stored in the file.
    const std::string language = settings_.Language;
    vm::ReadConfig(*store_, settings_);
    settings_.Language = language;
    SettingsToControls();
}

void TfrmConfig::WriteConfig()
{
    ControlsToSettings();
    vm::WriteConfig(*store_, settings_);
}

void TfrmConfig::suitempbtnOkClick()
{
    // accept runs only if the write finished. A thrown error leaves the dialog open with the edits
    // still in place.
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
    // OK, Cancel and closing can all reach done. closed_ makes the assistant's close step run at
    // most once.
    if (!closed_) {
        closed_ = true;
        Guarded(this, [&] { AssistantCloseStep(); });
    }
    QDialog::done(result);
}

QtMediaPlayer& TfrmConfig::MediaPlayer1()
{
    // The player is made with the ini path when it is first asked for.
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
    // The detail is added after the translated text without being translated.
    return vm::SuiMsgBox(this, kind, Q(sml_.Text(textKey) + detail), Q(sml_.Text(titleKey)), buttons);
}

void TfrmConfig::btnStartPicClick()
{
    // The same pattern list is used twice: joined with commas for the filter's visible
    // description, and with spaces inside the parentheses, which is the filter syntax Qt reads.
    const QString patterns =
        "*.jpg;*.bmp;*.png;*.rle;*.dib;*.psp;*.pcx;*.tga;*.cel;*.pic;*.tif;*.tiff;*.fax;*.vst;*.icb;*.vda;*.win;"
        "*.pcc;*.pcd;*.psd;*.pdd";
    QString description = patterns;
    description.replace(';', ',');
    QString qtPatterns = patterns;
    qtPatterns.replace(';', ' ');
    const QString file = QFileDialog::getOpenFileName(this, {}, edtStartPic->text(),
                                                      description + " (" + qtPatterns + ")");
    if (file.isEmpty())
        return;
    edtStartPic->setText(file);
    // Picking a file also ticks the start-photo box. Cancelling the file dialog leaves both
    // controls as they were.
    chkStartPicture->setChecked(true);
}

void TfrmConfig::btnPreviewClick()
{
    const QString folder = QFileDialog::getExistingDirectory(this, Q(sml_.Text("strSelectDirectory")), edtPreview->text());
    if (!folder.isEmpty())
        edtPreview->setText(folder);
}

void TfrmConfig::chbMouseClick() { trbMouse->setEnabled(!chbMouse->isChecked()); }

void TfrmConfig::OpenHelp()
{
    const QString help = Q(installDir_) + "HELP.html";
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(help)))
        return;
    // No browser registered: show the help in a window of our own.
    auto* viewer = new QTextBrowser;
    // The viewer has no parent, so it deletes itself when closed and can stay open after the
    // dialog is gone.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setWindowTitle(windowTitle());
    viewer->setSource(QUrl::fromLocalFile(help));
    viewer->resize(640, 560);
    viewer->show();
}

void TfrmConfig::ppmControlHandler(int skin)
{
    // The looks of the skins come with the toolkit; the choice is kept now.
    const auto actions = ppmControl->actions();
    // Checks only the action whose index equals skin. Any other value, such as -1, leaves every
    // action unchecked.
    for (int i = 0; i < actions.size(); ++i)
        actions[i]->setChecked(i == skin);
}

} // namespace vm
