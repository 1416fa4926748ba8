#include "toolkit/Skins.h"

#include <QWidget>
#include <array>

namespace vm {
namespace {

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

QString Fill(QString sheet, const SkinColours& c)
{
    const std::pair<const char*, QString> values[] = {
        {"@window", c.window}, {"@text", c.text}, {"@baseText", c.baseText}, {"@base", c.base},
        {"@accentText", c.accentText}, {"@accent", c.accent}, {"@buttonTop", c.buttonTop},
        {"@buttonBottom", c.buttonBottom}, {"@buttonText", c.buttonText}, {"@border", c.border},
        {"@titleTop", c.titleTop}, {"@titleBottom", c.titleBottom}, {"@titleText", c.titleText},
        {"@radius", QString::number(c.radius)}, {"@smallRadius", QString::number(c.radius / 2)},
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

} // namespace

std::span<const Skin> Skins() { return kSkins; }

QString SkinStyleSheet(const SkinColours& colours) { return Fill(kTemplate, colours); }

void ApplySkin(QWidget* window, int index)
{
    if (index < 0 || index >= int(kSkins.size()))
        return;
    if (QWidget* title = window->findChild<QWidget*>("TitleBar"))
        title->setAttribute(Qt::WA_StyledBackground);
    window->setStyleSheet(SkinStyleSheet(kSkins[size_t(index)].colours));
}

} // namespace vm
