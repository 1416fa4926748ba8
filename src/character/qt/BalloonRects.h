#pragma once
// Between the balloon's plain rectangles and Qt's.
#include "character/BalloonPlacement.h"

#include <QRect>

namespace vm {

inline QRect ToQRect(const BRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
inline BRect ToBRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

} // namespace vm
