#pragma once
// The picture show that fills a show window, as the full-screen show, the other
// screens and the preview each have one. GUI thread.
class QWidget;

namespace vm {

class TPicShow;

enum class PictureThread {
    Caller, // the transition runs inside Start, on the GUI thread
    Worker, // Start returns at once; the frames are composed on a worker of its own
};

// A picture show named "PicShow1", black, that always fills window (it is never
// sized to its picture), laid out as the window's only child.
TPicShow* FillWithPictureShow(QWidget* window, PictureThread thread);

} // namespace vm
