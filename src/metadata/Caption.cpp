/*
 * Expands caption templates and assembles what they are expanded from. ExpandCaption first records
 * which template lines hold a token. It then runs up to kPasses passes, each replacing the first
 * occurrence of each EXIF tag and each extra value. It then removes the tokens that are left
 * without a value, and drops any token line that now holds nothing but blanks and punctuation.
 * ReadPhotoFacts gathers the file data. ReturnSpeakInfo builds the extra values and picks the
 * template. SpeakableCaption decides whether the result is said at all.
 */
#include "metadata/Caption.h"

#include "metadata/CaptionLines.h"
#include "metadata/DateFormat.h"
#include "metadata/DescriptionFile.h"
#include "util/DelphiText.h"
#include "util/Error.h"
#include "util/xStrings.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace vm {

namespace {

constexpr int kPasses = 3;

// What a token can take its value from.
struct TokenSources {
    bool hasExif;
    const TagLines& exif;
    const TagLines& extra;
};

bool HasLineNamed(const TagLines& list, std::string_view name)
{
    return std::any_of(list.begin(), list.end(), [&](const std::string& line) {
        // Requiring the line to be longer than the name leaves room for the '='. This match is
        // case-sensitive, while ValueOfName ignores case.
        return line.size() > name.size() && line[name.size()] == '=' && line.starts_with(name);
    });
}

// A name that a token may carry: any EXIF tag's, whether this photo has it or
// not, and the extra values'. Anything else between two "%" is text.
bool IsTokenName(std::string_view name, const TokenSources& sources)
{
    // Any name IsExifTagName accepts counts as a token even without EXIF data, so such a token is
    // removed as valueless rather than kept as text.
    return IsExifTagName(name) || HasLineNamed(sources.exif, name) || HasLineNamed(sources.extra, name);
}

std::optional<std::string> ValueOfToken(std::string_view name, const TokenSources& sources)
{
    // EXIF lines are consulted only when the photo has EXIF data, and before the extra values.
    if (sources.hasExif && HasLineNamed(sources.exif, name))
        return ValueOfName(sources.exif, name);
    if (HasLineNamed(sources.extra, name))
        return ValueOfName(sources.extra, name);
    return std::nullopt;
}

bool HoldsToken(std::string_view line, const TokenSources& sources)
{
    // Each '%' is tried as an opener paired with the next '%'. In "50% %Size%", the pair around "
    // " is no token, and then the '%' before Size opens "Size", which is.
    for (size_t at = line.find('%'); at != std::string_view::npos; at = line.find('%', at + 1)) {
        const size_t close = line.find('%', at + 1);
        if (close == std::string_view::npos)
            return false;
        if (IsTokenName(line.substr(at + 1, close - at - 1), sources))
            return true;
    }
    return false;
}

// The length of the token at `at` when it has no value (its "[format]" included
// for a date), else 0. A date name without its format is text, not a token.
size_t ValuelessTokenAt(const std::string& text, size_t at, const TokenSources& sources)
{
    const size_t close = text.find('%', at + 1);
    if (close == std::string::npos)
        return 0;
    const std::string_view name = std::string_view(text).substr(at + 1, close - at - 1);
    if (!IsTokenName(name, sources))
        return 0;
    const std::optional<std::string> value = ValueOfToken(name, sources);
    // A non-date token is removed as "%Name%" only when nothing gives it a value.
    if (name.find("DateTime") == std::string_view::npos)
        return value ? 0 : close + 1 - at;
    // A date token needs '[' right after it and a closing ']'. If either is missing, it is text
    // and stays.
    if (close + 1 >= text.size() || text[close + 1] != '[')
        return 0;
    const size_t bracket = text.find(']', close + 2);
    // A date token is removed together with its format when it has no value or its value does not
    // parse as an EXIF date.
    if (bracket == std::string::npos || (value && ExifDateToDateTime(*value)))
        return 0;
    return bracket + 1 - at;
}

void RemoveValuelessTokens(CaptionLines& caption, const TokenSources& sources)
{
    size_t at = caption.Text().find('%');
    while (at != std::string::npos) {
        if (const size_t length = ValuelessTokenAt(caption.Text(), at, sources)) {
            caption.Replace(at, length, "");
            // After a removal, the next '%' may now sit at `at` itself, so the search restarts
            // there rather than one further on.
            at = caption.Text().find('%', at);
        } else {
            at = caption.Text().find('%', at + 1);
        }
    }
}

void ExpandToken(CaptionLines& caption, std::string_view line, const TagLines& list, const TFormatSettings& settings)
{
    const size_t eq = line.find('=');
    // A line with no '=' or with an empty name has no token to expand.
    if (eq == std::string_view::npos || eq == 0)
        return;
    const std::string_view name = line.substr(0, eq);
    const std::string token = "%" + std::string(name) + "%";
    const std::string& text = caption.Text();
    const size_t at = text.find(token);
    if (at == std::string::npos)
        return;
    // The value comes from the first line of that name, ignoring case, which may not be this line
    // when names repeat.
    const std::string value = ValueOfName(list, name).value_or(std::string());
    if (name.find("DateTime") == std::string_view::npos) {
        caption.Replace(at, token.size(), value);
        return;
    }
    const size_t open = at + token.size();
    // A date token without '[' after it is left as text, as the valueless pass also does.
    if (open >= text.size() || text[open] != '[')
        return;
    const size_t close = text.find(']', open + 1);
    if (close == std::string::npos)
        return;
    const std::string format = text.substr(open + 1, close - open - 1);
    const auto date = ExifDateToDateTime(value);
    if (!date)
        return; // not a date: it goes with the tokens that have no value
    // The token and its bracketed format are replaced together by the formatted date.
    caption.Replace(at, close + 1 - at, FormatDateTime(format, *date, settings));
}

} // namespace

