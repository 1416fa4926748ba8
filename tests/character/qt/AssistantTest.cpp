// The character component offscreen with the built frog: defaults, showing
// and hiding, the library's failure rules, movement, speaking after a
// movement, frame sounds, and a prompt end while everything runs.
#include "character/oaActor.h"
#include "character/oaConst.h"
#include "character/qt/oaAssist.h"
#include "character/qt/oaBaloon.h"
#include "character/qt/oaStage.h"
#include "platform/FrameSound.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace vm {
namespace {

// This is the frog actor library produced by the build in the binary directory.
const std::string kFrog = std::string(VM_BINARY_DIR) + "/data/rudiva.elf";

// This sound stub counts only non-empty waves. played is atomic so it can be updated and read on
// different threads.
class CountingSound : public FrameSound {
public:
    bool PlayWave(std::shared_ptr<const std::vector<uint8_t>> wave) override
    {
        if (wave && !wave->empty())
            ++played;
        // Every wave is reported as played, so playback never fails in these tests.
        return true;
    }
    void StopAll() override {}
    bool Playing() const override { return false; }
    std::atomic<int> played{0};
};

// This runs the event loop for ms milliseconds in slices of at most 10 ms, so timers and queued
// calls are delivered.
void Pump(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class AssistantTest : public testing::Test {
protected:
    AssistantTest()
    {
        TAssistantBalloon::SetOpeningStepScale(0);
        // Speed 400 is what SpeedZeroAndMoveStepZeroAreIgnored expects to keep after SetSpeed(0).
        frog.SetSpeed(400);
    }
    CountingSound sound;
    // frog is declared after sound and holds a pointer to it. Members are destroyed in reverse
    // order, so sound outlives frog.
    TAssistant frog{nullptr, &sound};
};

TEST_F(AssistantTest, StartsWithThePublishedDefaults)
{
    TAssistant fresh;
    EXPECT_EQ(fresh.ActorLibrary(), "");
    EXPECT_TRUE(fresh.AlwaysOnTop());
    EXPECT_TRUE(fresh.AutoIdle());
    EXPECT_EQ(fresh.BiDiMode(), TBiDiMode::bdLeftToRight);
    EXPECT_FALSE(fresh.BlockingMove());
    EXPECT_TRUE(fresh.Draggable());
    EXPECT_EQ(fresh.DockSite(), nullptr);
    EXPECT_FALSE(fresh.FastShowHide());
    EXPECT_EQ(fresh.StageLeft(), 0);
    EXPECT_EQ(fresh.StageTop(), 0);
    EXPECT_FALSE(fresh.HintBulb());
    EXPECT_EQ(fresh.MinIdleTime(), 1000);
    EXPECT_EQ(fresh.MaxIdleTime(), 8000);
    EXPECT_EQ(fresh.MoveStep(), 8);
    EXPECT_FALSE(fresh.Mute());
    EXPECT_EQ(fresh.Speed(), 100);
    EXPECT_FALSE(fresh.Visible());
    EXPECT_FALSE(fresh.IsShown());
    EXPECT_EQ(fresh.BalloonKind(), 0);
    EXPECT_EQ(fresh.Stage()->windowTitle(), "Vistamoor character");
}

TEST_F(AssistantTest, RightToLeftReachesTheStageAndTheBalloon)
{
    frog.SetBiDiMode(TBiDiMode::bdRightToLeft);
    EXPECT_EQ(frog.Stage()->layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(frog.BuiltInBalloon()->RightToLeft());
}

TEST_F(AssistantTest, SpeedZeroAndMoveStepZeroAreIgnored)
{
    frog.SetSpeed(0);
    frog.SetMoveStep(0);
    // Zero is ignored: speed keeps the fixture's 400, and the move step keeps its default of 8.
    EXPECT_EQ(frog.Speed(), 400);
    EXPECT_EQ(frog.MoveStep(), 8);
}

TEST_F(AssistantTest, VisibleWithoutAnActorWaitsForALibrary)
{
    // Visible records the request. IsShown stays false until a library exists, then setting one
    // shows the frog.
    frog.SetVisible(true);
    EXPECT_TRUE(frog.Visible());
    EXPECT_FALSE(frog.IsShown());
    frog.SetActorLibrary(kFrog);
    EXPECT_TRUE(frog.IsShown());
    EXPECT_TRUE(frog.Stage()->isVisible());
    EXPECT_EQ(frog.Stage()->size(), QSize(128, 128));
    EXPECT_EQ(frog.StageHeight(), 128);
}

TEST_F(AssistantTest, KnowsItsBoundsBeforeItIsShown)
{
    frog.SetActorLibrary(kFrog);
    frog.MoveTo(10, 20);
    // The bounds are left, top, right and bottom: (10,20) plus the 128x128 stage gives right 138
    // and bottom 148.
    EXPECT_EQ(frog.GetStageBounds(), (Rect{10, 20, 138, 148}));
}

TEST_F(AssistantTest, AMissingLibraryHidesTheCharacterButKeepsVisible)
{
    frog.SetActorLibrary(kFrog);
    frog.Show(true);
    ASSERT_TRUE(frog.IsShown());
    int changes = 0;
    frog.OnChange = [&](TAssistant&) { ++changes; };
    // A bad library throws and hides the stage, but keeps Visible and fires OnChange once. Because
    // Visible is still true, the next valid library shows the frog again.
    EXPECT_THROW(frog.SetActorLibrary("/nonexistent/frog.elf"), EActorError);
    EXPECT_FALSE(frog.IsShown());
    EXPECT_FALSE(frog.Stage()->isVisible());
    EXPECT_TRUE(frog.Visible());
    EXPECT_EQ(changes, 1);
    frog.SetActorLibrary(kFrog); // a valid library brings it back
    EXPECT_TRUE(frog.IsShown());
}

TEST_F(AssistantTest, ShowDropsInWithItsFrameSoundsUnlessMuted)
{
    frog.SetActorLibrary(kFrog);
    frog.Show(false);
    EXPECT_TRUE(frog.IsShown());
    EXPECT_GE(sound.played.load(), 1);
    // Pumping lets the first frame reach the stage, so the serial and shape below are set.
    Pump(100);
    EXPECT_GT(frog.Stage()->ShownSerial(), 0u);
    EXPECT_GT(frog.Stage()->Shape().rectCount(), 20); // the frog's outline, not a box
    frog.Hide(false);
    EXPECT_FALSE(frog.IsShown());
    // Hide clears Visible as well as IsShown.
    EXPECT_FALSE(frog.Visible());

    sound.played = 0;
    frog.SetMute(true);
    frog.Show(false);
    EXPECT_EQ(sound.played.load(), 0);
}

TEST_F(AssistantTest, MoveToWhileHiddenPlacesTheStageAtOnce)
{
    frog.SetActorLibrary(kFrog);
    int starts = 0;
    frog.OnMoveStart = [&](TAssistant&) { ++starts; };
    // While hidden, MoveTo jumps straight to the target: nothing moves and OnMoveStart is not
    // fired.
    frog.MoveTo(300, 200);
    EXPECT_FALSE(frog.IsMoving());
    EXPECT_EQ(frog.StageLeft(), 300);
    EXPECT_EQ(frog.StageTop(), 200);
    EXPECT_EQ(frog.Stage()->pos(), QPoint(300, 200));
    EXPECT_EQ(starts, 0);
}

TEST_F(AssistantTest, ABlockingMovementStepsAlongTheLineAndEndsOnTheTarget)
{
    frog.SetActorLibrary(kFrog);
    frog.Show(true);
    // Blocking move makes MoveTo return only after arrival, so all events have run by the next
    // line.
    frog.SetBlockingMove(true);
    std::vector<std::string> events;
    int steps = 0;
    frog.OnMoveStart = [&](TAssistant& f) {
        events.push_back("start");
        EXPECT_FALSE(f.Stage()->StageEnabled()); // clicks fall through while it moves
    };
    bool walking = true;
    frog.OnMoving = [&](TAssistant& f) {
        ++steps;
        // The animation playing points the way: right, or down and right.
        const TAnimationInfo* playing = f.Director().Actor().Animations(f.Director().Engine().CurrentAnimation());
        // walking stays true only if every step played an animation with one of these two states,
        // the directions towards the target.
        walking = walking && playing && (playing->HasState(kStateMoveRight) || playing->HasState(kStateMoveDownRight));
    };
    frog.OnMoveStop = [&](TAssistant&) { events.push_back("stop"); };
    frog.MoveTo(100, 30);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "stop"}));
    EXPECT_EQ(steps, 12); // 13 steps of 8 pixels; the last one lands
    EXPECT_TRUE(walking);
    EXPECT_EQ(frog.Stage()->pos(), QPoint(100, 30));
    EXPECT_TRUE(frog.Stage()->StageEnabled());
    EXPECT_FALSE(frog.IsMoving());
    // Moving to the current position starts nothing and fires no events.
    frog.MoveTo(100, 30); // already there: nothing
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(AssistantTest, SpeakWaitsForTheMovementToEnd)
{
    frog.SetActorLibrary(kFrog);
    frog.Show(true);
    // Without blocking, MoveTo returns while the frog is still moving.
    frog.MoveTo(400, 300);
    EXPECT_TRUE(frog.IsMoving());
    // Speak first finishes the movement, then opens the speech balloon at the target.
    frog.Speak("Evening over the dunes\r\n", 0);
    EXPECT_FALSE(frog.IsMoving());
    EXPECT_EQ(frog.Stage()->pos(), QPoint(400, 300));
    EXPECT_EQ(frog.BalloonKind(), 5);
    EXPECT_TRUE(frog.BuiltInBalloon()->windowTitle().contains("Evening over the dunes"));
    frog.CloseBalloon();
    EXPECT_EQ(frog.BalloonKind(), 0);
}

TEST_F(AssistantTest, ASecondMoveToTheSameWayOnlyChangesTheTarget)
{
    frog.SetActorLibrary(kFrog);
    frog.Show(true);
    int starts = 0;
    frog.OnMoveStart = [&](TAssistant&) { ++starts; };
    frog.MoveTo(600, 400);
    // A second target in the same direction is picked up by the running movement, so OnMoveStart
    // fires once and the frog ends on the new target.
    frog.MoveTo(640, 420);
    ASSERT_TRUE(frog.WaitMoveEnd());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(frog.Stage()->pos(), QPoint(640, 420));
}

TEST_F(AssistantTest, ShowCustomBalloonWithoutOneReturnsZero) { EXPECT_EQ(frog.ShowCustomBalloon(), 0); }

TEST_F(AssistantTest, TheBulbShowsOnlyWhenItsRuleAllows)
{
    frog.SetActorLibrary(kFrog);
    frog.SetHintBulb(true);
    // The bulb waits for the character to be shown.
    EXPECT_FALSE(frog.Stage()->Bulb()->BulbVisible()); // not shown yet
    frog.Show(true);
    EXPECT_TRUE(frog.Stage()->Bulb()->BulbVisible());
    frog.SetBlockingMove(true);
    bool bulbWhileMoving = true;
    frog.OnMoving = [&](TAssistant& f) { bulbWhileMoving = f.Stage()->Bulb()->BulbVisible(); };
    frog.MoveTo(40, 40);
    // The bulb is hidden during the movement and comes back once it ends.
    EXPECT_FALSE(bulbWhileMoving);
    EXPECT_TRUE(frog.Stage()->Bulb()->BulbVisible());
}

TEST_F(AssistantTest, ADockSiteTakesTheStageInAndGivesItBack)
{
    QWidget dock;
    dock.resize(400, 300);
    dock.show();
    frog.SetActorLibrary(kFrog);
    frog.Show(true);
    // The dock site reparents the stage. Clearing it makes the stage a top-level window again.
    frog.SetDockSite(&dock);
    EXPECT_EQ(frog.Stage()->parentWidget(), &dock);
    EXPECT_TRUE(frog.Stage()->isVisible());
    frog.SetDockSite(nullptr);
    EXPECT_EQ(frog.Stage()->parentWidget(), nullptr);
    EXPECT_TRUE(frog.Stage()->isWindow());
}

TEST_F(AssistantTest, ADockSiteThatGoesAwayLeavesTheStageOnTheDesktop)
{
    frog.SetActorLibrary(kFrog);
    frog.Show(true);
    {
        QWidget dock;
        dock.show();
        frog.SetDockSite(&dock);
    }
    EXPECT_EQ(frog.DockSite(), nullptr);
    ASSERT_NE(frog.Stage(), nullptr);
    EXPECT_TRUE(frog.Stage()->isWindow());
    frog.Hide(true);
}

// This is a plain TEST so the assistant is built inside a timed scope. The 5 s limit covers
// destroying it mid-speech and mid-movement.
TEST(AssistantEnd, DestroyingItWhileItMovesSpeaksAndPlaysEndsPromptly)
{
    const auto start = std::chrono::steady_clock::now();
    {
        CountingSound sound;
        TAssistant frog(nullptr, &sound);
        frog.SetActorLibrary(kFrog);
        frog.Show(true);
        frog.Speak("Still talking", 0);
        frog.MoveTo(900, 700);
        EXPECT_TRUE(frog.IsMoving());
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

} // namespace
} // namespace vm
