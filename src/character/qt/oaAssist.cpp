/*
 * Implements the character component: the constructor builds the director, a zero-sized stage and
 * the built-in balloon, then turns their callbacks into the component's events, resetting the idle
 * level on user activity and reapplying the bulb rule when a balloon closes. Show and Hide suspend
 * a balloon anchored to the stage, play the showing or hiding state, wait for it and resume the
 * balloon. A movement runs on the mover thread, or in a loop on the caller's thread when
 * BlockingMove is set or the character is not shown; both paths go through BeginMove, MoveStep and
 * EndMove, share stagePos_ and target_ under lock_, and reach windows only through OnGui.
 */
#include "character/qt/oaAssist.h"

#include "character/StageMovement.h"
#include "character/WaitWithMessages.h"
#include "character/oaConst.h"
#include "character/qt/QtMessagePump.h"
#include "character/qt/oaBaloon.h"
#include "character/qt/oaStage.h"
#include "util/DelphiText.h"

#include <QCoreApplication>
#include <QMenu>
#include <QThread>

#include <chrono>

namespace vm {
namespace {

// One pump for the process while any component lives.
std::shared_ptr<QtMessagePump> SharedPump()
{
    // Components alive at the same time share one pump through this weak reference; once every
    // component has released it, the next call creates a fresh pump.
    static std::weak_ptr<QtMessagePump> shared;
    auto pump = shared.lock();
    if (!pump) {
        pump = std::make_shared<QtMessagePump>();
        shared = pump;
    }
    return pump;
}

} // namespace

// A child of the dock site: when the site deletes its children this destructor runs `gone`, so the
// component learns that the site is gone before the stage is destroyed with it.
class TAssistant::DockGuard : public QObject {
public:
    DockGuard(QWidget* dock, std::function<void()> gone) : QObject(dock), gone_(std::move(gone)) {}
    ~DockGuard() override
    {
        if (gone_)
            gone_();
    }
    void Disarm() { gone_ = nullptr; }

private:
    std::function<void()> gone_;
};

void TAssistant::ForgetDockGuard()
{
    if (!dockGuard_)
        return;
    // Disarmed first, so that deleting the guard here does not run the callback that clears
    // dockSite_ and undocks the stage.
    dockGuard_->Disarm();
    delete dockGuard_;
    dockGuard_ = nullptr;
}

TAssistant::TAssistant(QObject* parent, FrameSound* sound) : QObject(parent), pump_(SharedPump())
{
    director_ = std::make_unique<TAssistantDirector>(sound);
    stage_ = new TAssistantStage();
    // The stage stays empty until SetActorLibrary resizes it to the actor's frame size.
    stage_->resize(0, 0);
    ConnectDirector();
    ConnectStage();
    balloon_ = new TAssistantBalloon();
    balloon_->SetAnchor(stage_);
    ConnectBalloon(balloon_);
    active_ = balloon_;
}

TAssistant::~TAssistant()
{
    // destroying_ comes first: it stops OnPlayStop and makes the mover's cancelled check return
    // true. The director is reset before the windows are deleted, because its engine thread posts
    // frames to stage_.
    destroying_ = true;
    ForgetDockGuard();
    StopMove();
    mover_.Join();
    director_->Shutdown();
    director_.reset(); // waits for its threads
    delete balloon_;
    delete stage_;
}

// --- Wiring ---

void TAssistant::ConnectDirector()
{
    TAssistantEngine& engine = director_->Engine();
    // Engine thread: take the frame and its shape together, paint on the GUI thread.
    engine.OnFrame = [this](TAssistantEngine& e) {
        // Runs on the engine thread. Frames are posted only while the director is active, which
        // Show switches on and Hide switches off.
        if (director_ && director_->Active())
            stage_->PostFrame(e.TakeSnapshot());
    };
    director_->OnRequestStart = [this](TAssistantDirector&, TRequestId id) {
        if (OnPlayStart)
            OnPlayStart(*this, id);
    };
    director_->OnRequestEnd = [this](TAssistantDirector&, TRequestId id) {
        if (OnPlayStop && !destroying_)
            OnPlayStop(*this, id);
    };
    director_->OnIdleRequest = [this](TAssistantDirector&, int level, bool& handled) {
        // A hidden character marks the idle request as handled without raising OnIdle.
        if (!shown_) {
            handled = true;
            return;
        }
        if (OnIdle)
            OnIdle(*this, level, handled);
    };
}

void TAssistant::ConnectStage()
{
    stage_->SetDraggable(true);
    stage_->OnShown = [this] {
        if (OnShow)
            OnShow(*this);
    };
    stage_->OnHidden = [this] {
        // A balloon anchored to the stage stays open when it is modal and only moves; a non-modal
        // one closes with the stage.
        if (BalloonOnStage() && active_->IsShown()) {
            if (active_->IsModal())
                active_->Reposition();
            else
                active_->CloseBalloon();
        }
        if (OnHide)
            OnHide(*this);
    };
    // Clicks are dropped while the character is hiding or while a modal balloon is open.
    const auto clickable = [this] { return !hiding_ && !(active_->IsShown() && active_->IsModal()); };
    stage_->OnClick = [this, clickable] {
        if (!clickable())
            return;
        ResetIdle();
        if (OnClick)
            OnClick(*this);
    };
    stage_->OnDblClick = [this, clickable] {
        if (!clickable())
            return;
        ResetIdle();
        if (OnDblClick)
            OnDblClick(*this);
    };
    stage_->OnDragStart = [this] {
        dragging_ = true;
        ResetIdle();
        if (OnDragStart)
            OnDragStart(*this);
    };
    stage_->OnDragging = [this] {
        {
            // Copied under the lock so that the mover thread and StageLeft/StageTop see the
            // dragged position.
            std::lock_guard lock(lock_);
            stagePos_ = {stage_->x(), stage_->y()};
        }
        RepositionBalloon();
        if (OnDragging)
            OnDragging(*this);
    };
    stage_->OnDragStop = [this] {
        {
            std::lock_guard lock(lock_);
            stagePos_ = {stage_->x(), stage_->y()};
        }
        dragging_ = false;
        ResetIdle();
        if (OnDragStop)
            OnDragStop(*this);
    };
    stage_->OnResized = [this] {
        {
            std::lock_guard lock(lock_);
            stageSize_ = {stage_->width(), stage_->height()};
        }
        // OnResize is raised only while an actor is loaded.
        if (!director_->Actor().IsEmpty() && OnResize)
            OnResize(*this);
    };
    stage_->Bulb()->OnClick = [this] {
        ResetIdle();
        if (OnHintBulbClick)
            OnHintBulbClick(*this);
    };
}

void TAssistant::ConnectBalloon(TAssistantBalloon* balloon)
{
    balloon->OnBalloonShow = [this](TAssistantBalloon* b) {
        ResetIdle();
        // Tips and hint dialogs hide the bulb, and a modal balloon disables it until its hide
        // event.
        if (b->Kind() == bkTips || b->Kind() == bkHint)
            stage_->Bulb()->SetBulbVisible(false);
        if (b->IsModal())
            stage_->Bulb()->setEnabled(false);
        if (OnBalloonShow)
            OnBalloonShow(*this);
    };
    balloon->OnBalloonHide = [this](TAssistantBalloon*) {
        ResetIdle();
        ApplyBulbRule();
        // The bulb becomes clickable again only if OnHintBulbClick is assigned.
        stage_->Bulb()->setEnabled(bool(OnHintBulbClick));
        if (OnBalloonHide)
            OnBalloonHide(*this);
    };
    // Topic clicks and label adjustment are wired for the built-in balloon only; a custom balloon
    // gets only the show and hide events.
    if (balloon == balloon_) {
        balloon->OnHintTopicClick = [this](void*, int topicId) {
            ResetIdle();
            if (OnHintTopicClick)
                OnHintTopicClick(*this, topicId);
        };
        balloon->OnCustomLabel = [this](TAssistantBalloon*, QLabel* label) {
            if (OnAdjustCustomLabel)
                OnAdjustCustomLabel(*this, label);
        };
    }
}

void TAssistant::OnGui(std::function<void()> fn)
{
    // On the GUI thread fn runs at once; from any other thread it is queued to this object's event
    // loop and runs later, so callers capture values, not locals by reference.
    if (QThread::currentThread() == thread())
        fn();
    else
        QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
}

void TAssistant::FlushQueued()
{
    if (QThread::currentThread() != thread())
        return;
    // Delivers the calls that OnGui queued for this object (stage moves, enabling and the balloon
    // rules), then paints the pending frame, so that the stage is in its final place before a
    // balloon anchors to it.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    stage_->ApplyPendingFrame();
}

void TAssistant::ResetIdle() { director_->SetIdleLevel(kStateIdle1); }

// --- Properties ---

std::string TAssistant::ActorLibrary() const { return director_->Actor().FileName(); }

void TAssistant::SetActorLibrary(const std::string& path)
{
    TAssistantActor& actor = director_->Actor();
    if (SameText(path, actor.FileName()))
        return;
    const bool suspended = SuspendBalloon();
    // The error is kept so that the stage, bulb and balloon can be brought in line with whatever
    // the actor now holds before it is raised again.
    std::exception_ptr failure;
    try {
        actor.SetFileName(path);
    } catch (...) {
        failure = std::current_exception();
    }
    stage_->ForgetFrames();
    if (actor.IsEmpty()) {
        if (stage_->Shown()) {
            const bool visible = visible_;
            // Hide(true) clears visible_, so its value is saved and restored around the call.
            Hide(true);
            visible_ = visible; // a later valid library shows the character again
        }
    } else {
        stage_->resize(actor.FrameWidth(), actor.FrameHeight());
        {
            std::lock_guard lock(lock_);
            // The size is stored under the lock for the mover thread, which reads it through
            // StageBoundsLocked.
            stageSize_ = {actor.FrameWidth(), actor.FrameHeight()};
        }
        if (stage_->Shown()) {
            UpdateStageParent();
            director_->Engine().Prepare();
            director_->PlayState(kStateRest);
        } else if (visible_) {
            Show(true);
        }
    }
    ResumeBalloon(suspended);
    if (OnChange)
        OnChange(*this);
    if (failure && !loading_)
        std::rethrow_exception(failure);
}

void TAssistant::Loaded()
{
    // Cleared before the check because Show returns at once while loading_ is set.
    loading_ = false;
    if (visible_ && !director_->Actor().IsEmpty())
        Show(fastShowHide_);
}

void TAssistant::SetAlwaysOnTop(bool onTop)
{
    alwaysOnTop_ = onTop;
    stage_->SetAlwaysOnTop(onTop);
}

bool TAssistant::AutoIdle() const { return director_->AutoIdle(); }
void TAssistant::SetAutoIdle(bool autoIdle) { director_->SetAutoIdle(autoIdle); }

void TAssistant::SetBiDiMode(TBiDiMode mode)
{
    biDiMode_ = mode;
    const bool rightToLeft = mode == TBiDiMode::bdRightToLeft;
    stage_->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    if (popupMenu_)
        popupMenu_->setLayoutDirection(stage_->layoutDirection());
    active_->SetRightToLeft(rightToLeft);
}

void TAssistant::SetDraggable(bool draggable)
{
    draggable_ = draggable;
    stage_->SetDraggable(draggable);
}

void TAssistant::SetDockSite(QWidget* dock)
{
    if (dock == dockSite_)
        return;
    ForgetDockGuard();
    dockSite_ = dock;
    if (dock) {
        // A docked stage is a child of the site. The guard, an earlier child,
        // goes first when the site deletes its children and takes the stage out.
        dockGuard_ = new DockGuard(dock, [this] {
            // The guard is being destroyed by the site itself, so the pointer is simply dropped,
            // not deleted.
            dockGuard_ = nullptr;
            dockSite_ = nullptr;
            stage_->SetDockParent(nullptr);
        });
    }
    // While loading or destroying, the stage is not reparented; Show does that later through
    // UpdateStageParent.
    if (!destroying_ && !loading_) {
        if (stage_->Shown())
            UpdateStageParent();
        else
            stage_->SetDockParent(nullptr);
    }
    RepositionBalloon();
}

int TAssistant::StageLeft() const
{
    std::lock_guard lock(lock_);
    return stagePos_.x;
}

int TAssistant::StageTop() const
{
    std::lock_guard lock(lock_);
    return stagePos_.y;
}

void TAssistant::SetStageLeft(int left) { PlaceStage({left, StageTop()}); }
void TAssistant::SetStageTop(int top) { PlaceStage({StageLeft(), top}); }

// The position is stored at once under the lock, so StageLeft reads the new value even when the
// window move is queued from another thread; SetStageLeft(100) with a top of 50 places the stage
// at (100, 50).
void TAssistant::PlaceStage(Point p)
{
    {
        std::lock_guard lock(lock_);
        stagePos_ = p;
    }
    OnGui([this, p] {
        stage_->move(p.x, p.y);
        RepositionBalloon();
    });
}

void TAssistant::RepositionBalloon()
{
    if (BalloonOnStage() && (active_->IsShown() || active_->IsSuspended()))
        active_->Reposition();
}

void TAssistant::SetHintBulb(bool bulb)
{
    hintBulb_ = bulb;
    ApplyBulbRule();
}

void TAssistant::SetPopupMenu(QMenu* menu)
{
    popupMenu_ = menu;
    if (menu)
        menu->setLayoutDirection(stage_->layoutDirection());
    stage_->setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    // Any earlier handler is removed first, so repeated calls leave at most one handler connected.
    disconnect(stage_, &QWidget::customContextMenuRequested, this, nullptr);
    if (menu)
        connect(stage_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
            if (popupMenu_)
                popupMenu_->popup(stage_->mapToGlobal(at));
        });
}

