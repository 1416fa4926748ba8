/*
 * Tests TCustomPicShow through TestPicShow, whose message queue the test pumps in place of a GUI
 * thread, and records its events with EventLog. Most tests build a Stage, run Start with some mix
 * of Step, Reverse, Manual, Style and Threaded, and then check the progress values, the event
 * order and the image that Shown reads back. A transition on the caller's thread finishes inside
 * Start. A threaded one needs PumpOne, PumpAll or PumpUntilIdle to run the paints and thread-done
 * messages it posts. The last group stops and restarts transitions from inside event handlers,
 * wrapped in FinishesWithin so that a hang ends the program.
 */
#include "TestPicShow.h"
#include "EffectTestImages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <numeric>

using namespace vm;
using test::EventLog;
using test::TestPicShow;

namespace {

// Turns a braced list into a vector so EXPECT_EQ can compare it with EventLog::progress.
std::vector<int> Expected(std::initializer_list<int> v) { return v; }

// A control showing an old picture, with the new one assigned, ready to Start.
struct Stage {
    // Runs one whole transition at Step 100 so the old picture is on screen. It paints that
    // picture so a later snapshot taken with OverDraw can copy it. Only then does it attach the
    // log, so the setup's own events are not recorded.
    explicit Stage(int w = 40, int h = 30)
    {
        show.SetColor(0x000000FF); // red background
        show.SetPicture(test::OldScreen(w, h));
        show.SetStep(100);
        show.Start(); // one frame: the old picture is shown
        show.Paint();
        show.SetPicture(test::NewPicture(w, h));
        log.Attach(show);
    }
    TestPicShow show;
    EventLog log;
};

// Reads the displayed image while LockDisplay's lock is held, so a threaded worker cannot compose
// into it during the read.
Bitmap Shown(const TCustomPicShow& s)
{
    auto lock = s.LockDisplay();
    return s.DisplayImage();
}

} // namespace

// Progress advances in multiples of Step and then a last frame lands at 100. With Step 3 that is
// 3, 6, …, 99 (33 frames, the last at index 32) plus 100, so 34 in all.
TEST(PicShowTiming, Step3GivesThirtyFourFramesEndingAt100)
{
    Stage st;
    st.show.SetStep(3);
    st.show.Start();
    EXPECT_EQ(st.log.progress.size(), 34u);
    EXPECT_EQ(st.log.progress.front(), 3);
    EXPECT_EQ(st.log.progress[32], 99);
    EXPECT_EQ(st.log.progress.back(), 100);
    EXPECT_FALSE(st.show.Running());
    EXPECT_EQ(Shown(st.show), test::NewPicture(40, 30));
}

TEST(PicShowTiming, StepIsClampedToOneToHundred)
{
    struct Case {
        int step;
        size_t frames;
    };
    // Step is clamped to 1..100. A Step of 0 acts as 1 and gives 100 frames, and 1000 acts as 100
    // and gives one frame. A Step of 33 gives 33, 66, 99 and then 100, which is four frames.
    for (const Case c : {Case{100, 1}, Case{0, 100}, Case{1000, 1}, Case{33, 4}}) {
        Stage st;
        st.show.SetStep(c.step);
        st.show.Start();
        EXPECT_EQ(st.log.progress.size(), c.frames) << c.step;
    }
}

// Reversed, progress counts down from 100 by Step: 70, 40, 10, then a final frame at 0. That last
// frame shows the snapshot, here the old picture that Stage painted.
TEST(PicShowTiming, ReverseEndsWithAFrameAtZeroShowingTheSnapshot)
{
    Stage st;
    st.show.SetReverse(true);
    st.show.SetStep(30);
    st.show.Start();
    EXPECT_EQ(st.log.progress, Expected({70, 40, 10, 0}));
    EXPECT_EQ(Shown(st.show), test::OldScreen(40, 30));
}

