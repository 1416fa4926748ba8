/*
 * Stores pixels and makes clipped fills and copies. Reset sizes and fills, Resize keeps the
 * overlapping pixels by drawing into a new bitmap, and FillRect and Draw clip with
 * Rect::Intersected before touching any row.
 */
#include "raster/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace vm {

Bitmap::Bitmap(int width, int height, Pixel fill) { Reset(width, height, fill); }

void Bitmap::Resize(int width, int height)
{
    if (width == width_ && height == height_)
        return;
    Bitmap next(width, height);
    // Copies the overlap only: 4x3 resized to 2x5 keeps the 2x3 corner and the other rows stay 0.
    Draw(next, 0, 0, *this);
    *this = std::move(next);
}

void Bitmap::Reset(int width, int height, Pixel p)
{
    // Example: Reset(5, 0) gives a 0 x 0 bitmap, not 5 x 0.
    const bool empty = width <= 0 || height <= 0; // a zero side makes both zero
    width_ = empty ? 0 : width;
    height_ = empty ? 0 : height;
    // assign reuses the vector's capacity when it is large enough.
    pixels_.assign(size_t(width_) * size_t(height_), p);
}

void Bitmap::Clear() { Reset(0, 0, 0); }

void Bitmap::Fill(Pixel p) { std::fill(pixels_.begin(), pixels_.end(), p); }

void Bitmap::FillRect(Rect r, Pixel p)
{
    r = r.Intersected(Bounds());
    if (r.IsEmpty())
        return;
    for (int y = r.Top; y < r.Bottom; ++y)
        std::fill(Row(y) + r.Left, Row(y) + r.Right, p);
}

void Draw(Bitmap& dst, int x, int y, const Bitmap& src)
{
    // Example: a 10x10 src at (-3, 2) on an 8x8 dst gives area (0,2)-(7,8), read from src column
    // 3, row 0 onward.
    const Rect area = dst.Bounds().Intersected(src.Bounds().Translated(x, y));
    if (area.IsEmpty())
        return;
    const size_t bytes = size_t(area.Width()) * sizeof(Pixel);
    // One memcpy a row, since each clipped row is contiguous in both bitmaps.
    for (int row = area.Top; row < area.Bottom; ++row)
        std::memcpy(dst.Row(row) + area.Left, src.Row(row - y) + (area.Left - x), bytes);
}

} // namespace vm