uint16_t TAssistant::MinIdleTime() const { return director_->MinIdleTime(); }
uint16_t TAssistant::MaxIdleTime() const { return director_->MaxIdleTime(); }
void TAssistant::SetMinIdleTime(uint16_t ms) { director_->SetMinIdleTime(ms); }
void TAssistant::SetMaxIdleTime(uint16_t ms) { director_->SetMaxIdleTime(ms); }

void TAssistant::SetMoveStep(uint8_t pixels)
{
    if (pixels != 0)
        moveStep_ = pixels;
}

bool TAssistant::Mute() const { return director_->Engine().Mute(); }
void TAssistant::SetMute(bool mute) { director_->Engine().SetMute(mute); }
uint16_t TAssistant::Speed() const { return director_->Engine().Speed(); }

void TAssistant::SetSpeed(uint16_t percent)
{
    if (percent != 0)
        director_->Engine().SetSpeed(percent);
}

const TBalloonOptions& TAssistant::Balloon() const { return balloon_->Options(); }
void TAssistant::SetBalloon(const TBalloonOptions& options) { balloon_->SetOptions(options); }
const TMsgDlgOptions& TAssistant::MsgDlg() const { return balloon_->MsgDlg(); }
void TAssistant::SetMsgDlg(const TMsgDlgOptions& options) { balloon_->SetMsgDlg(options); }
const TTipsDlgOptions& TAssistant::TipsDlg() const { return balloon_->TipsDlg(); }
void TAssistant::SetTipsDlg(const TTipsDlgOptions& options) { balloon_->SetTipsDlg(options); }
const TGuideDlgOptions& TAssistant::GuideDlg() const { return balloon_->GuideDlg(); }
void TAssistant::SetGuideDlg(const TGuideDlgOptions& options) { balloon_->SetGuideDlg(options); }
const THintDlgOptions& TAssistant::HintDlg() const { return balloon_->HintDlg(); }
void TAssistant::SetHintDlg(const THintDlgOptions& options) { balloon_->SetHintDlg(options); }

