#pragma once
// W in the show: the photo becomes the desktop's wallpaper. It is decoded as a
// JPEG (what is not one fails with the decoder's error), saved whole as
// "Vistamoor Wallpaper.bmp" in the data folder, written atomically so a desktop
// never reads half a file, then given to the running desktop (Wallpaper.h).
// Plain C++; waits for the desktop's tool on the caller's thread.
#include "platform/Wallpaper.h"
#include "raster/Bitmap.h"

#include <string>
#include <string_view>

namespace vm {

// Where the bitmap goes: the data folder, our stand-in for the Windows folder.
std::string WallpaperBitmapPath();

// The photo at its own size, through the show's JPEG loading.
Bitmap DecodeWallpaperPhoto(const std::string& photoPath);

// Throws vm::Error when the photo can't be decoded or the bitmap can't be
// written; the old bitmap and the desktop are then untouched. Otherwise says
// what the desktop did (Applied, Unsupported, Failed) with the bitmap in place.
WallpaperOutcome SetWallPaper(const std::string& photoPath, std::string_view currentDesktop,
                              const CommandRunner& run = [](const std::vector<std::string>& argv) {
                                  return RunCommand(argv);
                              });

} // namespace vm
