/*
 * Holds the transition styles as one table where entry n - 1 is style n, pairing each display name
 * with the procedure that draws it. The table is assembled once from the name list and the effect
 * families' procedure lists, then handed out by reference. Name and number lookups read the same
 * table or name list. Style 0 stands for Custom and has no table entry.
 */
#include "transitions/EffectCatalogue.h"

#include "transitions/EffectFamilies.h"
#include "util/DelphiText.h"
#include "util/Random.h"


namespace vm {
namespace {

// Names are the program's own texts, odd spellings included.
constexpr const char* kNames[kMaxStyle] = {
    "Expand from right", "Expand from left", "Slide in from right", "Slide in from left", "Reveal from left",
    "Reveal from right", "Expand in from right", "Expand in from left", "Expand in to middle",
    "Expand out from middle",
    // 11
    "Reveal out from middle", "Reveal in from sides", "Expand in from sides", "Unroll from left",
    "Unroll from right", "Build up from right", "Build up from left", "Expand from bottom", "Expand from top",
    "Slide in from bottom",
    // 21
    "Slide in from top", "Reveal from top", "Reveal from bottom", "Expand in from bottom", "Expand in from top",
    "Expand in to middle (horiz)", "Expand out from middle (horiz)", "Reveal from middle (horiz)",
    "Slide in from top / bottom", "Expand in from top / bottom",
    // 31
    "Unroll from top", "Unroll from bottom", "Expand from bottom", "Expand in from top",
    "Expand from bottom right", "Expand from top right", "Expand from top left", "Expand from bottom left",
    "Slide in from bottom right", "Slide in from top right",
    // 41
    "Slide in from top left", "Slide in from bottom left", "Reveal from top left", "Reveal from bottom left",
    "Reveal from bottom right", "Reveal from top right", "Appear and Contract to top left",
    "Appear and Contract to bottom left", "Appear and Contract to bottom right", "Appear and Contract to top right",
    // 51
    "Appear and Contract to middle", "Expand out from centre", "Reveal out from centre", "Reveal in to centre",
    "Quarters Reveal in to middle", "Quarters Expand to middle", "Quarters Slide in to middle",
    "Curved Reveal from left", "Curved Reveal from right", "Bars in from right",
    // 61
    "Bars in from left", "Bars left then right", "Bars right then left", "Bars from both sides",
    "Uneven shred from right", "Uneven shred from left", "Uneven shred out from middle (horiz)",
    "Uneven shred in to middle (horiz)", "Curved Reveal from top", "Curved Reveal from bottom",
    // 71
    "Bars from bottom", "Bars from top", "Bars top then bottom", "Bars bottom then top", "Bars from top and bottom",
    "Unven shred from bottom", "Uneven shred from top", "Uneven shred from horizon", "Uneven shred in to horizon",
    "Curved reveal from top left",
    // 81
    "Curved reveal from top right", "Curved reveal from bottom left", "Curved reveal from bottom right",
    "Circular reveal from centre", "Circular reveal to centre", "Criss Cross reveal from bottom right",
    "Criss Cross reveal from top right", "Criss Cross reveal from bottom left", "Criss Cross reveal from top left",
    "Criss Cross reveal bounce from top left",
    // 91
    "Criss Cross reveal bounce from bottom left", "Criss Cross reveal bounce from top right",
    "Criss Cross reveal bounce from bottom right", "Criss Cross reveal from right top and bottom",
    "Criss Cross reveal from left top and bottom", "Criss Cross reveal from left right and bottom",
    "Criss Cross reveal from left right and top", "Criss Cross reveal from top left right and bottom",
    "Criss Cross reveal from bottom left top right", "Uneven shred from bottom and right",
    // 101
    "Uneven shred from top and right", "Uneven shred from bottom and left", "Uneven shred from top and left",
    "Uneven shred from horiz and right", "Uneven shred from horiz and left",
    "Uneven shred from bottom and vert middle", "Uneven shred from top and vert middle", "Uneven shred from centre",
    "Uneven shred to centre", "Reveal diagonal from top left",
    // 111
    "Reveal diagonal from top right", "Reveal diagonal from bottom left", "Reveal diagonal from bottom right",
    "Diagonal sweep from top left bottom right anticlockwise",
    "Diagonal sweep from top left bottom right clockwise", "Starburst clockwise from center",
    "Triangular shred to top left", "Fade", "Pivot from top left", "Pivot from bottom left",
    // 121
    "Pivot from top right", "Pivot from bottom right", "Speckle appear from right", "Speckle appear from left",
    "Speckle appear from bottom", "Speckle appear from top", "Random squares appear", "Push right", "Push left",
    "Push and squeeze right",
    // 131
    "Push and squeeze left", "Push down", "Push up", "Push and sqeeze down", "Push and sqeeze up",
    "Blind vertically", "Blind horizontally", "Uneven blind from left", "Uneven blind from right",
    "Uneven blind from top",
    // 141
    "Uneven blind from bottom", "Rectangular shred", "Sweep clockwise", "Sweep anticlockwise",
    "Rectangles apear from left and disapear to right", "Rectangles apear from right and disapear to left",
    "Rectangles apear from up and disapear to bottom", "Rectangles apear from bottom and disapear to up",
    "Rotational rectangle", "Rotational star",
};

// Fills a fresh table in three passes. Names come first, for every style. Procedures come from the
// two position-indexed arrays, and then from the families, whose entries carry their own style
// numbers. A family entry for a style already filled by an earlier pass replaces it, because it is
// written later. Any entry that no pass touches keeps the default that table{} gives it.
std::array<TEffect, kMaxStyle> BuildEffects()
{
    // The braces value-initialise every entry before the loops assign to it.
    std::array<TEffect, kMaxStyle> table{};
    // Style numbers run from 1, so n - 1 is the array index. For example, style 1 gets "Expand
    // from right".
    for (int n = 1; n <= kMaxStyle; ++n)
        table[size_t(n - 1)].Name = kNames[n - 1];
    // Styles 1 to 57 take their procedures from kCopyingEffects in the same order, so index n - 1
    // again.
    for (int n = 1; n <= 57; ++n)
        table[size_t(n - 1)].Proc = kCopyingEffects[size_t(n - 1)];
    // kPushingEffects starts at its own index 0, which holds style 128. For example, style 135
    // reads kPushingEffects[7].
    for (int n = 128; n <= 135; ++n)
        table[size_t(n - 1)].Proc = kPushingEffects[size_t(n - 128)];
    // Each family lists (style, procedure) pairs instead of a dense range, so its styles may be
    // scattered anywhere in the table.
    for (const auto family : {CurvedEffects(), BarEffects(), ShredEffects(), SpeckleEffects(), SquareAndBlindEffects(),
                              PolygonEffects(), FadeAndPivotEffects()})
        for (const NumberedEffect& e : family)
            table[size_t(e.style - 1)].Proc = e.proc;
    // Returned by value; Effects keeps the only lasting copy.
    return table;
}

// Shared by StyleName and StyleFromName, so both directions of the lookup use the same spelling.
constexpr const char* kCustomName = "Custom";

} // namespace

// The first call builds the table and every later call returns the same object.
const std::array<TEffect, kMaxStyle>& Effects()
{
    // A function-local static is initialised exactly once, even when the first calls come from
    // several threads at the same time.
    static const std::array<TEffect, kMaxStyle> table = BuildEffects();
    return table;
}

// Maps 0 and any number past the table to Custom, so no index outside the table is ever read.
std::string StyleName(TShowStyle style)
{
    // For example, style 0 and style kMaxStyle + 1 both give "Custom", while style 1 reads entry
    // 0.
    if (style == 0 || style > kMaxStyle)
        return kCustomName;
    return Effects()[style - 1].Name;
}

// Tries Custom before the table entries, and the loop returns at its first match. Where a name
// appears twice, only the lower number can come back. For example, "Expand from bottom" yields 18,
// never 33.
std::optional<TShowStyle> StyleFromName(std::string_view name)
{
    if (SameText(name, kCustomName))
        return TShowStyle(0);
    // Compares against kNames rather than Effects(), so a name lookup does not build the procedure
    // table.
    for (int n = 1; n <= kMaxStyle; ++n)
        if (SameText(name, kNames[n - 1]))
            return TShowStyle(n);
    return std::nullopt;
}

// Passes kMaxStyle + 1 so that the draw spans Custom as well as every table style.
TShowStyle RandomStyle() { return TShowStyle(Random::Next(kMaxStyle + 1)); }

} // namespace vm
