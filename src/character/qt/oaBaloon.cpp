/*
 * Drives the balloon window through its life. Options set the palette, fonts and button metrics,
 * and ShowText, ShowHintDlg and ShowCustom pick a kind, lay out the client panel and call Popup.
 * DoPopup places the window from the anchor, then either runs the opening animation or, after a
 * suspension, shows the panel at once. FinishOpening reveals the panel, sets focus and starts any
 * close timer, while hideEvent finishes every close by resetting the kind and firing BalloonClosed
 * and OnBalloonHide. The shown_, suspended_, modal_ and passive_ flags are shared by these paths
 * and decide whether a hide is a close, a suspension or a modal cancel.
 */
#include "character/qt/oaBaloon.h"

#include "character/qt/BalloonCustom.h"
#include "character/qt/BalloonHintDialog.h"
#include "character/qt/BalloonOpening.h"
#include "character/qt/BalloonRects.h"
#include "toolkit/FlatButton.h"
#include "toolkit/MessageBoxes.h"
#include "toolkit/QtConversions.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace vm {

namespace {

// Joins two texts with a line break and drops the break when either is empty: ("Tips", "") gives
// just Tips, and ("A", "B") gives A and B on two lines.
QString Joined(const std::string& a, const std::string& b)
{
    if (a.empty())
        return Q(b);
    if (b.empty())
        return Q(a);
    return Q(a + "\n" + b);
}

} // namespace

// A class-level call on TBalloonOpening, not tied to this balloon instance.
void TAssistantBalloon::SetOpeningStepScale(int percent) { TBalloonOpening::SetStepScale(percent); }

// Tool, frameless and stay-on-top flags make a borderless floating window; its balloon shape comes
// later from the mask set in ApplyShape.
TAssistantBalloon::TAssistantBalloon(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("AssistantBalloon");
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);

    // The client panel holds every visible control and stays hidden until the opening animation
    // finishes.
    clientPanel_ = new QWidget(this);
    clientPanel_->setObjectName("ClientPanel");
    clientPanel_->setAutoFillBackground(true);
    clientPanel_->hide();

    // hint_ and custom_ are owned here but build their widgets inside the client panel; opening_
    // is a Qt child that animates this window.
    hint_ = std::make_unique<TBalloonHintDialog>(clientPanel_);
    custom_ = std::make_unique<TBalloonCustom>(clientPanel_);
    opening_ = new TBalloonOpening(this, clientPanel_);
    // The end of the animation is the only path to FinishOpening, which shows the panel and starts
    // the close timer.
    opening_->OnFinished = [this] { FinishOpening(); };
    // LabelFactory is still empty at this point, so both labels are plain QLabels until
    // SetLabelFactory replaces them.
    title_ = MakeLabel("Title");
    msg_ = MakeLabel("Msg");

    // The hint dialog's close, more and previous buttons are wired once here; paging goes through
    // TurnPage so that a height change moves the window.
    connect(CloseButton(), &QAbstractButton::clicked, this, [this] { CloseBalloon(); });
    connect(MoreButton(), &QAbstractButton::clicked, this, [this] {
        GuardHandler(this, [this] { TurnPage([this] { return hint_->PageForward(HintContext()); }); });
    });
    connect(PreviousButton(), &QAbstractButton::clicked, this, [this] {
        GuardHandler(this, [this] { TurnPage([this] { return hint_->PageBack(HintContext()); }); });
    });
    // On application quit, a running modal loop ends as a cancel, so ShowModal returns instead of
    // waiting.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (modal_)
            modalResult_ = mrCancel;
        custom_->Quit();
    });

    // Applies the default options so the palette, fonts and button metrics exist before anything
    // is shown.
    OptionsChanged();
}

TAssistantBalloon::~TAssistantBalloon()
{
    // destroying_ turns OptionsChanged into a no-op and makes ShowModal return mrCancel when its
    // loop ends during destruction.
    destroying_ = true;
    custom_->Quit();
}

