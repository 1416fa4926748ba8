/*
 * Places the balloon window around an anchor rectangle. ChoosePosition returns 1 or 2 above, 3 or
 * 4 to the right, 5 or 6 below, 7 or 8 to the left, or 0, meaning centred on the screen, when
 * there is no anchor. PlaceBalloon sizes the body, adds the tail length on the tail's axis,
 * positions the window against the anchor and keeps it inside the work area. For speech balloons
 * it then gets the tail triangle from SpeechTail, in window coordinates. BodyOffset shifts the
 * panel past the tail for right and below positions.
 */
#include "character/BalloonPlacement.h"

#include <algorithm>

namespace vm {

namespace {

bool Above(int position) { return position == 1 || position == 2; }
bool Below(int position) { return position == 5 || position == 6; }
bool RightSide(int position) { return position == 3 || position == 4; }
bool Vertical(int position) { return Above(position) || Below(position); }

// The room between the anchor and each edge of the work area.
struct Room {
    int left, top, right, bottom;
};

Room RoomAround(const BRect& a, const BRect& work)
{
    return {a.left - work.left, a.top - work.top, work.right - a.right, work.bottom - a.bottom};
}

// Parts of the anchor outside the work area on one axis (plus one each) shorten the tail's base.
int OutsideParts(int lo, int hi, int workLo, int workHi)
{
    int cut = 0;
    if (lo < workLo)
        cut += workLo - lo + 1;
    if (hi > workHi)
        cut += hi - workHi + 1;
    return cut;
}

// The base is at least 15; one larger than the window side drops to 25 less than that side.
int ClampBase(int b, int extent)
{
    b = std::max(b, 15);
    if (b > extent)
        b = extent - 25;
    return b;
}

} // namespace

int TailLength(bool thought) { return thought ? kThoughtTailLength : kTailLength; }

BPoint BodyOffset(int position, int tailLength)
{
    if (RightSide(position))
        return {tailLength, 0};
    if (Below(position))
        return {0, tailLength};
    return {0, 0};
}

int ChoosePosition(const PlacementInput& in)
{
    if (!in.anchor)
        return 0;
    const BRect& a = *in.anchor;
    // The body adds 7 pixels to the panel on each axis; the panel sits 3 pixels in from the body.
    const int W = in.panelWidth + 7;
    const int H = in.panelHeight + 7;
    const int T = TailLength(in.thought);
    const Room room = RoomAround(a, in.workArea);

    // The balloon goes beside the anchor when tips ask for it or there is too little room above,
    // as long as one side has room. It also goes beside when neither above nor below has room.
    const bool beside = ((in.tips || room.top < H + T) && std::max(room.left, room.right) >= W + T)
                        || std::max(room.top, room.bottom) < H + T;
    if (beside) {
        // Preferred side first; the other one only when the preferred lacks room and is the smaller.
        bool right = !(room.right < room.left && room.right < W + T);
        if (in.rightToLeft)
            right = room.right > room.left && room.left < W + T;
        // Positions 4 and 7 align the body's bottom with the anchor's bottom.
        const bool bottomAligned = (room.top > room.bottom && a.Height() + room.top < H) || a.top < in.screen.top;
        if (right)
            return bottomAligned ? 4 : 3;
        return bottomAligned ? 7 : 8;
    }
    // Above is chosen unless the top has less room than the bottom and too little for the body and
    // tail.
    const bool above = !(room.top < room.bottom && room.top < H + T);
    bool leftAligned = !(room.right < room.left && a.Width() + room.right < W);
    if (in.rightToLeft)
        leftAligned = room.left < room.right && a.Width() + room.left < W;
    if (above)
        return leftAligned ? 1 : 2;
    return leftAligned ? 6 : 5;
}

std::optional<TailTriangle> SpeechTail(int position, const BRect& window, const BRect& a, const BRect& work)
{
    if (position < 1 || position > 8)
        return std::nullopt;
    const int Ww = window.Width();
    const int Wh = window.Height();
    int b;
    if (Vertical(position)) {
        // For example, a 120-wide anchor under a 175-wide window gives a base of 120 * 2 / 3 = 80.
        b = Ww < a.Width() ? Ww * 3 / 4 : a.Width() * 2 / 3;
        b -= OutsideParts(a.left, a.right, work.left, work.right);
        b = ClampBase(b, Ww);
    } else {
        // Side tails start 40 pixels in, plus however far the anchor's aligned edge lies inside
        // the window.
        b = 40;
        const bool topAligned = position == 3 || position == 8;
        if (topAligned && a.top > window.top)
            b += a.top - window.top;
        if (!topAligned && window.bottom > a.bottom)
            b += window.bottom - a.bottom;
        b -= OutsideParts(a.top, a.bottom, work.top, work.bottom);
        b = ClampBase(b, Wh);
    }
    // cTop is 15 above the base, but never less than 15; cBottom is 15 less than the room below
    // the base, but never less than 15.
    const int cTop = b < 30 ? 15 : b - 15;
    const int cBottom = std::max(Wh - b - 15, 15);
    switch (position) {
    // Each triangle has a 10-pixel base 17 or 18 pixels in from the tail's edge, with its tip on
    // the window's outer row or column.
    case 1: return TailTriangle{{{b, Wh - 18}, {b + 10, Wh - 18}, {b, Wh - 1}}};
    case 2: return TailTriangle{{{Ww - b - 11, Wh - 18}, {Ww - b - 1, Wh - 18}, {Ww - b - 1, Wh - 1}}};
    case 3: return TailTriangle{{{17, cTop}, {17, cTop + 10}, {0, cTop}}};
    case 4: return TailTriangle{{{17, cBottom}, {17, cBottom + 10}, {0, cBottom}}};
    case 5: return TailTriangle{{{Ww - b - 11, 17}, {Ww - b - 1, 17}, {Ww - b - 1, 0}}};
    case 6: return TailTriangle{{{b, 17}, {b + 10, 17}, {b, 0}}};
    case 7: return TailTriangle{{{Ww - 18, cBottom}, {Ww - 18, cBottom + 10}, {Ww - 1, cBottom}}};
    default: return TailTriangle{{{Ww - 18, cTop}, {Ww - 18, cTop + 10}, {Ww - 1, cTop}}};
    }
}

Placement PlaceBalloon(const PlacementInput& in)
{
    Placement p;
    const int T = TailLength(in.thought);
    const int W = in.panelWidth + 7;
    const int H = in.panelHeight + 7;
    p.bodyWidth = W;
    p.bodyHeight = H;
    p.position = ChoosePosition(in);
    p.bodyOffset = BodyOffset(p.position, T);
    p.panelOrigin = {p.bodyOffset.x + 3, p.bodyOffset.y + 3};

    int left = 0, top = 0, width = W, height = H;
    // Only the tail's axis grows by the tail length; position 0 has no tail.
    if (Vertical(p.position))
        height = H + T;
    else if (p.position != 0)
        width = W + T;
    if (p.position == 0) {
        left = in.screen.left + (in.screen.Width() - W) / 2;
        top = in.screen.top + (in.screen.Height() - H) / 2;
    } else {
        const BRect& a = *in.anchor;
        switch (p.position) {
        // kTailOverlap pulls the window back over the anchor by that many pixels along the tail's
        // axis.
        case 1: left = a.left; top = a.top - (H + T) + kTailOverlap; break;
        case 2: left = a.right - W; top = a.top - (H + T) + kTailOverlap; break;
        case 3: left = a.right - kTailOverlap; top = a.top; break;
        case 4: left = a.right - kTailOverlap; top = a.bottom - H; break;
        case 5: left = a.right - W; top = a.bottom - kTailOverlap; break;
        case 6: left = a.left; top = a.bottom - kTailOverlap; break;
        case 7: left = a.left - (W + T) + kTailOverlap; top = a.bottom - H; break;
        default: left = a.left - (W + T) + kTailOverlap; top = a.top; break;
        }
    }
    // Keep inside the work area, one pixel in from an edge it touches or crosses.
    const BRect& work = in.workArea;
    if (left <= work.left)
        left = work.left + 1;
    if (left + width >= work.right)
        left = work.right - 1 - width;
    if (top <= work.top)
        top = work.top + 1;
    if (top + height >= work.bottom)
        top = work.bottom - 1 - height;
    p.window = {left, top, left + width, top + height};
    // Thought balloons and centred balloons get no tail triangle.
    if (p.position != 0 && !in.thought)
        p.tail = SpeechTail(p.position, p.window, *in.anchor, work);
    return p;
}

} // namespace vm
