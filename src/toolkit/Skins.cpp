/*
 * Builds the skins' looks from a fixed table of seven colour sets. Fill puts one set's colours,
 * radii and arrow pictures into a single style-sheet template. SkinStyle, a proxy over Fusion,
 * paints the check boxes, tree branches and arrows that the sheet cannot. ApplySkin is the entry
 * point: it redraws the title bar's icons, installs a fresh SkinStyle on the window and on each
 * descendant, schedules the old style for deletion, and sets the filled sheet last.
 */
#include "toolkit/Skins.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QStandardPaths>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <array>

namespace vm {
namespace {

// This order is the order of the skin menu and of the index ApplySkin takes. Each entry lists its
// colours in SkinColours' field order, ending with the corner radius in pixels.
constexpr std::array kSkins{
    // A quiet light grey with rounded aqua buttons.
    Skin{"MacOS", {"#ececec", "#1d1d1f", "#ffffff", "#1d1d1f", "#3b82f6", "#ffffff", "#fdfdfd", "#dcdcdc", "#1d1d1f",
                   "#b5b5b5", "#f0f0f0", "#d6d6d6", "#1d1d1f", 6}},
    // Cream pages under a deep blue title bar.
    Skin{"WinXP", {"#ece9d8", "#000000", "#ffffff", "#000000", "#316ac5", "#ffffff", "#fefefe", "#e3e0cf", "#000000",
                   "#7f9db9", "#0a5fd8", "#0842a8", "#ffffff", 3}},
    // Dark navy with ice-blue text, for a dim room.
    Skin{"DeepBlue", {"#14213d", "#e5ecf6", "#0d1729", "#e5ecf6", "#4ea8de", "#0d1729", "#24406b", "#1a2f50", "#f1f5fb",
                      "#3a5a8c", "#0b1426", "#14213d", "#e5ecf6", 4}},
    // Soft mint with deep green ink.
    Skin{"Protein", {"#e8f3ec", "#1b3a2a", "#fbfffc", "#1b3a2a", "#2f855a", "#ffffff", "#ffffff", "#d3eadb", "#1b3a2a",
                     "#8fbf9f", "#2f855a", "#226644", "#ffffff", 8}},
    // Icy glass: pale blue gradients and a glassy title.
    Skin{"BlueGlass", {"#e6f1fb", "#0f2a44", "#f7fbff", "#0f2a44", "#1e6fb8", "#ffffff", "#f4faff", "#c9e1f6", "#0f2a44",
                       "#8cb6dc", "#9cc8ee", "#5b9bd5", "#0f2a44", 10}},
    // Neutral charcoal with a teal accent.
    Skin{"Theme", {"#2b2d31", "#e9e9eb", "#1f2023", "#e9e9eb", "#14b8a6", "#0b1f1d", "#3a3d42", "#303236", "#f2f2f3",
                   "#4a4d53", "#1c1d20", "#26282c", "#e9e9eb", 5}},
    // Warm sand with sea-green and coral.
    Skin{"Cool Summer", {"#fff6e5", "#3d2b1f", "#fffdf8", "#3d2b1f", "#e76f51", "#ffffff", "#fffaf0", "#f6dfb8",
                         "#3d2b1f", "#e0b97f", "#2a9d8f", "#21867a", "#ffffff", 12}},
};

// A small arrow picture in the skin's text colour, kept in the cache folder:
// style sheets take arrows only as pictures.
QString ArrowPicture(const char* colour, bool up)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/skins";
    // The file name carries the colour without its leading '#', so "#1d1d1f" gives
    // arrow-1d1d1f-up.png. Each colour and direction therefore gets one file, which is drawn once
    // and reused afterwards.
    const QString file = folder + QString("/arrow-%1-%2.png").arg(QString(colour).mid(1), up ? "up" : "down");
    if (QFileInfo::exists(file))
        return file;
    QDir().mkpath(folder);
    QPixmap pixmap(18, 12); // drawn at twice the size shown, for sharp edges
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(colour));
    QPolygonF arrow;
    // Both triangles span the full 18-pixel width and rows 1 to 11. The up triangle has its point
    // at the top centre, the down triangle at the bottom centre.
    if (up)
        arrow << QPointF(1, 11) << QPointF(17, 11) << QPointF(9, 1);
    else
        arrow << QPointF(1, 1) << QPointF(17, 1) << QPointF(9, 11);
    painter.drawPolygon(arrow);
    painter.end();
    pixmap.save(file);
    return file;
}