// There is one Start, then Before, After and Progress for each frame, and Complete before Stop at
// the end. Step 50 gives two frames, at 50 and at 100.
TEST(PicShowEvents, ComeInTheDocumentedOrder)
{
    Stage st;
    st.show.SetStep(50);
    st.show.Start();
    const std::vector<std::string> want{"Start",    "Before", "After", "Progress", "Before",
                                        "After",    "Progress", "Complete", "Stop"};
    EXPECT_EQ(st.log.events, want);
}

TEST(PicShowEvents, StopFromOnProgressEndsTheTransitionOnce)
{
    Stage st;
    st.show.SetStep(10);
    // Replaces the log's OnProgress, so it must add the Progress entry itself. Stopping at 30
    // leaves frames 10, 20 and 30, one OnStop and no OnComplete.
    st.show.OnProgress = [&](TCustomPicShow& s) {
        st.log.Add("Progress");
        if (s.Progress() == 30)
            s.Stop();
    };
    st.show.Start(); // returns
    EXPECT_FALSE(st.show.Running());
    EXPECT_EQ(st.log.Count("Progress"), 3);
    EXPECT_EQ(st.log.Count("Stop"), 1);
    EXPECT_EQ(st.log.Count("Complete"), 0);
}

// An exception from OnStart reaches the caller of Start, with Running false and no OnStop fired.
TEST(PicShowEvents, AFailingStartClearsRunningAndReachesTheCaller)
{
    Stage st;
    st.show.OnStart = [](TCustomPicShow&, const Bitmap&, Bitmap&) { throw std::runtime_error("no memory"); };
    EXPECT_THROW(st.show.Start(), std::runtime_error);
    EXPECT_FALSE(st.show.Running());
    EXPECT_EQ(st.log.Count("Stop"), 0);
}

// In Manual mode Start only sets up the transition at progress 0. Each SetProgress with a new
// value draws one frame, values are clamped to 100, and only Stop ends the run, firing OnStop but
// not OnComplete.
TEST(PicShowManual, TheApplicationDrivesEveryFrame)
{
    Stage st;
    st.show.SetManual(true);
    st.show.Start();
    EXPECT_TRUE(st.show.Running());
    EXPECT_EQ(st.show.Progress(), 0);
    EXPECT_TRUE(st.log.progress.empty()) << "Start draws no frame";
    st.show.SetProgress(40);
    st.show.SetProgress(40); // the same value draws once
    st.show.SetProgress(250); // taken as 100
    EXPECT_EQ(st.log.progress, Expected({40, 100}));
    EXPECT_TRUE(st.show.Running()) << "reaching 100 does not end a manual transition";
    st.show.Stop();
    EXPECT_FALSE(st.show.Running());
    EXPECT_EQ(st.log.Count("Stop"), 1);
    EXPECT_EQ(st.log.Count("Complete"), 0);
    st.show.SetProgress(10); // idle: nothing
    EXPECT_EQ(st.log.progress.size(), 2u);
}

// Turning Manual off mid-run continues from the current progress by Step. From 50 with Step 25 the
// frames are 75 and 100, and then OnComplete fires.
TEST(PicShowManual, SwitchingManualOffRunsTheRestOfTheAnimation)
{
    Stage st;
    st.show.SetStep(25);
    st.show.SetManual(true);
    st.show.Start();
    st.show.SetProgress(50);
    st.show.SetManual(false);
    EXPECT_EQ(st.log.progress, Expected({50, 75, 100}));
    EXPECT_EQ(st.log.Count("Complete"), 1);
}

// With style 0 and no OnCustomDraw handler, frames 25, 50 and 75 show the snapshot unchanged. Only
// the frame at 100 shows the new picture.
TEST(PicShowFrames, Style0WithoutHandlerShowsTheSnapshotUntilTheLastFrame)
{
    Stage st;
    st.show.SetStyle(0);
    st.show.SetStep(25);
    std::vector<Bitmap> frames;
    st.show.OnAfterNewFrame = [&](TCustomPicShow&, const Bitmap&, Bitmap& screen) { frames.push_back(screen); };
    st.show.Start();
    ASSERT_EQ(frames.size(), 4u);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(frames[size_t(k)], test::OldScreen(40, 30)) << k;
    EXPECT_EQ(frames[3], test::NewPicture(40, 30));
}