bool TAssistantBalloon::IsOpening() const { return opening_->Running(); }
int TAssistantBalloon::FirstVisibleTopic() const { return hint_->FirstVisibleTopic(); }
QWidget* TAssistantBalloon::TopicsPanel() const { return hint_->TopicsPanel(); }
TFlatButton* TAssistantBalloon::CloseButton() const { return hint_->CloseButton(); }
TFlatButton* TAssistantBalloon::MoreButton() const { return hint_->MoreButton(); }
TFlatButton* TAssistantBalloon::PreviousButton() const { return hint_->PreviousButton(); }
std::vector<TFlatButton*> TAssistantBalloon::TopicButtons() const { return hint_->TopicButtons(); }

// Labels are plain-text, word-wrapped and top-left aligned, and they start hidden; a layout makes
// them visible. OnCustomLabel runs only for labels made by the factory.
QLabel* TAssistantBalloon::MakeLabel(const char* name)
{
    QLabel* label = LabelFactory ? LabelFactory(clientPanel_) : new QLabel(clientPanel_);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->hide();
    if (LabelFactory && OnCustomLabel)
        OnCustomLabel(this, label);
    return label;
}

// Deletes both labels and makes new ones with the new factory, then reapplies the options so the
// new labels get their fonts. Text on the old labels is not carried over, and an empty factory
// goes back to QLabel.
void TAssistantBalloon::SetLabelFactory(std::function<QLabel*(QWidget* parent)> factory)
{
    LabelFactory = std::move(factory);
    delete title_;
    delete msg_;
    title_ = MakeLabel("Title");
    msg_ = MakeLabel("Msg");
    OptionsChanged();
}

// ---- options ----

void TAssistantBalloon::SetOptions(const TBalloonOptions& options)
{
    options_ = options;
    OptionsChanged();
}

void TAssistantBalloon::SetHintDlg(const THintDlgOptions& options)
{
    hintDlg_ = options;
    // Only an open hint dialog, shown or suspended, is rebuilt at once; otherwise the new options
    // take effect at the next ShowHintDlg.
    if (kind_ == bkHint && (shown_ || suspended_)) {
        BuildTopicButtons();
        Relayout();
    }
}

void TAssistantBalloon::OptionsChanged()
{
    if (destroying_)
        return;
    const QColor back = ToQColor(options_.Color);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::Button, back);
    pal.setColor(QPalette::WindowText, ToQColor(options_.Font.Color));
    pal.setColor(QPalette::ButtonText, ToQColor(options_.Font.Color));
    setPalette(pal);
    clientPanel_->setPalette(pal);
    // AlphaBlendValue is clamped to 0..255 and scaled to an opacity, so 128 gives about 0.50;
    // without AlphaBlend the window is opaque.
    setWindowOpacity(options_.AlphaBlend ? std::clamp(options_.AlphaBlendValue, 0, 255) / 255.0 : 1.0);

    const QFont font = ToQFont(options_.Font);
    setFont(font);
    clientPanel_->setFont(font);
    msg_->setFont(font);
    QFont bold = font;
    bold.setBold(true);
    title_->setFont(bold);
    // Line height is the bounding height of a capital H. Button height adds 10 to it, but is 20
    // whenever the line height is below 10: 13 gives 23, and 8 gives 20.
    lineHeight_ = QFontMetrics(font).boundingRect("H").height();
    buttonHeight_ = lineHeight_ < 10 ? 20 : lineHeight_ + 10;
    // Office2000Look halves the button margin, from 26 to 13.
    buttonMargin_ = options_.Office2000Look ? 13 : 26;

    // Topic buttons are rebuilt because their look depends on the options; an open balloon is also
    // laid out again.
    hint_->ApplyLook(options_);
    BuildTopicButtons();
    if (shown_ || suspended_)
        Relayout();
    update();
}

// ---- layout ----

MeasureText TAssistantBalloon::Measurer() const
{
    // The fonts and the direction are copied into the closure, so the measurer keeps the values it
    // had when it was made and does not read the labels later.
    const QFont normal = msg_->font();
    const QFont bold = title_->font();
    const bool rtl = rightToLeft_;
    return [normal, bold, rtl](const std::string& text, int width, bool isBold) {
        const QFontMetrics fm(isBold ? bold : normal);
        const int flags = Qt::TextWordWrap | (rtl ? Qt::AlignRight : Qt::AlignLeft);
        // A width of 0 or less is measured against a 100000-pixel box, so the text wraps only at
        // its own line breaks.
        const QRect r = fm.boundingRect(QRect(0, 0, width > 0 ? width : 100000, 100000), flags, Q(text));
        return BSize{r.width(), r.height()};
    };
}

