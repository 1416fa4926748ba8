/*
 * Builds and lays out the hint dialog's widgets inside the balloon's panel. The constructor makes
 * them hidden, and BuildTopicButtons, ApplyLook and StyleTopicButtons style them from the options.
 * LayOut then stacks icon, title and message (placed by LayoutText), one page of topics (placed by
 * LayoutTopics), the divider and the OK button, and sizes the panel to fit. firstTopic_ and
 * shownTopics_ carry the current page between calls, so PageForward, PageBack and Restart only
 * move that start and lay out again.
 */
#include "character/qt/BalloonHintDialog.h"

#include "character/qt/BalloonRects.h"
#include "toolkit/FlatButton.h"
#include "toolkit/QtConversions.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>

#include <algorithm>

namespace vm {

namespace {

// Inset of the topics panel on each side, and the gap below the divider and below the OK button.
constexpr int kMargin = 7;
constexpr int kMinCommandWidth = 58;

// Only adds styles: a flag already set in `font` stays set, so the hover font built from the
// normal one keeps the normal styles.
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

TFlatButton* MakeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new TFlatButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    // Buttons stay hidden until a layout shows them.
    button->hide();
    return button;
}

} // namespace

TBalloonHintDialog::TBalloonHintDialog(QWidget* panel) : panel_(panel)
{
    icon_ = new QLabel(panel);
    icon_->setObjectName("Icon");
    icon_->setGeometry(8, 5, 32, 32);
    icon_->hide();

    topicsPanel_ = new QWidget(panel);
    topicsPanel_->setObjectName("TopicsPanel");
    topicsPanel_->hide();
    divider_ = new QFrame(panel);
    divider_->setObjectName("DividerBottom");
    divider_->setFrameShape(QFrame::HLine);
    divider_->setFrameShadow(QFrame::Sunken);
    divider_->hide();

    closeButton_ = MakeButton(panel, "CloseButton", "&OK");
    // The paging buttons live in the topics panel, so their geometry is relative to it and hiding
    // the panel hides them too.
    previousButton_ = MakeButton(topicsPanel_, "PreviousButton", "See previous...");
    previousButton_->SetGlyph(TFlatButton::Glyph::UpArrow);
    moreButton_ = MakeButton(topicsPanel_, "MoreButton", "See more...");
    moreButton_->SetGlyph(TFlatButton::Glyph::DownArrow);
}

void TBalloonHintDialog::ApplyLook(const TBalloonOptions& look)
{
    const QFont font = ToQFont(look.Font);
    const QFont hover = ToQFont(look.HoverFont);
    const QColor back = ToQColor(look.Color);
    for (TFlatButton* button : {closeButton_, moreButton_, previousButton_}) {
        button->SetFonts(font, hover);
        button->SetBackground(back);
        button->SetFlatLook(look.Office2000Look);
    }
    closeButton_->SetGlyph(TFlatButton::Glyph::None);
}

TFlatButton* TBalloonHintDialog::AddTopicButton()
{
    auto* button = new TFlatButton(topicsPanel_);
    // Named by its index at creation: Topic0, Topic1 and so on.
    button->setObjectName(QString("Topic%1").arg(topicButtons_.size()));
    button->SetWordWrap(true);
    topicButtons_.push_back(button);
    return button;
}

