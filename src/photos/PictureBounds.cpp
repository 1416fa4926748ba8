/*
 * The memory a decode may take and the checks a picture must pass before one starts.
 * DecodeMemoryBudget takes three quarters of the available memory, or no bound when the system
 * reports 0. CheckPictureCost refuses impossible dimensions, then too many pixels, then more
 * memory than the budget, each with a message that uses MegabyteText.
 */
#include "photos/PictureBounds.h"

#include "platform/SystemStatus.h"
#include "util/Error.h"

#include <cstdio>
#include <limits>
#include <string>

namespace vm {

uint64_t DecodeMemoryBudget()
{
    const uint64_t available = AvailableMemoryBytes();
    // Dividing before multiplying keeps the product from overflowing near the top of the range; 8
    // GiB free gives 6 GiB.
    return available == 0 ? std::numeric_limits<uint64_t>::max() : available / 4 * 3;
}

std::string MegabyteText(uint64_t bytes)
{
    char text[32];
    const double mb = double(bytes) / (1 << 20);
    if (mb >= 1024)
        std::snprintf(text, sizeof text, "%.1f GB", mb / 1024);
    else
        std::snprintf(text, sizeof text, "%.0f MB", mb);
    return text;
}

void CheckPictureCost(PictureSize size, uint64_t bytes)
{
    const std::string dimensions = std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels";
    // Zero or negative sides are refused before they reach the pixel count.
    if (size.width <= 0 || size.height <= 0)
        throw Error("the picture says it is " + dimensions);
    // Multiplied in 64 bits: 20000 x 20000 is 400 million, beyond the int range and beyond 300
    // megapixels.
    if (int64_t(size.width) * size.height > kMaxPicturePixels)
        throw Error("the picture says it is " + dimensions + ", more than the " +
                    std::to_string(kMaxPicturePixels / 1'000'000) + " megapixels a photo may have");
    const uint64_t budget = DecodeMemoryBudget();
    if (bytes > budget)
        throw Error("the picture is " + dimensions + " and would need " + MegabyteText(bytes) +
                    " of memory to decode; only " + MegabyteText(budget) + " can be spared now");
}

} // namespace vm
