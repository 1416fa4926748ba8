#pragma once
// Little-endian numbers in a byte buffer, as wave files, the actor library and its
// program image store them. The caller has checked that the bytes are there.
#include <cstdint>

namespace vm {

inline uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

inline uint32_t Le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

} // namespace vm