// Takes the template by value and replaces every occurrence of each placeholder, in the table's
// order. The radii sit right before "px" in the template, so a radius of 6 turns "@radiuspx" into
// "6px" and "@smallRadiuspx" into "3px". The small radius uses integer halving, so a radius of 5
// gives 2.
QString Fill(QString sheet, const SkinColours& c)
{
    // Both arrow pictures use the base text colour, the text colour of spin boxes and combo boxes.
    // Building this table creates their files before the sheet refers to them.
    const std::pair<const char*, QString> values[] = {
        {"@window", c.window}, {"@text", c.text}, {"@baseText", c.baseText}, {"@base", c.base},
        {"@accentText", c.accentText}, {"@accent", c.accent}, {"@buttonTop", c.buttonTop},
        {"@buttonBottom", c.buttonBottom}, {"@buttonText", c.buttonText}, {"@border", c.border},
        {"@titleTop", c.titleTop}, {"@titleBottom", c.titleBottom}, {"@titleText", c.titleText},
        {"@radius", QString::number(c.radius)}, {"@smallRadius", QString::number(c.radius / 2)},
        {"@upArrow", ArrowPicture(c.baseText, true)}, {"@downArrow", ArrowPicture(c.baseText, false)},
    };
    for (const auto& [name, value] : values)
        sheet.replace(name, value);
    return sheet;
}

// Longer names come before their prefixes in the table above (@baseText
// before @base), so each replacement hits only its own placeholders.
constexpr const char* kTemplate = R"(
QWidget { color: @text; }
QDialog, QWidget#PageControl1 > QStackedWidget > QWidget, QTabWidget > QStackedWidget > QWidget { background: @window; }
QDialog { border: 1px solid @border; }
QLabel, QCheckBox, QRadioButton, QGroupBox { color: @text; background: transparent; }
QGroupBox { border: 1px solid @border; border-radius: @smallRadiuspx; margin-top: 10px; padding-top: 6px; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; }
QLineEdit, QSpinBox, QComboBox, QPlainTextEdit, QListWidget, QTreeView, QListView {
    background: @base; color: @baseText; border: 1px solid @border; border-radius: @smallRadiuspx;
    selection-background-color: @accent; selection-color: @accentText; }
QLineEdit:focus, QSpinBox:focus, QComboBox:focus, QPlainTextEdit:focus, QListWidget:focus, QTreeView:focus {
    border: 1px solid @accent; }
QTreeView::item:selected, QListWidget::item:selected { background: @accent; color: @accentText; }
QSpinBox { padding-right: 16px; }
QSpinBox::up-button, QSpinBox::down-button { subcontrol-origin: border; width: 16px; border-left: 1px solid @border; }
QSpinBox::up-button { subcontrol-position: top right; }
QSpinBox::down-button { subcontrol-position: bottom right; }
QSpinBox::up-arrow { image: url(@upArrow); width: 9px; height: 6px; }
QSpinBox::down-arrow, QComboBox::down-arrow { image: url(@downArrow); width: 9px; height: 6px; }
QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: top right; width: 18px; border-left: 1px solid @border; }
QComboBox QAbstractItemView { background: @base; color: @baseText; selection-background-color: @accent; selection-color: @accentText; }
QPushButton, QToolButton#abtStyle {
    color: @buttonText; border: 1px solid @border; border-radius: @radiuspx; padding: 3px 12px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @buttonTop, stop:1 @buttonBottom); }
QPushButton:hover, QToolButton#abtStyle:hover { border: 1px solid @accent; }
QPushButton:pressed, QToolButton#abtStyle:pressed { background: @buttonBottom; }
QPushButton:default { border: 2px solid @accent; }
QPushButton:disabled { color: @border; }
QTabWidget::pane { border: 1px solid @border; border-radius: @smallRadiuspx; top: -1px; background: @window; }
QTabBar::tab { color: @buttonText; border: 1px solid @border; padding: 4px 10px; margin-right: 2px;
    border-top-left-radius: @smallRadiuspx; border-top-right-radius: @smallRadiuspx;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @buttonTop, stop:1 @buttonBottom); }