std::optional<std::string> ValueOfName(const TagLines& list, std::string_view name)
{
    for (const std::string& line : list) {
        const size_t eq = line.find('=');
        // Case is ignored, and the first matching line wins.
        if (eq != std::string::npos && SameText(std::string_view(line).substr(0, eq), name))
            return line.substr(eq + 1);
    }
    return std::nullopt;
}

std::string ExpandCaption(std::string text, bool hasExif, const TagLines& exif, const TagLines& extra,
                          const TFormatSettings& settings)
{
    const TokenSources sources{hasExif, exif, extra};
    CaptionLines caption(std::move(text));
    // Recorded before any expansion, so a line that only gains tokens from inserted values is
    // never dropped. CaptionLines keeps each index on its template line through the replacements.
    std::vector<bool> holdsToken(caption.LineCount());
    for (size_t i = 0; i < caption.LineCount(); ++i)
        holdsToken[i] = HoldsToken(caption.Line(i), sources);
    // The loop ends after kPasses passes, or earlier once TextBetween finds nothing between two
    // '%' marks.
    for (int pass = 0; pass < kPasses && !TextBetween(caption.Text(), '%', '%').empty(); ++pass) {
        // EXIF lines run first, so an EXIF tag that shares a name with an extra value is replaced
        // from the EXIF data.
        if (hasExif)
            for (const std::string& line : exif)
                ExpandToken(caption, line, exif, settings);
        for (const std::string& line : extra)
            ExpandToken(caption, line, extra, settings);
    }
    RemoveValuelessTokens(caption, sources);
    // A line that said nothing but its tokens, and they had nothing to say, would
    // be a blank line in the balloon. Lines written without a token are the user's.
    return caption.Without(
        [&](size_t i, std::string_view line) { return holdsToken[i] && IsBlankOrPunctuation(line); });
}

PhotoFacts ReadPhotoFacts(const std::string& photoPath)
{
    PhotoFacts facts;
    try {
        // An Error from ReadExifInfo is caught here. Other exception types would still propagate.
        facts.hasExif = ReadExifInfo(photoPath, facts.exif);
    } catch (const Error&) {
        facts.hasExif = false; // unreadable or cut short before its EXIF data
    }
    if (!facts.hasExif)
        facts.exif.clear(); // nothing half-read is kept
    facts.description = GetDescript(photoPath);
    std::error_code ec;
    // With an error_code the size query does not throw, and a failed query leaves the size empty.
    const uint64_t size = std::filesystem::file_size(photoPath, ec);
    if (!ec)
        facts.size = size;
    return facts;
}

std::string ReturnSpeakInfo(const CaptionTemplates& templates, const CaptionSources& sources,
                            const TFormatSettings& settings)
{
    const PhotoFacts& facts = sources.facts;
    const TagLines extra = GetExtendInfo(sources, settings);
    // The template choice follows hasExif alone: a photo whose EXIF data failed to read takes the
    // no-EXIF template.
    return ExpandCaption(facts.hasExif ? templates.exif : templates.noExif, facts.hasExif, facts.exif, extra, settings);
}

bool IsSpeakable(std::string_view caption)
{
    // A caption that trims to nothing is not spoken.
    return !Trim(caption).empty();
}

std::optional<std::string> SpeakableCaption(const std::string& caption)
{
    if (!IsSpeakable(caption))
        return std::nullopt;
    return caption + "\r\n";
}

} // namespace vm
