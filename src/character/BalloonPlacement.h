#pragma once
// Where the balloon goes: ChoosePosition picks the side of the anchor (the
// character's stage) that has room, PlaceBalloon (the geometry half of
// Reposition) gives the window rectangle, the body offset and the speech
// tail. Pure functions on plain rectangles; the window applies the result.
//
// Tail positions:    1 above, left edges aligned    2 above, right edges aligned
//                    3 right, top edges aligned     4 right, bottom edges aligned
//                    5 below, right edges aligned   6 below, left edges aligned
//                    7 left, bottom edges aligned   8 left, top edges aligned
//                    0 centred on the screen, no tail
#include <array>
#include <optional>

namespace vm {

// (left, top, right, bottom), right and bottom exclusive.
struct BRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const BRect&) const = default;
};

struct BPoint {
    int x = 0, y = 0;
    bool operator==(const BPoint&) const = default;
};

using TailTriangle = std::array<BPoint, 3>;

struct PlacementInput {
    std::optional<BRect> anchor; // none, or invisible: centred without tail
    BRect workArea;              // monitor of the anchor, or the virtual screen
    BRect screen;                // for the centred place (position 0)
    int panelWidth = 0;          // ClientPanel's size
    int panelHeight = 0;
    bool tips = false;    // kind 2 prefers the side
    bool thought = false; // tail length 60 instead of 17
    bool rightToLeft = false;
};

struct Placement {
    int position = 0;
    BRect window;     // screen coordinates
    BPoint bodyOffset; // where the body starts inside the window
    BPoint panelOrigin; // ClientPanel inside the window: body offset + 3
    int bodyWidth = 0;  // W
    int bodyHeight = 0; // H
    std::optional<TailTriangle> tail; // speech shape's triangle, window coordinates
};

inline constexpr int kTailLength = 17;
inline constexpr int kThoughtTailLength = 60;
inline constexpr int kTailOverlap = 5; // the tail reaches this far into the anchor
inline constexpr int kBodyCorner = 15; // ellipse of the body's rounded corners

int TailLength(bool thought);
BPoint BodyOffset(int position, int tailLength);

// The side of the anchor with room; see the table above.
int ChoosePosition(const PlacementInput& in);

// The window rectangle, kept inside the work area, and the tail.
Placement PlaceBalloon(const PlacementInput& in);

// The speech tail's triangle for a window of `window` (screen coordinates)
// placed at `position` beside `anchor` within `workArea`; none for position 0.
std::optional<TailTriangle> SpeechTail(int position, const BRect& window, const BRect& anchor,
                                       const BRect& workArea);

} // namespace vm
