/*
 * Shows the character's animation frames in a frameless tool window shaped by each frame's region,
 * with a clickable bulb in its top-right corner. Frames may be posted from any thread: PostFrame
 * keeps only the newest one under a lock and queues a single ApplyPendingFrame, which passes it to
 * ShowFrame on the GUI thread. The window mask is the frame's shape plus the visible bulb's
 * region, and UpdateRegion recomputes it whenever either changes. A left press followed by a move
 * becomes a drag, which uses the window system's move where possible and the stage's own mouse
 * grab otherwise. Clicks, drags and other changes are reported through the On callbacks.
 */
#include "character/qt/oaStage.h"

#include "character/BulbGlyphs.h"
#include "transitions/qt/RasterImage.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <vector>

namespace vm {
namespace {

// A region given to the window when nothing of it may show: Qt takes an
// empty mask for "no mask", so this one lies outside the window instead.
const QRegion& NothingVisible()
{
    static const QRegion nothing(-1, -1, 1, 1);
    return nothing;
}

// Shapes kept per actor; a character has far fewer frames than this.
constexpr size_t kMaxCachedShapes = 4096;

} // namespace

// Each span of each band becomes one rectangle of the band's height, with right and bottom
// exclusive: a span 3..7 in band 10..12 gives a 4x2 rectangle at (3,10).
QRegion ToQRegion(const Region& region)
{
    std::vector<QRect> rects;
    for (const Region::Band& band : region.Bands())
        for (const Region::Span& s : region.SpansOf(band))
            rects.emplace_back(s.left, band.top, s.right - s.left, band.bottom - band.top);
    QRegion q;
    q.setRects(rects.data(), int(rects.size()));
    return q;
}

// --- THintBulb ---

THintBulb::THintBulb(TAssistantStage* stage) : QWidget(stage), stage_(stage)
{
    setObjectName("HintBulb");
    const Bitmap sheet = BulbGlyphSheet();
    // A deep copy is kept, so the image does not depend on the local sheet.
    sheet_ = ImageOnBitmap(sheet).copy();
    // The bulb's shape is computed once and used both as its own mask and inside the stage's mask.
    region_ = ToQRegion(vm::BulbRegion(sheet));
    setFixedSize(kBulbWidth, kBulbHeight);
    setMask(region_);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
    // Starts hidden; SetBulbVisible shows it.
    QWidget::hide();
}

void THintBulb::SetBulbVisible(bool visible)
{
    if (visible == bulbVisible_)
        return;
    bulbVisible_ = visible;
    // The stage mask is updated before the bulb is shown, so the mask includes the bulb whenever
    // the bulb is visible.
    stage_->UpdateRegion();
    setVisible(visible);
    if (visible)
        repaint();
}

void THintBulb::SetGlyphIndex(int index)
{
    if (index == glyphIndex_)
        return;
    glyphIndex_ = index;
    if (isVisible())
        repaint();
}

void THintBulb::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Glyph i is the kBulbWidth-wide column starting at x = i * kBulbWidth; index 2 starts at 2 *
    // kBulbWidth.
    p.drawImage(0, 0, sheet_, glyphIndex_ * kBulbWidth, 0, kBulbWidth, kBulbHeight);
}

void THintBulb::enterEvent(QEnterEvent*)
{
    // Glyph 3 on hover, glyph 2 on hover while pressed; leaving goes back to glyph 0.
    if (isEnabled())
        SetGlyphIndex(pressed_ ? 2 : 3);
}

void THintBulb::leaveEvent(QEvent*) { SetGlyphIndex(0); }

void THintBulb::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressed_ = true;
    SetGlyphIndex(2);
}

void THintBulb::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    SetGlyphIndex(0);
    // OnClick fires only when the release lands inside the bulb, so dragging off the bulb cancels
    // the click.
    if (rect().contains(event->position().toPoint()) && OnClick)
        OnClick();
}

void THintBulb::changeEvent(QEvent* event)
{
    // Enabling or disabling drops a pending press and resets the glyph to hover or plain.
    if (event->type() == QEvent::EnabledChange) {
        pressed_ = false;
        SetGlyphIndex(underMouse() ? 3 : 0);
    }
    QWidget::changeEvent(event);
}

// --- TAssistantStage ---

TAssistantStage::TAssistantStage(QWidget* parent) : QWidget(parent)
{
    setObjectName("AssistantStage");
    setWindowTitle(kTitle);
    setWindowFlags(TopLevelFlags());
    // Shows without activating and never takes focus, so the character does not pull input away
    // from other windows.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent); // the frame covers the whole shape: never erased
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    bulb_ = new THintBulb(this);
    // Stay-on-top follows the application's activation, so UpdateZOrder reruns on every state
    // change.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState) {
        UpdateZOrder();
    });
}

