#pragma once
// What one photo may cost. Every decoder asks before it allocates anything the
// size of the picture, so a header that claims more than the machine can hold
// (a decompression bomb) is refused with a reason a person understands.
#include "photos/FitPicture.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace vm {

// Far beyond any camera (the largest make about 200 megapixels); decoding even
// this many pixels at the smallest scale takes seconds, not minutes.
constexpr int64_t kMaxPicturePixels = 300'000'000;

// Progressive JPEGs have about ten scans; thousands of empty ones are an attack.
constexpr int kMaxJpegScans = 100;

// Whole photo files that are read into memory (HEIF, AVIF, camera RAW, Targa).
constexpr size_t kMaxPhotoFileBytes = size_t(1) << 30;

// The memory one decode may take: three quarters of what is free now
// (unbounded when the system doesn't say).
uint64_t DecodeMemoryBudget();

// Throws vm::Error when a picture of `size` is beyond kMaxPicturePixels, or when
// `bytes` (what its decode would hold) is beyond the budget.
void CheckPictureCost(PictureSize size, uint64_t bytes);

// "1.2 GB", "512 MB": sizes in messages.
std::string MegabyteText(uint64_t bytes);

} // namespace vm
