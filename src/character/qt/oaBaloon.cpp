#include "character/qt/oaBaloon.h"

#include "toolkit/FlatButton.h"
#include "toolkit/MessageBoxes.h"
#include "toolkit/QtConversions.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>

namespace vm {

namespace {

constexpr int kMargin = 7;
constexpr int kMinCommandWidth = 58;
constexpr int kEmptyPanel = 14; // a hint dialog this high has nothing to show
std::atomic<int> gOpeningScale{100};

QRect ToQRect(const BRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
BRect ToBRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

QFont WithFlags(QFont font, bool underline, bool bold, bool italic)
{
    if (underline)
        font.setUnderline(true);
    if (bold)
        font.setBold(true);
    if (italic)
        font.setItalic(true);
    return font;
}

QString Joined(const std::string& a, const std::string& b)
{
    if (a.empty())
        return Q(b);
    if (b.empty())
        return Q(a);
    return Q(a + "\n" + b);
}

// Runs a handler's body; errors end up in the application's error box, never in Qt.
template <typename F>
void Guarded(QWidget* owner, F&& body)
{
    try {
        body();
    } catch (const std::exception& e) {
        ShowErrorBox(owner, QString::fromUtf8(e.what()));
    }
}

} // namespace

void TAssistantBalloon::SetOpeningStepScale(int percent) { gOpeningScale = std::max(0, percent); }

TAssistantBalloon::TAssistantBalloon(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("AssistantBalloon");
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);

    clientPanel_ = new QWidget(this);
    clientPanel_->setObjectName("ClientPanel");
    clientPanel_->setAutoFillBackground(true);
    clientPanel_->hide();

    icon_ = new QLabel(clientPanel_);
    icon_->setObjectName("Icon");
    icon_->setGeometry(8, 5, 32, 32);
    icon_->hide();
    title_ = MakeLabel("Title");
    msg_ = MakeLabel("Msg");

    topicsPanel_ = new QWidget(clientPanel_);
    topicsPanel_->setObjectName("TopicsPanel");
    topicsPanel_->hide();
    divider_ = new QFrame(clientPanel_);
    divider_->setObjectName("DividerBottom");
    divider_->setFrameShape(QFrame::HLine);
    divider_->setFrameShadow(QFrame::Sunken);
    divider_->hide();

    auto makeButton = [this](QWidget* parent, const char* name, const QString& caption) {
        auto* button = new TFlatButton(parent);
        button->setObjectName(name);
        button->setText(caption);
        button->hide();
        return button;
    };
    closeButton_ = makeButton(clientPanel_, "CloseButton", "&OK");
    previousButton_ = makeButton(topicsPanel_, "PreviousButton", "See previous...");
    previousButton_->SetGlyph(TFlatButton::Glyph::UpArrow);
    moreButton_ = makeButton(topicsPanel_, "MoreButton", "See more...");
    moreButton_->SetGlyph(TFlatButton::Glyph::DownArrow);
    connect(closeButton_, &QAbstractButton::clicked, this, [this] { CloseBalloon(); });
    connect(moreButton_, &QAbstractButton::clicked, this, [this] { Guarded(this, [this] { PageForward(); }); });
    connect(previousButton_, &QAbstractButton::clicked, this, [this] { Guarded(this, [this] { PageBack(); }); });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (modal_)
            modalResult_ = mrCancel;
        if (modalLoop_)
            modalLoop_->quit();
    });

    OptionsChanged();
}

TAssistantBalloon::~TAssistantBalloon()
{
    destroying_ = true;
    if (modalLoop_)
        modalLoop_->quit();
}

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
    setWindowOpacity(options_.AlphaBlend ? std::clamp(options_.AlphaBlendValue, 0, 255) / 255.0 : 1.0);

    const QFont font = ToQFont(options_.Font);
    setFont(font);
    clientPanel_->setFont(font);
    msg_->setFont(font);
    QFont bold = font;
    bold.setBold(true);
    title_->setFont(bold);
    lineHeight_ = QFontMetrics(font).boundingRect("H").height();
    buttonHeight_ = lineHeight_ < 10 ? 20 : lineHeight_ + 10;
    buttonMargin_ = options_.Office2000Look ? 13 : 26;

    const QFont hover = ToQFont(options_.HoverFont);
    for (TFlatButton* button : {closeButton_, moreButton_, previousButton_}) {
        button->SetFonts(font, hover);
        button->SetBackground(back);
        button->SetFlatLook(options_.Office2000Look);
    }
    closeButton_->SetGlyph(TFlatButton::Glyph::None);
    BuildTopicButtons();
    if (shown_ || suspended_)
        Relayout();
    update();
}

