// move-path --from X,Y --to X,Y [--step N]: the stage's position after every
// step of a movement, one "x,y" a line, the last one the target.
#include "Command.h"
#include "OptionArgs.h"
#include "character/StageMovement.h"
#include "util/DelphiText.h"

#include <cstdlib>
#include <iostream>
#include <optional>

namespace vm::tool {
namespace {

constexpr const char* kUsage = "usage: vistamoor-tool move-path --from X,Y --to X,Y [--step N]";
constexpr int kCoordinateLimit = 1000000; // far beyond any screen, small enough for the step loop

std::optional<Point> ParsePoint(const std::string& text)
{
    const size_t comma = text.find(',');
    if (comma == std::string::npos)
        return std::nullopt;
    const auto x = TryStrToInt(text.substr(0, comma));
    const auto y = TryStrToInt(text.substr(comma + 1));
    if (!x || !y || std::abs(*x) > kCoordinateLimit || std::abs(*y) > kCoordinateLimit)
        return std::nullopt;
    return Point{*x, *y};
}

} // namespace

int MovePathCommand(const Args& args)
{
    std::optional<Point> from, to;
    int step = 8;
    try {
        const OptionArgs options(args, {"--from", "--to", "--step"});
        from = ParsePoint(options.Text("--from"));
        to = ParsePoint(options.Text("--to"));
        if (options.Has("--step"))
            step = options.Number("--step", 1, 255);
    } catch (const std::exception& e) {
        std::cerr << "vistamoor-tool: " << e.what() << "\n" << kUsage << "\n";
        return 2;
    }
    if (!from || !to) {
        std::cerr << kUsage << " (X and Y whole numbers)\n";
        return 2;
    }
    for (const Point& p : StageMovePath(*from, *to, step))
        std::cout << p.x << "," << p.y << "\n";
    return 0;
}

} // namespace vm::tool