void TAssistantBalloon::Relayout()
{
    switch (kind_) {
    case bkHint: LayoutHintDialog(); break;
    case bkMessage:
    case bkSpeech:
    case bkThought: LayoutMessage(); break;
    default: break; // the custom panel keeps its design
    }
    // The title follows every layout. The window moves only when shown, because DoPopup positions
    // it itself when it opens.
    UpdateTitle();
    if (shown_)
        Reposition();
}

void TAssistantBalloon::LayoutMessage()
{
    // Messages wrap at 175 pixels with no title or icon; the panel takes the width and the bottom
    // (nextY) that the layout returns.
    const TextLayout layout = LayoutText({.title = {}, .message = S(msg_->text()), .icon = {}, .maxWidth = 175, .minWidth = 0},
                                         Measurer());
    hint_->Hide();
    title_->hide();
    msg_->setGeometry(ToQRect(layout.message));
    // An empty message leaves the label hidden.
    msg_->setVisible(!msg_->text().isEmpty());
    msg_->setAlignment((rightToLeft_ ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    clientPanel_->resize(layout.panelWidth, layout.nextY);
}

void TAssistantBalloon::BuildTopicButtons()
{
    // Each button's click carries its index, and TopicClicked checks that index against the topic
    // list at the time of the click.
    hint_->BuildTopicButtons(hintDlg_, options_, [this](TFlatButton* button, int index) {
        connect(button, &QAbstractButton::clicked, this,
                [this, index] { GuardHandler(this, [&] { TopicClicked(index); }); });
    });
}

HintDialogContext TAssistantBalloon::HintContext() const
{
    // Gathers what the hint dialog needs for one layout or page turn; without a screen it assumes
    // a screen 768 pixels high.
    return {.options = hintDlg_,
            .title = title_,
            .msg = msg_,
            .measure = Measurer(),
            .buttonHeight = buttonHeight_,
            .buttonMargin = buttonMargin_,
            .screenHeight = screen() ? screen()->geometry().height() : 768,
            .rightToLeft = rightToLeft_};
}

void TAssistantBalloon::LayoutHintDialog()
{
    // A true result from Layout makes the close button the control that gets focus on opening.
    if (hint_->Layout(HintContext()))
        focusControl_ = hint_->CloseButton();
}

void TAssistantBalloon::UpdateTitle()
{
    QString text;
    if (kind_ == bkHint)
        text = Joined(hintDlg_.Title, hintDlg_.Description);
    else if (kind_ == bkSpeech || kind_ == bkThought || kind_ == bkMessage)
        text = msg_->text();
    else
        return; // a custom balloon names itself
    setWindowTitle(text);
    setAccessibleName(text);
}

// ---- topics and paging ----

void TAssistantBalloon::TopicClicked(int index)
{
    // Indices outside the current topic list are ignored.
    if (index < 0 || index >= hintDlg_.Topics.Count())
        return;
    const TTopicOptions& topic = hintDlg_.Topics.Options(index);
    // A negative TopicID reports the topic's position instead: TopicID -1 at index 2 reports 2,
    // while TopicID 7 reports 7.
    const int number = topic.TopicID < 0 ? index : topic.TopicID;
    // In a modal balloon the click becomes the modal result and no handler runs.
    if (modal_) {
        SetModalResult(number);
        return;
    }
    // Handlers are tried from the most specific: the topic's, then the dialog's, then the
    // balloon's. Only the first one present runs.
    if (topic.OnClick)
        topic.OnClick(this, number);
    else if (hintDlg_.OnHintTopicClick)
        hintDlg_.OnHintTopicClick(this, number);
    else if (OnHintTopicClick)
        OnHintTopicClick(this, number);
}

template <typename Turn>
void TAssistantBalloon::TurnPage(Turn&& turn)
{
    // Panel heights are compared before and after the turn; only a changed height in a shown
    // balloon moves and reshapes the window.
    const int before = clientPanel_->height();
    if (turn())
        focusControl_ = hint_->CloseButton();
    if (clientPanel_->height() != before && shown_)
        Reposition();
}

// ---- showing ----

void TAssistantBalloon::ShowText(const std::string& text, int timeoutMs, bool thought)
{
    // A shown balloon is hidden first, and hideEvent ends it as a close, firing BalloonClosed
    // before the new kind is set.
    if (shown_)
        Popup(false);
    suspended_ = false;
    kind_ = thought ? bkThought : bkSpeech;
    thought_ = thought;
    // Negative time-outs become 0, which means no close timer.
    timeout_ = std::max(0, timeoutMs);
    title_->setText({});
    msg_->setText(Q(text));
    focusControl_ = nullptr;
    Relayout();
    // passive_ is set after the layout and before Popup, because DoPopup reads it for the focus
    // flags.
    passive_ = true;
    Popup(true);
}

void TAssistantBalloon::ShowHintDlg()
{
    if (shown_)
        Popup(false);
    suspended_ = false;
    kind_ = bkHint;
    thought_ = false;
    timeout_ = 0;
    BuildTopicButtons();
    // Restarts paging at the first page before the layout.
    hint_->Restart();
    Relayout();
    // A panel no taller than kEmptyPanelHeight counts as empty: the kind reverts to bkNone and
    // nothing shows.
    if (clientPanel_->height() <= kEmptyPanelHeight) {
        kind_ = bkNone;
        return;
    }
    // Hint dialogs open actively and take focus.
    passive_ = false;
    Popup(true);
}

void TAssistantBalloon::SetCustomPanel(QWidget* panel) { custom_->SetPanel(panel); }

int TAssistantBalloon::ShowCustom()
{
    if (shown_)
        Popup(false);
    suspended_ = false;
    kind_ = bkCustom;
    thought_ = false;
    timeout_ = 0;
    // PrepareCustom runs before Fit so the descendant can fill its panel first.
    PrepareCustom();
    custom_->Fit();
    Relayout();
    // With no content the kind reverts and mrNone is returned without showing anything.
    if (!custom_->HasContent()) {
        kind_ = bkNone;
        return mrNone;
    }
    return ShowModal();
}

int TAssistantBalloon::ShowModal()
{
    // A suspended balloon returns at once with the current result and only shows its client panel
    // again; no loop runs.
    if (suspended_) {
        clientPanel_->show();
        return modalResult_;
    }
    custom_->BeginModal();

    passive_ = false;
    modal_ = true;
    modalResult_ = mrNone;
    // Application modality blocks other windows while the loop in custom_ runs.
    setWindowModality(Qt::ApplicationModal);
    Popup(true);

    // The loop runs only if showing set shown_ and no result arrived in the meantime.
    if (modalResult_ == mrNone && shown_)
        custom_->Exec();
    // During destruction it returns mrCancel at once and skips the hide and EndModal.
    if (destroying_)
        return mrCancel;
    // A loop that ended without a result counts as a cancel.
    if (modalResult_ == mrNone)
        modalResult_ = mrCancel;

    // modal_ is cleared before the hide so that hideEvent does not take its modal-cancel path.
    modal_ = false;
    Popup(false);
    setWindowModality(Qt::NonModal);
    custom_->EndModal(this);
    return modalResult_;
}

void TAssistantBalloon::SetModalResult(int result)
{
    // A non-zero result must pass CanClose; a refused result leaves both the result and the loop
    // unchanged. mrNone is stored without ending the loop.
    if (result != mrNone && !CanClose(result))
        return;
    modalResult_ = result;
    if (result != mrNone)
        custom_->Quit();
}

void TAssistantBalloon::CloseBalloon()
{
    // A modal balloon is closed only by setting mrCancel, which ends the loop, and ShowModal then
    // does the hiding. A result that is already set is kept.
    if (modal_) {
        if (modalResult_ == mrNone)
            SetModalResult(mrCancel);
        return;
    }
    if (shown_ || suspended_) {
        // suspended_ is cleared first so the hide counts as a close, not a suspension.
        suspended_ = false;
        if (isVisible())
            hide();
        else
            DoPopup(false); // suspended: nothing on screen, but the close still counts
    }
}

void TAssistantBalloon::Popup(bool show)
{
    // From another thread only a queued DoPopup is posted, so the call returns before anything
    // changes on screen.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, show] { DoPopup(show); }, Qt::QueuedConnection);
        return;
    }
    DoPopup(show);
}

void TAssistantBalloon::DoPopup(bool show)
{
    if (!show) {
        // A visible window is hidden normally, and hideEvent does the closing.
        if (isVisible())
            hide();
        else if (shown_ || (!suspended_ && kind_ != bkNone)) {
            // Never reached the screen (or was suspended): close all the same.
            shown_ = false;
            // hideEvent is called directly so that a balloon never made visible goes through the
            // same close steps.
            QHideEvent event;
            hideEvent(&event);
        }
        return;
    }
    // Showing a balloon that is already shown does nothing.
    if (shown_)
        return;
    shown_ = true;
    // A passive, non-modal balloon neither accepts focus nor activates when shown.
    setWindowFlag(Qt::WindowDoesNotAcceptFocus, passive_ && !modal_);
    setAttribute(Qt::WA_ShowWithoutActivating, passive_ && !modal_);
    // Placed before showing, so it never appears at its old position.
    Reposition();
    // After a suspension the panel, shape and focus come back at once without the animation;
    // otherwise the panel stays hidden until FinishOpening.
    if (suspended_) {
        suspended_ = false;
        opening_->Stop();
        clientPanel_->show();
        ApplyShape();
        ShowWindow();
        if (focusControl_)
            focusControl_->setFocus();
    } else {
        StartOpening();
        ShowWindow();
    }
}

void TAssistantBalloon::ShowWindow()
{
    show();
    raise();
    // Activation matches the focus flags set in DoPopup: only a passive, non-modal balloon skips
    // it.
    if (!(passive_ && !modal_))
        activateWindow();
}

void TAssistantBalloon::Suspend()
{
    if (suspended_)
        return;
    if (!shown_ && !IsOpening())
        return; // nothing on screen to keep
    // suspended_ is set before the hide so hideEvent keeps the contents and the kind.
    suspended_ = true;
    DoPopup(false);
}

void TAssistantBalloon::Resume()
{
    if (!suspended_)
        return;
    // Shows again only if the panel was up, or the animation was still running, when it was
    // suspended; otherwise only the flag is cleared.
    if (!clientPanel_->isHidden() || IsOpening())
        DoPopup(true);
    suspended_ = false;
}

// ---- opening animation ----

void TAssistantBalloon::StartOpening()
{
    clientPanel_->hide();
    opening_->Start();
}

void TAssistantBalloon::FinishOpening()
{
    clientPanel_->show();
    // The mask is applied here because Reposition skips it while the animation runs.
    ApplyShape();
    update();
    // Focus goes to the chosen control, or to the balloon itself when it is active; a passive
    // balloon without a focus control takes no focus.
    if (focusControl_)
        focusControl_->setFocus();
    else if (!passive_)
        setFocus();
    // The time-out is counted from the end of the animation, not from the show call.
    if (timeout_ > 0)
        closeTimer_ = startTimer(timeout_, Qt::PreciseTimer);
    if (OnBalloonShow)
        OnBalloonShow(this);
}

void TAssistantBalloon::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == closeTimer_) {
        // The close timer fires once: it is killed and zeroed before closing so that hideEvent
        // does not kill it again.
        killTimer(closeTimer_);
        closeTimer_ = 0;
        GuardHandler(this, [this] { CloseBalloon(); });
        return;
    }
    QWidget::timerEvent(event);
}

