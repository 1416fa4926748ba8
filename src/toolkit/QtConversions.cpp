/*
 * Converts between the program's own colour and font records and Qt's QColor and QFont, in both
 * directions. Plain colours are packed with red in the low byte. System colours are looked up in
 * the running application's palette, so they follow whatever palette is current.
 */
#include "toolkit/QtConversions.h"

#include <QApplication>
#include <QPalette>
#include <array>

namespace vm {

QColor ToQColor(TColor color)
{
    const auto bits = uint32_t(color);
    // A high byte of 0xFF marks a system colour, and its low byte is looked up in the table. For
    // example, 15 gives the Button role, and an index not in the table, such as 7, also falls back
    // to Button.
    if ((bits >> 24) == 0xFF) {
        // The few system colours that have a palette role; the rest look like buttons.
        static constexpr std::array<std::pair<int, QPalette::ColorRole>, 8> kRoles{{
            {5, QPalette::Base}, {8, QPalette::Text}, {13, QPalette::Highlight}, {14, QPalette::HighlightedText},
            {15, QPalette::Button}, {18, QPalette::ButtonText}, {23, QPalette::ToolTipText}, {24, QPalette::ToolTipBase},
        }};
        const int index = int(bits & 0xFF);
        for (auto [i, role] : kRoles)
            if (i == index)
                return QApplication::palette().color(role);
        return QApplication::palette().color(QPalette::Button);
    }
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

QFont ToQFont(const FontSpec& font)
{
    QFont f(Q(font.Name));
    if (font.Size > 0)
        f.setPointSize(font.Size);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setStrikeOut(font.StrikeOut);
    return f;
}

TColor FromQColor(const QColor& color)
{
    return TColor(color.red() | (color.green() << 8) | (color.blue() << 16));
}

FontSpec FromQFont(const QFont& font, TColor color)
{
    FontSpec chosen;
    chosen.Name = S(font.family());
    // A font sized in pixels reports a point size of -1; such a font is stored as 8 points.
    chosen.Size = font.pointSize() > 0 ? font.pointSize() : 8;
    chosen.Bold = font.bold();
    chosen.Italic = font.italic();
    chosen.Underline = font.underline();
    chosen.StrikeOut = font.strikeOut();
    chosen.Color = color;
    return chosen;
}

} // namespace vm
