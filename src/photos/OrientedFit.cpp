/*
 * Builds, once per picture, the maps that let each incoming stored row land straight in the
 * fitted, upright bitmap. along_ gives the stored column for each position along a fitted line,
 * and offsets_ with lines_ group the fitted lines by the stored row they sample, as a counting
 * sort. When the sides swap, a stored row feeds a fitted column, so PutWith gathers columns into
 * pending_ and Flush writes them out a batch at a time; Take flushes the last partial batch.
 * OrientAndFit drives all of this over a whole decoded bitmap.
 */
#include "photos/OrientedFit.h"

namespace vm {

OrientedFit::OrientedFit(PictureSize decoded, Orientation orientation, PictureSize fitted)
    : fitted_(fitted), swapped_(SwapsSides(orientation)), bitmap_(fitted.width, fitted.height)
{
    const PictureSize upright = UprightSize(decoded, orientation);
    // Along a fitted line the stored column changes; across lines the stored row does.
    const int alongCount = swapped_ ? fitted.height : fitted.width;
    const int lineCount = swapped_ ? fitted.width : fitted.height;
    along_.resize(size_t(alongCount));
    for (int i = 0; i < alongCount; ++i) {
        // With swapped sides a fitted line is a fitted column, and position i along it is upright
        // y; in orientations 5 to 8 the stored column depends on upright y alone, so the 0 passed
        // for x does not change p.x.
        const StoredPoint p = swapped_ ? StoredPointOf(0, NearestSource(i, fitted.height, upright.height), decoded, orientation)
                                       : StoredPointOf(NearestSource(i, fitted.width, upright.width), 0, decoded, orientation);
        along_[size_t(i)] = p.x;
    }
    std::vector<int> rowOfLine(static_cast<size_t>(lineCount));
    // Counts go into offsets_[row + 1] and the prefix sum turns them into ranges. Example: 4
    // stored rows, lines from rows 0 and 2 give counts 0,1,0,1,0, then offsets 0,1,1,2,2, so
    // Wants(1) and Wants(3) are false.
    offsets_.assign(size_t(decoded.height) + 1, 0);
    for (int line = 0; line < lineCount; ++line) {
        const StoredPoint p = swapped_ ? StoredPointOf(NearestSource(line, fitted.width, upright.width), 0, decoded, orientation)
                                       : StoredPointOf(0, NearestSource(line, fitted.height, upright.height), decoded, orientation);
        rowOfLine[size_t(line)] = p.y;
        ++offsets_[size_t(p.y) + 1];
    }
    for (size_t r = 1; r < offsets_.size(); ++r)
        offsets_[r] += offsets_[r - 1];
    lines_.resize(size_t(lineCount));
    // Each row's next free slot starts at its offset; lines are placed in ascending order, so
    // within a row they stay ascending.
    std::vector<int> next(offsets_.begin(), offsets_.end() - 1);
    for (int line = 0; line < lineCount; ++line)
        lines_[size_t(next[size_t(rowOfLine[size_t(line)])]++)] = line;
    if (swapped_) {
        pending_.resize(size_t(kBatch) * size_t(fitted.height));
        pendingLines_.resize(size_t(kBatch));
    }
}

void OrientedFit::Flush()
{
    // Each gathered column k becomes fitted column pendingLines_[k] across every fitted row; with
    // nothing pending the rows are walked but nothing is written.
    for (int y = 0; y < fitted_.height; ++y) {
        Pixel* row = bitmap_.Row(y);
        for (int k = 0; k < pendingCount_; ++k)
            row[pendingLines_[size_t(k)]] = pending_[size_t(k) * size_t(fitted_.height) + size_t(y)];
    }
    pendingCount_ = 0;
}

Bitmap OrientAndFit(const Bitmap& decoded, Orientation orientation, PictureSize screen)
{
    const PictureSize stored{decoded.Width(), decoded.Height()};
    OrientedFit fit(stored, orientation, FittedSize(UprightSize(stored, orientation), screen));
    // Rows no fitted pixel samples are skipped entirely.
    for (int y = 0; y < stored.height; ++y)
        if (fit.Wants(y))
            fit.Put(y, decoded.Row(y));
    return fit.Take();
}

} // namespace vm
