#pragma once
// TAssistant: the character as the rest of the program uses it. It owns the
// director (and through it the actor, the engine and the request queue), the
// stage window with its bulb and the built-in speech balloon, turns their
// callbacks into its events and keeps the rules between them: the balloon
// waits for movements, the bulb hides while dialogs are open, user activity
// calms the character down again.
//
// Threads: create, use and destroy it on the GUI thread. OnPlayStart,
// OnPlayStop and OnIdle run on the engine's or the director's thread;
// OnMoveStart, OnMoving and OnMoveStop on the mover thread unless
// BlockingMove is set. Every other event runs on the GUI thread. The other
// threads reach windows only through queued calls; Show, Hide, Speak and the
// waits in them keep the GUI's events flowing (user input is dropped meanwhile).
// Destroying it ends every thread of the character before it returns.
#include "character/BalloonOptions.h"
#include "character/MoverThread.h"
#include "character/oaDirect.h"
#include "raster/Rect.h"

#include <QLabel>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace vm {

class FrameSound;
class TAssistantBalloon;
class TAssistantStage;
class QtMessagePump;

enum class TBiDiMode : uint8_t { bdLeftToRight, bdRightToLeft };

class TAssistant : public QObject {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(TAssistant& sender)>;
    using TPlayEvent = std::function<void(TAssistant& sender, TRequestId id)>;
    using TIdleEvent = std::function<void(TAssistant& sender, int level, bool& handled)>;
    using TTopicEvent = std::function<void(TAssistant& sender, int topicId)>;
    using TCustomLabelEvent = std::function<void(TAssistant& sender, QLabel* label)>;

    // Frame sounds go to `sound` (null: silent); it is not owned and must
    // outlive the component.
    explicit TAssistant(QObject* parent = nullptr, FrameSound* sound = nullptr);
    ~TAssistant() override;

    // --- Published properties ---
    std::string ActorLibrary() const;
    // Opens the library (ignoring case, the same path does nothing). A missing
    // or broken one leaves the character without an actor and hidden, Visible
    // unchanged, and raises the library's error (not while loading).
    void SetActorLibrary(const std::string& path);
    bool AlwaysOnTop() const { return alwaysOnTop_; }
    void SetAlwaysOnTop(bool onTop);
    bool AutoIdle() const;
    void SetAutoIdle(bool autoIdle);
    // Applied to the stage (and so its popup menu) and to the active balloon.
    TBiDiMode BiDiMode() const { return biDiMode_; }
    void SetBiDiMode(TBiDiMode mode);
    bool BlockingMove() const { return blockingMove_; }
    void SetBlockingMove(bool blocking) { blockingMove_ = blocking; }
    bool Draggable() const { return draggable_; }
    void SetDraggable(bool draggable);
    QWidget* DockSite() const { return dockSite_; }
    void SetDockSite(QWidget* dock);
    bool FastShowHide() const { return fastShowHide_; }
    void SetFastShowHide(bool fast) { fastShowHide_ = fast; }
    int StageLeft() const;
    int StageTop() const;
    void SetStageLeft(int left);
    void SetStageTop(int top);
    bool HintBulb() const { return hintBulb_; }
    void SetHintBulb(bool bulb);
    QMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(QMenu* menu);
    int Priority() const { return priority_; } // kept for the form; our threads run at normal priority
    void SetPriority(int priority) { priority_ = priority; }
    uint16_t MinIdleTime() const;
    uint16_t MaxIdleTime() const;
    void SetMinIdleTime(uint16_t ms);
    void SetMaxIdleTime(uint16_t ms);
    uint8_t MoveStep() const { return moveStep_; }
    void SetMoveStep(uint8_t pixels); // 0 is ignored
    bool Mute() const;
    void SetMute(bool mute);
    uint16_t Speed() const;
    void SetSpeed(uint16_t percent); // 0 is ignored
    const TBalloonOptions& Balloon() const;
    void SetBalloon(const TBalloonOptions& options);
    const TMsgDlgOptions& MsgDlg() const;
    void SetMsgDlg(const TMsgDlgOptions& options);
    const TTipsDlgOptions& TipsDlg() const;
    void SetTipsDlg(const TTipsDlgOptions& options);
    const TGuideDlgOptions& GuideDlg() const;
    void SetGuideDlg(const TGuideDlgOptions& options);
    const THintDlgOptions& HintDlg() const;
    void SetHintDlg(const THintDlgOptions& options);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    // Property loading as a form does it: errors of ActorLibrary are kept
    // quiet until Loaded, which shows the character when Visible asks for it.
    void BeginLoad() { loading_ = true; }
    void Loaded();

