// The stage window offscreen: shape and picture from one snapshot, shapes
// converted once per animation frame, the bulb in the shape, click-through
// while disabled, dragging and clicking.
#include "character/BulbGlyphs.h"
#include "character/qt/oaStage.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>
#include <gtest/gtest.h>

#include <thread>

namespace vm {
namespace {

// The serial orders frames, and animation with frame keys the shape cache. The 40x40 image is
// filled with one colour.
TAssistantEngine::Snapshot Frame(uint64_t serial, uint16_t animation, int frame, Region region)
{
    TAssistantEngine::Snapshot s;
    s.serial = serial;
    s.animation = animation;
    s.frame = frame;
    s.image = Bitmap(40, 40, 0x00FF00);
    s.region = std::move(region);
    return s;
}

Region Cross()
{
    // The cross is a vertical bar at x 10–20 and a horizontal bar at y 15–25. So (15,5) is inside
    // and (2,2) is outside.
    return Union(Region::FromRect({10, 0, 20, 40}), Region::FromRect({0, 15, 40, 25}));
}

void SendMouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // The event is sent synchronously with its global position mapped from the local one, so the
    // handlers run before the call returns.
    QMouseEvent e(type, QPointF(local), QPointF(w->mapToGlobal(local)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

class StageTest : public testing::Test {
protected:
    void SetUp() override
    {
        stage.resize(40, 40);
        stage.move(100, 100);
        stage.SetShown(true);
    }
    TAssistantStage stage;
};

TEST_F(StageTest, IsAFramelessNonActivatingWindowTitledForTheCharacter)
{
    EXPECT_EQ(stage.windowTitle(), "Vistamoor character");
    EXPECT_TRUE(stage.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(stage.windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(stage.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(stage.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(stage.isVisible());
}

TEST_F(StageTest, TakesItsShapeFromTheFrameAndConvertsEachFrameOnce)
{
    stage.ShowFrame(Frame(1, 7, 0, Cross()));
    EXPECT_EQ(stage.Shape(), ToQRegion(Cross()));
    EXPECT_EQ(stage.mask(), ToQRegion(Cross()));
    EXPECT_TRUE(stage.mask().contains(QPoint(15, 5)));
    EXPECT_FALSE(stage.mask().contains(QPoint(2, 2)));
    // Frame 2 repeats animation 7, frame 0, and reuses its cached shape. Frame 3 is frame 1, a new
    // key, so two shapes are cached.
    stage.ShowFrame(Frame(2, 7, 0, Cross()));
    stage.ShowFrame(Frame(3, 7, 1, Region::FromRect({0, 0, 5, 5})));
    EXPECT_EQ(stage.CachedShapes(), 2);
    EXPECT_EQ(stage.Shape(), QRegion(0, 0, 5, 5));
    stage.ForgetFrames();
    EXPECT_EQ(stage.CachedShapes(), 0);
}

TEST_F(StageTest, AnOlderFrameNeverReplacesANewerOne)
{
    stage.ShowFrame(Frame(5, 7, 1, Cross()));
    // Serial 4 arrives after serial 5 and is dropped. The shape stays the cross.
    stage.ShowFrame(Frame(4, 7, 0, Region::FromRect({0, 0, 5, 5})));
    EXPECT_EQ(stage.ShownSerial(), 5u);
    EXPECT_EQ(stage.Shape(), ToQRegion(Cross()));
}

TEST_F(StageTest, AFrameWithoutPixelsShowsNothingOfTheWindow)
{
    stage.ShowFrame(Frame(1, 7, 0, Region()));
    EXPECT_TRUE(stage.Shape().isEmpty());
    // An empty region masks out the whole window; it does not remove the mask.
    EXPECT_FALSE(stage.mask().intersects(stage.rect()));
}

TEST_F(StageTest, FramesPostedFromAnotherThreadArriveAsOneQueuedCall)
{
    // The thread is joined before the event loop runs, so all 50 posts are waiting when
    // processEvents is called.
    std::thread engine([this] {
        for (uint64_t serial = 1; serial <= 50; ++serial)
            stage.PostFrame(Frame(serial, 7, int(serial % 3), Cross()));
    });
    engine.join();
    EXPECT_EQ(stage.ShownSerial(), 0u); // nothing is applied off the GUI thread
    // One processEvents delivers the queued call, which applies only serial 50, so at most one
    // shape is converted.
    QCoreApplication::processEvents();
    EXPECT_EQ(stage.ShownSerial(), 50u);
    EXPECT_LE(stage.CachedShapes(), 1); // only the newest frame was converted
}

TEST_F(StageTest, TheVisibleBulbJoinsTheShapeAtTheTopRight)
{
    stage.ShowFrame(Frame(1, 7, 0, Cross()));
    // The bulb sits at x equal to the stage width minus 20: 20 when 40 wide, 40 when 60 wide, as
    // checked below.
    EXPECT_EQ(stage.Bulb()->pos(), QPoint(20, 0));
    stage.Bulb()->SetBulbVisible(true);
    // A visible bulb adds its region, moved to the bulb's position, to the frame's shape. Hiding
    // it removes it again.
    EXPECT_EQ(stage.Shape(), ToQRegion(Cross()) + stage.Bulb()->BulbRegion().translated(20, 0));
    stage.Bulb()->SetBulbVisible(false);
    EXPECT_EQ(stage.Shape(), ToQRegion(Cross()));
    stage.resize(60, 40);
    EXPECT_EQ(stage.Bulb()->pos(), QPoint(40, 0));
}

TEST_F(StageTest, TheBulbShowsItsGlyphsForHotPressedAndNormal)
{
    THintBulb* bulb = stage.Bulb();
    bulb->SetBulbVisible(true);
    int clicks = 0;
    bulb->OnClick = [&] { ++clicks; };
    SendMouse(bulb, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    // Pressing shows glyph 2. Releasing returns to glyph 0 and counts as one click.
    EXPECT_EQ(bulb->GlyphIndex(), 2);
    SendMouse(bulb, QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(bulb->GlyphIndex(), 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(StageTest, ClicksFallThroughWhileDisabled)
{
    stage.SetStageEnabled(false);
    // Disabling sets both the widget attribute and the native window flag, so clicks pass through
    // to what lies below.
    EXPECT_TRUE(stage.testAttribute(Qt::WA_TransparentForMouseEvents));
    ASSERT_NE(stage.windowHandle(), nullptr);
    EXPECT_TRUE(stage.windowHandle()->flags() & Qt::WindowTransparentForInput);
    stage.SetStageEnabled(true);
    EXPECT_FALSE(stage.windowHandle()->flags() & Qt::WindowTransparentForInput);
}

TEST_F(StageTest, TheLeftButtonDragsTheStage)
{
    std::vector<std::string> events;
    stage.OnDragStart = [&] { events.push_back("start"); };
    stage.OnDragStop = [&] { events.push_back("stop"); };
    stage.OnClick = [&] { events.push_back("click"); };
    SendMouse(&stage, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    const QPoint grabbed = stage.mapToGlobal(QPoint(10, 10));
    // The pointer moves (50,30) from where it grabbed, so the stage moves from (100,100) to
    // (150,130).
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(grabbed + QPoint(50, 30)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&stage, &move);
    EXPECT_TRUE(stage.Dragging());
    EXPECT_EQ(stage.pos(), QPoint(150, 130));
    SendMouse(&stage, QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(stage.Dragging());
    // A release after a drag fires only OnDragStop, never OnClick.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "stop"})); // a drag is no click
}

TEST_F(StageTest, APressAndReleaseInPlaceIsAClick)
{
    int clicks = 0;
    stage.OnClick = [&] { ++clicks; };
    SendMouse(&stage, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(&stage, QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(clicks, 1);
    // Press and release at the same point is a click and leaves the stage in place.
    EXPECT_EQ(stage.pos(), QPoint(100, 100));
}

TEST_F(StageTest, NotDraggableKeepsItInPlace)
{
    // With dragging off, a press and a far move neither start a drag nor move the stage.
    stage.SetDraggable(false);
    SendMouse(&stage, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(300, 300), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&stage, &move);
    EXPECT_FALSE(stage.Dragging());
    EXPECT_EQ(stage.pos(), QPoint(100, 100));
}

} // namespace
} // namespace vm
