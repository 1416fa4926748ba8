#pragma once
// Session: what the settings dialog, the show and the preview share in one run
// of the program: the settings store, the live settings, the language, the
// install folder, the character with its frame sound, the music player and the
// program's message box. Not a widget. The application makes the one Session
// and lends it to the dialog, the show or the preview; it must outlive them.
// The Session owns everything it hands out by reference.
// GUI thread only.
#include "dialog/FolderTree.h"
#include "lang/LanguageFolder.h"
#include "lang/MultiLang.h"
#include "platform/qt/QtMediaPlayer.h"
#include "settings/SettingsStore.h"
#include "settings/ShowSettings.h"

#include <QPointer>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace vm {

class QtFrameSound;
class TAssistant;

struct StartupContext {
    std::string runModeText; // "", "RunMode", "SetupMode" or "PreviewMode"
    bool settingsMode = false;
    std::string winIniPath;  // our stand-in for the system's "win.ini"
};

class Session {
public:
    // Opens the store; nothing else happens before Create.
    explicit Session(StartupContext context);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The creation step, called once: the "win.ini" check, the install folder,
    // the language file, the first-run defaults and the character. An error on
    // the way is shown in the error box and the run goes on with what was made.
    void Create();
    // Set when the creation step found no install folder or no language file:
    // the message was shown and the program must end.
    bool Terminated() const { return terminated_; }

    SettingsStore& Store() { return *store_; }
    TShowSettings& Settings() { return settings_; }
    // Store -> live settings. The language chosen in this run stays.
    void ReadConfig();

    const TsMultiLang& sml() const { return sml_; }
    // Another language file for the rest of the run (the dialog's language box).
    void SetLanguageFile(const std::string& path);
    // The installed language files, as the creation step found them.
    const std::vector<LanguageEntry>& Languages() const { return languages_; }
    const std::string& LanguageFolder() const { return languageFolder_; }
    // Ends in the path delimiter.
    const std::string& InstallDir() const { return installDir_; }
    // What the store said of the first run when the creation step read it.
    bool FirstRun() const { return firstRun_; }

    // The character, made in the creation step; without a library it has no
    // actor and stays hidden.
    TAssistant& astFrog() { return *astFrog_; }
    bool HasAssistant() const { return bool(astFrog_); }
    // A missing or broken library leaves the character hidden, quietly.
    void SetAssistantLibrary(const std::string& path);

    // The one music player of the program: the show's playlist plays through it.
    // Made when first needed.
    QtMediaPlayer& MediaPlayer1();

    // The message box of the program: text and title by language key; `detail`
    // (such as a line break and a path) follows the text as it is.
    int SuiMsgBox(int kind, const std::string& textKey, const std::string& titleKey, const std::string& detail = {});
    // The window the message boxes belong to while it lives (the dialog);
    // without one they stand alone.
    void SetMessageParent(QWidget* window);

private:
    bool CreateSteps();
    bool LoadLanguage();
    void MakeCharacter();

    StartupContext context_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<QtFrameSound> frameSound_; // outlives the character that plays into it
    std::unique_ptr<TAssistant> astFrog_;
    std::unique_ptr<QtMediaPlayer> MediaPlayer1_;
    TShowSettings settings_;
    TsMultiLang sml_;
    std::vector<LanguageEntry> languages_;
    std::string installDir_;
    std::string languageFolder_;
    QPointer<QWidget> messageParent_;
    bool terminated_ = false;
    bool firstRun_ = false;
};

} // namespace vm
