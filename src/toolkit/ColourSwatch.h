#pragma once
// A small framed field of one colour that reports a click (the release of
// the left mouse button over it). GUI thread only.
#include "util/xFonts.h"

#include <QFrame>

namespace vm {

class ColourSwatch : public QFrame {
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget* parent = nullptr);

    TColor colour() const { return colour_; }
    void setColour(TColor colour);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TColor colour_ = 0;
};

} // namespace vm
