/*
 * Draws a button by hand: a filled background, an outline, an optional bullet or arrow glyph on
 * the leading side, and a caption in a normal or a hover font. Sizes are measured with both fonts
 * and the larger is kept, so switching to the hover font on entry needs no more room than the
 * layout gave. Font and wrap changes call updateGeometry; look changes only repaint.
 */
#include "toolkit/FlatButton.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace vm {

namespace {

// These are the padding on each side of the caption and the room kept for a glyph; HeightForWidth
// and paintEvent must use the same values.
constexpr int kPad = 4;
constexpr int kGlyphSpace = 14;

int TextFlags(bool wrap, bool centred = false)
{
    return (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextShowMnemonic
           | (wrap ? Qt::TextWordWrap : 0);
}

} // namespace

TFlatButton::TFlatButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
    hoverFont_ = font();
}

void TFlatButton::SetGlyph(Glyph glyph)
{
    glyph_ = glyph;
    update();
}

void TFlatButton::SetWordWrap(bool wrap)
{
    wordWrap_ = wrap;
    updateGeometry();
}

void TFlatButton::SetFonts(const QFont& normal, const QFont& hover)
{
    setFont(normal);
    hoverFont_ = hover;
    updateGeometry();
    update();
}

void TFlatButton::SetBackground(const QColor& color)
{
    background_ = color;
    update();
}

void TFlatButton::SetFlatLook(bool flat)
{
    flat_ = flat;
    update();
}

int TFlatButton::HeightForWidth(int width) const
{
    // This is the width left for text: for example, a width of 100 with a glyph gives 100 - 8 - 14
    // = 78, floored at 1 so that a tiny width still measures.
    const int textWidth = std::max(1, width - 2 * kPad - (glyph_ == Glyph::None ? 0 : kGlyphSpace));
    int height = 0;
    for (const QFont& f : {font(), hoverFont_}) {
        const QRect r = QFontMetrics(f).boundingRect(QRect(0, 0, textWidth, 100000), TextFlags(wordWrap_), text());
        height = std::max(height, r.height());
    }
    return height + 2 * kPad;
}

int TFlatButton::CaptionWidth(int margin) const
{
    int width = 0;
    for (const QFont& f : {font(), hoverFont_})
        width = std::max(width, QFontMetrics(f).boundingRect(QRect(), TextFlags(false), text()).width());
    return width + margin;
}

QSize TFlatButton::sizeHint() const
{
    // The 26 covers 2 x kPad plus kGlyphSpace (22), so HeightForWidth gets caption width + 4 for
    // text and a glyph's caption still fits on one line.
    return {CaptionWidth(26), HeightForWidth(CaptionWidth(26))};
}

void TFlatButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TFlatButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TFlatButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor back = background_.isValid() ? background_ : palette().color(QPalette::Button);
    p.fillRect(rect(), back);
    const bool hot = hovered_ && isEnabled();
    const QColor ink = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    // Flat buttons show the outline only when hot, pressed or focused; it is drawn in ink when hot
    // or pressed, otherwise in a darker shade of the background.
    if (!flat_ || hot || isDown() || hasFocus()) {
        p.setPen(QPen(hot || isDown() ? ink : back.darker(150), 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    QRect textRect = rect().adjusted(kPad, kPad, -kPad, -kPad);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (glyph_ != Glyph::None) {
        const int cy = rect().center().y();
        const int cx = rtl ? width() - kPad - 4 : kPad + 4;
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        if (glyph_ == Glyph::Bullet) {
            p.drawEllipse(QPointF(cx, cy), 2.5, 2.5);
        } else {
            // d flips the triangle, with the flat edge two pixels on one side of the centre and
            // the tip three pixels on the other.
            const int d = glyph_ == Glyph::UpArrow ? -1 : 1;
            QPainterPath arrow;
            arrow.moveTo(cx - 4, cy - 2 * d);
            arrow.lineTo(cx + 4, cy - 2 * d);
            arrow.lineTo(cx, cy + 3 * d);
            arrow.closeSubpath();
            p.drawPath(arrow);
        }
        if (rtl)
            textRect.setRight(textRect.right() - kGlyphSpace);
        else
            textRect.setLeft(textRect.left() + kGlyphSpace);
    }
    if (isDown())
        textRect.translate(1, 1);
    p.setFont(hot ? hoverFont_ : font());
    p.setPen(ink);
    // Commands (no glyph, one line) centre their caption; topics read from the left.
    int flags = TextFlags(wordWrap_, glyph_ == Glyph::None && !wordWrap_);
    // Right-to-left swaps only left alignment; centred captions stay centred.
    if (rtl && !(flags & Qt::AlignHCenter))
        flags = (flags & ~Qt::AlignLeft) | Qt::AlignRight;
    p.drawText(textRect, flags, text());
}

} // namespace vm