void TBalloonHintDialog::StyleTopicButtons(const THintDlgOptions& options, const TBalloonOptions& look)
{
    const QFont base = ToQFont(look.Font);
    const QColor back = ToQColor(look.Color);
    for (size_t i = 0; i < topicButtons_.size(); ++i) {
        TFlatButton* button = topicButtons_[i];
        // Buttons beyond the current topic count stay hidden and keep their old text and style.
        button->hide();
        if (int(i) >= options.Topics.Count())
            continue;
        const TTopicOptions& topic = options.Topics.Options(int(i));
        const uint8_t f = topic.Flags;
        const QFont normal = WithFlags(base, f & tfUnderline, f & tfBold, f & tfItalic);
        const QFont hover = WithFlags(normal, f & tfHoverUnderline, f & tfHoverBold, f & tfHoverItalic);
        button->setText(Q(options.Topics.Caption(int(i))));
        button->SetFonts(normal, hover);
        button->SetBackground(back);
        // The index in `tag` tells the click handler which topic this button is.
        button->setProperty("tag", int(i));
        const bool heading = f & tfHeading;
        button->SetGlyph(heading ? TFlatButton::Glyph::None : TFlatButton::Glyph::Bullet);
        // Headings act as disabled labels: no click, no focus, no hand cursor.
        button->setEnabled(!heading);
        button->setFocusPolicy(heading ? Qt::NoFocus : Qt::StrongFocus);
        button->setCursor(heading ? Qt::ArrowCursor : Qt::PointingHandCursor);
        if (heading) {
            QPalette pal = button->palette();
            // Disabled text would be greyed; black keeps headings readable.
            pal.setColor(QPalette::Disabled, QPalette::ButtonText, Qt::black);
            button->setPalette(pal);
        }
    }
    for (TFlatButton* paging : {moreButton_, previousButton_})
        paging->SetBackground(back);
}

TopicsInput TBalloonHintDialog::MeasureTopics(const HintDialogContext& context, int width) const
{
    const TTopicsList& topics = context.options.Topics;
    TopicsInput in;
    in.buttonHeight = context.buttonHeight;
    in.screenHeight = context.screenHeight;
    for (int i = 0; i < topics.Count(); ++i) {
        // Indexed by topic, so BuildTopicButtons must have run for these options first.
        int h = topicButtons_[size_t(i)]->HeightForWidth(width);
        // A heading measured at 20 pixels counts as 24.
        if (topics.Options(i).Flags & tfHeading)
            h = h * 6 / 5; // headings stand a little apart
        in.buttonHeights.push_back(h);
    }
    return in;
}

bool TBalloonHintDialog::Layout(const HintDialogContext& context) { return LayOut(context, false); }

