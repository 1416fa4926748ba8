// The frog on screen: how long a frame takes from the engine rendering it to
// the shaped stage painting it, and what the frog costs the transitions.
// Run under a display (xvfb-run -s '-screen 0 1920x1080x24'); prints plain
// text, never fails.
#include "character/oaConst.h"
#include "character/qt/oaAssist.h"
#include "character/qt/oaStage.h"
#include "transitions/qt/PicShow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

using namespace vm;

namespace {

struct Stats {
    double median = 0;
    double p99 = 0;
    size_t count = 0;
};

Stats Summarise(std::vector<double> ms)
{
    Stats s;
    s.count = ms.size();
    if (ms.empty())
        return s;
    std::sort(ms.begin(), ms.end());
    s.median = ms[ms.size() / 2];
    s.p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    return s;
}

Bitmap Gradient(int w, int h, bool warm)
{
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t r = uint32_t(warm ? 200 + x * 55 / w : x * 80 / w);
            const uint32_t g = uint32_t(y * 200 / h);
            const uint32_t bl = uint32_t(warm ? 60 : 120 + y * 135 / h);
            b.Set(x, y, (r << 16) | (g << 8) | bl);
        }
    return b;
}

// Frame intervals of a run of transitions, in milliseconds.
std::vector<double> TransitionFrames(TPicShow& show, const Bitmap& a, const Bitmap& b)
{
    static const int kStyles[] = {1, 12, 27, 45, 63, 80, 97, 112, 130, 148};
    std::vector<double> intervals;
    QElapsedTimer clock;
    qint64 last = -1;
    show.OnProgress = [&](TCustomPicShow&) {
        const qint64 now = clock.nsecsElapsed();
        if (last >= 0)
            intervals.push_back(double(now - last) / 1e6);
        last = now;
    };
    int i = 0;
    for (int style : kStyles) {
        show.SetStyle(style);
        show.SetPicture(i++ % 2 ? a : b);
        clock.start();
        last = -1;
        show.Start(); // runs the transition inside the call
    }
    show.OnProgress = nullptr;
    return intervals;
}

void Print(const char* what, const Stats& s)
{
    std::printf("%-44s median %6.2f ms   p99 %6.2f ms   (%zu frames)\n", what, s.median, s.p99, s.count);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    std::printf("screen %d x %d\n", screen.width(), screen.height());
    const Bitmap warm = Gradient(screen.width(), screen.height(), true);
    const Bitmap cool = Gradient(screen.width(), screen.height(), false);

    TPicShow show;
    show.setGeometry(screen);
    show.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    show.SetThreaded(false);
    show.SetStep(4);
    show.show();
    app.processEvents();

    // Transitions without the character first.
    const Stats without = Summarise(TransitionFrames(show, warm, cool));

    // Engine-to-screen latency: stamp each rendered frame, match it when painted.
    // (Declared before the frog: its threads use them until it is gone.)
    std::mutex lock;
    std::map<uint64_t, qint64> rendered;
    std::vector<double> latency;
    QElapsedTimer clock;
    clock.start();
    TAssistant frog;
    // Hooked before the frog plays: the engine's thread reads OnFrame.
    TAssistantEngine& engine = frog.Director().Engine();
    const auto postFrame = engine.OnFrame;
    engine.OnFrame = [&](TAssistantEngine& e) {
        {
            std::lock_guard guard(lock);
            rendered[e.RenderSerial()] = clock.nsecsElapsed();
        }
        postFrame(e);
    };
    frog.Stage()->OnPainted = [&](uint64_t serial) {
        std::lock_guard guard(lock);
        const auto it = rendered.find(serial);
        if (it != rendered.end()) {
            latency.push_back(double(clock.nsecsElapsed() - it->second) / 1e6);
            rendered.erase(rendered.begin(), std::next(it));
        }
    };
    frog.SetActorLibrary(std::string(VM_BINARY_DIR) + "/data/rudiva.elf");
    frog.MoveTo(screen.width() - 300, screen.height() - 250);
    frog.Show(false);
    frog.Speak("Evening over the dunes\r\n", 0);
    // A walking loop keeps frames (and new shapes) coming.
    frog.Director().PlayState(kStateMoveLeft);
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < 4000)
        app.processEvents(QEventLoop::AllEvents, 10);
    std::vector<double> idleLatency;
    {
        std::lock_guard guard(lock);
        idleLatency.swap(latency);
    }

    const Stats with = Summarise(TransitionFrames(show, warm, cool));
    std::vector<double> busyLatency;
    {
        std::lock_guard guard(lock);
        busyLatency.swap(latency);
    }

    Print("frame: engine render -> stage painted (idle)", Summarise(idleLatency));
    Print("frame: engine render -> stage painted (busy)", Summarise(busyLatency));
    Print("transition frame, character hidden", without);
    Print("transition frame, character shown", with);
    std::printf("shapes converted: %d (cached per animation frame)\n", frog.Stage()->CachedShapes());
    return 0;
}
