// The orientation path: an EXIF block read for its orientation tag, then a
// picture turned and fitted by it. The first four bytes choose the picture and
// screen sizes; the rest is the APP1 payload.
#include "photos/ExifOrientation.h"
#include "photos/OrientedFit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const vm::Orientation o = vm::ExifOrientationOfApp1(data + 4, size - 4);
    if (!vm::IsValidOrientation(o))
        __builtin_trap();
    const vm::PictureSize stored{1 + data[0] % 64, 1 + data[1] % 64};
    const vm::PictureSize screen{1 + data[2] % 64, 1 + data[3] % 64};
    vm::Bitmap picture(stored.width, stored.height);
    for (int y = 0; y < stored.height; ++y)
        for (int x = 0; x < stored.width; ++x)
            picture.Set(x, y, vm::Pixel(x << 8 | y));
    const vm::Bitmap shown = vm::OrientAndFit(picture, o, screen);
    if (shown.Width() > screen.width || shown.Height() > screen.height || shown.IsEmpty())
        __builtin_trap();
    return 0;
}