TEST(PicShowFrames, Style0DrawsThroughOnCustomDraw)
{
    Stage st;
    st.show.SetStyle(0);
    st.show.SetStep(50);
    int calls = 0;
    // OnCustomDraw gets the picture and the screen to draw on, for every frame but the last. With
    // Step 50 that is only the frame at 50, so copying one pixel leaves (0, 0) new and (1, 0)
    // still old.
    st.show.OnCustomDraw = [&](TCustomPicShow& s, const Bitmap& picture, Bitmap& screen) {
        ++calls;
        EXPECT_EQ(s.Progress(), 50);
        screen.Set(0, 0, picture.At(0, 0));
    };
    Bitmap half;
    st.show.OnAfterNewFrame = [&](TCustomPicShow& s, const Bitmap&, Bitmap& screen) {
        if (s.Progress() == 50)
            half = screen;
    };
    st.show.Start();
    EXPECT_EQ(calls, 1) << "not called for the last frame";
    EXPECT_EQ(half.At(0, 0), test::NewAt(0, 0));
    EXPECT_EQ(half.At(1, 0), test::OldAt(1, 0));
}

// A transition's snapshot is the background colour unless OverDraw is on and the control was
// painted before. The three blocks check OverDraw off, a control never painted, and the painted
// default.
TEST(PicShowFrames, WithoutOverDrawOrBeforeTheFirstPaintTheSnapshotIsTheBackground)
{
    {
        Stage st;
        st.show.SetOverDraw(false);
        st.show.SetManual(true);
        st.show.Start();
        // Frame 1 is drawn in the default style. Switching to style 0 before frame 2 makes the
        // shown image the snapshot alone, so any pixel of it reads as the background.
        st.show.SetProgress(0 + 1);
        st.show.SetStyle(0);
        st.show.SetProgress(2); // style 0: the snapshot alone
        EXPECT_EQ(Shown(st.show).At(5, 5), PixelFromColor(0x000000FF));
    }
    {
        TestPicShow fresh; // never painted
        fresh.SetColor(0x00FF0000);
        fresh.SetPicture(test::NewPicture(40, 30));
        fresh.SetStyle(0);
        fresh.SetManual(true);
        fresh.Start();
        fresh.SetProgress(50);
        EXPECT_EQ(Shown(fresh).At(3, 3), PixelFromColor(0x00FF0000));
    }
    {
        Stage st; // painted, OverDraw: the old picture
        st.show.SetStyle(0);
        st.show.SetManual(true);
        st.show.Start();
        st.show.SetProgress(50);
        EXPECT_EQ(Shown(st.show), test::OldScreen(40, 30));
    }
}

// ClearScreen has no effect while a transition runs; after Stop it empties the displayed image.
TEST(PicShowFrames, ClearScreenWaitsForTheTransitionToEnd)
{
    Stage st;
    st.show.SetManual(true);
    st.show.Start();
    st.show.ClearScreen();
    EXPECT_FALSE(Shown(st.show).IsEmpty());
    st.show.Stop();
    st.show.ClearScreen();
    EXPECT_TRUE(Shown(st.show).IsEmpty());
}