// ---- layout ----

MeasureText TAssistantBalloon::Measurer() const
{
    const QFont normal = msg_->font();
    const QFont bold = title_->font();
    const bool rtl = rightToLeft_;
    return [normal, bold, rtl](const std::string& text, int width, bool isBold) {
        const QFontMetrics fm(isBold ? bold : normal);
        const int flags = Qt::TextWordWrap | (rtl ? Qt::AlignRight : Qt::AlignLeft);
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
    UpdateTitle();
    if (shown_)
        Reposition();
}

void TAssistantBalloon::LayoutMessage()
{
    const TextLayout layout = LayoutText({.title = {}, .message = S(msg_->text()), .icon = {}, .maxWidth = 175, .minWidth = 0},
                                         Measurer());
    icon_->hide();
    title_->hide();
    msg_->setGeometry(ToQRect(layout.message));
    msg_->setVisible(!msg_->text().isEmpty());
    msg_->setAlignment((rightToLeft_ ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    topicsPanel_->hide();
    divider_->hide();
    closeButton_->hide();
    clientPanel_->resize(layout.panelWidth, layout.nextY);
}

void TAssistantBalloon::BuildTopicButtons()
{
    const QFont base = ToQFont(options_.Font);
    const QColor back = ToQColor(options_.Color);
    while (int(topicButtons_.size()) < hintDlg_.Topics.Count()) {
        auto* button = new TFlatButton(topicsPanel_);
        button->setObjectName(QString("Topic%1").arg(topicButtons_.size()));
        button->SetWordWrap(true);
        const int index = int(topicButtons_.size());
        connect(button, &QAbstractButton::clicked, this, [this, index] { Guarded(this, [&] { TopicClicked(index); }); });
        topicButtons_.push_back(button);
    }
    for (size_t i = 0; i < topicButtons_.size(); ++i) {
        TFlatButton* button = topicButtons_[i];
        button->hide();
        if (int(i) >= hintDlg_.Topics.Count())
            continue;
        const TTopicOptions& topic = hintDlg_.Topics.Options(int(i));
        const uint8_t f = topic.Flags;
        const QFont normal = WithFlags(base, f & tfUnderline, f & tfBold, f & tfItalic);
        const QFont hover = WithFlags(normal, f & tfHoverUnderline, f & tfHoverBold, f & tfHoverItalic);
        button->setText(Q(hintDlg_.Topics.Caption(int(i))));
        button->SetFonts(normal, hover);
        button->SetBackground(back);
        button->setProperty("tag", int(i));
        const bool heading = f & tfHeading;
        button->SetGlyph(heading ? TFlatButton::Glyph::None : TFlatButton::Glyph::Bullet);
        button->setEnabled(!heading);
        button->setFocusPolicy(heading ? Qt::NoFocus : Qt::StrongFocus);
        button->setCursor(heading ? Qt::ArrowCursor : Qt::PointingHandCursor);
        if (heading) {
            QPalette pal = button->palette();
            pal.setColor(QPalette::Disabled, QPalette::ButtonText, Qt::black);
            button->setPalette(pal);
        }
    }
    for (TFlatButton* paging : {moreButton_, previousButton_})
        paging->SetBackground(back);
}

void TAssistantBalloon::LayoutHintDialog()
{
    QPixmap picture;
    if (!hintDlg_.Icon.empty())
        picture.load(Q(hintDlg_.Icon));
    closeButton_->setText("&OK");
    const int closeWidth = std::max(kMinCommandWidth, closeButton_->CaptionWidth(buttonMargin_));
    title_->setText(Q(hintDlg_.Title));
    msg_->setText(Q(hintDlg_.Description));
    const TextLayout text = LayoutText({.title = hintDlg_.Title,
                                        .message = hintDlg_.Description,
                                        .icon = {picture.width(), picture.height()},
                                        .maxWidth = 160,
                                        .minWidth = closeWidth},
                                       Measurer());
    icon_->setPixmap(picture);
    icon_->setGeometry(ToQRect(text.icon));
    icon_->setVisible(!picture.isNull());
    title_->setGeometry(ToQRect(text.title));
    title_->setVisible(!hintDlg_.Title.empty());
    msg_->setGeometry(ToQRect(text.message));
    msg_->setVisible(!hintDlg_.Description.empty());
    const int panelWidth = text.panelWidth;
    int y = text.nextY;

    // An empty dialog never opens: report the panel as it stands.
    const bool empty = hintDlg_.Title.empty() && hintDlg_.Description.empty() && hintDlg_.Topics.Count() == 0
                       && picture.isNull();
    if (empty) {
        topicsPanel_->hide();
        divider_->hide();
        closeButton_->hide();
        clientPanel_->resize(panelWidth, std::min(y, kEmptyPanel));
        return;
    }

    if (hintDlg_.Topics.Count() == 0) {
        topicsPanel_->hide();
        shownTopics_ = 0;
    } else {
        const int width = panelWidth - 2 * kMargin;
        TopicsInput in;
        in.firstVisible = std::clamp(firstTopic_, 0, hintDlg_.Topics.Count() - 1);
        in.buttonHeight = buttonHeight_;
        in.top = y;
        in.screenHeight = screen() ? screen()->geometry().height() : 768;
        in.previousPanelHeight = pagingForward_ && !topicsPanel_->isHidden() ? topicsPanel_->height() : 0;
        for (int i = 0; i < hintDlg_.Topics.Count(); ++i) {
            int h = topicButtons_[size_t(i)]->HeightForWidth(width);
            if (hintDlg_.Topics.Options(i).Flags & tfHeading)
                h = h * 6 / 5;
            in.buttonHeights.push_back(h);
        }
        if (in.firstVisible == 0)
            in.previousPanelHeight = 0;
        const TopicsPage page = LayoutTopics(in);
        for (TFlatButton* button : topicButtons_)
            button->hide();
        previousButton_->setVisible(page.showPrevious);
        previousButton_->setGeometry(0, page.previousTop, width, buttonHeight_);
        for (int k = 0; k < page.shownCount; ++k) {
            const int i = in.firstVisible + k;
            topicButtons_[size_t(i)]->setGeometry(0, page.topicTops[size_t(k)], width, in.buttonHeights[size_t(i)]);
            topicButtons_[size_t(i)]->show();
        }
        moreButton_->setVisible(page.showMore);
        moreButton_->setGeometry(0, page.moreTop, width, buttonHeight_);
        topicsPanel_->setGeometry(kMargin, y, width, page.panelHeight);
        topicsPanel_->show();
        shownTopics_ = page.shownCount;
        y += page.panelHeight;
    }
    divider_->setGeometry(8, y, panelWidth - 16, 1);
    divider_->show();
    y += 1 + kMargin;
    closeButton_->setGeometry((panelWidth - closeWidth) / 2, y, closeWidth, buttonHeight_);
    closeButton_->show();
    y += buttonHeight_ + kMargin;
    focusControl_ = closeButton_;
    clientPanel_->resize(panelWidth, y);
    if (rightToLeft_) {
        for (QWidget* child : clientPanel_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->move(panelWidth - child->x() - child->width(), child->y());
        title_->setAlignment(Qt::AlignRight | Qt::AlignTop);
        msg_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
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
    if (index < 0 || index >= hintDlg_.Topics.Count())
        return;
    const TTopicOptions& topic = hintDlg_.Topics.Options(index);
    const int number = topic.TopicID < 0 ? index : topic.TopicID;
    if (modal_) {
        SetModalResult(number);
        return;
    }
    if (topic.OnClick)
        topic.OnClick(this, number);
    else if (hintDlg_.OnHintTopicClick)
        hintDlg_.OnHintTopicClick(this, number);
    else if (OnHintTopicClick)
        OnHintTopicClick(this, number);
}

void TAssistantBalloon::PageForward()
{
    const int before = clientPanel_->height();
    firstTopic_ = std::min(firstTopic_ + shownTopics_, hintDlg_.Topics.Count() - 1);
    pagingForward_ = true;
    LayoutHintDialog();
    pagingForward_ = false;
    if (firstTopic_ + shownTopics_ >= hintDlg_.Topics.Count() && previousButton_->isVisible())
        previousButton_->setFocus();
    if (clientPanel_->height() != before && shown_)
        Reposition();
}

void TAssistantBalloon::PageBack()
{
    const int before = clientPanel_->height();
    TopicsInput in;
    in.firstVisible = firstTopic_;
    in.buttonHeight = buttonHeight_;
    in.top = topicsPanel_->y();
    in.screenHeight = screen() ? screen()->geometry().height() : 768;
    const int width = topicsPanel_->width();
    for (int i = 0; i < hintDlg_.Topics.Count(); ++i) {
        int h = topicButtons_[size_t(i)]->HeightForWidth(width);
        if (hintDlg_.Topics.Options(i).Flags & tfHeading)
            h = h * 6 / 5;
        in.buttonHeights.push_back(h);
    }
    firstTopic_ = PreviousPageStart(in);
    LayoutHintDialog();
    if (firstTopic_ == 0 && moreButton_->isVisible())
        moreButton_->setFocus();
    if (clientPanel_->height() != before && shown_)
        Reposition();
}

// ---- showing ----

void TAssistantBalloon::ShowText(const std::string& text, int timeoutMs, bool thought)
{
    if (shown_)
        Popup(false);
    suspended_ = false;
    kind_ = thought ? bkThought : bkSpeech;
    thought_ = thought;
    timeout_ = std::max(0, timeoutMs);
    title_->setText({});
    msg_->setText(Q(text));
    focusControl_ = nullptr;
    Relayout();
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
    firstTopic_ = 0;
    topicsPanel_->hide();
    Relayout();
    if (clientPanel_->height() <= kEmptyPanel) {
        kind_ = bkNone;
        return;
    }
    passive_ = false;
    Popup(true);
}

void TAssistantBalloon::SetCustomPanel(QWidget* panel)
{
    customPanel_ = panel;
    if (panel) {
        panel->setParent(clientPanel_);
        panel->move(0, 0);
        panel->show();
    }
}

int TAssistantBalloon::ShowCustom()
{
    if (shown_)
        Popup(false);
    suspended_ = false;
    kind_ = bkCustom;
    thought_ = false;
    timeout_ = 0;
    PrepareCustom();
    if (customPanel_)
        clientPanel_->resize(customPanel_->size());
    Relayout();
    if (!customPanel_ || clientPanel_->height() < kEmptyPanel + 1) {
        kind_ = bkNone;
        return mrNone;
    }
    return ShowModal();
}

int TAssistantBalloon::ShowModal()
{
    if (suspended_) {
        clientPanel_->show();
        return modalResult_;
    }
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    QPointer<QWidget> previousWindow = QApplication::activeWindow();
    QPointer<QWidget> previousFocus = QApplication::focusWidget();
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);

    passive_ = false;
    modal_ = true;
    modalResult_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
    Popup(true);

    QEventLoop loop;
    modalLoop_ = &loop;
    if (modalResult_ == mrNone && shown_)
        loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
    if (destroying_)
        return mrCancel;
    if (modalResult_ == mrNone)
        modalResult_ = mrCancel;

    modal_ = false;
    Popup(false);
    setWindowModality(Qt::NonModal);
    QGuiApplication::restoreOverrideCursor();
    if (previousWindow && previousWindow != this) {
        previousWindow->activateWindow();
        if (previousFocus)
            previousFocus->setFocus();
    }
    return modalResult_;
}

void TAssistantBalloon::SetModalResult(int result)
{
    if (result != mrNone && !CanClose(result))
        return;
    modalResult_ = result;
    if (result != mrNone && modalLoop_)
        modalLoop_->quit();
}

void TAssistantBalloon::CloseBalloon()
{
    if (modal_) {
        if (modalResult_ == mrNone)
            SetModalResult(mrCancel);
        return;
    }
    if (shown_ || suspended_) {
        suspended_ = false;
        if (isVisible())
            hide();
        else
            DoPopup(false); // suspended: nothing on screen, but the close still counts
    }
}

void TAssistantBalloon::Popup(bool show)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, show] { DoPopup(show); }, Qt::QueuedConnection);
        return;
    }
    DoPopup(show);
}

