/*
 * A framed field painted in one colour that can be clicked. setColour stores the colour and
 * repaints. paintEvent fills the rect and outlines it in the window-text colour. A left-button
 * release inside the field emits clicked.
 */
#include "toolkit/ColourSwatch.h"

#include "toolkit/QtConversions.h"

#include <QMouseEvent>
#include <QPainter>

namespace vm {

ColourSwatch::ColourSwatch(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setCursor(Qt::PointingHandCursor);
}

void ColourSwatch::setColour(TColor colour)
{
    colour_ = colour;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent* event)
{
    // Painted by hand so no skin's style sheet can cover the colour.
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(colour_));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    (void)event;
}

void ColourSwatch::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the swatch before release emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QFrame::mouseReleaseEvent(event);
}

} // namespace vm