QTabBar::tab:selected { background: @accent; color: @accentText; border-color: @accent; }
QSlider::groove:horizontal { height: 4px; background: @border; border-radius: 2px; }
QSlider::sub-page:horizontal { background: @accent; border-radius: 2px; }
QSlider::handle:horizontal { width: 14px; margin: -6px 0; border-radius: 7px; border: 1px solid @border;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @buttonTop, stop:1 @buttonBottom); }
QMenu { background: @base; color: @baseText; border: 1px solid @border; }
QMenu::item:selected { background: @accent; color: @accentText; }
QScrollBar { background: @window; }
QHeaderView::section { background: @buttonBottom; color: @buttonText; border: 1px solid @border; }
QWidget#TitleBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @titleTop, stop:1 @titleBottom); }
QWidget#TitleBar QLabel, QWidget#TitleBar QToolButton { color: @titleText; background: transparent; border: none; }
QWidget#TitleBar QToolButton:hover { background: rgba(127, 127, 127, 60); border-radius: 3px; }
)";

// Check boxes, tree branches and title buttons drawn in the skin's colours:
// the style sheet can't draw a tick without pictures.
class SkinStyle : public QProxyStyle {
public:
    // The proxy takes ownership of the Fusion style it wraps. It copies the colour set, whose
    // strings are literals from the static table.
    explicit SkinStyle(const SkinColours& colours)
        : QProxyStyle(QStyleFactory::create("Fusion")), colours_(colours)
    {
    }

    // Only the primitives below are redrawn; everything else, including branch indicators of items
    // without children, goes to Fusion.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_IndicatorCheckBox || element == PE_IndicatorItemViewItemCheck)
            return DrawCheck(option, painter);
        if (element == PE_IndicatorBranch && (option->state & State_Children))
            return DrawBranch(option, painter);
        if (element == PE_IndicatorSpinUp || element == PE_IndicatorArrowUp)
            return DrawArrow(option, painter, -1);
        if (element == PE_IndicatorSpinDown || element == PE_IndicatorArrowDown)
            return DrawArrow(option, painter, 1);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    void DrawCheck(const QStyleOption* option, QPainter* painter) const
    {
        // The 1.5-pixel inset keeps the outline inside the option's rectangle; a 13 x 13 rectangle
        // gives a 10 x 10 box.
        const QRectF box = QRectF(option->rect).adjusted(1.5, 1.5, -1.5, -1.5);
        // Checked and partly checked boxes are filled and outlined in the accent colour. An
        // unchecked box shows the base colour inside a border-coloured outline.
        const bool on = option->state & State_On, mixed = option->state & State_NoChange;
        const bool enabled = option->state & State_Enabled;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(QColor(on || mixed ? colours_.accent : colours_.border), 1));
        painter->setBrush(QColor(on || mixed ? colours_.accent : colours_.base));
        // The halved opacity also applies to the tick or dash, until restore.
        if (!enabled)
            painter->setOpacity(0.5);
        painter->drawRoundedRect(box, 2.5, 2.5);
        QPen mark(QColor(colours_.accentText), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter->setPen(mark);
        painter->setBrush(Qt::NoBrush);
        const double w = box.width(), h = box.height();
        // The tick is placed by fractions of the box, so it scales with it. In a 10-pixel box it
        // runs from (2.2, 5.2) through (4.2, 7.2) to (7.8, 3.0), measured from the box's top left.
        if (on) {
            QPainterPath tick;
            tick.moveTo(box.left() + w * 0.22, box.top() + h * 0.52);
            tick.lineTo(box.left() + w * 0.42, box.top() + h * 0.72);
            tick.lineTo(box.left() + w * 0.78, box.top() + h * 0.30);
            painter->drawPath(tick);
        } else if (mixed) {
            painter->drawLine(QPointF(box.left() + w * 0.25, box.center().y()),
                              QPointF(box.right() - w * 0.25, box.center().y()));
        }
        painter->restore();
    }

