#pragma once
// Fitting a decoded picture to the screen and turning it upright in one pass:
// rows of the stored picture go in as the decoder delivers them, and each lands
// straight in its place in the fitted, upright bitmap. No upright full-size copy
// is ever made. Sampling is nearest-pixel (NearestSource) over the upright
// picture, as every stretch of the show.
#include "photos/Orientation.h"
#include "raster/Bitmap.h"

#include <vector>

namespace vm {

class OrientedFit {
public:
    // `decoded`: the size of the rows that will come in (stored orientation);
    // `fitted`: the upright size wanted, usually FittedSize of the upright picture.
    OrientedFit(PictureSize decoded, Orientation orientation, PictureSize fitted);

    PictureSize Fitted() const { return fitted_; }

    // Whether any fitted pixel comes from this stored row; the others can be skipped.
    bool Wants(int storedRow) const { return offsets_[size_t(storedRow) + 1] > offsets_[size_t(storedRow)]; }

    // One stored row of decoded.width pixels.
    void Put(int storedRow, const Pixel* row)
    {
        PutWith(storedRow, [row](int x) { return row[x]; });
    }

    // The same, for decoders whose rows are not Pixels: `pixelAt(x)` gives the
    // pixel of stored column x.
    template <typename PixelAt>
    void PutWith(int storedRow, PixelAt pixelAt)
    {
        for (int i = offsets_[size_t(storedRow)]; i < offsets_[size_t(storedRow) + 1]; ++i) {
            const int line = lines_[size_t(i)];
            if (!swapped_) {
                Pixel* target = bitmap_.Row(line);
                for (int x = 0; x < fitted_.width; ++x)
                    target[x] = pixelAt(along_[size_t(x)]);
            } else {
                // A fitted column: gathered first, written with its neighbours in Flush,
                // so each fitted row is touched once per batch, not once per column.
                Pixel* gathered = pending_.data() + size_t(pendingCount_) * size_t(fitted_.height);
                for (int y = 0; y < fitted_.height; ++y)
                    gathered[y] = pixelAt(along_[size_t(y)]);
                pendingLines_[size_t(pendingCount_)] = line;
                if (++pendingCount_ == kBatch)
                    Flush();
            }
        }
    }

    Bitmap Take()
    {
        Flush();
        return std::move(bitmap_);
    }

private:
    PictureSize fitted_;
    bool swapped_;
    std::vector<int> along_;   // stored column of each pixel along a fitted line
    std::vector<int> offsets_; // per stored row: its fitted lines in lines_[offsets_[r] .. offsets_[r + 1])
    std::vector<int> lines_;   // fitted rows (or columns when the sides swap)
    Bitmap bitmap_;
    static constexpr int kBatch = 16;
    std::vector<Pixel> pending_;   // kBatch gathered columns when the sides swap
    std::vector<int> pendingLines_;
    int pendingCount_ = 0;

    void Flush();
};

// The whole decoded picture at once: upright and fitted to `screen`.
Bitmap OrientAndFit(const Bitmap& decoded, Orientation orientation, PictureSize screen);

} // namespace vm
