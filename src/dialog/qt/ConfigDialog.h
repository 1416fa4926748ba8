#pragma once
// TfrmConfig: the settings dialog over the session. Each page is a class of
// its own; the dialog reads the settings once per opening and hands them to
// the pages. It leads the frog as guide while it is open. GUI thread only.
#include "dialog/GuideTour.h"

#include <QDialog>
#include <QPoint>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;

namespace vm {

class Session;
class TAssistant;
class TsMultiLang;
class TitleBar;
class PhotoPage;
class MusicPage;
class ElfPage;
class DescriptionPage;
class MisPage;
class ShortcutPage;
class AboutPage;
class ConfigPage;

class TfrmConfig : public QDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 569;
    static constexpr int kClientHeight = 509;

    // The session must have made it through its creation step.
    explicit TfrmConfig(Session& session, QWidget* parent = nullptr);
    ~TfrmConfig() override;

    // Fills the live settings from the store and shows them in the controls.
    void ReadConfig();
    // Takes the controls into the live settings and stores them.
    void WriteConfig();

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

    void ShowLanguage();
    void AssistantCloseStep();
    void ApplyTranslation();
    void cmbLangChange(int index);

    void suitempbtnOkClick();
    void OpenHelp();

    std::vector<ConfigPage*> Pages() const;
    // The session's character and language, which the guide uses throughout.
    TAssistant& astFrog() const;
    const TsMultiLang& sml() const;

    Session& session_;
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
