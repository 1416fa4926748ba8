#pragma once
// The eight ways a camera stores a picture relative to how it is meant to be
// seen, numbered as EXIF numbers them: 1 upright, 2 mirrored left-right,
// 3 turned half round, 4 mirrored top-bottom, 5 transposed, 6 to be turned a
// quarter clockwise, 7 transversed, 8 to be turned a quarter anticlockwise.
// Anything else counts as upright.
#include "photos/FitPicture.h"

namespace vm {

using Orientation = int;

constexpr bool IsValidOrientation(Orientation o) { return o >= 1 && o <= 8; }

// 5 to 8 swap width and height.
constexpr bool SwapsSides(Orientation o) { return o >= 5 && o <= 8; }

constexpr PictureSize UprightSize(PictureSize stored, Orientation o)
{
    return SwapsSides(o) ? PictureSize{stored.height, stored.width} : stored;
}

struct StoredPoint {
    int x = 0;
    int y = 0;
};

// Where the upright pixel (x, y) of a picture stored `stored` sits in storage.
constexpr StoredPoint StoredPointOf(int x, int y, PictureSize stored, Orientation o)
{
    const int w = stored.width, h = stored.height;
    switch (o) {
    case 2: return {w - 1 - x, y};
    case 3: return {w - 1 - x, h - 1 - y};
    case 4: return {x, h - 1 - y};
    case 5: return {y, x};
    case 6: return {y, h - 1 - x};
    case 7: return {w - 1 - y, h - 1 - x};
    case 8: return {w - 1 - y, x};
    default: return {x, y};
    }
}

// The orientation a HEIF-family picture gets from its boxes: `quarterTurns`
// anticlockwise (irot), then a mirror (imir): `mirror` 0 none, 1 left-right,
// 2 top-bottom.
Orientation OrientationFromTurnsAndMirror(int quarterTurns, int mirror);

} // namespace vm
