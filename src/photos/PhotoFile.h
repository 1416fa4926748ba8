#pragma once
// Reading a photo file whole, for the decoders that work on bytes in memory:
// no more than kMaxPhotoFileBytes or what the machine can spare.
#include "util/RegularFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vm {

// Opens regular files only (a FIFO named like a photo must not block);
// throws vm::Error with the reason ("it is not a regular file", ...).
RegularFile OpenPhotoFile(const std::string& path);

// The rest of the file from its start; throws vm::Error when it is empty or
// beyond the bound.
std::vector<uint8_t> ReadPhotoFile(const RegularFile& file);

// Up to `count` bytes from the file's start (fewer when it is shorter).
std::vector<uint8_t> ReadPhotoHead(const RegularFile& file, size_t count);

} // namespace vm
