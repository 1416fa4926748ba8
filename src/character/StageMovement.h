#pragma once
// The arithmetic of moving and placing the stage, apart from any window: the
// stage component, the show and the tool all step through these.
#include "raster/Rect.h"

#include <vector>

namespace vm {

struct MoveStepResult {
    Point position;  // where the stage goes now
    bool more;       // false once the position is the target
};

// One step of a movement from `current` toward `target`, `dx`/`dy` pixels per
// step. The longer axis takes the full step, the shorter one its share
// (integer division), a share of 0 becomes 1, and no axis passes its target.
// An aborted movement lands on the target at once.
MoveStepResult StageMoveStep(Point current, Point target, int dx, int dy, bool aborting = false);

// Every position of a movement with steps of `step` pixels, ending at the
// target; empty when from equals to. `step` must be at least 1.
std::vector<Point> StageMovePath(Point from, Point to, int step);

struct Extent { // a width and a height in pixels
    int width = 0;
    int height = 0;
};

// Where the show puts the character: the stored point, except that the stored
// default (500, 300) becomes (878, 587) on a screen 1024 pixels wide and
// (616, 387) on one 800 wide; then the stage is kept inside the screen (the
// left and top edges win when the stage is larger than the screen).
Point PlaceStage(Point stored, Extent screen, Extent stage);

} // namespace vm