TAssistantStage::~TAssistantStage() = default;

Qt::WindowFlags TAssistantStage::TopLevelFlags() const
{
    Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                            Qt::NoDropShadowWindowHint;
    // Stays on top when set to, or while the application is active.
    if (alwaysOnTop_ || QGuiApplication::applicationState() == Qt::ApplicationActive)
        flags |= Qt::WindowStaysOnTopHint;
    // A disabled stage lets input pass through to the windows below it.
    if (!stageEnabled_)
        flags |= Qt::WindowTransparentForInput;
    return flags;
}

void TAssistantStage::PostFrame(TAssistantEngine::Snapshot snapshot)
{
    bool queue = false;
    {
        std::lock_guard lock(pendingLock_);
        // A call is queued only when no frame was pending; a later frame overwrites the pending
        // one, so only the newest is shown.
        queue = !pending_.has_value();
        pending_ = std::move(snapshot);
    }
    // One queued call however many frames arrive before it runs.
    if (queue)
        QMetaObject::invokeMethod(this, [this] { ApplyPendingFrame(); }, Qt::QueuedConnection);
}

void TAssistantStage::ApplyPendingFrame()
{
    std::optional<TAssistantEngine::Snapshot> snapshot;
    {
        std::lock_guard lock(pendingLock_);
        // Swapping under the lock empties pending_, so the next PostFrame queues a new call.
        snapshot.swap(pending_);
    }
    if (snapshot)
        ShowFrame(*snapshot);
}

void TAssistantStage::ShowFrame(const TAssistantEngine::Snapshot& snapshot)
{
    // Older serials are dropped, but serial 0 always shows: after serial 5, serial 3 is skipped,
    // while 0 is shown and lowers shownSerial_ to 0.
    if (snapshot.serial != 0 && snapshot.serial < shownSerial_)
        return;
    shownSerial_ = snapshot.serial;
    frame_ = ImageOnBitmap(snapshot.image).copy();
    // Without a region the frame adds no shape to the mask.
    if (!snapshot.region) {
        frameShape_ = QRegion();
    } else {
        // Shapes are cached per animation and frame. On reaching kMaxCachedShapes the whole cache
        // is cleared rather than trimmed.
        const ShapeKey key{snapshot.animation, snapshot.frame};
        auto it = shapes_.find(key);
        if (it == shapes_.end()) {
            if (shapes_.size() >= kMaxCachedShapes)
                shapes_.clear();
            it = shapes_.emplace(key, ToQRegion(*snapshot.region)).first;
        }
        frameShape_ = it->second;
    }
    UpdateRegion();
    update();
}

void TAssistantStage::ForgetFrames()
{
    shapes_.clear();
    frameShape_ = QRegion();
    frame_ = QImage();
    // Resetting the serial lets the next frame show whatever its serial is.
    shownSerial_ = 0;
    std::lock_guard lock(pendingLock_);
    pending_.reset();
}

void TAssistantStage::SetShown(bool shown)
{
    if (shown == shown_)
        return;
    shown_ = shown;
    if (shown) {
        // The mask is set before showing, so the first paint already has the shape.
        UpdateRegion();
        show();
        UpdateZOrder();
        if (OnShown)
            OnShown();
    } else {
        // A drag in progress ends before the hide.
        EndDrag();
        hide();
        if (OnHidden)
            OnHidden();
    }
}

void TAssistantStage::UpdateZOrder()
{
    if (!shown_)
        return;
    // A docked stage is a child widget, so only a top-level stage changes its stay-on-top flag,
    // and it does so on the existing QWindow.
    if (!dock_ && windowHandle()) {
        const bool onTop = alwaysOnTop_ || QGuiApplication::applicationState() == Qt::ApplicationActive;
        windowHandle()->setFlag(Qt::WindowStaysOnTopHint, onTop);
    }
    raise();
    update();
}

void TAssistantStage::UpdateRegion()
{
    QRegion shape = frameShape_;
    if (bulb_->BulbVisible())
        shape += bulb_->BulbRegion().translated(bulb_->pos());
    // Skipped when the shape is unchanged and a mask is already set.
    if (shape == shape_ && !mask().isEmpty())
        return;
    shape_ = shape;
    setMask(shape.isEmpty() ? NothingVisible() : shape);
}

