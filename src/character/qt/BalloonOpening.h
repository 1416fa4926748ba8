#pragma once
// The balloon's opening: four outlines growing from the centre of its panel,
// shown 70, 50, 30 and 10 ms each through the window's mask, then the balloon
// itself. The window paints the frame colour while it runs.
//
// Threads: GUI thread only; OnFinished runs there too.
#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

namespace vm {

class TBalloonOpening : public QObject {
public:
    // `window` gets the outlines as its mask; `panel` gives their centre and size.
    TBalloonOpening(QWidget* window, QWidget* panel);

    // Starts again from nothing on screen.
    void Start();
    // Stops without finishing; OnFinished does not run.
    void Stop();
    bool Running() const { return running_; }

    // The last outline has gone by; the window shows its contents now.
    std::function<void()> OnFinished;

    // Durations in percent of the normal ones; tests set 0.
    static void SetStepScale(int percent);

private:
    void NextStep();

    QWidget* window_;
    QWidget* panel_;
    QTimer timer_;
    int step_ = 0;
    bool running_ = false;
};

} // namespace vm