    // --- Operations ---
    void Show(bool fast = false);
    void Hide(bool fast = false);
    void MoveTo(int x, int y);
    void Speak(const std::string& text, int timeoutMs);
    void CloseBalloon();
    void ShowHintDlg();
    void SetCustomBalloon(TAssistantBalloon* balloon);
    int ShowCustomBalloon();
    uint8_t BalloonKind() const;
    bool IsShown() const { return shown_; }
    bool IsMoving() const { return moveCount_ > 0 || mover_.Starting(); }
    bool WaitMoveEnd();
    int StageHeight() const;
    Rect GetStageBounds() const;

    // The phases of a movement; a descendant may take them over.
    virtual bool BeginMove();
    virtual bool MoveStep(int dx, int dy);
    virtual void EndMove();
    virtual void StopMove();
    virtual void UpdateStageParent();

    TAssistantDirector& Director() { return *director_; }
    TAssistantStage* Stage() const { return stage_; }
    TAssistantBalloon* BuiltInBalloon() const { return balloon_; }
    TAssistantBalloon* ActiveBalloon() const { return active_; }

    // --- Published events ---
    TCustomLabelEvent OnAdjustCustomLabel;
    TNotifyEvent OnBalloonShow, OnBalloonHide, OnChange, OnClick, OnDblClick;
    TNotifyEvent OnDragStart, OnDragging, OnDragStop, OnHide, OnShow, OnHintBulbClick;
    TTopicEvent OnHintTopicClick;
    TIdleEvent OnIdle;
    TNotifyEvent OnGuideRequestChange, OnGuideSearchClick, OnGuideOptionsClick;
    TTopicEvent OnGuideTopicClick;
    TNotifyEvent OnMoveStart, OnMoving, OnMoveStop;
    TPlayEvent OnPlayStart, OnPlayStop;
    TNotifyEvent OnResize, OnTipsTipChange;

private:
    class DockGuard;
    void ForgetDockGuard();
    void ConnectDirector();
    void ConnectStage();
    void ConnectBalloon(TAssistantBalloon* balloon);
    void StartMover();
    // Runs fn now on the GUI thread, else queues it there.
    void OnGui(std::function<void()> fn);
    // Runs what the character's threads queued for the windows so far.
    void FlushQueued();
    bool SuspendBalloon();
    void ResumeBalloon(bool suspended);
    bool BalloonOnStage() const;
    bool BulbAllowed() const;
    void ApplyBulbRule();
    void ResetIdle();
    void PlaceStage(Point p);
    void RepositionBalloon();
    Rect StageBoundsLocked() const { return {stagePos_.x, stagePos_.y, stagePos_.x + stageSize_.x, stagePos_.y + stageSize_.y}; }

    std::shared_ptr<QtMessagePump> pump_;
    std::unique_ptr<TAssistantDirector> director_;
    TAssistantStage* stage_ = nullptr;     // owned
    TAssistantBalloon* balloon_ = nullptr; // owned: the built-in one
    TAssistantBalloon* active_ = nullptr;
    QPointer<TAssistantBalloon> custom_;
    QPointer<QWidget> dockSite_;
    DockGuard* dockGuard_ = nullptr; // owned by the dock site
    QPointer<QMenu> popupMenu_;

    bool alwaysOnTop_ = true;
    TBiDiMode biDiMode_ = TBiDiMode::bdLeftToRight;
    std::atomic<bool> blockingMove_{false};
    bool draggable_ = true;
    bool fastShowHide_ = false;
    bool hintBulb_ = false;
    int priority_ = 0;
    std::atomic<uint8_t> moveStep_{8};
    bool visible_ = false;
    bool loading_ = false;
    std::atomic<bool> destroying_{false};
    std::atomic<bool> showing_{false};
    std::atomic<bool> hiding_{false};
    std::atomic<bool> shown_{false};
    bool dragging_ = false;

    // Movement: the component lock guards the points and the stage position.
    mutable std::mutex lock_;
    Point stagePos_;
    Point stageSize_; // width, height: the mover thread never asks the window
    Point requested_;
    Point target_;
    int moveState_ = 0;
    std::atomic<int> moveCount_{0};
    std::atomic<bool> aborting_{false};
    MoverThread mover_; // the non-blocking movement's worker
    std::atomic<std::thread::id> blockingThread_{};
};

} // namespace vm