void TAssistantStage::SetAlwaysOnTop(bool onTop)
{
    alwaysOnTop_ = onTop;
    UpdateZOrder();
}

void TAssistantStage::SetStageEnabled(bool enabled)
{
    if (enabled == stageEnabled_)
        return;
    stageEnabled_ = enabled;
    if (!enabled)
        EndDrag();
    // Changing the flag on the existing window keeps it (no re-creation).
    if (windowHandle())
        windowHandle()->setFlag(Qt::WindowTransparentForInput, !enabled);
    // The widget attribute matches the window flag, so mouse events pass through whether the stage
    // is docked or not.
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

void TAssistantStage::SetDockParent(QWidget* dock)
{
    if (dock == dock_)
        return;
    dock_ = dock;
    // Position and visibility are saved because setParent hides the widget.
    const QPoint at = pos();
    const bool wasVisible = isVisible();
    // Docked, the stage is a plain child of dock; undocked, it is a top-level window with the
    // current flags.
    if (dock)
        setParent(dock, Qt::Widget);
    else
        setParent(nullptr, TopLevelFlags());
    move(at);
    UpdateRegion();
    if (wasVisible)
        show();
}

void TAssistantStage::paintEvent(QPaintEvent*)
{
    if (frame_.isNull())
        return;
    {
        // The painter is scoped so that painting ends before OnPainted runs.
        QPainter p(this);
        p.drawImage(0, 0, frame_);
    }
    if (OnPainted)
        OnPainted(shownSerial_);
}

void TAssistantStage::mousePressEvent(QMouseEvent* event)
{
    if (dragging_ && !ownMoveLoop_)
        EndDrag(); // the window system's move ended without telling us
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        pressOffset_ = event->position().toPoint();
    }
    QWidget::mousePressEvent(event);
}

void TAssistantStage::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_) {
        if (ownMoveLoop_) {
            // The window follows the cursor while keeping the press offset; when docked, the point
            // is mapped into the dock's coordinates.
            const QPoint global = event->globalPosition().toPoint() - pressOffset_;
            move(dock_ ? dock_->mapFromGlobal(global) : global);
        } else if (event->buttons() == Qt::NoButton) {
            EndDrag();
        }
        return;
    }
    const bool onlyLeft = event->buttons() == Qt::LeftButton && event->modifiers() == Qt::NoModifier;
    // A drag starts only after a left press on a draggable stage, with only the left button held
    // and no modifiers.
    if (!pressed_ || !draggable_ || !onlyLeft)
        return QWidget::mouseMoveEvent(event);
    // Start dragging on the first move with the button held.
    pressed_ = false;
    dragging_ = true;
    if (OnDragStart)
        OnDragStart();
    // The system move is tried only for a top-level window; if the stage is docked or the move is
    // refused, the stage grabs the mouse and moves itself.
    ownMoveLoop_ = dock_ || !windowHandle() || !windowHandle()->startSystemMove();
    if (ownMoveLoop_) {
        grabMouse();
        const QPoint global = event->globalPosition().toPoint() - pressOffset_;
        move(dock_ ? dock_->mapFromGlobal(global) : global);
    }
}

void TAssistantStage::mouseReleaseEvent(QMouseEvent* event)
{
    // A release ends a drag without producing a click; a release after a press with no drag is the
    // click.
    if (dragging_) {
        EndDrag();
        return;
    }
    if (event->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        if (OnClick)
            OnClick();
    }
}

void TAssistantStage::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && OnDblClick)
        OnDblClick();
}

void TAssistantStage::EndDrag()
{
    // pressed_ is cleared even without a drag, so a later release produces no click.
    pressed_ = false;
    if (!dragging_)
        return;
    // The grab is released only if this stage took it.
    if (ownMoveLoop_)
        releaseMouse();
    dragging_ = false;
    ownMoveLoop_ = false;
    if (OnDragStop)
        OnDragStop();
}

void TAssistantStage::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (dragging_ && OnDragging)
        OnDragging();
}

void TAssistantStage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The bulb keeps to the top-right corner, and the mask follows it to its new place.
    bulb_->move(width() - kBulbWidth, 0);
    UpdateRegion();
    if (OnResized)
        OnResized();
}

void TAssistantStage::changeEvent(QEvent* event)
{
    // A modal window elsewhere must not leave the character unclickable.
    if (event->type() == QEvent::EnabledChange && !isEnabled() && shown_ && !dock_)
        setEnabled(true);
    QWidget::changeEvent(event);
}

} // namespace vm
