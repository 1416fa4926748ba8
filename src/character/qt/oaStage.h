#pragma once
// TAssistantStage: the character's own window. Frameless, never activated,
// optionally above every other window, and shaped to the opaque pixels of the
// frame it shows, so the character stands free on whatever lies below. The
// left button drags it; while disabled, clicks fall through to the window
// below. THintBulb is the small clickable light bulb in its top-right corner.
//
// Threads: GUI thread only. The engine renders on its own thread; its frames
// reach the stage as snapshots (image and shape of one frame together)
// through PostFrame, the one method any thread may call: it keeps the newest
// snapshot and queues a single repaint, never waits.
#include "character/oaEngine.h"
#include "raster/Region.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace vm {

class TAssistantStage;

// Our region as Qt's: one rectangle per span of each band.
QRegion ToQRegion(const Region& region);

class THintBulb : public QWidget {
    Q_OBJECT
public:
    explicit THintBulb(TAssistantStage* stage);

    bool BulbVisible() const { return bulbVisible_; }
    void SetBulbVisible(bool visible);
    int GlyphIndex() const { return glyphIndex_; }
    void SetGlyphIndex(int index);
    // The bulb's shape in its own coordinates.
    const QRegion& BulbRegion() const { return region_; }

    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TAssistantStage* stage_;
    QImage sheet_;
    QRegion region_;
    int glyphIndex_ = 0;
    bool pressed_ = false;
    bool bulbVisible_ = false;
};

class TAssistantStage : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Vistamoor character";

    explicit TAssistantStage(QWidget* parent = nullptr);
    ~TAssistantStage() override;

    // Any thread: the newest frame to show; older ones not yet shown are dropped.
    void PostFrame(TAssistantEngine::Snapshot snapshot);
    // Applies the newest posted frame now (a queued call does it otherwise).
    void ApplyPendingFrame();
    // Shape and picture from one snapshot; the shape of each animation frame
    // is converted once and kept until ForgetFrames (a new actor).
    void ShowFrame(const TAssistantEngine::Snapshot& snapshot);
    void ForgetFrames();
    uint64_t ShownSerial() const { return shownSerial_; }
    int CachedShapes() const { return int(shapes_.size()); }

    bool Shown() const { return shown_; }
    void SetShown(bool shown);
    void UpdateZOrder();
    // Re-applies the shape: the frame's region joined with the bulb's while it shows.
    void UpdateRegion();
    // The window's current shape (empty: nothing of it is visible).
    const QRegion& Shape() const { return shape_; }

    bool AlwaysOnTop() const { return alwaysOnTop_; }
    void SetAlwaysOnTop(bool onTop);
    bool Draggable() const { return draggable_; }
    void SetDraggable(bool draggable) { draggable_ = draggable; }
    bool Dragging() const { return dragging_; }
    // Disabled: clicks fall through to the window below (during movements).
    bool StageEnabled() const { return stageEnabled_; }
    void SetStageEnabled(bool enabled);
    // The window the stage lives in; none: the desktop.
    void SetDockParent(QWidget* dock);

    THintBulb* Bulb() const { return bulb_; }

    // After each paint of a frame, with its serial (for timing it).
    std::function<void(uint64_t serial)> OnPainted;
    std::function<void()> OnShown, OnHidden, OnClick, OnDblClick, OnDragStart, OnDragging, OnDragStop, OnResized;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    using ShapeKey = std::pair<uint16_t, int>; // animation, frame

    Qt::WindowFlags TopLevelFlags() const;
    void EndDrag();

    THintBulb* bulb_ = nullptr;
    QImage frame_;
    QRegion frameShape_;
    QRegion shape_;
    std::map<ShapeKey, QRegion> shapes_;
    uint64_t shownSerial_ = 0;

    std::mutex pendingLock_;
    std::optional<TAssistantEngine::Snapshot> pending_;

    bool shown_ = false;
    bool alwaysOnTop_ = true;
    bool draggable_ = true;
    bool dragging_ = false;
    bool ownMoveLoop_ = false;   // the window system had no move of its own
    bool stageEnabled_ = true;
    bool pressed_ = false;
    QPoint pressOffset_;         // where the button went down, window coordinates
    QWidget* dock_ = nullptr;
};

} // namespace vm