// ---- geometry ----

PlacementInput TAssistantBalloon::MakePlacementInput() const
{
    PlacementInput in;
    QScreen* primary = QGuiApplication::primaryScreen();
    // Without a primary screen, a 1024x768 area at the origin is assumed.
    const QRect virtualScreen = primary ? primary->virtualGeometry() : QRect(0, 0, 1024, 768);
    QRect work = virtualScreen;
    // A missing or hidden anchor leaves in.anchor unset and the virtual screen as the work area.
    if (anchor_ && anchor_->isVisible()) {
        const QRect a(anchor_->mapToGlobal(QPoint(0, 0)), anchor_->size());
        in.anchor = ToBRect(a);
        // With several screens, the work area narrows to the available area of the screen under
        // the anchor's centre; with one screen it stays the virtual screen.
        if (QGuiApplication::screens().size() > 1)
            if (QScreen* s = QGuiApplication::screenAt(a.center()))
                work = s->availableGeometry();
    }
    in.workArea = ToBRect(work);
    in.screen = ToBRect(primary ? primary->geometry() : virtualScreen);
    in.panelWidth = clientPanel_->width();
    in.panelHeight = clientPanel_->height();
    in.tips = kind_ == bkTips;
    in.thought = thought_;
    in.rightToLeft = rightToLeft_;
    return in;
}