TEST(PicShowFrames, EachTransitionStartsCleanWhateverSizeCameBefore)
{
    // The control keeps a transition's images for the next one: sizes going down and up
    // again must leave nothing of an earlier picture in a snapshot or a frame.
    TestPicShow s;
    // In a 40x30 window with centring, the 60x50 pictures overhang the window. Their snapshot then
    // has pixels the back buffer never covers, and those must come out as the background colour.
    s.HandleResize(40, 30);
    s.SetColor(0x000000FF);
    s.SetCenter(true);
    s.SetStep(100);
    s.SetStyle(0); // the snapshot alone until the last frame
    Bitmap snapshot;
    // OnStart receives the snapshot as its screen argument; keeping a copy lets the loop check its
    // size and contents.
    s.OnStart = [&](TCustomPicShow&, const Bitmap&, Bitmap& screen) { snapshot = screen; };
    const Pixel red = PixelFromColor(0x000000FF);
    struct Case {
        Bitmap picture;
        Point outsideTheWindow; // a snapshot pixel that the back buffer does not cover, or (-1, -1)
    };
    for (const Case& c : {Case{test::NewPicture(60, 50), {0, 0}}, Case{test::OldScreen(20, 10), {-1, -1}},
                          Case{test::NewPicture(60, 50), {0, 0}}, Case{test::OldScreen(40, 30), {-1, -1}}}) {
        s.SetPicture(c.picture);
        s.Start();
        s.Paint();
        // The snapshot takes the size of the new picture, not that of the window or of the
        // previous picture.
        EXPECT_EQ(snapshot.Width(), c.picture.Width());
        EXPECT_EQ(snapshot.Height(), c.picture.Height());
        if (c.outsideTheWindow.x >= 0)
            EXPECT_EQ(snapshot.At(c.outsideTheWindow.x, c.outsideTheWindow.y), red);
        // With Step 100 and style 0, the single frame at 100 is the picture itself.
        EXPECT_EQ(Shown(s), c.picture);
    }
}

// Centred in a 100x80 client, a 140x100 picture starts at ((100-140)/2, (80-100)/2) = (-20, -10)
// and ends at (120, 90). That crops 20 pixels from each side and 10 from the top and bottom.
TEST(PicShowGeometry, CenteredLargerPictureIsCroppedEvenly)
{
    TestPicShow s;
    s.HandleResize(100, 80);
    s.SetCenter(true);
    s.SetPicture(test::NewPicture(140, 100));
    s.SetStep(100);
    s.Start();
    EXPECT_EQ(s.PictureRect(), (Rect{-20, -10, 120, 90}));
}

TEST(PicShowGeometry, AspectFitLetterboxesAWidePicture)
{
    // AspectFit scales the source to fit the target and centres it. 400x100 into 200x200 scales by
    // 0.5 to 200x50, with top (200-50)/2 = 75. 100x400 into a 200x200 target at x 10 becomes
    // 50x200 at x 10 + 75 = 85. 10x10 into 300x200 grows to 200x200 at x 50.
    EXPECT_EQ(AspectFit({0, 0, 400, 100}, {0, 0, 200, 200}), (Rect{0, 75, 200, 125}));
    EXPECT_EQ(AspectFit({0, 0, 100, 400}, {10, 0, 210, 200}), (Rect{85, 0, 135, 200}));
    EXPECT_EQ(AspectFit({0, 0, 10, 10}, {0, 0, 300, 200}), (Rect{50, 0, 250, 200})); // enlarged
    EXPECT_TRUE(AspectFit({0, 0, 0, 10}, {0, 0, 300, 200}).IsEmpty());
}

// With AutoSize the client takes the picture's size. Once aligned to the top, the control keeps
// its width of 70 and takes only the new height of 60.
TEST(PicShowGeometry, AutoSizeFitsTheControlToThePicture)
{
    TestPicShow s;
    s.SetAutoSize(true);
    s.SetPicture(test::NewPicture(70, 20));
    EXPECT_EQ(s.ClientRect(), (Rect{0, 0, 70, 20}));
    s.SetAlign(TAlign::alTop); // keeps its width
    s.SetPicture(test::NewPicture(10, 60));
    EXPECT_EQ(s.ClientRect(), (Rect{0, 0, 70, 60}));
}

// Style defaults to 51 and ignores 151. SetStyleName matches regardless of case and ignores
// unknown names. It gives 18 for Expand from bottom, even though style 33 reports the same name.
TEST(PicShowProperties, StyleAndStyleName)
{
    TestPicShow s;
    EXPECT_EQ(s.Style(), 51);
    s.SetStyle(151);
    EXPECT_EQ(s.Style(), 51);
    s.SetStyleName("expand from bottom");
    EXPECT_EQ(s.Style(), 18);
    s.SetStyleName("CUSTOM");
    EXPECT_EQ(s.Style(), 0);
    EXPECT_EQ(s.StyleName(), "Custom");
    s.SetStyleName("Fade");
    EXPECT_EQ(s.Style(), 118);
    s.SetStyleName("no such effect");
    EXPECT_EQ(s.Style(), 118);
    s.SetStyle(33);
    EXPECT_EQ(s.StyleName(), "Expand from bottom");
}

