/*
 * Builds a window region from a bitmap: each row is scanned for maximal runs of non-key pixels,
 * each run becomes a one-row rectangle, and the region is their union.
 */
#include "character/RegionFromBitmap.h"

#include <vector>

namespace vm {

Region RegionFromBitmap(const Bitmap& bitmap, Pixel transparent)
{
    std::vector<Rect> runs;
    // Only the low 24 bits are compared, so the top byte of either value plays no part; a row key,
    // A, A, key, B gives runs [1, 3) and [4, 5).
    const Pixel key = transparent & 0xFFFFFFu;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const Pixel* row = bitmap.Row(y);
        int x = 0;
        while (x < bitmap.Width()) {
            while (x < bitmap.Width() && (row[x] & 0xFFFFFFu) == key)
                ++x;
            const int start = x;
            while (x < bitmap.Width() && (row[x] & 0xFFFFFFu) != key)
                ++x;
            if (x > start)
                runs.push_back({start, y, x, y + 1});
        }
    }
    return Region::UnionOf(runs);
}

} // namespace vm