void TAssistant::SetVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    // visible_ is already updated; when the stage already matches, nothing more is done. With no
    // actor, SetVisible(true) only records the wish, and a later valid library shows the
    // character.
    if (visible == stage_->Shown())
        return;
    if (!visible)
        Hide(fastShowHide_);
    else if (!director_->Actor().IsEmpty())
        Show(fastShowHide_);
}

// --- Balloon rules ---

bool TAssistant::BalloonOnStage() const { return active_ && active_->Anchor() == stage_; }

// Returns true only when this call did the suspending, so that ResumeBalloon resumes only what its
// own caller suspended. For example, Show called from SetActorLibrary gets false and leaves the
// resume to SetActorLibrary.
bool TAssistant::SuspendBalloon()
{
    if (!BalloonOnStage() || !active_->IsShown() || active_->IsSuspended())
        return false;
    active_->Suspend();
    return true;
}

void TAssistant::ResumeBalloon(bool suspended)
{
    if (suspended && active_->IsSuspended())
        active_->Resume();
}

bool TAssistant::BulbAllowed() const
{
    const bool dialogOpen = (active_->IsShown() || active_->IsSuspended()) &&
                            (active_->Kind() == bkTips || active_->Kind() == bkHint);
    // Example: HintBulb on, no movement, not showing or hiding, but a hint dialog open or
    // suspended gives false, so the bulb stays hidden until the dialog closes.
    return hintBulb_ && !IsMoving() && !showing_ && !hiding_ && !dialogOpen;
}

