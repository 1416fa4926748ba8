/*
 * Escapes paths into a one-line "%XX" form and reads "key value" lines back from a text. TextLines
 * hands out complete lines, KeyedValue and KeyedPath match a key prefix and unescape the path, and
 * AppendKeyedLine writes a line in the same form.
 */
#include "settings/StoredPathText.h"

#include "util/HexDigit.h"

namespace vm {
namespace {

// A line break in a file name (byte 0x0A) becomes "%0A" and "%" itself becomes "%25", so an
// escaped path holds no line break and every "%" in it starts an escape.
bool NeedsEscape(unsigned char c) { return c < 0x20 || c == 0x7F || c == '%'; }


} // namespace

std::string EscapePath(std::string_view path)
{
    std::string out;
    out.reserve(path.size());
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (!NeedsEscape(byte)) {
            out += c;
            continue;
        }
        out += '%';
        out += kHexDigits[byte >> 4];
        out += kHexDigits[byte & 15];
    }
    return out;
}

std::optional<std::string> UnescapePath(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = HexDigitValue(text[i + 1]);
        const int low = HexDigitValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += char(high * 16 + low);
        i += 2;
    }
    // Also rejects empty text, so a key with nothing after its space gives no path.
    if (out.empty())
        return std::nullopt;
    return out;
}

std::optional<std::string_view> TextLines::Next()
{
    // A CR before the LF stays part of the line.
    const size_t end = text_.find('\n');
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::string_view line = text_.substr(0, end);
    text_.remove_prefix(end + 1);
    return line;
}

std::optional<std::string_view> KeyedValue(std::string_view line, std::string_view key)
{
    // The key must be followed by a space: "key" alone has no value, while "key " gives an empty
    // one.
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ' ')
        return std::nullopt;
    return line.substr(key.size() + 1);
}

std::optional<std::string> KeyedPath(std::string_view line, std::string_view key)
{
    const auto text = KeyedValue(line, key);
    return text ? UnescapePath(*text) : std::nullopt;
}

void AppendKeyedLine(std::string& out, std::string_view key, std::string_view value)
{
    out.append(key);
    out += ' ';
    out.append(value);
    out += '\n';
}

} // namespace vm
