// Frames per second of a transition on screen, as the show runs it (frame loop on the
// GUI thread, no pause between frames). Run under a real X server, e.g.
//   xvfb-run -s '-screen 0 3840x2160x24' build/bench/on_screen_fps_bench
// "before" is the control's former window hooks (a full repaint now, then a queued
// full update, and a wait between frames that polled the event queue every
// millisecond), kept here as the baseline; "now" is TPicShow as it is.
#include "transitions/qt/PicShow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>
#include <ctime>
#include <memory>

using namespace vm;

namespace {

// TPicShow with a paint counter.
class CountingShow : public TPicShow {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        TPicShow::paintEvent(event);
    }
};

// The former hooks: every frame repainted whole at once, then again from a queued update.
class TwicePaintedShow : public CountingShow {
protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        HandlePaint([this](const Bitmap& backBuffer) {
            QPainter painter(this);
            painter.drawImage(0, 0, QImage(reinterpret_cast<const uchar*>(backBuffer.Data()), backBuffer.Width(),
                                           backBuffer.Height(), backBuffer.Width() * 4, QImage::Format_RGB32));
        });
    }
    void RepaintNow() override
    {
        if (isVisible())
            repaint();
    }
    void ScheduleRepaint() override { QMetaObject::invokeMethod(this, [this] { update(); }, Qt::QueuedConnection); }
    void ProcessMessages(int maxWaitMs) override
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (maxWaitMs > 0)
            QThread::msleep(1);
    }
};

QImage Photo(int width, int height, quint32 seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = 0xFF000000u | (quint32(x * 255 / width) << 16) | (quint32(y * 255 / height) << 8) | (random.generate() & 0x3F);
    }
    return image;
}

struct Result {
    double fps;
    double paintsPerFrame;
    double cpuMsPerFrame; // this process's CPU time (the X server's not counted)
};

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

Result Measure(CountingShow& show, int width, int height, int delay, int rounds)
{
    show.SetThreaded(false);
    show.SetCenter(true);
    show.SetDelay(uint16_t(delay));
    show.SetStep(1);
    show.setGeometry(0, 0, width, height);
    show.show();
    // A 3:2 photo fitted to the screen's height, as the show fits it: bars at both sides.
    const int ph = height, pw = height * 3 / 2 > width ? width : height * 3 / 2;
    const QImage a = Photo(pw, ph, 1), b = Photo(pw, ph, 2);
    show.SetPictureImage(a);
    show.Start();
    QCoreApplication::processEvents();
    int frames = 0;
    show.OnProgress = [&frames](TCustomPicShow&) { ++frames; };
    show.paints = 0;
    QElapsedTimer timer;
    timer.start();
    const double cpu0 = CpuSeconds();
    for (int i = 0; i < rounds; ++i) {
        show.SetStyleName(i % 2 ? "Fade" : "Slide in from left");
        show.SetPictureImage(i % 2 ? a : b);
        show.Start(); // runs the whole transition in its frame loop
    }
    QCoreApplication::processEvents();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    show.OnProgress = nullptr;
    show.hide();
    const double cpu = CpuSeconds() - cpu0;
    return {frames / seconds, double(show.paints) / std::max(frames, 1), cpu * 1000 / std::max(frames, 1)};
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 4;
    // Delay 0: as fast as painting allows. Delay 40: the show's pace, where the frame
    // loop hands the event queue its turn between frames.
    std::printf("%-10s %-6s %-7s %9s %9s %12s\n", "screen", "delay", "control", "frames/s", "paints/fr", "GUI ms/frame");
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
        for (const int delay : {0, 40}) {
            for (int once = 0; once < 2; ++once) {
                std::unique_ptr<CountingShow> show = once ? std::make_unique<CountingShow>() : std::make_unique<TwicePaintedShow>();
                show->setWindowFlag(Qt::FramelessWindowHint);
                const Result r = Measure(*show, w, h, delay, rounds);
                std::printf("%4dx%-5d %-6d %-7s %9.1f %9.2f %12.2f\n", w, h, delay, once ? "now" : "before",
                            r.fps, r.paintsPerFrame, r.cpuMsPerFrame);
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