    void DrawBranch(const QStyleOption* option, QPainter* painter) const
    {
        const QPointF c = QRectF(option->rect).center();
        QPolygonF arrow;
        // An open item gets a triangle pointing down and a closed item one pointing right. Both
        // are about 8 pixels across, centred in the rectangle.
        if (option->state & State_Open)
            arrow << c + QPointF(-4, -2) << c + QPointF(4, -2) << c + QPointF(0, 3);
        else
            arrow << c + QPointF(-2, -4) << c + QPointF(3, 0) << c + QPointF(-2, 4);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(colours_.baseText));
        painter->drawPolygon(arrow);
        painter->restore();
    }

    // A small triangle pointing up (-1) or down (1).
    void DrawArrow(const QStyleOption* option, QPainter* painter, int direction) const
    {
        const QPointF c = QRectF(option->rect).center();
        // The half-width is capped at 4 pixels and at a third of the rectangle's width, and the
        // height is 0.6 of it. A 16-pixel rectangle gives w = 4 and h = 2.4; a 9-pixel one gives w
        // = 3 and h = 1.8.
        const double w = std::min(4.0, option->rect.width() / 3.0), h = w * 0.6;
        QPolygonF arrow;
        // With direction -1 the base corners lie h below the centre and the point lies h above it,
        // so the triangle points up; 1 mirrors it.
        arrow << c + QPointF(-w, -h * direction) << c + QPointF(w, -h * direction) << c + QPointF(0, h * direction);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor((option->state & State_Enabled) ? colours_.baseText : colours_.border));
        painter->drawPolygon(arrow);
        painter->restore();
    }

    SkinColours colours_;
};

// The title bar's buttons as plain strokes in the title's text colour.
QIcon TitleIcon(const QString& button, const QColor& colour)
{
    // The strokes are drawn on a transparent 16 x 16 pixmap, so only they show over the title
    // bar's gradient.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
    if (button == "btnClose") {
        painter.drawLine(QPointF(4, 4), QPointF(12, 12));
        painter.drawLine(QPointF(12, 4), QPointF(4, 12));
    } else if (button == "btnMinimize") {
        painter.drawLine(QPointF(4, 11), QPointF(12, 11));
    } else {
        // Any name other than the two above gets three horizontal bars; among the names ApplySkin
        // passes, that means btnControlBox.
        for (double y : {4.5, 8.0, 11.5})
            painter.drawLine(QPointF(3, y), QPointF(13, y));
    }
    return QIcon(pixmap);
}

} // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const Skin> Skins() { return kSkins; }

// Each call rebuilds the sheet from the template and makes sure the arrow files exist on disk.
QString SkinStyleSheet(const SkinColours& colours) { return Fill(kTemplate, colours); }

void ApplySkin(QWidget* window, int index)
{
    // Valid indices are 0 to 6, in the table's order; any other index returns before the window is
    // touched.
    if (index < 0 || index >= int(kSkins.size()))
        return;
    const SkinColours& colours = kSkins[size_t(index)].colours;
    // The title bar is found by object name among all descendants. A window without one goes
    // straight to the style.
    if (QWidget* title = window->findChild<QWidget*>("TitleBar")) {
        title->setAttribute(Qt::WA_StyledBackground);
        // A button that is not found keeps its old icon; the others are redrawn in the title text
        // colour on every call.
        for (const char* name : {"btnControlBox", "btnMinimize", "btnClose"})
            if (auto* button = title->findChild<QToolButton*>(name))
                button->setIcon(TitleIcon(name, QColor(colours.titleText)));
    }
    // The style of the window and of everything in it: each widget keeps the
    // style it was given, so the children get it one by one.
    // The earlier skin's style is ours to free; window->style() may be a
    // style-sheet proxy that setStyle deletes, so it is never asked afterwards.
    const QList<QStyle*> earlier = window->findChildren<QStyle*>(Qt::FindDirectChildrenOnly);
    // Each call makes a new style and parents it to the window. The direct-child search above
    // therefore finds it on the next skin change.
    auto* style = new SkinStyle(colours);
    style->setParent(window);
    window->setStyle(style);
    for (QWidget* child : window->findChildren<QWidget*>())
        child->setStyle(style);
    // deleteLater frees the old styles only once control is back in the event loop, after every
    // widget has moved to the new style.
    for (QStyle* old : earlier)
        old->deleteLater();
    // The sheet is set last, once every widget holds the new SkinStyle.
    window->setStyleSheet(SkinStyleSheet(colours));
}

} // namespace vm