void TAssistant::ApplyBulbRule() { stage_->Bulb()->SetBulbVisible(shown_ && BulbAllowed()); }

// --- Show and hide ---

void TAssistant::Show(bool fast)
{
    if (showing_ || stage_->Shown() || loading_)
        return;
    // Set before the actor check, so that a library opened later shows the character.
    visible_ = true;
    if (director_->Actor().IsEmpty())
        return; // shown once a library opens
    showing_ = true;
    director_->SetActive(true);
    const bool suspended = SuspendBalloon();
    UpdateStageParent();
    {
        std::lock_guard lock(lock_);
        stage_->move(stagePos_.x, stagePos_.y);
    }
    shown_ = true;
    stage_->SetShown(true);
    if (fast) {
        director_->PlayState(kStateRest);
    } else {
        const TRequestId id = director_->PlayState(kStateShowing);
        // A zero id means no showing request was queued, so the character goes straight to its
        // rest state.
        if (id == 0)
            director_->PlayState(kStateRest);
        else
            director_->WaitFor(id);
    }
    ResumeBalloon(suspended);
    showing_ = false;
    ApplyBulbRule();
}

void TAssistant::Hide(bool fast)
{
    if (hiding_ || !stage_->Shown())
        return;
    hiding_ = true;
    stage_->Bulb()->SetBulbVisible(false);
    const bool suspended = SuspendBalloon();
    if (fast) {
        StopMove();
    } else {
        // A slow hide lets a running movement finish, pumping messages meanwhile; a fast hide
        // aborts it.
        while (!mover_.Idle())
            WaitWithMessages(mover_.IdleEvent(), kInfinite);
        director_->StopAll(false);
        const TRequestId id = director_->PlayState(kStateHiding);
        if (id != 0)
            director_->WaitFor(id);
    }
    director_->SetActive(false);
    ResumeBalloon(suspended);
    shown_ = false;
    stage_->SetShown(false);
    stage_->SetDockParent(nullptr);
    dragging_ = false;
    // Hide always clears visible_; SetActorLibrary restores it when it hides the character for
    // lack of an actor.
    visible_ = false;
    hiding_ = false;
}

