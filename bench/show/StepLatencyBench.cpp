// Timer event to the first transition frame on screen for a 24-megapixel photo:
// loading in the step (as the show did) against taking the photo the prefetch made
// ready during the stay. Run under a real X server:
//   xvfb-run -s '-screen 0 1920x1080x24' build/bench/show/step_latency_bench
#include "photos/PictureLoader.h"
#include "show/PhotoPrefetch.h"
#include "transitions/qt/PicShow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace vm;

namespace {

// Writes a 6000x4000 JPEG at quality 90 into the temp folder and returns its path. A diagonal
// gradient is overlaid with 400 coloured rectangles, placed by stepping 977 and 613 pixels modulo
// the image size.
std::string MakePhoto()
{
    const std::string path = QDir::tempPath().toStdString() + "/step-latency-24mp.jpg";
    QImage image(6000, 4000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 6000, 4000);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(image.rect(), gradient);
    for (int i = 0; i < 400; ++i)
        painter.fillRect((i * 977) % 6000, (i * 613) % 4000, 150, 90, QColor::fromHsv(i % 360, 200, 220));
    painter.end();
    image.save(QString::fromStdString(path), "JPG", 90);
    return path;
}

// Sorts a copy and takes the element at index size/2. With the 7 rounds below that is index 3, the
// middle one.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::string path = MakePhoto();
    const PictureSize screen{1920, 1080};
    TPicShow show;
    show.SetThreaded(false);
    show.SetCenter(true);
    show.SetStep(10);
    show.SetDelay(0);
    show.setGeometry(0, 0, screen.width, screen.height);
    show.show();
    QElapsedTimer clock;
    double firstFrame = -1;
    // Only the first progress call after each reset to -1 records a time, so each sample is the
    // delay to the first frame.
    show.OnProgress = [&](TCustomPicShow&) {
        if (firstFrame < 0)
            firstFrame = double(clock.nsecsElapsed()) / 1e6;
    };
    auto startTransition = [&](Bitmap picture) {
        show.SetPicture(std::move(picture));
        show.SetStyle(128);
        show.ClearScreen();
        show.Start();
    };

    std::vector<double> inStep, prefetched;
    PhotoPrefetch prefetch;
    // Each round measures both paths against the same file, so both vectors end with 7 samples.
    for (int round = 0; round < 7; ++round) {
        firstFrame = -1;
        // Here decoding and fitting to 1920x1080 happen between the clock start and the transition
        // start, so their cost is in the sample.
        clock.start(); // the timer event
        startTransition(LoadPictureFitted(path, screen));
        inStep.push_back(firstFrame);

        // The prefetch is handed a job that prepares the photo fitted to the screen. The loop
        // polls every 5 ms until it is ready, and the clock restarts only afterwards, so loading
        // is excluded.
        prefetch.Request([&] { return PreparePhoto(path, [&](const std::string& p) { return LoadPictureFitted(p, screen); }); });
        std::optional<PreparedPhoto> ready;
        while (!(ready = prefetch.TryTake())) // the stay
            QThread::msleep(5);
        firstFrame = -1;
        clock.start();
        startTransition(std::move(ready->picture));
        prefetched.push_back(firstFrame);
    }
    std::printf("timer event to first frame, 24 MP JPEG to 1920x1080, median of %zu:\n", inStep.size());
    std::printf("  loaded in the step:  %7.1f ms\n", Median(inStep));
    std::printf("  prefetched:          %7.1f ms\n", Median(prefetched));
    return 0;
}
