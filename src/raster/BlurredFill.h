#pragma once
// The screen for a photo whose shape differs from it: the photo sharp in the middle,
// and around it a soft, darkened copy of the same photo enlarged to cover the screen,
// so there are no black bars. Made from the photo as already fitted to the screen
// (no second decode): the cover is sampled down to a small image, box-blurred in a
// few passes and stretched back up with linear interpolation. Pure; any thread.
#include "raster/Bitmap.h"

namespace vm {

// A screen-sized bitmap with photo centred as the show centres it, (W - w) / 2 and
// (H - h) / 2. A photo that already fills the screen comes back unchanged; an empty
// photo or screen gives an empty bitmap.
Bitmap FillScreenWithBlur(const Bitmap& photo, int screenWidth, int screenHeight);

} // namespace vm