void TAssistantBalloon::DoPopup(bool show)
{
    if (!show) {
        if (isVisible())
            hide();
        else if (shown_ || (!suspended_ && kind_ != bkNone)) {
            // Never reached the screen (or was suspended): close all the same.
            shown_ = false;
            QHideEvent event;
            hideEvent(&event);
        }
        return;
    }
    if (shown_)
        return;
    shown_ = true;
    setWindowFlag(Qt::WindowDoesNotAcceptFocus, passive_ && !modal_);
    setAttribute(Qt::WA_ShowWithoutActivating, passive_ && !modal_);
    Reposition();
    if (suspended_) {
        suspended_ = false;
        opening_ = false;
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
    if (!(passive_ && !modal_))
        activateWindow();
}

void TAssistantBalloon::Suspend()
{
    if (suspended_)
        return;
    if (!shown_ && !opening_)
        return; // nothing on screen to keep
    suspended_ = true;
    DoPopup(false);
}

void TAssistantBalloon::Resume()
{
    if (!suspended_)
        return;
    if (!clientPanel_->isHidden() || opening_)
        DoPopup(true);
    suspended_ = false;
}

// ---- opening animation ----

void TAssistantBalloon::StartOpening()
{
    opening_ = true;
    clientPanel_->hide();
    outline_ = {};
    setMask(QRegion(0, 0, 1, 1)); // empty: nothing shows until the first outline
    if (openTimer_)
        killTimer(openTimer_);
    openTimer_ = startTimer(0);
    setProperty("openingStep", 0);
}

void TAssistantBalloon::FinishOpening()
{
    opening_ = false;
    outline_ = {};
    clientPanel_->show();
    ApplyShape();
    update();
    if (focusControl_)
        focusControl_->setFocus();
    else if (!passive_)
        setFocus();
    if (timeout_ > 0)
        closeTimer_ = startTimer(timeout_, Qt::PreciseTimer);
    if (OnBalloonShow)
        OnBalloonShow(this);
}

void TAssistantBalloon::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == closeTimer_) {
        killTimer(closeTimer_);
        closeTimer_ = 0;
        Guarded(this, [this] { CloseBalloon(); });
        return;
    }
    if (event->timerId() != openTimer_) {
        QWidget::timerEvent(event);
        return;
    }
    killTimer(openTimer_);
    openTimer_ = 0;
    if (!opening_ || !shown_)
        return;
    // Four growing outlines, 70, 50, 30 and 10 ms each, then the balloon.
    const int step = property("openingStep").toInt() + 1;
    setProperty("openingStep", step);
    if (step > 4) {
        FinishOpening();
        return;
    }
    const QRect panel = clientPanel_->geometry();
    const QPoint centre = panel.center();
    const int hw = std::max(1, panel.width() * step / 10);
    const int hh = std::max(1, panel.height() * step / 10);
    outline_ = QRect(centre.x() - hw, centre.y() - hh, 2 * hw, 2 * hh);
    setMask(QRegion(outline_).subtracted(QRegion(outline_.adjusted(1, 1, -1, -1))));
    update();
    openTimer_ = startTimer((90 - 20 * step) * gOpeningScale / 100);
}

