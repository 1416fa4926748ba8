/*
 * Drives the opening with a single-shot timer: Start masks the window down to one pixel, each
 * NextStep swaps in a larger one-pixel-wide outline and rearms the timer, and the step after the
 * fourth outline calls OnFinished.
 */
#include "character/qt/BalloonOpening.h"

#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <atomic>

namespace vm {

namespace {

constexpr int kSteps = 4;
std::atomic<int> gStepScale{100};

// 70, 50, 30 and 10 ms for the outlines 1 to 4.
int StepDuration(int step) { return (90 - 20 * step) * gStepScale / 100; }

} // namespace

// Negative percentages count as 0; at 50 the first outline lasts 35 ms.
void TBalloonOpening::SetStepScale(int percent) { gStepScale = std::max(0, percent); }

TBalloonOpening::TBalloonOpening(QWidget* window, QWidget* panel) : QObject(window), window_(window), panel_(panel)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { NextStep(); });
}

void TBalloonOpening::Start()
{
    running_ = true;
    step_ = 0;
    window_->setMask(QRegion(0, 0, 1, 1)); // empty: nothing shows until the first outline
    // Zero delay: the first outline comes on the next pass of the event loop.
    timer_.start(0);
}

void TBalloonOpening::Stop()
{
    running_ = false;
    timer_.stop();
}

void TBalloonOpening::NextStep()
{
    if (!running_)
        return;
    if (++step_ > kSteps) {
        running_ = false;
        if (OnFinished)
            OnFinished();
        return;
    }
    const QRect panel = panel_->geometry();
    const QPoint centre = panel.center();
    // Half-sizes grow by a tenth of the panel per step, so a 200-wide panel gives outlines 40, 80,
    // 120 and 160 wide.
    const int hw = std::max(1, panel.width() * step_ / 10);
    const int hh = std::max(1, panel.height() * step_ / 10);
    const QRect outline(centre.x() - hw, centre.y() - hh, 2 * hw, 2 * hh);
    // Subtracting the rectangle inset by one pixel leaves only its one-pixel border visible.
    window_->setMask(QRegion(outline).subtracted(QRegion(outline.adjusted(1, 1, -1, -1))));
    window_->update();
    timer_.start(StepDuration(step_));
}

} // namespace vm
