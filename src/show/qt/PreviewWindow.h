#pragma once
// TfrmPreview: the small endless slideshow inside the host's window: the photos
// of the preview folder in file-system order, one a second, each with a new
// transition; the built-in picture when there is none. GUI thread only.
#include "raster/Bitmap.h"
#include "show/ShowStepper.h"

#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QTimer;

namespace vm {

class Session;
class TPicShow;

class TfrmPreview : public QWidget {
    Q_OBJECT
public:
    // A child of the foreign window `hostWindow` (an X11 window id), sized to it.
    TfrmPreview(uint64_t hostWindow, Session& session);
    ~TfrmPreview() override;

    TPicShow* PicShow() const { return PicShow1; }
    // False when the session's creation step ended the program.
    bool Started() const { return started_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void Timer1Timer();
    void WatchHost();

    uint64_t host_;
    Session& session_;
    TPicShow* PicShow1 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* hostWatch_ = nullptr;
    std::unique_ptr<ShowStepper> stepper_; // the preview folder's photos, in file-system order
    bool started_ = true;
    bool shown_ = false;
};

// The picture shown when the preview folder has no photo: 91 x 109 pixels.
Bitmap BuiltInPreviewPicture();

} // namespace vm
