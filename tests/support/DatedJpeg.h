#pragma once
// Small real JPEG photos (a grey picture encoded by libjpeg) whose EXIF data
// says when they were taken, for tests and benchmarks of the photo dates.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vm::test {

// A `side` x `side` JPEG with an EXIF block: IFD0 with a Make and a link to the
// Exif directory, which holds DateTimeOriginal = `taken` (written as given, so
// malformed values can be written too); without `taken` the Exif directory
// holds only an exposure time. Same `side` and same length of `taken`: same size.
std::vector<uint8_t> DatedJpeg(const std::optional<std::string>& taken, int side = 8);

// Writes DatedJpeg(taken, side) to `path`.
void WriteDatedJpeg(const std::string& path, const std::optional<std::string>& taken, int side = 8);

// Sets the file's modification time, in nanoseconds since 1970.
void SetModifiedTime(const std::string& path, int64_t ns);

} // namespace vm::test
