/*
 * Session builds what the dialog, the show and the preview share, in one run of Create. It checks
 * the "win.ini" file, reads the install folder, loads the language, applies first-run defaults and
 * makes the character. Each step needs what the step before it produced, so CreateSteps stops at
 * the first step that fails. Later calls read and change the live settings, the language file and
 * the character library. The music player is made on first use, and message boxes go through the
 * translated SuiMsgBox.
 */
#include "dialog/qt/Session.h"

#include "character/qt/oaAssist.h"
#include "platform/qt/QtFrameSound.h"
#include "settings/Config.h"
#include "settings/FirstRun.h"
#include "toolkit/MessageBoxes.h"
#include "toolkit/QtConversions.h"
#include "util/xStrings.h"

#include <QApplication>
#include <QWidget>
#include <iostream>

namespace vm {

Session::Session(StartupContext context)
    : context_(std::move(context)), store_(std::make_unique<SettingsStore>())
{
}

Session::~Session() = default;

void Session::Create()
{
    // If an exception leaves CreateSteps, the assignment is skipped and terminated_ stays false.
    GuardHandler(nullptr, [&] { terminated_ = !CreateSteps(); });
}

bool Session::CreateSteps()
{
    // The dialog is there to answer a box; the show and the preview may have no one.
    if (context_.settingsMode)
        GuardHandler(nullptr, [&] { CheckWinini(context_.winIniPath); });
    else
        CheckWininiOrWarn(context_.winIniPath, std::cerr);

    const std::string installPath = ReadSetting(*store_, &TShowSettings::InstallPath);
    // Without an install path, no language folder or character library can be found, so the run
    // stops here.
    if (installPath.empty()) {
        ShowPlainMessage(QString::fromStdString(MissingInstallPathMessage(*store_)));
        return false;
    }
    installDir_ = WithTrailingBackslash(installPath);

    if (!LoadLanguage())
        return false;
    QApplication::setApplicationDisplayName(Q(sml_.Text("strAppTitle", "Vistamoor")));

    // firstRun_ is read before MakeCharacter, which looks at it to decide the first preview's
    // greeting.
    firstRun_ = ReadSetting(*store_, &TShowSettings::FirstRun);
    if (firstRun_)
        FirstRunSetup(*store_, installDir_, SystemLanguage, sml_);
    MakeCharacter();
    return true;
}

bool Session::LoadLanguage()
{
    DetectLang();
    // The language files live in installDir_ + "Language" + the delimiter.
    languageFolder_ = installDir_ + "Language" + PathDelim;
    languages_ = ListLanguages(languageFolder_);
    // Nothing can be shown in a language without a file, so the message is in plain English and
    // the run stops.
    if (languages_.empty()) {
        ShowPlainMessage("No Language Files Found, Vistamoor Exit Now!");
        return false;
    }
    // The file comes from the stored language choice and the system language, checked against the
    // files that were found.
    SetLanguageFile(ChooseLanguageFile(languages_, languageFolder_, ReadSetting(*store_, &TShowSettings::Language),
                                       SystemLanguage));
    return true;
}

// A missing or broken library leaves the character hidden; the dialog and the
// show go on without it.
void Session::MakeCharacter()
{
    // frameSound_ is declared before astFrog_, so it is made first and destroyed last.
    frameSound_ = std::make_unique<QtFrameSound>();
    astFrog_ = std::make_unique<TAssistant>(nullptr, frameSound_.get());
    // installDir_ + "rudiva.elf" is ReadSetting's third argument.
    SetAssistantLibrary(ReadSetting(*store_, &TShowSettings::AssistantPath, installDir_ + "rudiva.elf"));
    // The first preview asks for the settings: there is no dialog to introduce the frog.
    if (firstRun_ && context_.runModeText == "PreviewMode") {
        astFrog_->Show(false);
        astFrog_->MoveTo(500, 300);
        astFrog_->Speak(sml_.Text("strConfig", ""), 0);
    }
}

void Session::ReadConfig()
{
    // The language chosen in this run is kept across the store read.
    const std::string language = settings_.Language;
    vm::ReadConfig(*store_, settings_);
    settings_.Language = language;
}

void Session::SetLanguageFile(const std::string& path)
{
    settings_.Language = path;
    sml_.SetLangFile(path);
}

void Session::SetAssistantLibrary(const std::string& path)
{
    // Only std::exception is caught; the character then has no actor.
    try {
        astFrog_->SetActorLibrary(path);
    } catch (const std::exception&) {
        // The character stays hidden; nothing else depends on it.
    }
}

QtMediaPlayer& Session::MediaPlayer1()
{
    // Built on first call with the "win.ini" path; later calls return the same player.
    if (!MediaPlayer1_)
        MediaPlayer1_ = std::make_unique<QtMediaPlayer>(context_.winIniPath);
    return *MediaPlayer1_;
}

void Session::SetMessageParent(QWidget* window) { messageParent_ = window; }

int Session::SuiMsgBox(int kind, const std::string& textKey, const std::string& titleKey, const std::string& detail)
{
    MessageButtonTexts buttons;
    buttons.ok = Q(sml_.Text("strOK", "OK"));
    buttons.yes = Q(sml_.Text("strYes", "Yes"));
    buttons.no = Q(sml_.Text("strNo", "No"));
    // The translated text is followed by detail as it is. messageParent_ is a QPointer, so a
    // destroyed window yields null and the box stands alone.
    return vm::SuiMsgBox(messageParent_.data(), kind, Q(sml_.Text(textKey) + detail), Q(sml_.Text(titleKey)), buttons);
}

} // namespace vm
