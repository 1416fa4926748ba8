#include "transitions/qt/PicShow.h"

#include "transitions/qt/RasterImage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

namespace vm {
namespace {

// Posted by the worker when it ends, so that the end is handled on the GUI thread.
class ThreadDoneEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = QEvent::Type(QEvent::User + 1);
    explicit ThreadDoneEvent(uint64_t generation) : QEvent(kType), generation(generation) {}
    const uint64_t generation;
};

} // namespace

TPicShow::TPicShow(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    resize(100, 100);
    HandleResize(100, 100);
    HandleVisibility(false);
}

TPicShow::~TPicShow() { Destroy(); } // stops a transition while the window still exists

void TPicShow::SetPictureImage(const QImage& image)
{
    if (image.isNull())
        ClearPicture();
    else
        SetPicture(BitmapFromImage(image));
}

void TPicShow::SetBgPictureImage(const QImage& image) { SetBgPicture(BitmapFromImage(image)); }

void TPicShow::paintEvent(QPaintEvent* event)
{
    // Only the asked-for part is composed and sent: a frame changes the picture area alone.
    const QRect r = event->rect();
    HandlePaint(
        [this, r](const Bitmap& backBuffer) {
            QPainter painter(this);
            painter.drawImage(r, ImageOnBitmap(backBuffer), r);
        },
        Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
}

void TPicShow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    HandleResize(width(), height());
}

void TPicShow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    HandleVisibility(true);
}

void TPicShow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    HandleVisibility(false);
}

void TPicShow::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    HandleMouseEnter();
}

void TPicShow::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    HandleMouseLeave();
}

bool TPicShow::event(QEvent* event)
{
    if (event->type() == ThreadDoneEvent::kType) {
        HandleThreadDone(static_cast<ThreadDoneEvent*>(event)->generation);
        return true;
    }
    return QWidget::event(event);
}

namespace {
QRect ToQRect(const Rect& r) { return {r.Left, r.Top, r.Width(), r.Height()}; }
} // namespace

void TPicShow::RepaintNow()
{
    // Each frame is painted once, here; the queued update below then finds nothing left.
    if (const auto area = PendingUpdate(); area && isVisible())
        repaint(ToQRect(*area));
}

void TPicShow::ScheduleRepaint()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (const auto area = PendingUpdate())
                update(ToQRect(*area));
        },
        Qt::QueuedConnection);
}

void TPicShow::RequestPaintOnGuiThread()
{
    QMetaObject::invokeMethod(this, [this] { HandlePaintRequest(); }, Qt::QueuedConnection);
}

void TPicShow::PostThreadDone(uint64_t generation)
{
    QCoreApplication::postEvent(this, new ThreadDoneEvent(generation));
}

void TPicShow::DispatchPostedThreadDone() { QCoreApplication::sendPostedEvents(this, ThreadDoneEvent::kType); }

void TPicShow::ProcessMessages(int maxWaitMs)
{
    if (maxWaitMs <= 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    // Sleep in the event queue until something arrives or the frame period is over,
    // instead of polling it: the GUI thread idles between frames.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(maxWaitMs);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void TPicShow::SetClientSize(int width, int height)
{
    resize(width, height);
    HandleResize(width, height); // a hidden widget gets its resize event only when shown
}

} // namespace vm
