#include "photos/Orientation.h"

namespace vm {

Orientation OrientationFromTurnsAndMirror(int quarterTurns, int mirror)
{
    // Rows: 0..3 quarter turns anticlockwise; columns: no mirror, left-right, top-bottom.
    static constexpr Orientation kTable[4][3] = {{1, 2, 4}, {8, 7, 5}, {3, 4, 2}, {6, 5, 7}};
    const int turns = ((quarterTurns % 4) + 4) % 4;
    return kTable[turns][mirror >= 0 && mirror <= 2 ? mirror : 0];
}

} // namespace vm
