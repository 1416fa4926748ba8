#pragma once
// TfrmConfig: the settings dialog, and the owner of the live settings, the
// settings store and the character in every run mode. Each page is a class of
// its own; the dialog reads the settings once per opening and hands them to
// the pages. GUI thread only.
#include "dialog/FolderTree.h"
#include "dialog/GuideTour.h"
#include "lang/MultiLang.h"
#include "platform/qt/QtMediaPlayer.h"
#include "settings/SettingsStore.h"
#include "settings/ShowSettings.h"
#include "toolkit/MessageBoxes.h"
#include "util/xFonts.h"

#include <QDialog>
#include <QPoint>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;

namespace vm {

class QtFrameSound;
class TAssistant;
class TitleBar;
class PhotoPage;
class MusicPage;
class ElfPage;
class DescriptionPage;
class MisPage;
class ShortcutPage;
class AboutPage;
class ConfigPage;

struct StartupContext {
    std::string runModeText; // "", "RunMode", "SetupMode" or "PreviewMode"
    bool settingsMode = false;
    std::string winIniPath;  // our stand-in for the system's "win.ini"
};

// The look of the character's speech balloon, as the balloon options take it.
struct BalloonLook {
    TColor Color = 13434879;
    TColor BorderColor = 65535;
    bool AlphaBlend = false;
    int AlphaBlendValue = 255;
    FontSpec Font;
};

class TfrmConfig : public QDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 569;
    static constexpr int kClientHeight = 509;

    explicit TfrmConfig(const StartupContext& context, QWidget* parent = nullptr);
    ~TfrmConfig() override;

    // Set when the creation step found no install folder or no language file:
    // the message was shown and the program must end.
    bool Terminated() const { return terminated_; }

    TShowSettings& Settings() { return settings_; }
    const TsMultiLang& sml() const { return sml_; }
    const std::string& InstallDir() const { return installDir_; }
    SettingsStore& Store() { return *store_; }
    // The character, made in the creation step; without a library it has no
    // actor and stays hidden.
    TAssistant& astFrog() { return *astFrog_; }
    bool HasAssistant() const { return bool(astFrog_); }
    // A missing or broken library leaves the character hidden, quietly.
    void SetAssistantLibrary(const std::string& path);
    // The one music player of the program: the show's playlist plays through it.
    // Made when first needed.
    QtMediaPlayer& MediaPlayer1();

    // Fills the live settings from the store and shows them in the controls.
    void ReadConfig();
    // Takes the controls into the live settings and stores them.
    void WriteConfig();

    // The message box of the program: text and title by language key; `detail`
    // (such as a line break and a path) follows the text as it is.
    int SuiMsgBox(int kind, const std::string& textKey, const std::string& titleKey, const std::string& detail = {});

    // Files and folders dropped onto the dialog, handled by the page shown.
    void WMDropFiles(const std::vector<std::string>& paths);

    // The skin menu's handler: the look of the whole dialog.
    void ppmControlHandler(int skin);
    int CheckedSkin() const;

    PhotoPage& Photos() { return *photoPage_; }
    MusicPage& Music() { return *musicPage_; }
    ElfPage& Elf() { return *elfPage_; }
    DescriptionPage& Descriptions() { return *descriptionPage_; }

    // Every close (OK, Cancel, the title bar's close button) ends here.
    void done(int result) override;

    // ---- the frog as guide (ConfigDialogTour.cpp) ----
    // Brings the character on screen once, shortly after the dialog is shown.
    void tmrAstTimer();
    void Introduce();
    void astFrogHintTopicClick(int topicId);
    void astFrogClick();
    void astFrogDragging();
    // The hint under the mouse changed (empty: none).
    void ApplicationEvents1Hint(const std::string& hint);
    // The hint of a control of this dialog: its own, or that of the widget it
    // is part of; a page's tab gives the page's.
    std::string HintOf(QWidget* widget, QPoint globalPos) const;
    void suitempbtnAstClick();
    void pmiHideClick();
    void suitempButton5Click();
    // A file confirmed in dlgAstPath.
    void AstPathChosen(const std::string& path);
    // Something the tour may follow happened (page shown, folder or music added).
    void TourEventHappened(TourEvent event);
    void StepByStep(const TourStep& step);
    void Hilight(QWidget* parent, const Rect& bar);
    void tmrBarTimer();

    bool AssistantStarted() const { return assistantStarted_; }
    const GuideTour& Tour() const { return tour_; }
    QWidget* HighlightBar() const { return shpBar_; }
    QMenu* PopupMenu1 = nullptr;
    QAction* pmiMove = nullptr;
    QAction* pmiPrompt = nullptr;
    QAction* pmiHide = nullptr;
    QAction* pmiAbout = nullptr;
    QPushButton* btnAst = nullptr;
    QTimer* tmrAst = nullptr;
    QTimer* tmrBar = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildGuide();
    QWidget* BarAnchorWidget(BarAnchor anchor, Rect& place) const;
    QMenu* BuildSkinMenu();

    bool Create(const StartupContext& context);
    void AssistantCreateStep(bool firstRun, const std::string& runModeText);
    void AssistantCloseStep();
    bool ConfigLanguage();
    void ApplyTranslation();
    void cmbLangChange(int index);

    void suitempbtnOkClick();
    void OpenHelp();

    std::vector<ConfigPage*> Pages() const;

    std::unique_ptr<SettingsStore> store_;
    std::string winIniPath_;
    std::unique_ptr<QtFrameSound> frameSound_; // outlives the character that plays into it
    std::unique_ptr<TAssistant> astFrog_;
    std::unique_ptr<QtMediaPlayer> MediaPlayer1_;
    TShowSettings settings_;
    TsMultiLang sml_;
    std::string installDir_;
    std::string languageFolder_;
    bool terminated_ = false;
    bool firstRun_ = false;
    bool assistantStarted_ = false; // the library was there when the dialog opened
    GuideTour tour_;
    QWidget* shpBar_ = nullptr;
    QPoint mousePoint_;
    std::string lastHint_;
    bool hintQueued_ = false;   // a hint change waits to be spoken
    bool hintSpeaking_ = false;
    bool closed_ = false;
    bool readThisOpening_ = false;
    bool foldersLoaded_ = false;

    TitleBar* titleBar_ = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QMenu* ppmControl = nullptr;
    PhotoPage* photoPage_ = nullptr;
    MusicPage* musicPage_ = nullptr;
    ElfPage* elfPage_ = nullptr;
    DescriptionPage* descriptionPage_ = nullptr;
    MisPage* misPage_ = nullptr;
    ShortcutPage* shortcutPage_ = nullptr;
    AboutPage* aboutPage_ = nullptr;
};

} // namespace vm
