#pragma once
// Turning a photo file into a bitmap no larger than the screen, upright.
// Plain calls on the caller's thread (the show's GUI thread).
#include "photos/FitPicture.h"
#include "raster/Bitmap.h"

#include <functional>
#include <string>

namespace vm {

// Decodes the file (the decoder chosen by its content, then its name: see
// PhotoFormats.h), turns it upright and fits it to the screen. Paths are bytes:
// any name loads. Transparent parts become black, the show's background.
// Throws vm::Error "Cannot read the photo "<path>": <reason>" when it can't.
Bitmap LoadPictureFitted(const std::string& path, PictureSize screen);

// The photo as a show puts it on a screen: LoadPictureFitted, and with fill the
// bars beside it filled with its blur (a screen-sized bitmap). Any thread: the
// prefetch runs it on its worker.
Bitmap LoadPictureForScreen(const std::string& path, PictureSize screen, bool fill);

// LoadPictureForScreen for one screen, as a show's stepper takes its loader.
using ScreenLoader = std::function<Bitmap(const std::string& path)>;
ScreenLoader LoaderForScreen(PictureSize screen, bool fill);

// The whole source when it fits the screen; otherwise a nearest-pixel copy at
// FittedSize.
Bitmap RescaleImage(const Bitmap& source, PictureSize screen);

} // namespace vm