void TAssistantBalloon::Reposition()
{
    // A custom panel is refitted first because its size feeds the placement.
    if (kind_ == bkCustom)
        custom_->Fit();
    placement_ = PlaceBalloon(MakePlacementInput());
    setGeometry(ToQRect(placement_.window));
    // The panel sits at panelOrigin inside the window rectangle chosen by the placement.
    clientPanel_->move(placement_.panelOrigin.x, placement_.panelOrigin.y);
    // The mask waits while the animation runs; FinishOpening applies it then.
    if (suspended_ || (shown_ && !IsOpening())) {
        ApplyShape();
        update();
    }
}

void TAssistantBalloon::ApplyShape()
{
    const QPolygon outline = ShapeOutline();
    setMask(QRegion(outline, Qt::WindingFill));
}

QPolygon TAssistantBalloon::ShapeOutline() const
{
    const Placement& p = placement_;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // The corner radius is half of kBodyCorner in both directions.
    path.addRoundedRect(QRectF(p.bodyOffset.x, p.bodyOffset.y, p.bodyWidth, p.bodyHeight), kBodyCorner / 2.0,
                        kBodyCorner / 2.0);
    // The tail is a triangle through the placement's three points, united with the body so that
    // one outline covers both.
    if (p.tail) {
        QPainterPath tail;
        tail.moveTo((*p.tail)[0].x, (*p.tail)[0].y);
        tail.lineTo((*p.tail)[1].x, (*p.tail)[1].y);
        tail.lineTo((*p.tail)[2].x, (*p.tail)[2].y);
        tail.closeSubpath();
        path = path.united(tail);
    }
    // The curves are flattened to integer points for the QRegion that setMask needs.
    return path.toFillPolygon().toPolygon();
}

