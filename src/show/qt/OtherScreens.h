#pragma once
// The show on every screen but the primary one: each gets a window of its own that
// runs its own picture show over the same order, with the same stay, speed, styles
// and background, taking its photos from the order on its own. The character, the music
// and the keys belong to the primary screen's show; these windows never take the
// focus, and hand their mouse events to the filter the primary show gives them, so
// the mouse rules end the whole show. GUI thread only (each picture control composes
// its frames on a worker of its own).
#include "settings/ShowSettings.h"
#include "show/ShowStepper.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QScreen;
class QTimer;

namespace vm {

class TPicShow;

class TScreenShow : public QWidget {
    Q_OBJECT
public:
    // mouseFilter receives the picture control's mouse events.
    TScreenShow(QScreen* screen, std::shared_ptr<PhotoCycle> order, const TShowSettings& settings, QObject* mouseFilter);
    ~TScreenShow() override;

    TPicShow* PicShow() const { return picShow_; }
    void Begin(); // shows the window and its first photo, then one per stay
    void End();   // stops the timer and the transition; the window stays until closed

private:
    void NextPhoto();

    TShowSettings settings_;
    TPicShow* picShow_ = nullptr;
    QTimer* timer_ = nullptr;
    bool ending_ = false;
    ShowStepper stepper_; // declared last: its worker ends first
};

class OtherScreens {
public:
    OtherScreens(const std::shared_ptr<PhotoCycle>& order, const TShowSettings& settings, QObject* mouseFilter);
    // Closes the windows; they are deleted once the event loop has them back, as the
    // end may come from inside one of their own events.
    ~OtherScreens();

    bool Owns(const QObject* object) const; // one of the windows' picture controls
    size_t Count() const { return shows_.size(); }

private:
    std::vector<TScreenShow*> shows_;
};

} // namespace vm
