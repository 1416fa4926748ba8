#pragma once
// TAssistantBalloon: the frameless, shaped, always-on-top window in which the
// character talks. A body with rounded corners and a tail pointing at the
// anchor (the character's stage), sized to its text, placed on the side of
// the anchor that has room, opened with a short zoom (TBalloonOpening) and
// closed by its time-out, a click (passive balloons) or Escape. It also serves
// as the hint dialog (kind 3, its widgets in TBalloonHintDialog) and as the
// base of the program's own balloon forms shown modally (kind 8, ShowCustom,
// the content panel and modal loop in TBalloonCustom).
//
// The window's title and accessible name are the text it shows: a speech
// balloon's message, a hint dialog's title and description (joined by a line
// break), a custom balloon's own title.
//
// Threads: everything runs on the GUI thread, except Popup, which may be
// called from any thread and then only queues the show or hide to the GUI
// thread (never blocks). Callbacks run on the GUI thread.
#include "character/BalloonLayout.h"
#include "character/BalloonOptions.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QPolygon;

namespace vm {

class TBalloonCustom;
class TBalloonHintDialog;
class TBalloonOpening;
class TFlatButton;
struct HintDialogContext;

// Modal results of a balloon used as a dialog.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

class TAssistantBalloon : public QWidget {
    Q_OBJECT
public:
    explicit TAssistantBalloon(QWidget* parent = nullptr);
    ~TAssistantBalloon() override;

    // The look; setting copies the values and re-applies them (OptionsChanged).
    const TBalloonOptions& Options() const { return options_; }
    void SetOptions(const TBalloonOptions& options);
    // Dialog contents; setting the open kind's options lays it out again.
    const THintDlgOptions& HintDlg() const { return hintDlg_; }
    void SetHintDlg(const THintDlgOptions& options);
    const TMsgDlgOptions& MsgDlg() const { return msgDlg_; }
    void SetMsgDlg(const TMsgDlgOptions& options) { msgDlg_ = options; }
    const TTipsDlgOptions& TipsDlg() const { return tipsDlg_; }
    void SetTipsDlg(const TTipsDlgOptions& options) { tipsDlg_ = options; }
    const TGuideDlgOptions& GuideDlg() const { return guideDlg_; }
    void SetGuideDlg(const TGuideDlgOptions& options) { guideDlg_ = options; }

    // The widget the tail points at (the stage); none: centred on the screen.
    // A shown balloon is repositioned.
    void SetAnchor(QWidget* anchor);
    QWidget* Anchor() const { return anchor_; }
    // Right-to-left: mirrored placement preference and mirrored children.
    void SetRightToLeft(bool rightToLeft);
    bool RightToLeft() const { return rightToLeft_; }

    // Speech (kind 5): hides a shown balloon, lays out `text` and opens
    // passively (not activated). timeoutMs > 0 closes it that long after the
    // opening animation ends.
    void ShowText(const std::string& text, int timeoutMs, bool thought = false);
    // Hint dialog (kind 3) from HintDlg(); opens actively unless its panel is
    // empty (at most 14 pixels high), then nothing opens.
    void ShowHintDlg();
    // Custom (kind 8): the descendant's content panel shown modally; its
    // modal result, 0 when the panel is empty.
    int ShowCustom();
    // Runs the modal loop until a modal result is set (or the balloon
    // closes: cancel, or the application quits: cancel) and returns it.
    int ShowModal();

    // Close as a user would (Escape, click, time-out): hides it; a modal
    // balloon ends with mrCancel unless a result is set.
    void CloseBalloon();
    // Show (true) or hide (false) the window. Any thread.
    void Popup(bool show);
    // Hide temporarily, keeping the contents; Resume shows it again at the
    // then current place without the animation. A stopped close timer stays
    // stopped.
    void Suspend();
    void Resume();
    // Size, tail position, rectangle and shape from the current anchor.
    void Reposition();

