/*
 * Animates from what the control shows to Picture. Start snapshots the back buffer as the old
 * screen and copies the picture, and then either FrameLoop on this thread or a TAnimateThread
 * worker calls SetProgress step by step until the progress reaches its end. Each SetProgress
 * composes a frame into the display image, marks the changed client area as pending, and either
 * paints it at once or waits for the GUI thread to paint it. Stops, failures and normal ends all
 * meet in FinishTransition, which keeps the two transition images as spares and raises OnComplete
 * (except when stopping) and then OnStop.
 */
#include "transitions/CustomPicShow.h"

#include "raster/StretchCopy.h"
#include "transitions/AnimateThread.h"
#include "transitions/ComposeFrame.h"
#include "transitions/EffectCatalogue.h"
#include "util/MulDiv.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

namespace vm {
namespace {

bool HasGraphic(const Bitmap& b) { return !b.IsEmpty(); }

// The control whose frame this thread is composing (its locks are held), or none.
thread_local const TCustomPicShow* composing = nullptr;

// The bounding box of both; with no pending area the new one is taken unchanged.
Rect UnionOf(const std::optional<Rect>& a, const Rect& b)
{
    if (!a)
        return b;
    return {std::min(a->Left, b.Left), std::min(a->Top, b.Top), std::max(a->Right, b.Right),
            std::max(a->Bottom, b.Bottom)};
}

} // namespace

// The 100x100 back buffer matches the default client size fields.
TCustomPicShow::TCustomPicShow() : guiThread_(std::this_thread::get_id()), backBuffer_(100, 100) {}

TCustomPicShow::~TCustomPicShow() { Destroy(); }

void TCustomPicShow::Destroy()
{
    // Destroy runs from the derived window's destructor and again from this one; only the first
    // call acts. Because destroying_ is set before Stop, FinishTransition raises no events.
    if (destroying_)
        return;
    destroying_ = true;
    Stop();
    StopWorker(); // a worker left without a transition is reaped too
}

// ---- properties -------------------------------------------------------------------

void TCustomPicShow::SetPicture(const Bitmap& picture) { SetPicture(Bitmap(picture)); }

void TCustomPicShow::SetPicture(Bitmap&& picture)
{
    picture_ = std::move(picture);
    // While destroying, the picture is stored but neither resizes the control nor raises OnChange.
    if (destroying_)
        return;
    if (autoSize_ && HasGraphic(picture_))
        FitToPicture();
    DoChange();
}

void TCustomPicShow::ClearPicture()
{
    picture_ = Bitmap();
    if (!destroying_)
        DoChange();
}

void TCustomPicShow::SetBgPicture(const Bitmap& picture)
{
    bgPicture_ = picture;
    // Skipped inside a paint so that a setter called during Paint doesn't schedule yet another
    // repaint.
    if (bgMode_ != TBackgroundMode::bmNone && !painting_)
        InvalidateAll();
}

void TCustomPicShow::SetBgMode(TBackgroundMode mode)
{
    if (mode == bgMode_)
        return;
    bgMode_ = mode;
    if (HasGraphic(bgPicture_) && !painting_)
        InvalidateAll();
}

void TCustomPicShow::SetCenter(bool value)
{
    if (value == center_)
        return;
    center_ = value;
    if (HasGraphic(picture_)) {
        // This overload takes its size from the display image, not from the picture.
        CalcPictureRect();
        if (!displayImage_.IsEmpty() && !painting_)
            InvalidateAll();
    }
}

void TCustomPicShow::SetStretch(bool value)
{
    if (value == stretch_)
        return;
    stretch_ = value;
    if (!displayImage_.IsEmpty() && !painting_)
        InvalidateAll();
}

void TCustomPicShow::SetStretchFine(bool value)
{
    if (value == stretchFine_)
        return;
    stretchFine_ = value;
    if (!displayImage_.IsEmpty() && !painting_)
        InvalidateAll();
}

void TCustomPicShow::SetAutoSize(bool value)
{
    if (value == autoSize_)
        return;
    autoSize_ = value;
    // Switching AutoSize off leaves the current size as it is.
    if (autoSize_)
        FitToPicture();
}

void TCustomPicShow::SetStyle(int value)
{
    // Out-of-range values and the current style are ignored without notice.
    if (value < 0 || value > kMaxStyle || value == style_)
        return;
    // Our images are always 32 bits a pixel, so the pixel styles 118..122 need no switch.
    style_ = TShowStyle(value);
}

std::string TCustomPicShow::StyleName() const { return vm::StyleName(style_); }

void TCustomPicShow::SetStyleName(const std::string& name)
{
    if (const auto style = StyleFromName(name))
        SetStyle(*style);
}

// For example, 0 becomes 1 and 250 becomes 100.
void TCustomPicShow::SetStep(int value) { step_ = uint16_t(std::clamp(value, 1, 100)); }

void TCustomPicShow::SetManual(bool value)
{
    if (value == manual_)
        return;
    manual_ = value;
    // With manual_ already true, HandleThreadDone leaves a running transition alive at its current
    // progress for the caller to drive. When switching back to automatic, a new run continues from
    // that progress.
    StopWorker();
    if (!running_)
        progress_ = reverse_ ? 100 : 0;
    else if (!manual_)
        RunAnimation();
}

Rect TCustomPicShow::PictureRect() const
{
    std::lock_guard lock(geometryLock_);
    return pictureRect_;
}

Rect TCustomPicShow::ClientRect() const
{
    std::lock_guard lock(geometryLock_);
    return {0, 0, clientWidth_, clientHeight_};
}

// ---- transitions --------------------------------------------------------------------

void TCustomPicShow::Start()
{
    // Does nothing without a picture or while a transition already runs.
    if (!HasGraphic(picture_) || running_)
        return;
    running_ = true;
    try {
        PrepareTransition();
        // OnStart may have stopped it; a Start from OnStop runs once that Stop is over.
        if (running_ && !manual_) {
            // Here OnStop of a running Stop called Start; that Stop runs the animation once it
            // returns.
            if (stopping_)
                runAfterStop_ = true;
            else
                RunAnimation();
        }
    } catch (...) {
        // If preparation or OnStart throws, the images go back to the spares and the control is
        // left stopped.
        ReleaseTransitionImages();
        running_ = false;
        throw;
    }
}

void TCustomPicShow::PrepareTransition()
{
    pictureWidth_ = picture_.Width();
    pictureHeight_ = picture_.Height();
    bool displayWasShown;
    std::unique_ptr<Bitmap> snapshot, picture;
    {
        std::scoped_lock lock(pictureLock_, displayLock_);
        // Tells whether the display image already has the new picture's size.
        displayWasShown = displayImage_.Width() == pictureWidth_ && displayImage_.Height() == pictureHeight_;
        snapshot = spareOldScreen_ ? std::move(spareOldScreen_) : std::make_unique<Bitmap>();
        picture = spareNewPicture_ ? std::move(spareNewPicture_) : std::make_unique<Bitmap>();
    }
    // The display image takes the picture's size below, from the snapshot.
    CalcPictureRect(pictureWidth_, pictureHeight_);
    const Rect client = ClientRect();
    const Rect pictureRect = PictureRect();
    // The part of the back buffer that shows the picture: the picture rect when not stretched, the
    // aspect-fitted rect with StretchFine, or otherwise the whole client.
    const Rect source = !stretch_ ? pictureRect : stretchFine_ ? AspectFit(pictureRect, client) : client;

    // Filled with Color first, so any part the source doesn't reach stays that colour.
    snapshot->Reset(pictureWidth_, pictureHeight_, PixelFromColor(color_));
    *picture = picture_;
    {
        std::lock_guard lock(backBufferLock_);
        // Before the first paint, or without OverDraw, the back buffer is repainted with the
        // background, so the snapshot starts from it. Otherwise the snapshot is the frame last
        // presented.
        if (firstPaintPending_ || !overDraw_)
            PaintBackground(backBuffer_, client);
        // Nearest pixel: rows and columns are dropped, never blended.
        StretchCopy(*snapshot, snapshot->Bounds(), backBuffer_, source);
    }
    {
        std::scoped_lock lock(pictureLock_, displayLock_);
        // A display image that was empty (ClearScreen) or had another size holds no
        // frame of ours: until frame 1 it shows where the transition starts, not black.
        if (!displayWasShown)
            displayImage_ = *snapshot;
        oldScreenImage_ = std::move(snapshot);
        newPictureImage_ = std::move(picture);
    }
    // A reversed transition runs from 100 down to 0.
    progress_ = reverse_ ? 100 : 0;
    DoStart(*newPictureImage_, *oldScreenImage_);
}

void TCustomPicShow::RunAnimation()
{
    if (threaded_)
        StartWorker();
    else
        FrameLoop();
}

// Never overshoots the end. For example, with step 4: p 98 gives 100, because 96 > 98 is false;
// reversed, p 3 gives 0.
int TCustomPicShow::NextProgress() const
{
    const int p = progress_, step = step_;
    if (reverse_)
        return p > step ? p - step : 0;
    return 100 - step > p ? p + step : 100;
}

bool TCustomPicShow::AtEnd() const { return progress_ == (reverse_ ? 0 : 100); }

// Runs on the GUI thread. Each pass draws one frame and then pumps messages until Delay has
// passed. A switch to manual, a Stop or a finished transition ends the loop.
void TCustomPicShow::FrameLoop()
{
    bool done = false;
    do {
        const uint32_t t0 = TickCount();
        SetProgress(NextProgress());
        if (AtEnd()) {
            // At the end in manual mode the loop exits through its condition instead, and nothing
            // is finished here.
            done = !manual_;
        } else {
            while (true) {
                const uint32_t elapsed = TickCount() - t0;
                if (elapsed > delay_ || manual_ || stopping_ || !running_)
                    break;
                ProcessMessages(int(delay_ - elapsed) + 1); // the loop goes on once elapsed > delay
            }
        }
    } while (!done && !manual_ && !stopping_ && running_);
    // A handler may have stopped (and so finished) the transition, or switched to manual.
    if (!manual_ && running_)
        FinishTransition();
}

void TCustomPicShow::StartWorker()
{
    FrameReady.Set(); // nothing waits to be painted yet
    // Each worker gets a new generation, so HandleThreadDone can ignore a late ThreadDone from an
    // earlier worker.
    worker_ = std::make_unique<TAnimateThread>(*this, ++workerGeneration_, threadPriority_);
}

bool TCustomPicShow::StopWorker()
{
    // False tells Stop that no worker existed, so it must finish the transition itself.
    if (!worker_)
        return false;
    worker_->Terminate();
    // Set after Terminate, so the woken worker sees terminated_ and returns without composing
    // another frame.
    FrameReady.Set();
    worker_->WaitFor();
    // The worker's last frame may still wait for its paint: paint it now, so that the
    // back buffer (the next Start's snapshot) holds what the transition showed last.
    if (HasPendingUpdate() && OnGuiThread() && !destroying_) {
        RepaintNow();
        ReleaseUnpaintedFrame();
    }
    // The generation is read first because delivering the posted ThreadDone resets worker_.
    const uint64_t generation = worker_->Generation();
    // Only a worker that reached Execute has posted a ThreadDone.
    if (worker_->Started())
        DispatchPostedThreadDone();
    if (worker_ && worker_->Generation() == generation)
        HandleThreadDone(generation); // not delivered (no window): handle it here
    return true;
}

void TCustomPicShow::HandleThreadDone(uint64_t generation)
{
    if (!worker_ || worker_->Generation() != generation)
        return; // already handled, or from an earlier worker
    // The exchange also clears stopFromWorker_ for the next run.
    const bool failed = worker_->Failed() || stopFromWorker_.exchange(false);
    worker_.reset();
    if (failed) { // finish as a stop: no OnComplete
        // Setting stopping_ makes FinishTransition skip OnComplete; the previous value is restored
        // afterwards, even when an event throws.
        const bool wasStopping = stopping_.exchange(true);
        try {
            FinishTransition();
        } catch (...) {
            stopping_ = wasStopping;
            if (!wasStopping)
                runAfterStop_ = false;
            throw;
        }
        stopping_ = wasStopping;
        // Inside a Stop, that Stop runs what OnStop started; otherwise it is ours to run.
        if (!wasStopping)
            RunStartMadeDuringStop();
        return;
    }
    // A normal end finishes the transition unless a switch to manual stopped the worker, in which
    // case the transition keeps running.
    if (stopping_ || !manual_)
        FinishTransition();
}

void TCustomPicShow::Stop()
{
    if (!running_ || stopping_)
        return;
    // The worker itself can't be joined from within, so it is only told to end.
    if (TAnimateThread* worker = TAnimateThread::Current(); worker && &worker->Control() == this) {
        // A handler on the worker asked: the worker ends, and its ThreadDone finishes
        // the transition as stopped.
        stopFromWorker_ = true;
        worker->Terminate();
        return;
    }
    if (composing == this) {
        // A frame handler on this thread asked: its frame holds the locks that
        // finishing needs, so SetProgress stops once the frame is done.
        stopAfterFrame_ = true;
        return;
    }
    // stopping_ turns a nested Stop into a no-op and makes a Start from OnStop wait until this
    // Stop ends.
    stopping_ = true;
    try {
        // In manual mode, or with no worker (the frame loop or an idle control), the transition is
        // finished here. Otherwise StopWorker's ThreadDone handling finishes it.
        if (manual_ || !StopWorker())
            FinishTransition();
    } catch (...) {
        stopping_ = false;
        runAfterStop_ = false;
        throw;
    }
    stopping_ = false;
    RunStartMadeDuringStop();
}

void TCustomPicShow::RunStartMadeDuringStop()
{
    // OnStop started a new transition; nothing drives it until now.
    if (std::exchange(runAfterStop_, false) && running_ && !manual_)
        RunAnimation();
}

void TCustomPicShow::FinishTransition()
{
    // Cleared first, so that SetProgress calls from the events do nothing and FrameLoop exits
    // without finishing a second time.
    running_ = false;
    ReleaseTransitionImages();
    if (destroying_)
        return;
    if (!stopping_)
        DoComplete();
    DoStop();
}

void TCustomPicShow::ReleaseTransitionImages()
{
    std::scoped_lock lock(pictureLock_, displayLock_);
    // Moved only when present, so that a second call keeps the spares.
    if (oldScreenImage_)
        spareOldScreen_ = std::move(oldScreenImage_);
    if (newPictureImage_)
        spareNewPicture_ = std::move(newPictureImage_);
}

void TCustomPicShow::ClearScreen()
{
    // Refused during a transition; otherwise the next paint shows only the background.
    if (running_)
        return;
    {
        std::lock_guard lock(displayLock_);
        if (displayImage_.IsEmpty())
            return;
        displayImage_.Clear();
    }
    InvalidateAll();
}

// ---- frames -------------------------------------------------------------------------

void TCustomPicShow::SetProgress(int value)
{
    // The value is capped at 100 here and floored at 0 when stored. When the control is not
    // running or the value is unchanged, nothing is drawn.
    value = std::min(value, 100);
    if (!running_ || value == progress_)
        return;
    {
        std::lock_guard lock(frameLock_);
        progress_ = uint8_t(std::max(value, 0));
        // Marks this thread as composing, so that a Stop from a frame handler is deferred until
        // the locks are released.
        composing = this;
        try {
            UpdateFrame();
        } catch (...) {
            composing = nullptr;
            stopAfterFrame_ = false;
            throw;
        }
        composing = nullptr;
    }
    // A pending area must be painted before the next frame. With none (a hidden window or an empty
    // area), FrameReady is set at once so the worker is not held.
    if (HasPendingUpdate())
        UpdateWindowNow();
    else
        FrameReady.Set();
    DoProgress();
    // The Stop deferred from a frame handler runs now that the frame's locks are released.
    if (stopAfterFrame_.exchange(false))
        Stop();
}

void TCustomPicShow::UpdateFrame()
{
    std::scoped_lock lock(pictureLock_, displayLock_);
    if (!newPictureImage_ || !oldScreenImage_)
        return; // finished meanwhile
    Bitmap& display = displayImage_;
    const Bitmap& picture = *newPictureImage_;
    Draw(display, 0, 0, *oldScreenImage_); // every frame starts from the snapshot
    DoBeforeNewFrame(picture, display);
    // The whole picture, in picture coordinates, is handed to the effect and then invalidated.
    Rect R{0, 0, pictureWidth_, pictureHeight_};
    const int p = progress_;
    // A style that the catalogue doesn't draw is left to OnCustomDraw.
    if (!DrawProgressFrame(display, picture, R, style_, step_, p))
        DoCustomDraw(picture, display);
    InvalidatePictureArea(R);
    DoAfterNewFrame(picture, display);
}

// Maps a rect from picture coordinates to client coordinates. When stretched it scales by F over
// the picture rect: with a picture rect 200 wide and F 400 wide at Left 10, a Left of 50 becomes
// 50*400/200+10 = 110.
void TCustomPicShow::InvalidatePictureArea(Rect R)
{
    Rect pictureRect, client;
    {
        std::lock_guard lock(geometryLock_);
        pictureRect = pictureRect_;
        client = {0, 0, clientWidth_, clientHeight_};
    }
    if (stretch_) {
        const Rect F = stretchFine_ ? AspectFit(pictureRect, client) : client;
        // The floor of 1 avoids dividing by zero for an empty picture rect.
        const int pw = std::max(pictureRect.Width(), 1), ph = std::max(pictureRect.Height(), 1);
        R = {MulDiv(R.Left, F.Width(), pw) + F.Left, MulDiv(R.Top, F.Height(), ph) + F.Top,
             MulDiv(R.Right, F.Width(), pw) + F.Left, MulDiv(R.Bottom, F.Height(), ph) + F.Top};
    } else {
        // Unstretched, the rect is offset by the picture's origin only when centred, then clipped
        // to the picture rect.
        if (center_)
            R = R.Translated(pictureRect.Left, pictureRect.Top);
        R = R.Intersected(pictureRect);
    }
    Invalidate(R);
}

void TCustomPicShow::Invalidate(const Rect& clientArea)
{
    // A hidden window or an empty area leaves nothing pending, so the frame isn't waited on.
    if (clientArea.IsEmpty() || !visible_)
        return;
    {
        std::lock_guard lock(pendingLock_);
        pending_ = UnionOf(pending_, clientArea);
    }
    ScheduleRepaint();
}

void TCustomPicShow::InvalidateAll() { Invalidate(ClientRect()); }

std::optional<Rect> TCustomPicShow::TakePendingUpdate()
{
    std::lock_guard lock(pendingLock_);
    return std::exchange(pending_, std::nullopt);
}

std::optional<Rect> TCustomPicShow::PendingUpdate()
{
    std::lock_guard lock(pendingLock_);
    return pending_;
}

bool TCustomPicShow::HasPendingUpdate()
{
    std::lock_guard lock(pendingLock_);
    return pending_.has_value();
}

void TCustomPicShow::UpdateWindowNow()
{
    // On the GUI thread the frame is painted directly.
    if (OnGuiThread()) {
        RepaintNow();
        ReleaseUnpaintedFrame();
        return;
    }
    {
        std::lock_guard lock(paintLock_);
        paintRequested_ = true;
    }
    RequestPaintOnGuiThread();
    const TAnimateThread* worker = TAnimateThread::Current();
    std::unique_lock lock(paintLock_);
    // A worker waits until HandlePaintRequest clears the flag or it is terminated; Terminate
    // notifies painted_ for that. Any other thread has no worker here and doesn't wait.
    painted_.wait(lock, [&] { return !paintRequested_ || !worker || worker->Terminated(); });
    paintRequested_ = false;
}

void TCustomPicShow::HandlePaintRequest()
{
    {
        std::lock_guard lock(paintLock_);
        // The request was already served.
        if (!paintRequested_)
            return;
    }
    RepaintNow();
    ReleaseUnpaintedFrame();
    {
        std::lock_guard lock(paintLock_);
        paintRequested_ = false;
    }
    // Wakes the worker waiting in UpdateWindowNow.
    painted_.notify_all();
}

void TCustomPicShow::ReleaseUnpaintedFrame()
{
    // A window that can't paint now (hidden, or none at all) must not hold the worker.
    if (TakePendingUpdate())
        FrameReady.Set();
}

// ---- painting and geometry ------------------------------------------------------------

void TCustomPicShow::HandlePaint(const std::function<void(const Bitmap& backBuffer)>& present)
{
    HandlePaint(present, ClientRect());
}

void TCustomPicShow::HandlePaint(const std::function<void(const Bitmap& backBuffer)>& present, const Rect& area)
{
    // A nested paint, such as one started from present, is ignored.
    if (painting_)
        return;
    painting_ = true;
    {
        // An expose of another part leaves the frame's area to its own repaint.
        std::lock_guard lock(pendingLock_);
        // The pending area is cleared only when this area covers all of it. For example, pending
        // {0,0,50,50} within area {0,0,100,100} intersects to itself and is cleared.
        if (pending_ && pending_->Intersected(area) == *pending_)
            pending_.reset();
    }
    paintArea_ = area;
    try {
        Paint(present);
    } catch (...) {
        paintArea_.reset();
        // Set on both paths, so a worker waiting for this paint goes on even if present throws.
        FrameReady.Set();
        painting_ = false;
        throw;
    }
    paintArea_.reset();
    FrameReady.Set();
    painting_ = false;
}

void TCustomPicShow::Paint(const std::function<void(const Bitmap& backBuffer)>& present)
{
    const Rect R = ClientRect();
    const Rect area = paintArea_ ? paintArea_->Intersected(R) : R;
    const Rect pictureRect = PictureRect();
    {
        std::lock_guard backLock(backBufferLock_);
        std::lock_guard displayLock(displayLock_);
        const Bitmap& display = displayImage_;
        // Where the display image lands in the client: nowhere when it is empty; unstretched, the
        // picture rect clipped to the display's size placed at the picture's origin; with
        // StretchFine, the aspect fit; otherwise the whole client.
        const Rect target = display.IsEmpty() ? Rect{}
                            : !stretch_     ? pictureRect.Intersected(display.Bounds().Translated(pictureRect.Left, pictureRect.Top))
                            : stretchFine_  ? AspectFit(pictureRect, R)
                                            : R;
        PaintBackgroundAround(R, target, area);
        if (!display.IsEmpty()) {
            if (stretch_)
                StretchCopy(backBuffer_, target, display, display.Bounds());
            else
                DrawDisplay(display, pictureRect, area);
        }
        if (present)
            present(backBuffer_);
    }
    // From now on, a Start with OverDraw snapshots the back buffer as it stands.
    firstPaintPending_ = false;
}

void TCustomPicShow::DrawDisplay(const Bitmap& display, const Rect& pictureRect, const Rect& area)
{
    // The area, clipped to the display placed at the picture's origin and to the back buffer, so
    // that every row copied below lies inside both bitmaps.
    const Rect part = area.Intersected(display.Bounds().Translated(pictureRect.Left, pictureRect.Top))
                          .Intersected(backBuffer_.Bounds());
    if (part.IsEmpty())
        return;
    // Each row is copied with the picture's origin subtracted. For example, with pictureRect.Left
    // 20, client column 30 reads display column 10.
    const size_t bytes = size_t(part.Width()) * sizeof(Pixel);
    for (int y = part.Top; y < part.Bottom; ++y)
        std::memcpy(backBuffer_.Row(y) + part.Left, display.Row(y - pictureRect.Top) + (part.Left - pictureRect.Left), bytes);
}

void TCustomPicShow::PaintBackgroundAround(const Rect& R, const Rect& covered, const Rect& area)
{
    // A plain colour needs painting only where the picture won't cover it; a
    // background picture is laid out over all of R, so it is drawn whole.
    const bool plain = bgPicture_.IsEmpty() || bgMode_ == TBackgroundMode::bmNone;
    const Rect c = covered.Intersected(R);
    if (!plain || c.IsEmpty()) {
        PaintBackground(backBuffer_, R);
        return;
    }
    const Pixel color = PixelFromColor(color_);
    // Four bands around the covered rect c (above, below, left and right), each clipped to the
    // paint area.
    backBuffer_.FillRect(Rect{R.Left, R.Top, R.Right, c.Top}.Intersected(area), color);
    backBuffer_.FillRect(Rect{R.Left, c.Bottom, R.Right, R.Bottom}.Intersected(area), color);
    backBuffer_.FillRect(Rect{R.Left, c.Top, c.Left, c.Bottom}.Intersected(area), color);
    backBuffer_.FillRect(Rect{c.Right, c.Top, R.Right, c.Bottom}.Intersected(area), color);
}

void TCustomPicShow::PaintBackground(Bitmap& canvas, const Rect& R)
{
    vm::PaintBackground(canvas, R, color_, bgPicture_, bgMode_);
}

void TCustomPicShow::HandleResize(int clientWidth, int clientHeight)
{
    {
        std::lock_guard lock(geometryLock_);
        // Negative sizes are stored as 0 for the geometry.
        clientWidth_ = std::max(clientWidth, 0);
        clientHeight_ = std::max(clientHeight, 0);
    }
    {
        std::lock_guard lock(backBufferLock_);
        backBuffer_.Resize(clientWidth, clientHeight);
    }
    if (HasGraphic(picture_)) {
        CalcPictureRect();
        bool hasDisplay;
        {
            std::lock_guard lock(displayLock_);
            hasDisplay = !displayImage_.IsEmpty();
        }
        // Skipped while painting, like the property setters.
        if (hasDisplay && !painting_)
            InvalidateAll();
    }
}

void TCustomPicShow::HandleVisibility(bool visible)
{
    visible_ = visible;
    // A window that has just been hidden releases the frame that a worker may be waiting on.
    if (!visible)
        ReleaseUnpaintedFrame();
}

void TCustomPicShow::CalcPictureRect()
{
    int w, h;
    {
        std::lock_guard lock(displayLock_);
        // With no display image the picture rect keeps its last value.
        if (displayImage_.IsEmpty())
            return;
        w = displayImage_.Width(), h = displayImage_.Height();
    }
    CalcPictureRect(w, h);
}

void TCustomPicShow::CalcPictureRect(int pictureWidth, int pictureHeight)
{
    std::lock_guard lock(geometryLock_);
    pictureRect_ = PictureRectFor(pictureWidth, pictureHeight, center_, clientWidth_, clientHeight_);
}

void TCustomPicShow::FitToPicture()
{
    // An alClient control takes its size from its parent, so AutoSize leaves it alone.
    if (!HasGraphic(picture_) || align_ == TAlign::alClient)
        return;
    const Rect client = ClientRect();
    const bool keepWidth = align_ == TAlign::alTop || align_ == TAlign::alBottom;
    const bool keepHeight = align_ == TAlign::alLeft || align_ == TAlign::alRight;
    // Top and bottom alignment keep the client width, left and right keep its height. For example,
    // alTop with a 300x100 client and a 640x480 picture gives 300x480.
    SetClientSize(keepWidth ? client.Width() : picture_.Width(), keepHeight ? client.Height() : picture_.Height());
}

// ---- events and window defaults ----------------------------------------------------------

void TCustomPicShow::DoChange() { if (OnChange) OnChange(*this); }
void TCustomPicShow::DoProgress() { if (OnProgress) OnProgress(*this); }
void TCustomPicShow::DoCustomDraw(const Bitmap& Picture, Bitmap& Screen) { if (OnCustomDraw) OnCustomDraw(*this, Picture, Screen); }
void TCustomPicShow::DoBeforeNewFrame(const Bitmap& Picture, Bitmap& Screen) { if (OnBeforeNewFrame) OnBeforeNewFrame(*this, Picture, Screen); }
void TCustomPicShow::DoAfterNewFrame(const Bitmap& Picture, Bitmap& Screen) { if (OnAfterNewFrame) OnAfterNewFrame(*this, Picture, Screen); }
void TCustomPicShow::DoComplete() { if (OnComplete) OnComplete(*this); }
void TCustomPicShow::DoStart(const Bitmap& Picture, Bitmap& Screen) { if (OnStart) OnStart(*this, Picture, Screen); }
void TCustomPicShow::DoStop() { if (OnStop) OnStop(*this); }

void TCustomPicShow::PostThreadDone(uint64_t) {} // without a window StopWorker handles it

void TCustomPicShow::ProcessMessages(int maxWaitMs)
{
    // Sleeps at most 1 ms; FrameLoop calls it again until the delay has passed. For example, a
    // wait of 31 sleeps 1.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(maxWaitMs, 1)));
}

uint32_t TCustomPicShow::TickCount() const
{
    using namespace std::chrono;
    // Truncated to 32 bits: the count wraps, but the unsigned differences taken from it stay right
    // across the wrap.
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace vm