// Start without a picture, or with an empty one, does not run. OnChange fires for SetPicture and
// ClearPicture but not for the refused Start.
TEST(PicShowProperties, PictureChangesFireOnChangeAndStartNeedsAGraphic)
{
    TestPicShow s;
    int changes = 0;
    s.OnChange = [&](TCustomPicShow&) { ++changes; };
    s.Start();
    EXPECT_FALSE(s.Running());
    s.SetPicture(test::NewPicture(3, 3));
    s.ClearPicture();
    EXPECT_EQ(changes, 2);
    s.SetPicture(Bitmap(0, 0)); // an empty picture counts as none
    s.Start();
    EXPECT_FALSE(s.Running());
}

TEST(PicShowFrames, DegeneratePicturesRunAtEveryStyle)
{
    // Pictures one pixel wide or one pixel high must run every style from 0 to 150 to the end and
    // leave exactly the picture on display.
    for (auto [w, h] : {std::pair{1, 1}, {1, 4000}, {4000, 1}}) {
        TestPicShow s;
        s.SetStep(25); // each frame lasts at least a tick, even at Delay 0
        s.SetPicture(test::NewPicture(w, h));
        for (int style = 0; style <= 150; ++style) {
            s.SetStyle(style);
            s.Start();
            ASSERT_FALSE(s.Running());
            ASSERT_EQ(Shown(s), test::NewPicture(w, h)) << "style " << style; // the frame at 100
        }
    }
}

// ---- threaded ------------------------------------------------------------------------

TEST(PicShowThreaded, RunsToTheEndOnTheWorker)
{
    // On the worker, the 34 frames of Step 3 complete once the queue is pumped. The posted
    // repaints reach Paint at least once per frame.
    Stage st;
    st.show.SetThreaded(true);
    st.show.SetStep(3);
    st.show.Start();
    ASSERT_TRUE(st.show.PumpUntilIdle());
    EXPECT_EQ(st.log.progress.size(), 34u);
    EXPECT_EQ(st.log.Count("Complete"), 1);
    EXPECT_EQ(st.log.Count("Stop"), 1);
    EXPECT_EQ(Shown(st.show), test::NewPicture(40, 30));
    EXPECT_GE(st.show.paints, 34);
}

TEST(PicShowThreaded, StopEndsWithOnStopOnly)
{
    // Stop from the GUI thread clears Running at once. Pumping what the worker had posted then
    // yields one OnStop, no OnComplete, and fewer than the 100 frames of Step 1.
    Stage st;
    st.show.SetThreaded(true);
    st.show.SetStep(1);
    st.show.SetDelay(2);
    st.show.Start();
    while (st.log.Count("Progress") < 3)
        st.show.PumpOne();
    st.show.Stop();
    EXPECT_FALSE(st.show.Running());
    st.show.PumpAll();
    EXPECT_EQ(st.log.Count("Stop"), 1);
    EXPECT_EQ(st.log.Count("Complete"), 0);
    EXPECT_LT(st.log.Count("Progress"), 100);
}

TEST(PicShowThreaded, StopFromOnProgressOnTheWorker)
{
    // Like the caller's-thread case, but Stop runs inside OnProgress on the worker. The outcome
    // must match: frames 10 to 30, one OnStop and no OnComplete.
    Stage st;
    st.show.SetThreaded(true);
    st.show.SetStep(10);
    st.show.OnProgress = [&](TCustomPicShow& s) {
        st.log.Add("Progress");
        if (s.Progress() == 30)
            s.Stop();
    };
    st.show.Start();
    ASSERT_TRUE(st.show.PumpUntilIdle());
    EXPECT_EQ(st.log.Count("Progress"), 3);
    EXPECT_EQ(st.log.Count("Stop"), 1);
    EXPECT_EQ(st.log.Count("Complete"), 0);
}