void TAssistant::UpdateStageParent()
{
    stage_->SetDockParent(dockSite_);
    stage_->UpdateZOrder();
    stage_->UpdateRegion();
}

// --- Balloons ---

void TAssistant::Speak(const std::string& text, int timeoutMs)
{
    // Waits for a movement to end and flushes the queued window calls, so that the balloon anchors
    // to the stage's final position.
    WaitMoveEnd();
    FlushQueued();
    active_ = balloon_;
    balloon_->SetAnchor(stage_);
    balloon_->ShowText(text, timeoutMs);
}

void TAssistant::CloseBalloon()
{
    if (active_->IsShown())
        active_->CloseBalloon();
}

void TAssistant::ShowHintDlg()
{
    WaitMoveEnd();
    FlushQueued();
    active_ = balloon_;
    balloon_->ShowHintDlg();
}

void TAssistant::SetCustomBalloon(TAssistantBalloon* balloon)
{
    if (balloon == custom_)
        return;
    // Recorded before the old custom balloon is detached, so that a replacement can take over its
    // anchor and, when it was open, pop up in its place.
    const bool customActive = custom_ && active_ == custom_.data();
    QWidget* anchor = active_->Anchor();
    const bool wasShown = active_->IsShown();
    if (custom_) {
        custom_->OnBalloonShow = nullptr;
        custom_->OnBalloonHide = nullptr;
        custom_->Popup(false);
        custom_->SetAnchor(nullptr);
    }
    custom_ = balloon;
    if (!balloon) {
        // Clearing the custom balloon always makes the built-in one active again.
        active_ = balloon_;
        return;
    }
    if (customActive)
        active_ = balloon;
    ConnectBalloon(balloon);
    balloon->SetAnchor(anchor);
    if (customActive && wasShown)
        balloon->Popup(true);
}

