/*
 * Builds the eight extra caption values and the number texts they use. Fixed is shared by the
 * thousands and percent formats. It rounds the absolute value, scaled to the wanted decimals, to a
 * whole number and prints it without a fraction. It then splits off the decimals and groups the
 * whole part in threes using the settings' separators. GetExtendInfo puts the values in a fixed
 * order, which ExpandCaption then follows.
 */
#include "metadata/CaptionValues.h"

#include "util/xStrings.h"

#include <cmath>
#include <cstdio>

namespace vm {

namespace {

std::string Fixed(double value, int decimals, const TFormatSettings& settings, bool thousands)
{
    // Halves round away from zero, as the number formats always have.
    const double scale = std::pow(10.0, decimals);
    // Example: 1234.5678 with two decimals scales to 123457, splits into "1234" and "57", and
    // groups to "1,234.57" when the separators are ',' and '.'.
    const double scaled = std::round(std::fabs(value) * scale);
    // A double printed with "%.0f" has at most about 309 digits, so 400 bytes holds any value.
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", scaled);
    std::string text = digits;
    // Zeros are padded in front so at least one whole digit stays: 0.05 gives "5", then "005",
    // then "0.05".
    if (text.size() <= size_t(decimals))
        text.insert(0, size_t(decimals) + 1 - text.size(), '0');
    const std::string whole = text.substr(0, text.size() - size_t(decimals));
    // A value that rounds to zero gets no minus sign, so -0.004 gives "0.00".
    std::string out = value < 0 && scaled != 0 ? "-" : "";
    for (size_t i = 0; i < whole.size(); ++i) {
        // For the whole part "1234567" (seven digits), separators go before indexes 1 and 4,
        // giving "1,234,567".
        if (thousands && i > 0 && (whole.size() - i) % 3 == 0)
            out += settings.ThousandSeparator;
        out += whole[i];
    }
    if (decimals > 0)
        out += settings.DecimalSeparator + text.substr(whole.size());
    return out;
}

} // namespace

std::string FormatThousands(double value, const TFormatSettings& settings)
{
    return Fixed(value, 2, settings, true);
}

std::string FormatPercent(double value, const TFormatSettings& settings)
{
    return Fixed(value, 1, settings, false) + "%";
}

std::string SizeText(std::optional<uint64_t> bytes, const TFormatSettings& settings)
{
    // The size is shown in KiB, so 1536 bytes gives "1.50K". An unreadable size shows as zero.
    return FormatThousands(bytes ? double(*bytes) / 1024.0 : 0.0, settings) + "K";
}

std::string ExifDateText(const TDateTime& d)
{
    char text[32];
    // Each field is padded with zeros to the EXIF width, so ExpandToken can parse NowDateTime as
    // it parses EXIF dates.
    std::snprintf(text, sizeof text, "%04d:%02d:%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                  d.second);
    return text;
}

TagLines GetExtendInfo(const CaptionSources& sources, const TFormatSettings& settings)
{
    const std::string music = sources.musicPath.empty() ? std::string() : FileTitleOfPath(sources.musicPath);
    // Comment, Directory and Music end in a space, so their values are never empty strings.
    return {
        "Comment=" + sources.facts.description + " ",
        "FileName=" + FileTitleOfPath(sources.photoPath),
        "Directory=" + ParentFolderName(sources.photoPath) + " ",
        "Path=" + sources.photoPath,
        "NowDateTime=" + ExifDateText(sources.now), // a date name, converted like the EXIF dates
        "Music=" + music + " ",
        "Memory=" + FormatPercent(sources.freeMemoryPercent, settings),
        "Size=" + SizeText(sources.facts.size, settings),
    };
}

} // namespace vm