// ---- geometry ----

PlacementInput TAssistantBalloon::MakePlacementInput() const
{
    PlacementInput in;
    QScreen* primary = QGuiApplication::primaryScreen();
    const QRect virtualScreen = primary ? primary->virtualGeometry() : QRect(0, 0, 1024, 768);
    QRect work = virtualScreen;
    if (anchor_ && anchor_->isVisible()) {
        const QRect a(anchor_->mapToGlobal(QPoint(0, 0)), anchor_->size());
        in.anchor = ToBRect(a);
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
    if (kind_ == bkCustom && customPanel_) {
        clientPanel_->resize(customPanel_->size());
        customPanel_->setGeometry(clientPanel_->rect());
    }
    placement_ = PlaceBalloon(MakePlacementInput());
    setGeometry(ToQRect(placement_.window));
    clientPanel_->move(placement_.panelOrigin.x, placement_.panelOrigin.y);
    if (suspended_ || (shown_ && !opening_)) {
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
    path.addRoundedRect(QRectF(p.bodyOffset.x, p.bodyOffset.y, p.bodyWidth, p.bodyHeight), kBodyCorner / 2.0,
                        kBodyCorner / 2.0);
    if (p.tail) {
        QPainterPath tail;
        tail.moveTo((*p.tail)[0].x, (*p.tail)[0].y);
        tail.lineTo((*p.tail)[1].x, (*p.tail)[1].y);
        tail.lineTo((*p.tail)[2].x, (*p.tail)[2].y);
        tail.closeSubpath();
        path = path.united(tail);
    }
    return path.toFillPolygon().toPolygon();
}

void TAssistantBalloon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (opening_) {
        p.fillRect(rect(), ToQColor(options_.BorderColor));
        return;
    }
    p.fillRect(rect(), ToQColor(options_.Color));
    if (clientPanel_->isVisible()) {
        // The mask cuts on pixel centres; outline the same polygon, one pixel wide.
        p.setPen(QPen(ToQColor(options_.BorderColor), 1));
        p.setBrush(Qt::NoBrush);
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
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        Guarded(this, [this] { CloseBalloon(); });
        return;
    }
    QWidget::keyPressEvent(event);
}

void TAssistantBalloon::mousePressEvent(QMouseEvent* event)
{
    if (passive_ && !modal_ && !focusControl_) {
        event->accept();
        Guarded(this, [this] { CloseBalloon(); });
        return;
    }
    QWidget::mousePressEvent(event);
}

void TAssistantBalloon::closeEvent(QCloseEvent* event)
{
    // The window manager's close and close() take the same way as Escape.
    if (modal_) {
        event->ignore();
        Guarded(this, [this] { CloseBalloon(); });
        return;
    }
    QWidget::closeEvent(event);
}

void TAssistantBalloon::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return; // minimised or unmapped by the window manager: still open
    shown_ = false;
    if (openTimer_) {
        killTimer(openTimer_);
        openTimer_ = 0;
    }
    if (closeTimer_) {
        killTimer(closeTimer_);
        closeTimer_ = 0;
    }
    if (suspended_) {
        if (opening_) {
            opening_ = false;
            clientPanel_->show();
        }
        if (QWidget* focused = focusWidget(); focused && focused != this)
            focusControl_ = focused;
        return;
    }
    if (modal_ && modalLoop_) {
        // Hidden from outside while modal: that is a cancel.
        if (modalResult_ == mrNone)
            modalResult_ = mrCancel;
        modalLoop_->quit();
    }
    opening_ = false;
    const bool wasOpen = kind_ != bkNone;
    kind_ = bkNone;
    timeout_ = 0;
    placement_.bodyOffset = {};
    focusControl_ = nullptr;
    clientPanel_->hide();
    if (wasOpen) {
        Guarded(this, [this] { BalloonClosed(); });
        if (OnBalloonHide)
            OnBalloonHide(this);
    }
}

void TAssistantBalloon::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        SetRightToLeft(layoutDirection() == Qt::RightToLeft);
}

// ---- anchor ----

bool TAssistantBalloon::eventFilter(QObject* watched, QEvent* event)
{
    // The balloon stays directly above its anchor whenever the anchor comes up.
    if (watched == anchor_ && shown_ && isVisible()) {
        const QEvent::Type type = event->type();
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
    if (rightToLeft_ == rightToLeft)
        return;
    rightToLeft_ = rightToLeft;
    clientPanel_->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    if (shown_ || suspended_)
        Relayout();
}

} // namespace vm
