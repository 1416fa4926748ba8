// balloon place --anchor L,T,R,B --work L,T,R,B --panel W,H [--kind K] [--rtl]:
// where the character's balloon opens beside a visible anchor.
#include "Command.h"
#include "character/BalloonOptions.h"
#include "character/BalloonPlacement.h"
#include "util/DelphiText.h"

#include <iostream>
#include <optional>
#include <vector>

namespace vm::tool {
namespace {

constexpr const char* kUsage =
    "usage: vistamoor-tool balloon place --anchor L,T,R,B --work L,T,R,B --panel W,H [--kind K] [--rtl]\n";

// Splits at each comma and requires every piece to parse as an integer and the count to match
// exactly. "10,20,30,40" with count 4 gives four numbers, while "10,20" with count 4 gives
// nullopt. When no comma is left, npos as the length takes the rest of the text.
std::optional<std::vector<int>> ParseNumbers(const std::string& text, size_t count)
{
    std::vector<int> numbers;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const auto number = TryStrToInt(text.substr(start, comma == std::string::npos ? comma : comma - start));
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    if (numbers.size() != count)
        return std::nullopt;
    return numbers;
}

std::optional<BRect> ParseRect(const std::string& text)
{
    const auto n = ParseNumbers(text, 4);
    // Right must exceed left and bottom exceed top, so "0,0,0,5" is refused as having no width.
    if (!n || (*n)[2] <= (*n)[0] || (*n)[3] <= (*n)[1])
        return std::nullopt;
    return BRect{(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
}

int Usage()
{
    std::cerr << kUsage;
    return 2;
}

} // namespace

int BalloonCommand(const Args& args)
{
    if (args.empty() || args[0] != "place")
        return Usage();
    std::optional<BRect> anchor, work;
    std::optional<std::vector<int>> panel;
    int kind = bkSpeech;
    bool rtl = false;
    // --rtl stands alone, and every other option consumes the next word. An option given twice
    // keeps its last value.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--rtl") {
            rtl = true;
            continue;
        }
        if (i + 1 >= args.size())
            return Usage();
        const std::string& value = args[++i];
        // When --anchor or --work parses, its condition is false and control falls down the chain,
        // which is why the last branch excludes those two names instead of calling them unknown.
        if (name == "--anchor" && !(anchor = ParseRect(value)))
            return Usage();
        else if (name == "--work" && !(work = ParseRect(value)))
            return Usage();
        else if (name == "--panel") {
            panel = ParseNumbers(value, 2);
            // Each panel side must be from 0 to 100000.
            if (!panel || (*panel)[0] < 0 || (*panel)[1] < 0 || (*panel)[0] > 100000 || (*panel)[1] > 100000)
                return Usage();
        } else if (name == "--kind") {
            const auto k = TryStrToInt(value);
            // The kind must lie from bkMessage to bkCustom.
            if (!k || *k < bkMessage || *k > bkCustom)
                return Usage();
            kind = *k;
        } else if (name != "--anchor" && name != "--work")
            return Usage();
    }
    if (!anchor || !work || !panel)
        return Usage();

    PlacementInput in;
    in.anchor = anchor;
    in.workArea = *work;
    // Only one rectangle is given, so it serves as both the work area and the screen.
    in.screen = *work;
    in.panelWidth = (*panel)[0];
    in.panelHeight = (*panel)[1];
    // Only tips and thought kinds change the input, and every other kind is placed with both flags
    // off.
    in.tips = kind == bkTips;
    in.thought = kind == bkThought;
    in.rightToLeft = rtl;
    const Placement p = PlaceBalloon(in);
    // Prints position, then the window as L,T,R,B, then the tail points or "tail none".
    std::cout << "position " << p.position << "\n";
    std::cout << "window " << p.window.left << "," << p.window.top << "," << p.window.right << ","
              << p.window.bottom << "\n";
    if (p.tail) {
        std::cout << "tail";
        for (const BPoint& point : *p.tail)
            std::cout << " " << point.x << "," << point.y;
        std::cout << "\n";
    } else {
        std::cout << "tail none\n";
    }
    return 0;
}

} // namespace vm::tool
