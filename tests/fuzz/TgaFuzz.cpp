// Targa files as they come: decoded upright or refused with our error, never
// crashing, reading outside the input or allocating beyond the pixel bound.
#include "toolkit/TgaReader.h"
#include "util/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const vm::TgaImage image = vm::DecodeTga(data, size, 1 << 20);
        if (image.pixels.size() != size_t(image.width) * size_t(image.height))
            __builtin_trap();
    } catch (const vm::Error&) {
    }
    return 0;
}
