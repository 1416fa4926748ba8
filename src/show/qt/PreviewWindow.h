#pragma once
// TfrmPreview: the small endless slideshow inside the host's window: the photos
// of the preview folder in file-system order, one a second, each with a new
// transition; the built-in picture when there is none. GUI thread only.
#include "raster/Bitmap.h"
#include "show/PhotoPrefetch.h"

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
    const std::vector<std::string>& Photos() const { return photos_; }
    // False when the session's creation step ended the program.
    bool Started() const { return started_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void Timer1Timer();
    void RequestNextPhoto();
    void AskAgainSoon(); // Timer1Timer shortly: the photo isn't ready, or was passed over
    void WatchHost();

    static constexpr int kLatePhotoPollMs = 15;

    uint64_t host_;
    Session& session_;
    TPicShow* PicShow1 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* hostWatch_ = nullptr;
    std::vector<std::string> photos_;
    int photoIndex_ = -1;
    bool hasPhotos_ = false;
    size_t passedOver_ = 0; // unreadable photos in a row
    PhotoPrefetch prefetch_; // the next photo, decoded while this one shows
    bool started_ = true;
    bool shown_ = false;
};

// The picture shown when the preview folder has no photo: 91 x 109 pixels.
Bitmap BuiltInPreviewPicture();

} // namespace vm