void TAssistantBalloon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // While the animation runs, the whole window is filled with the border colour.
    if (IsOpening()) {
        p.fillRect(rect(), ToQColor(options_.BorderColor));
        return;
    }
    p.fillRect(rect(), ToQColor(options_.Color));
    if (clientPanel_->isVisible()) {
        // The mask cuts on pixel centres; outline the same polygon, one pixel wide.
        p.setPen(QPen(ToQColor(options_.BorderColor), 1));
        p.setBrush(Qt::NoBrush);
        // Border pixels are the mask pixels that lack a neighbour inside the mask in at least one
        // of the four directions: the region minus its four-way erosion. Without a mask the whole
        // rectangle is used.
        const QRegion inside = mask().isEmpty() ? QRegion(rect()) : mask();
        for (const QRect& r : inside.subtracted(inside.translated(1, 0).intersected(inside.translated(-1, 0))
                                                    .intersected(inside.translated(0, 1))
                                                    .intersected(inside.translated(0, -1))))
            p.fillRect(r, ToQColor(options_.BorderColor));
    }
}

// ---- input and closing ----

void TAssistantBalloon::keyPressEvent(QKeyEvent* event)
{
    // Escape closes like any other user close, so a modal balloon ends with mrCancel.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        GuardHandler(this, [this] { CloseBalloon(); });
        return;
    }
    QWidget::keyPressEvent(event);
}