int TAssistant::ShowCustomBalloon()
{
    // Returns 0 when there is no custom balloon, or when called from the thread that runs a
    // blocking movement, since that thread cannot wait for its own movement.
    if (!custom_ || !WaitMoveEnd())
        return 0;
    FlushQueued();
    active_ = custom_;
    custom_->SetAnchor(stage_);
    custom_->SetRightToLeft(biDiMode_ == TBiDiMode::bdRightToLeft);
    QMenu* menu = popupMenu_;
    // The popup menu is detached while the custom balloon runs and restored afterwards, so
    // right-clicking the stage opens no menu during that time.
    SetPopupMenu(nullptr);
    const QPointer<TAssistantBalloon> balloon = custom_.data();
    const int result = balloon->ShowCustom();
    SetPopupMenu(menu);
    return result;
}

uint8_t TAssistant::BalloonKind() const
{
    if (active_ && (active_->IsShown() || active_->IsSuspended()))
        return uint8_t(active_->Kind());
    // 0 when no balloon is open or suspended.
    return 0;
}

int TAssistant::StageHeight() const { return stage_->height(); }

Rect TAssistant::GetStageBounds() const
{
    std::lock_guard lock(lock_);
    return StageBoundsLocked();
}

// --- Movement ---

void TAssistant::MoveTo(int x, int y)
{
    std::unique_lock lock(lock_);
    requested_ = {x, y};
    // While the mover thread has started but not yet called Begun, the movement simply takes over
    // the new target.
    if (mover_.Starting()) {
        target_ = requested_; // the movement about to begin goes to the new point
        return;
    }
    if (moveCount_ > 0 && !aborting_) {
        const Rect bounds = StageBoundsLocked();
        // Example: during a movement to the right, a new point that the director maps to the same
        // move state only changes the target; a point needing another state stops the movement,
        // and a new one starts from where the stage stopped.
        if (director_->MoveState(bounds, requested_) == moveState_) {
            target_ = requested_; // same direction: the running movement goes on to the new point
            return;
        }
        lock.unlock();
        StopMove();
        lock.lock();
    }
    if (!mover_.Idle()) {
        // A mover thread is still finishing.
        lock.unlock();
        StopMove();
        lock.lock();
    }
    // A count still above zero means a blocking loop on this thread (a MoveTo from one of its
    // events) was only told to stop at its next step, so no second movement is started.
    if (moveCount_ > 0 || stagePos_ == requested_)
        return;
    target_ = requested_;
    if (!blockingMove_ && shown_) {
        StartMover();
        return;
    }
    lock.unlock();
    // Records the looping thread so that StopMove and WaitMoveEnd called from its events do not
    // wait on themselves; the previous value comes back even when a step throws.
    const std::thread::id previous = blockingThread_.exchange(std::this_thread::get_id());
    if (BeginMove()) {
        try {
            // Steps are taken about every 10 ms, with messages processed between them.
            while (MoveStep(moveStep_, moveStep_))
                SleepWithMessages(10);
        } catch (...) {
            EndMove();
            blockingThread_ = previous;
            throw;
        }
        EndMove();
    }
    blockingThread_ = previous;
}

