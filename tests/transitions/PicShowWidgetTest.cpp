/*
 * Runs the Qt widget TPicShow under a real QApplication and checks events through Counts and
 * pixels through grab. Most cases run once on the caller's thread and once on a worker.
 * PumpUntilIdle stands in for the event loop, processing Qt events until the transition ends or 20
 * seconds pass. Further tests delete the widget mid-run and record the region each paint event
 * covered.
 */
#include "EffectTestImages.h"
#include "transitions/qt/PicShow.h"
#include "transitions/qt/RasterImage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>

#include <memory>
#include <vector>

#include <unistd.h>

using namespace vm;

namespace {

// One application object for all tests, gone before the program's static objects.
class QtEnvironment : public ::testing::Environment {
public:
    // QApplication keeps references to argc and argv, so both live in this environment object as
    // long as the application does.
    void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    // Twenty characters plus the terminating null.
    char name_[21] = "picshow_widget_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};
// Registers the environment during static initialisation; googletest owns it and calls SetUp
// before the first test.
[[maybe_unused]] ::testing::Environment* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

bool PumpUntilIdle(TPicShow& show)
{
    QElapsedTimer timer;
    timer.start();
    while (show.Running() && timer.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // A last processEvents call delivers anything posted as the transition ended, before Running
    // is read.
    QCoreApplication::processEvents();
    return !show.Running();
}

// Converted to RGB32 so grabbed pixels are compared in one fixed format.
QImage Grabbed(TPicShow& show) { return show.grab().toImage().convertToFormat(QImage::Format_RGB32); }

struct Counts {
    int progress = 0, complete = 0, stop = 0;
    void Attach(TCustomPicShow& s)
    {
        s.OnProgress = [this](TCustomPicShow&) { ++progress; }; // worker thread: only this test's thread reads after the end
        s.OnComplete = [this](TCustomPicShow&) { ++complete; };
        s.OnStop = [this](TCustomPicShow&) { ++stop; };
    }
};

class PicShowWidget : public ::testing::TestWithParam<bool> {};

} // namespace

// The first run at Step 100 only puts the old picture up and, through AutoSize, sizes the widget
// to 64x48. Counts is attached afterwards, so only the second run is counted: 34 frames at Step 3
// in style 128.
TEST_P(PicShowWidget, ShowsTheNewPictureAfterATransition)
{
    TPicShow show;
    show.SetThreaded(GetParam());
    show.SetDelay(0);
    show.show();
    show.SetPictureImage(ImageOnBitmap(test::OldScreen(64, 48)).copy());
    show.SetStep(100);
    show.Start();
    ASSERT_TRUE(PumpUntilIdle(show));
    EXPECT_EQ(show.size(), QSize(64, 48)) << "AutoSize";
    Counts counts;
    counts.Attach(show);
    show.SetPictureImage(ImageOnBitmap(test::NewPicture(64, 48)).copy());
    show.SetStyle(128);
    show.SetStep(3);
    show.Start();
    ASSERT_TRUE(PumpUntilIdle(show));
    EXPECT_EQ(counts.progress, 34);
    EXPECT_EQ(counts.complete, 1);
    EXPECT_EQ(counts.stop, 1);
    EXPECT_EQ(Grabbed(show), ImageOnBitmap(test::NewPicture(64, 48)));
}

TEST_P(PicShowWidget, AHiddenWidgetStillRunsItsTransitionToTheEnd)
{
    // A widget that was never shown must still run its transition to completion.
    TPicShow show;
    show.SetThreaded(GetParam());
    show.SetDelay(0);
    show.SetStep(20);
    Counts counts;
    counts.Attach(show);
    show.SetPictureImage(ImageOnBitmap(test::NewPicture(30, 20)).copy());
    show.Start();
    ASSERT_TRUE(PumpUntilIdle(show));
    EXPECT_EQ(counts.complete, 1);
}

TEST_P(PicShowWidget, StopFromAFrameHandlerEndsTheTransition)
{
    alarm(60); // a hang ends the program instead of the suite
    TPicShow show;
    show.SetThreaded(GetParam());
    show.SetDelay(0);
    show.SetStep(10);
    show.show();
    show.SetPictureImage(ImageOnBitmap(test::NewPicture(40, 30)).copy());
    Counts counts;
    counts.Attach(show);
    show.OnAfterNewFrame = [](TCustomPicShow& s, const Bitmap&, Bitmap&) {
        if (s.Progress() == 30)
            s.Stop();
    };
    show.Start();
    ASSERT_TRUE(PumpUntilIdle(show));
    EXPECT_EQ(counts.progress, 3);
    EXPECT_EQ(counts.stop, 1);
    EXPECT_EQ(counts.complete, 0);
    alarm(0);
}

TEST(PicShowWidgetThreaded, DeletingTheWidgetMidRunFiresNoEvents)
{
    // Deletes the widget 50 ms into a slow Step 1 run. No OnStop or OnComplete may reach Counts,
    // which outlives the widget.
    Counts counts;
    auto* show = new TPicShow;
    show->SetThreaded(true);
    show->SetStep(1);
    show->SetDelay(5);
    show->show();
    show->SetPictureImage(ImageOnBitmap(test::NewPicture(200, 100)).copy());
    counts.Attach(*show);
    show->Start();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 50)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    delete show;
    QCoreApplication::processEvents();
    EXPECT_EQ(counts.stop, 0);
    EXPECT_EQ(counts.complete, 0);
}

// Records what each paint event asked for.
class PaintRecordingShow : public TPicShow {
public:
    std::vector<QRect> painted;

protected:
    // Keeps each paint event's rectangle before the normal painting runs.
    void paintEvent(QPaintEvent* event) override
    {
        painted.push_back(event->rect());
        TPicShow::paintEvent(event);
    }
};

TEST(PicShowWidgetFrameLoop, PaintsEachFrameOnceAndOnlyThePictureArea)
{
    // An 80x100 picture centred in a 200x100 widget sits at x = (200-80)/2 = 60. Step 10 gives ten
    // frames, and each must bring exactly one paint event confined to that area.
    PaintRecordingShow show;
    show.SetThreaded(false);
    show.SetAutoSize(false);
    show.SetCenter(true);
    show.SetDelay(15); // the frame loop hands the event queue its turn between frames
    show.resize(200, 100);
    show.show();
    show.SetPictureImage(ImageOnBitmap(test::OldScreen(80, 100)).copy());
    show.SetStep(100);
    show.Start();
    ASSERT_TRUE(PumpUntilIdle(show));
    Counts counts;
    counts.Attach(show);
    show.painted.clear();
    show.SetPictureImage(ImageOnBitmap(test::NewPicture(80, 100)).copy());
    show.SetStyle(128);
    show.SetStep(10);
    show.Start();
    ASSERT_TRUE(PumpUntilIdle(show));
    EXPECT_EQ(counts.progress, 10);
    EXPECT_EQ(int(show.painted.size()), counts.progress);
    for (const QRect& r : show.painted)
        EXPECT_TRUE(QRect(60, 0, 80, 100).contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    EXPECT_EQ(Grabbed(show).copy(60, 0, 80, 100), ImageOnBitmap(test::NewPicture(80, 100)));
}

// Names the two instantiations after the thread the transition runs on.
INSTANTIATE_TEST_SUITE_P(Modes, PicShowWidget, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Threaded" : "CallersThread"; });
