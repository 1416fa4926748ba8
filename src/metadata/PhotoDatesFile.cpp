/*
 * Turns the photo date map into its text file and back. Serializing writes the version line, then
 * one line per entry in the map's path order with the path escaped. Parsing checks the version
 * line, splits each complete line into three space-ended fields and the path rest, and drops any
 * line whose fields don't parse. Escaping keeps raw control bytes and newlines out of the path
 * field.
 */
#include "metadata/PhotoDatesFile.h"

#include "util/HexDigit.h"

#include <charconv>

namespace vm {
namespace {


bool IsControl(unsigned char c) { return c < 32 || c == 127; }


// The next field up to a single space; the rest stays in `line`.
std::optional<std::string_view> TakeField(std::string_view& line)
{
    // Only the first space ends a field, so spaces inside the path stay in the rest.
    const size_t space = line.find(' ');
    if (space == std::string_view::npos)
        return std::nullopt;
    const std::string_view field = line.substr(0, space);
    line.remove_prefix(space + 1);
    return field;
}

template <typename Number>
std::optional<Number> ParseNumber(std::string_view field)
{
    Number value{};
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // Empty fields, trailing bytes and out-of-range values fail: "12a" gives nothing, and so does
    // a size past uint64_t.
    if (field.empty() || error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

// "YYYY-MM-DD" of a real day, or "-". The outer nullopt is a field that does not parse.
std::optional<std::optional<TakenDate>> ParseTaken(std::string_view field)
{
    if (field == "-")
        return std::optional<TakenDate>();
    if (field.size() != 10 || field[4] != '-' || field[7] != '-')
        return std::nullopt;
    const auto year = ParseNumber<int>(field.substr(0, 4));
    const auto month = ParseNumber<int>(field.substr(5, 2));
    const auto day = ParseNumber<int>(field.substr(8, 2));
    // from_chars accepts a leading minus, so "-123-01-01" would parse its year as -123. These
    // checks reject any part that begins with '-'.
    if (!year || !month || !day || field[0] == '-' || field[5] == '-' || field[8] == '-')
        return std::nullopt;
    const TakenDate date{*year, *month, *day};
    // "2023-02-29" passes the shape check but fails here, since that day does not exist.
    if (!IsValidTakenDate(date))
        return std::nullopt;
    return std::optional<TakenDate>(date);
}

void AppendPadded(std::string& out, int value, int width)
{
    char digits[8];
    // Writes the lowest width digits, zero-padded on the left: 987 at width 4 gives "0987". value
    // must not be negative, and width is at most 8.
    for (int i = width - 1; i >= 0; --i, value /= 10)
        digits[i] = char('0' + value % 10);
    out.append(digits, size_t(width));
}

void ParseLine(std::string_view line, PhotoDateEntries& entries)
{
    const auto size = TakeField(line);
    const auto mtime = TakeField(line);
    const auto takenField = TakeField(line);
    if (!size || !mtime || !takenField)
        return;
    const auto bytes = ParseNumber<uint64_t>(*size);
    const auto mtimeNs = ParseNumber<int64_t>(*mtime);
    const auto taken = ParseTaken(*takenField);
    auto path = UnescapePhotoPath(line);
    if (!bytes || !mtimeNs || !taken || !path || path->empty())
        return;
    // Our own files are sorted: each line then goes straight to the end.
    entries.insert_or_assign(entries.end(), std::move(*path), PhotoDateEntry{*bytes, *mtimeNs, *taken});
}

} // namespace

std::string EscapePhotoPath(std::string_view path)
{
    std::string out;
    out.reserve(path.size());
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (IsControl(byte)) {
            out += "\\x";
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> UnescapePhotoPath(std::string_view field)
{
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        // A CR left by CR LF line endings stays at the end of the path and rejects the line.
        if (IsControl(static_cast<unsigned char>(c)))
            return std::nullopt;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i + 1 < field.size() && field[i + 1] == '\\') {
            out += '\\';
            i += 1;
            continue;
        }
        // The escape needs three more bytes. A '\' followed by anything other than a second '\',
        // or 'x' and two hex digits, fails.
        if (i + 3 >= field.size() || field[i + 1] != 'x')
            return std::nullopt;
        const int high = HexDigitValue(field[i + 2]), low = HexDigitValue(field[i + 3]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += char(high << 4 | low);
        i += 3;
    }
    return out;
}

PhotoDateEntries ParsePhotoDates(std::string_view text)
{
    PhotoDateEntries entries;
    const size_t firstEnd = text.find('\n');
    // The version line must match byte for byte, so a CR after it also rejects the whole file.
    if (firstEnd == std::string_view::npos || text.substr(0, firstEnd) != kPhotoDatesVersionLine)
        return entries; // another program's file, or one from a version we don't know
    text.remove_prefix(firstEnd + 1);
    // Lines without their newline are the unfinished end of a cut file: dropped.
    for (size_t end; (end = text.find('\n')) != std::string_view::npos; text.remove_prefix(end + 1))
        ParseLine(text.substr(0, end), entries);
    return entries;
}

std::string SerializePhotoDates(const PhotoDateEntries& entries)
{
    std::string out;
    // Only a capacity guess; the output does not depend on it.
    out.reserve(32 + entries.size() * 96);
    out += kPhotoDatesVersionLine;
    out += '\n';
    for (const auto& [path, entry] : entries) {
        out += std::to_string(entry.size);
        out += ' ';
        out += std::to_string(entry.mtimeNs);
        out += ' ';
        if (entry.taken) {
            AppendPadded(out, entry.taken->year, 4);
            out += '-';
            AppendPadded(out, entry.taken->month, 2);
            out += '-';
            AppendPadded(out, entry.taken->day, 2);
        } else {
            out += '-';
        }
        out += ' ';
        out += EscapePhotoPath(path);
        out += '\n';
    }
    return out;
}

} // namespace vm
