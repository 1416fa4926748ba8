#pragma once
// The seven looks of the settings dialog, as Qt style sheets made from one
// table of colours per skin. Every skin sets both the background and the text
// colour of everything it paints, so text stays readable on light and dark
// desktops alike. GUI thread only.
#include <QString>
#include <span>

class QWidget;

namespace vm {

struct SkinColours {
    const char* window;     // page and dialog background
    const char* text;       // text on it
    const char* base;       // fields, lists, trees
    const char* baseText;
    const char* accent;     // selection, the chosen tab, focus
    const char* accentText;
    const char* buttonTop;  // buttons are a gentle vertical gradient
    const char* buttonBottom;
    const char* buttonText;
    const char* border;
    const char* titleTop;   // the title bar
    const char* titleBottom;
    const char* titleText;
    int radius;             // corner rounding of buttons and fields, in pixels
};

struct Skin {
    const char* name; // the skin menu's entry
    SkinColours colours;
};

// In the skin menu's order: MacOS, WinXP, DeepBlue, Protein, BlueGlass,
// Theme, Cool Summer.
std::span<const Skin> Skins();

QString SkinStyleSheet(const SkinColours& colours);

// Gives `window` and everything in it the skin's look; an index out of range
// leaves the look alone.
void ApplySkin(QWidget* window, int index);

} // namespace vm