void TAssistantBalloon::mousePressEvent(QMouseEvent* event)
{
    // A click anywhere closes only a passive, non-modal balloon with no focus control; in every
    // other case the click is handled normally.
    if (passive_ && !modal_ && !focusControl_) {
        event->accept();
        GuardHandler(this, [this] { CloseBalloon(); });
        return;
    }
    QWidget::mousePressEvent(event);
}

void TAssistantBalloon::closeEvent(QCloseEvent* event)
{
    // The window manager's close and close() take the same way as Escape.
    if (modal_) {
        // The event is ignored so the window stays; CloseBalloon sets the cancel and ShowModal
        // hides the window.
        event->ignore();
        GuardHandler(this, [this] { CloseBalloon(); });
        return;
    }
    QWidget::closeEvent(event);
}

void TAssistantBalloon::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return; // minimised or unmapped by the window manager: still open
    // Every non-spontaneous hide stops the animation and the close timer, whether it is a close or
    // a suspension.
    shown_ = false;
    const bool wasOpening = IsOpening();
    opening_->Stop();
    if (closeTimer_) {
        killTimer(closeTimer_);
        closeTimer_ = 0;
    }
    // A suspension keeps the kind, contents and placement. A panel hidden during the animation is
    // shown so Resume sees it as up, and the focused child is remembered for Resume.
    if (suspended_) {
        if (wasOpening)
            clientPanel_->show();
        if (QWidget* focused = focusWidget(); focused && focused != this)
            focusControl_ = focused;
        return;
    }
    if (modal_ && custom_->Running()) {
        // Hidden from outside while modal: that is a cancel.
        if (modalResult_ == mrNone)
            modalResult_ = mrCancel;
        custom_->Quit();
    }
    // Callbacks fire only if a kind was open, so hiding a balloon that is already closed stays
    // silent.
    const bool wasOpen = kind_ != bkNone;
    kind_ = bkNone;
    timeout_ = 0;
    placement_.bodyOffset = {};
    focusControl_ = nullptr;
    clientPanel_->hide();
    if (wasOpen) {
        // BalloonClosed runs before OnBalloonHide.
        GuardHandler(this, [this] { BalloonClosed(); });
        if (OnBalloonHide)
            OnBalloonHide(this);
    }
}

void TAssistantBalloon::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Follows the widget's own layout direction, so setting it from outside mirrors the balloon
    // too.
    if (event->type() == QEvent::LayoutDirectionChange)
        SetRightToLeft(layoutDirection() == Qt::RightToLeft);
}

// ---- anchor ----

bool TAssistantBalloon::eventFilter(QObject* watched, QEvent* event)
{
    // The balloon stays directly above its anchor whenever the anchor comes up.
    if (watched == anchor_ && shown_ && isVisible()) {
        const QEvent::Type type = event->type();
        // The raise is deferred to a later pass of the event loop, after the anchor's own show or
        // activation has taken effect.
        if (type == QEvent::Show || type == QEvent::ZOrderChange || type == QEvent::WindowActivate)
            QTimer::singleShot(0, this, [this] {
                if (shown_ && isVisible())
                    raise();
            });
    }
    return QWidget::eventFilter(watched, event);
}

void TAssistantBalloon::SetAnchor(QWidget* anchor)
{
    // The filter moves from the old anchor to the new one; QPointer makes anchor_ null if the
    // anchor is destroyed.
    if (anchor_)
        anchor_->removeEventFilter(this);
    anchor_ = anchor;
    if (anchor_)
        anchor_->installEventFilter(this);
    if (shown_)
        Reposition();
}

void TAssistantBalloon::SetRightToLeft(bool rightToLeft)
{
    // An unchanged value does nothing; otherwise the panel is mirrored and an open balloon is laid
    // out again, which also moves it if it is shown.
    if (rightToLeft_ == rightToLeft)
        return;
    rightToLeft_ = rightToLeft;
    clientPanel_->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    if (shown_ || suspended_)
        Relayout();
}

} // namespace vm