TEST(PicShowThreaded, ManualPausesTheWorkerAndResumes)
{
    // Setting Manual on a running worker pauses it while Running stays true, so pumping everything
    // adds no frames. Turning Manual off resumes the run to 100 and OnComplete.
    Stage st;
    st.show.SetThreaded(true);
    st.show.SetStep(5);
    st.show.SetDelay(1);
    st.show.Start();
    while (st.log.Count("Progress") < 2)
        st.show.PumpOne();
    st.show.SetManual(true);
    EXPECT_TRUE(st.show.Running());
    const int paused = st.log.Count("Progress");
    st.show.PumpAll();
    EXPECT_EQ(st.log.Count("Progress"), paused);
    st.show.SetManual(false);
    ASSERT_TRUE(st.show.PumpUntilIdle());
    EXPECT_EQ(st.log.progress.back(), 100);
    EXPECT_EQ(st.log.Count("Complete"), 1);
}

TEST(PicShowThreaded, DestroyingTheControlMidRunFiresNoEvents)
{
    // The log outlives the control. Destroying the control while its worker runs must not fire
    // OnStop or OnComplete into it.
    EventLog log;
    {
        auto show = std::make_unique<TestPicShow>();
        show->SetPicture(test::NewPicture(300, 200));
        show->SetThreaded(true);
        show->SetStep(1);
        log.Attach(*show);
        show->Start();
        while (log.Count("Progress") < 2)
            show->PumpOne();
    }
    EXPECT_EQ(log.Count("Stop"), 0);
    EXPECT_EQ(log.Count("Complete"), 0);
}

TEST(PicShowThreaded, PaintingFromTheGuiThreadWhileTheWorkerComposes)
{
    // A 200x150 picture at Step 1 in style 9 gives a long run of worker frames for Paint to
    // overlap.
    Stage st(200, 150);
    st.show.SetThreaded(true);
    st.show.SetStep(1);
    st.show.SetStyle(9);
    st.show.Start();
    while (st.show.Running()) {
        st.show.Paint(); // unasked paints race with composition; the locks keep them apart
        st.show.PumpOne();
    }
    st.show.PumpAll();
    EXPECT_EQ(st.log.Count("Complete"), 1);
}

TEST(PicShowPaint, BackBufferHoldsTheBackgroundAroundThePicture)
{
    TestPicShow s;
    // With a 60x50 client and a centred 40x30 picture, the back buffer holds the picture at offset
    // (10, 10) and the background colour everywhere else.
    s.HandleResize(60, 50);
    s.SetColor(0x000000FF);
    s.SetCenter(true);
    s.SetStep(100);
    s.SetPicture(test::NewPicture(40, 30));
    s.Start();
    Bitmap painted;
    s.HandlePaint([&](const Bitmap& back) { painted = back; });
    const Pixel red = PixelFromColor(0x000000FF);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 60; ++x) {
            const bool inPicture = x >= 10 && x < 50 && y >= 10 && y < 40;
            ASSERT_EQ(painted.At(x, y), inPicture ? test::NewAt(x - 10, y - 10) : red) << x << "," << y;
        }
    // A tiled background picture starts at the corner and lies under the picture.
    s.SetBgPicture(Bitmap(7, 7, 0x123456));
    s.HandlePaint([&](const Bitmap& back) { painted = back; });
    EXPECT_EQ(painted.At(0, 0), 0x123456u);
    EXPECT_EQ(painted.At(59, 49), 0x123456u);
    EXPECT_EQ(painted.At(10, 10), test::NewAt(0, 0));
    // Stretched to the client.
    s.SetStretch(true);
    s.HandlePaint([&](const Bitmap& back) { painted = back; });
    // Stretched, the picture fills the whole 60x50 client, so the client's corners show the
    // picture's corners.
    EXPECT_EQ(painted.At(0, 0), test::NewAt(0, 0));
    EXPECT_EQ(painted.At(59, 49), test::NewAt(39, 29));
}

// ---- stopping and restarting from event handlers ----------------------------------------

