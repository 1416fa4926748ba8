#pragma once
#include <string>
#include <string_view>

namespace vm {

// Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames
// it over `path`, so a crash or a full disk never leaves a half-written file.
// Creates missing parent folders. Throws vm::Error naming the file on failure;
// the old file is then untouched.
// ToCache skips the flush to disk: a killed process still leaves the old file or
// the new one, only a power cut may not. For small files rewritten very often,
// where a flush would cost milliseconds each time.
enum class FlushTo { Disk, Cache };
void WriteFileAtomically(const std::string& path, std::string_view bytes, FlushTo flush = FlushTo::Disk);

// Reads the whole file; false when it cannot be opened, is not a regular file
// (a FIFO or device never blocks or floods us) or is larger than `maxBytes`.
bool ReadWholeFile(const std::string& path, std::string& bytes, size_t maxBytes = size_t(64) << 20);

} // namespace vm
