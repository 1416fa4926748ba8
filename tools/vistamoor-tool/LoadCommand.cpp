// load FILE --screen WxH --out OUT.png: the photo exactly as the show puts it
// on a screen of that size (fitted, upright); prints its size.
#include "Command.h"
#include "OptionArgs.h"
#include "PngFile.h"
#include "photos/PictureLoader.h"
#include "util/DelphiText.h"

#include <iostream>

namespace vm::tool {

int LoadCommand(const Args& args)
{
    // FILE followed by option-value pairs always makes an odd count: "a.jpg --screen 800x600 --out
    // o.png" is 5 words.
    if (args.empty() || args.size() % 2 == 0) {
        std::cerr << "usage: vistamoor-tool load FILE --screen WxH --out OUT.png\n";
        return 2;
    }
    const OptionArgs options(Args(args.begin() + 1, args.end()), {"--screen", "--out"});
    const std::string screenText = options.Text("--screen");
    const size_t x = screenText.find('x');
    // Splits at the first x: "800x600" gives 800 and 600. Text with no x leaves both empty, so the
    // check below fails.
    const auto w = x == std::string::npos ? std::nullopt : TryStrToInt(screenText.substr(0, x));
    const auto h = x == std::string::npos ? std::nullopt : TryStrToInt(screenText.substr(x + 1));
    // Each side must be within 1 to 65535.
    if (!w || !h || *w <= 0 || *h <= 0 || *w > 65535 || *h > 65535) {
        std::cerr << "vistamoor-tool: --screen wants WxH in pixels, not \"" << screenText << "\"\n";
        return 2;
    }
    Bitmap picture;
    try {
        picture = LoadPictureFitted(args[0], {*w, *h});
    } catch (const std::exception& e) {
        std::cerr << "vistamoor-tool: " << e.what() << "\n";
        // A picture that fails to load gives status 1, unlike the usage errors above, which give
        // 2.
        return 1;
    }
    std::vector<uint8_t> rgb;
    rgb.reserve(size_t(picture.Width()) * size_t(picture.Height()) * 3);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x0 = 0; x0 < picture.Width(); ++x0) {
            const Pixel p = picture.At(x0, y);
            // Emits the byte from bits 16-23 first, then 8-15, then 0-7, three bytes per pixel row
            // by row, which is the layout the rgb buffer passed to WritePng holds.
            rgb.insert(rgb.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
        }
    WritePng(options.Text("--out"), picture.Width(), picture.Height(), rgb);
    std::cout << picture.Width() << "x" << picture.Height() << "\n";
    return 0;
}

} // namespace vm::tool