void TAssistant::StartMover()
{
    mover_.Start({.begin = [this] { return BeginMove(); },
                  .step = [this] { return MoveStep(moveStep_, moveStep_); },
                  .end = [this] { EndMove(); },
                  .cancelled = [this] { return destroying_.load(); }});
}

bool TAssistant::BeginMove()
{
    // Counted first so that IsMoving is true for the whole movement, including the early return
    // below.
    ++moveCount_;
    // When the character is not shown or is hiding, the stage jumps to the target and false tells
    // the caller to skip the stepping loop.
    if (!shown_ || hiding_) {
        mover_.Begun();
        Point target;
        {
            std::lock_guard lock(lock_);
            target = target_;
        }
        PlaceStage(target);
        --moveCount_;
        return false;
    }
    OnGui([this] {
        stage_->SetStageEnabled(false);
        SuspendBalloon();
        stage_->Bulb()->SetBulbVisible(false);
    });
    {
        std::lock_guard lock(lock_);
        const Rect bounds = StageBoundsLocked();
        // Worked out under the lock, so that a MoveTo before Begun still just retargets, and one
        // after it compares its direction with this state.
        moveState_ = director_->MoveState(bounds, target_);
        mover_.Begun(); // from here on a new target must match moveState_
    }
    director_->StopAll(false);
    // Waits for the move-state request so the stage starts moving only once its animation request
    // has been handled.
    director_->WaitFor(director_->PlayState(moveState_));
    director_->BeginUpdate();
    if (OnMoveStart)
        OnMoveStart(*this);
    return true;
}

bool TAssistant::MoveStep(int dx, int dy)
{
    Point at;
    bool more = false;
    bool place = false;
    {
        std::lock_guard lock(lock_);
        const MoveStepResult r = StageMoveStep(stagePos_, target_, dx, dy, aborting_);
        more = r.more;
        // An aborted movement stays where it got to, unless the character is leaving.
        place = more || !(aborting_ && !hiding_);
        if (place)
            stagePos_ = r.position;
        at = stagePos_;
    }
    if (place)
        OnGui([this, at] { stage_->move(at.x, at.y); });
    if (more && OnMoving)
        OnMoving(*this);
    return more;
}

void TAssistant::EndMove()
{
    // The rest state is played only when the director has nothing else running.
    if (!director_->IsBusy())
        director_->PlayState(kStateRest);
    director_->EndUpdate();
    --moveCount_;
    OnGui([this] {
        if (active_->IsSuspended() && BalloonOnStage())
            active_->Resume();
        RepositionBalloon();
        ApplyBulbRule();
        stage_->SetStageEnabled(true);
    });
    if (OnMoveStop)
        OnMoveStop(*this);
}

void TAssistant::StopMove()
{
    if (moveCount_ == 0 && mover_.Idle())
        return;
    aborting_ = true;
    // The blocking loop's own thread cannot wait for itself, so the target is moved to the current
    // position and MoveStep ends the loop; any other thread pumps messages until the mover is
    // idle, then joins it.
    if (blockingThread_.load() == std::this_thread::get_id()) {
        std::lock_guard lock(lock_);
        target_ = stagePos_; // the loop ends at its next step
    } else {
        while (!mover_.Idle())
            WaitWithMessages(mover_.IdleEvent(), kInfinite);
        mover_.Join();
    }
    aborting_ = false;
}

bool TAssistant::WaitMoveEnd()
{
    // False on the blocking loop's thread; anywhere else it returns only once the mover is idle
    // and its window calls have been delivered.
    if (blockingThread_.load() == std::this_thread::get_id())
        return false;
    while (!mover_.Idle())
        WaitWithMessages(mover_.IdleEvent(), kInfinite);
    FlushQueued();
    return true;
}

} // namespace vm