bool TBalloonHintDialog::LayOut(const HintDialogContext& context, bool pagingForward)
{
    const THintDlgOptions& options = context.options;
    QPixmap picture;
    if (!options.Icon.empty())
        picture.load(Q(options.Icon));
    closeButton_->setText("&OK");
    // The OK button is at least 58 wide, or wider if its caption plus margin needs it; LayoutText
    // gets that width as its minimum.
    const int closeWidth = std::max(kMinCommandWidth, closeButton_->CaptionWidth(context.buttonMargin));
    context.title->setText(Q(options.Title));
    context.msg->setText(Q(options.Description));
    const TextLayout text = LayoutText({.title = options.Title,
                                        .message = options.Description,
                                        .icon = {picture.width(), picture.height()},
                                        .maxWidth = 160,
                                        .minWidth = closeWidth},
                                       context.measure);
    // A missing or unloadable icon leaves a null pixmap, which hides the label.
    icon_->setPixmap(picture);
    icon_->setGeometry(ToQRect(text.icon));
    icon_->setVisible(!picture.isNull());
    context.title->setGeometry(ToQRect(text.title));
    context.title->setVisible(!options.Title.empty());
    context.msg->setGeometry(ToQRect(text.message));
    context.msg->setVisible(!options.Description.empty());
    const int panelWidth = text.panelWidth;
    int y = text.nextY;

    // An empty dialog never opens: report the panel as it stands.
    const bool empty =
        options.Title.empty() && options.Description.empty() && options.Topics.Count() == 0 && picture.isNull();
    if (empty) {
        topicsPanel_->hide();
        divider_->hide();
        closeButton_->hide();
        // Capping the height at kEmptyPanelHeight marks the panel as having nothing to show.
        panel_->resize(panelWidth, std::min(y, kEmptyPanelHeight));
        return false;
    }

    if (options.Topics.Count() == 0) {
        topicsPanel_->hide();
        shownTopics_ = 0;
    } else {
        const int width = panelWidth - 2 * kMargin;
        TopicsInput in = MeasureTopics(context, width);
        // A start left past the end is pulled back onto the last topic.
        in.firstVisible = std::clamp(firstTopic_, 0, options.Topics.Count() - 1);
        in.top = y;
        // Paging forward keeps "See more..." where it was.
        in.previousPanelHeight = pagingForward && !topicsPanel_->isHidden() ? topicsPanel_->height() : 0;
        // The first page never keeps an earlier panel height.
        if (in.firstVisible == 0)
            in.previousPanelHeight = 0;
        const TopicsPage page = LayoutTopics(in);
        // All topic buttons hide first, so only this page's buttons end up shown.
        for (TFlatButton* button : topicButtons_)
            button->hide();
        previousButton_->setVisible(page.showPrevious);
        previousButton_->setGeometry(0, page.previousTop, width, context.buttonHeight);
        for (int k = 0; k < page.shownCount; ++k) {
            const int i = in.firstVisible + k;
            // Heights come from MeasureTopics and tops from LayoutTopics, both in topics-panel
            // coordinates.
            topicButtons_[size_t(i)]->setGeometry(0, page.topicTops[size_t(k)], width, in.buttonHeights[size_t(i)]);
            topicButtons_[size_t(i)]->show();
        }
        moreButton_->setVisible(page.showMore);
        moreButton_->setGeometry(0, page.moreTop, width, context.buttonHeight);
        topicsPanel_->setGeometry(kMargin, y, width, page.panelHeight);
        topicsPanel_->show();
        shownTopics_ = page.shownCount;
        y += page.panelHeight;
    }
    // The divider is inset 8 on each side; with y at 100 the divider sits at 100, the OK button at
    // 108 and, with 23-high buttons, the panel ends at 138.
    divider_->setGeometry(8, y, panelWidth - 16, 1);
    divider_->show();
    y += 1 + kMargin;
    closeButton_->setGeometry((panelWidth - closeWidth) / 2, y, closeWidth, context.buttonHeight);
    closeButton_->show();
    y += context.buttonHeight + kMargin;
    panel_->resize(panelWidth, y);
    if (context.rightToLeft) {
        // Mirrors direct children only: an icon at x 8, 32 wide, in a 200-wide panel moves to 160,
        // while the topics panel, inset 7 on both sides, stays put and its buttons keep their own
        // positions.
        for (QWidget* child : panel_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->move(panelWidth - child->x() - child->width(), child->y());
        context.title->setAlignment(Qt::AlignRight | Qt::AlignTop);
        context.msg->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    return true;
}

bool TBalloonHintDialog::PageForward(const HintDialogContext& context)
{
    const int count = context.options.Topics.Count();
    // Advances past the shown topics, capped at the last one: with 10 topics, a start of 0 and 4
    // shown, the new start is 4.
    firstTopic_ = std::min(firstTopic_ + shownTopics_, count - 1);
    const bool laidOut = LayOut(context, true);
    // On the last page, focus moves to "See previous..." when that button shows.
    if (firstTopic_ + shownTopics_ >= count && previousButton_->isVisible())
        previousButton_->setFocus();
    return laidOut;
}

bool TBalloonHintDialog::PageBack(const HintDialogContext& context)
{
    // Passes the current page's start, width and top to PreviousPageStart, which picks the new
    // start.
    TopicsInput in = MeasureTopics(context, topicsPanel_->width());
    in.firstVisible = firstTopic_;
    in.top = topicsPanel_->y();
    firstTopic_ = PreviousPageStart(in);
    // Lays out as a fresh page rather than as paging forward, so the earlier panel height is not
    // kept.
    const bool laidOut = Layout(context);
    // Back on the first page, focus goes to "See more..." if that button shows.
    if (firstTopic_ == 0 && moreButton_->isVisible())
        moreButton_->setFocus();
    return laidOut;
}

void TBalloonHintDialog::Restart()
{
    firstTopic_ = 0;
    // Hiding the panel also keeps the next forward layout from reusing its old height.
    topicsPanel_->hide();
}

void TBalloonHintDialog::Hide()
{
    // The topic and paging buttons hide along with the topics panel; the panel's size is left as
    // it is.
    icon_->hide();
    topicsPanel_->hide();
    divider_->hide();
    closeButton_->hide();
}

} // namespace vm
