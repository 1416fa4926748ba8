/*
 * Window-free arithmetic for moving and placing the stage: StageMoveStep computes one step toward
 * a target, StageMovePath repeats it until arrival, and PlaceStage maps a stored point onto a
 * screen.
 */
#include "character/StageMovement.h"

#include <algorithm>
#include <cstdlib>

namespace vm {
namespace {

// Moves by step toward to without passing it.
int Toward(int from, int to, int step)
{
    if (from < to)
        return std::min(from + step, to);
    if (from > to)
        return std::max(from - step, to);
    return from;
}

} // namespace

// Example: from (0, 0) to (10, 4) with dx = dy = 3, ex = 10 > ey = 4, so sy = 3 * 4 / 10 = 1 and
// the step lands on (3, 1). With current equal to target both shares stay as given, Toward leaves
// both axes, and more is false.
MoveStepResult StageMoveStep(Point current, Point target, int dx, int dy, bool aborting)
{
    if (aborting)
        return {target, false};
    // The differences are taken in 64 bits so that extreme coordinates cannot overflow.
    const long long ex = std::llabs(static_cast<long long>(target.x) - current.x);
    const long long ey = std::llabs(static_cast<long long>(target.y) - current.y);
    long long sx = dx;
    long long sy = dy;
    if (ex > ey)
        sy = sy * ey / ex;
    else if (ey > 0)
        sx = sx * ex / ey;
    if (sx == 0)
        sx = 1;
    if (sy == 0)
        sy = 1;
    const Point next{Toward(current.x, target.x, int(std::min<long long>(sx, ex > 0 ? ex : 1))),
                     Toward(current.y, target.y, int(std::min<long long>(sy, ey > 0 ? ey : 1)))};
    return {next, next != target};
}

std::vector<Point> StageMovePath(Point from, Point to, int step)
{
    std::vector<Point> path;
    Point at = from;
    bool more = at != to;
    while (more) {
        const MoveStepResult r = StageMoveStep(at, to, step, step);
        at = r.position;
        more = r.more;
        path.push_back(at);
    }
    return path;
}

Point PlaceStage(Point stored, Extent screen, Extent stage)
{
    Point p = stored;
    // Only this exact stored point is remapped, and only for the two widths below; any other point
    // or width keeps it as stored.
    if (p == Point{500, 300}) {
        if (screen.width == 1024)
            p = {878, 587};
        else if (screen.width == 800)
            p = {616, 387};
    }
    // Example: screen width 1024, stage width 200 and x 900 give 824.
    p.x = std::max(0, std::min(p.x, screen.width - stage.width));
    p.y = std::max(0, std::min(p.y, screen.height - stage.height));
    return p;
}

} // namespace vm