namespace {

// Names one frame handler to stop from, through a pointer to a TCustomPicShow member, and says
// whether the transition runs threaded.
struct HandlerCase {
    const char* name;
    TCustomPicShow::TCustomDrawEvent TCustomPicShow::*event;
    bool threaded;
};

// Lets googletest print a case by its name in failure messages.
void PrintTo(const HandlerCase& c, std::ostream* os) { *os << c.name; }

class PicShowStopFromFrameHandler : public ::testing::TestWithParam<HandlerCase> {};

} // namespace

// Stop called at progress 30 from any frame handler, threaded or not, ends the run after that
// frame. OnProgress still reports 30, followed by one OnStop and no OnComplete.
TEST_P(PicShowStopFromFrameHandler, EndsTheTransitionAfterThatFrame)
{
    const HandlerCase c = GetParam();
    test::FinishesWithin(std::chrono::seconds(30), c.name, [&] {
        Stage st;
        st.show.SetThreaded(c.threaded);
        st.show.SetStyle(0); // so that OnCustomDraw is called
        st.show.SetStep(10);
        // Overwrites the log's handler for that event. That only drops its Before or After
        // entries, not the Progress entries checked below.
        st.show.*c.event = [&](TCustomPicShow& s, const Bitmap&, Bitmap&) {
            if (s.Progress() == 30)
                s.Stop();
        };
        st.show.Start();
        ASSERT_TRUE(st.show.PumpUntilIdle());
        EXPECT_EQ(st.log.Count("Stop"), 1);
        EXPECT_EQ(st.log.Count("Complete"), 0);
        EXPECT_EQ(st.log.progress.back(), 30);
    });
}

// Six cases cover each handler on the caller's thread and on the worker, and each test is named
// after its case.
INSTANTIATE_TEST_SUITE_P(
    Handlers, PicShowStopFromFrameHandler,
    ::testing::Values(HandlerCase{"BeforeNewFrame", &TCustomPicShow::OnBeforeNewFrame, false},
                      HandlerCase{"CustomDraw", &TCustomPicShow::OnCustomDraw, false},
                      HandlerCase{"AfterNewFrame", &TCustomPicShow::OnAfterNewFrame, false},
                      HandlerCase{"BeforeNewFrameThreaded", &TCustomPicShow::OnBeforeNewFrame, true},
                      HandlerCase{"CustomDrawThreaded", &TCustomPicShow::OnCustomDraw, true},
                      HandlerCase{"AfterNewFrameThreaded", &TCustomPicShow::OnAfterNewFrame, true}),
    [](const auto& info) { return std::string(info.param.name); });

// OnStart calling Stop on a threaded control must keep a worker from running any frame: no
// Progress and one OnStop. The control must still be destroyed within the limit.
TEST(PicShowThreaded, StopFromOnStartStartsNoWorkerAndTheControlGoesAway)
{
    test::FinishesWithin(std::chrono::seconds(30), "Stop from OnStart", [] {
        Stage st;
        st.show.SetThreaded(true);
        st.show.OnStart = [&](TCustomPicShow& s, const Bitmap&, Bitmap&) { s.Stop(); };
        st.show.Start();
        EXPECT_FALSE(st.show.Running());
        std::this_thread::sleep_for(std::chrono::milliseconds(50)); // a worker would be waiting by now
        st.show.PumpAll();
        EXPECT_EQ(st.log.Count("Stop"), 1);
        EXPECT_EQ(st.log.Count("Progress"), 0);
    }); // the control is destroyed inside the limit
}

TEST(PicShowThreaded, ClearScreenThenStartPaintsTheOldPictureBeforeTheFirstFrame)
{
    // HoldWorker blocks the worker before its first frame. The repaint that ClearScreen posted
    // therefore runs before any frame exists and must paint the old picture, not an empty screen.
    Stage st;
    st.show.SetThreaded(true);
    st.show.HoldWorker();
    st.show.ClearScreen();
    st.show.Start();
    st.show.PumpAll(); // the repaint that ClearScreen asked for, before any frame exists
    EXPECT_EQ(st.show.lastPainted, test::OldScreen(40, 30));
    st.show.ReleaseWorker();
    ASSERT_TRUE(st.show.PumpUntilIdle());
    EXPECT_EQ(Shown(st.show), test::NewPicture(40, 30));
}