    // The open kind while shown, opening or suspended; bkNone once closed.
    TBalloonKind Kind() const { return kind_; }
    bool IsShown() const { return shown_; }
    bool IsSuspended() const { return suspended_; }
    bool IsModal() const { return modal_; }
    bool IsPassive() const { return passive_; }
    int TailPosition() const { return placement_.position; }
    const Placement& CurrentPlacement() const { return placement_; }
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result);
    // True from the opening animation's start until it has ended.
    bool IsOpening() const;
    // The first visible topic of the hint dialog (paging).
    int FirstVisibleTopic() const;

    // Balloon shown (after the opening animation), hidden (closed, not suspended).
    std::function<void(TAssistantBalloon*)> OnBalloonShow;
    std::function<void(TAssistantBalloon*)> OnBalloonHide;
    // The hint dialog's topic clicks when neither the topic nor HintDlg has a handler.
    TTopicClickEvent OnHintTopicClick;
    // A Title or Msg label was created by LabelFactory (the component's OnAdjustCustomLabel).
    std::function<void(TAssistantBalloon*, QLabel*)> OnCustomLabel;
    // Makes the Title and Msg labels; empty: the standard QLabel.
    std::function<QLabel*(QWidget* parent)> LabelFactory;
    void SetLabelFactory(std::function<QLabel*(QWidget* parent)> factory);

    // Widgets, for tests and descendants.
    QWidget* ClientPanel() const { return clientPanel_; }
    QLabel* TitleLabel() const { return title_; }
    QLabel* MsgLabel() const { return msg_; }
    QWidget* TopicsPanel() const;
    TFlatButton* CloseButton() const;
    TFlatButton* MoreButton() const;
    TFlatButton* PreviousButton() const;
    std::vector<TFlatButton*> TopicButtons() const;

    // Durations of the opening outlines, 70, 50, 30 and 10 ms; tests shorten them to 0.
    static void SetOpeningStepScale(int percent);

protected:
    // Kind 8: the descendant's panel; ClientPanel takes its size and holds it.
    void SetCustomPanel(QWidget* panel);
    // The control focused when the balloon opens (and after a suspension).
    void SetFocusControl(QWidget* control) { focusControl_ = control; }
    // Called by ShowCustom before the layout (the descendant's FormShow).
    virtual void PrepareCustom() {}
    // A non-zero modal result asks this first; false keeps the balloon open.
    virtual bool CanClose(int /*modalResult*/) { return true; }
    // Runs once whenever the balloon closes (not when suspended), before OnBalloonHide.
    virtual void BalloonClosed() {}

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OptionsChanged();
    void Relayout();
    void LayoutMessage();
    void LayoutHintDialog();
    void BuildTopicButtons();
    HintDialogContext HintContext() const;
    void TopicClicked(int index);
    // Runs one turn of the hint dialog's pages; a new height moves the balloon.
    template <typename Turn>
    void TurnPage(Turn&& turn);
    void StartOpening();
    void FinishOpening();
    void ApplyShape();
    QPolygon ShapeOutline() const; // body and tail, window coordinates
    void ShowWindow();
    void UpdateTitle();
    void DoPopup(bool show);
    PlacementInput MakePlacementInput() const;
    MeasureText Measurer() const;
    QLabel* MakeLabel(const char* name);

    TBalloonOptions options_;
    THintDlgOptions hintDlg_;
    TMsgDlgOptions msgDlg_;
    TTipsDlgOptions tipsDlg_;
    TGuideDlgOptions guideDlg_;

    QPointer<QWidget> anchor_;
    QPointer<QWidget> focusControl_;
    QWidget* clientPanel_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* msg_ = nullptr;
    std::unique_ptr<TBalloonHintDialog> hint_;
    std::unique_ptr<TBalloonCustom> custom_;
    TBalloonOpening* opening_ = nullptr; // a child object

    TBalloonKind kind_ = bkNone;
    Placement placement_;
    bool rightToLeft_ = false;
    bool shown_ = false;
    bool passive_ = false;
    bool modal_ = false;
    bool suspended_ = false;
    bool thought_ = false;
    bool destroying_ = false;
    int timeout_ = 0;
    int closeTimer_ = 0;
    int modalResult_ = mrNone;
    int lineHeight_ = 13;
    int buttonHeight_ = 23;
    int buttonMargin_ = 13;
};

} // namespace vm