TEST(PicShowThreaded, StopPaintsTheLastFrameSoTheNextStartBeginsFromIt)
{
    // Stop while the worker's first frame waits to be painted must paint that frame at once. The
    // next Start then takes it as its snapshot rather than the older picture.
    Stage st;
    st.show.SetThreaded(true);
    st.show.SetStyle(1);
    st.show.SetStep(50);
    st.show.Start();
    // The worker composes the first frame and waits for it to be painted; nobody pumps.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits up to 20 seconds for a frame to be pending, without pumping, so that frame stays
    // unpainted.
    while (!st.show.HasPendingUpdate() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(st.show.HasPendingUpdate());
    st.show.Stop();
    const Bitmap lastFrame = Shown(st.show);
    ASSERT_NE(lastFrame, test::OldScreen(40, 30));
    EXPECT_EQ(st.show.lastPainted, lastFrame);

    Bitmap snapshot;
    st.show.OnStart = [&](TCustomPicShow&, const Bitmap&, Bitmap& screen) { snapshot = screen; };
    st.show.SetPicture(test::OldScreen(40, 30));
    // Manual makes the second Start only take its snapshot; Stop and PumpAll end it before the
    // control goes away.
    st.show.SetManual(true);
    st.show.Start();
    EXPECT_EQ(snapshot, lastFrame);
    st.show.Stop();
    st.show.PumpAll();
}

TEST(PicShowThreaded, StartFromOnStopDuringAStopRunsTheNewTransition)
{
    // OnStop calling Start while a GUI-thread Stop is under way must leave the new transition
    // running and driven to its end. That gives two OnStop, one from each run, and one OnComplete.
    Stage st;
    st.show.SetThreaded(true);
    st.show.SetStep(10);
    st.show.SetDelay(1);
    bool restarted = false;
    st.show.OnStop = [&](TCustomPicShow& s) {
        st.log.Add("Stop");
        // Only the first OnStop restarts, so the second run's OnStop does not start a third.
        if (!std::exchange(restarted, true)) {
            s.SetPicture(test::OldScreen(40, 30));
            s.Start();
        }
    };
    st.show.Start();
    while (st.log.Count("Progress") < 2)
        st.show.PumpOne();
    st.show.Stop();
    EXPECT_TRUE(st.show.Running());
    ASSERT_TRUE(st.show.PumpUntilIdle()) << "nothing drives the new transition";
    EXPECT_EQ(st.log.Count("Complete"), 1);
    EXPECT_EQ(st.log.Count("Stop"), 2);
    EXPECT_EQ(Shown(st.show), test::OldScreen(40, 30));
}

TEST(PicShowThreaded, StartFromOnStopAfterAStopOnTheWorkerRunsTheNewTransition)
{
    // Here Stop runs on the worker from OnProgress, and the worker's ending delivers OnStop. Start
    // from that handler must again launch a run that completes at 100.
    test::FinishesWithin(std::chrono::seconds(60), "Start from OnStop after a Stop on the worker", [] {
        Stage st;
        st.show.SetThreaded(true);
        st.show.SetStep(10);
        st.show.SetDelay(1);
        // Atomic because it is read and set from handlers that may run on different threads.
        std::atomic<bool> restarted = false;
        st.show.OnProgress = [&](TCustomPicShow& s) {
            st.log.Add("Progress");
            if (!restarted && s.Progress() == 30)
                s.Stop(); // on the worker: its ThreadDone finishes the stop
        };
        st.show.OnStop = [&](TCustomPicShow& s) {
            st.log.Add("Stop");
            if (!restarted.exchange(true)) {
                s.SetPicture(test::OldScreen(40, 30));
                s.Start();
            }
        };
        st.show.Start();
        ASSERT_TRUE(st.show.PumpUntilIdle()) << "nothing drives the new transition";
        EXPECT_EQ(st.log.Count("Complete"), 1);
        EXPECT_EQ(st.log.Count("Stop"), 2);
        EXPECT_EQ(st.show.Progress(), 100);
        EXPECT_EQ(Shown(st.show), test::OldScreen(40, 30));
    });
}
