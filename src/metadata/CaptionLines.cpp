#include "metadata/CaptionLines.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace vm {

CaptionLines::CaptionLines(std::string text) : text_(std::move(text))
{
    starts_.push_back(0);
    for (size_t at = text_.find('\n'); at != std::string::npos; at = text_.find('\n', at + 1))
        starts_.push_back(at + 1);
}

std::string_view CaptionLines::Line(size_t i) const
{
    const size_t end = i + 1 < starts_.size() ? starts_[i + 1] : text_.size();
    return std::string_view(text_).substr(starts_[i], end - starts_[i]);
}

void CaptionLines::Replace(size_t at, size_t length, std::string_view value)
{
    text_.replace(at, length, value);
    for (size_t& start : starts_) {
        if (start >= at + length)
            start = start - length + value.size();
        else if (start > at) // the break was inside what went: the lines meet
            start = at + value.size();
    }
}

std::string CaptionLines::Without(const std::function<bool(size_t, std::string_view)>& drop) const
{
    std::string kept;
    bool lastDropped = false;
    for (size_t i = 0; i < starts_.size(); ++i) {
        lastDropped = drop(i, Line(i));
        if (!lastDropped)
            kept += Line(i);
    }
    if (lastDropped && kept.ends_with('\n')) {
        kept.pop_back();
        if (kept.ends_with('\r'))
            kept.pop_back();
    }
    return kept;
}

namespace {

// The code point at `at` and its length in bytes; a byte that starts no valid
// UTF-8 sequence is taken alone, as code point 0xFFFD (content, not punctuation).
std::pair<char32_t, size_t> DecodeAt(std::string_view s, size_t at)
{
    const auto b = uint8_t(s[at]);
    const size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > s.size())
        return {0xFFFD, 1};
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        const auto next = uint8_t(s[at + k]);
        if ((next & 0xC0) != 0x80)
            return {0xFFFD, 1};
        c = (c << 6) | (next & 0x3F);
    }
    return {c, length};
}

struct Range {
    char32_t first, last;
};

// Blanks and punctuation beyond ASCII that captions in our languages use.
constexpr Range kUnicodePunctuation[] = {
    {0x00A0, 0x00A1}, {0x00A7, 0x00A7}, {0x00AB, 0x00AB}, {0x00B6, 0x00B7}, {0x00BB, 0x00BB}, {0x00BF, 0x00BF},
    {0x2000, 0x206F}, // general punctuation, with the typographic spaces
    {0x3000, 0x303F}, // CJK symbols and punctuation, with the ideographic space
    {0xFF01, 0xFF0F}, {0xFF1A, 0xFF20}, {0xFF3B, 0xFF40}, {0xFF5B, 0xFF65}, // full-width forms
};

bool IsBlankOrPunctuation(char32_t c)
{
    if (c < 0x80)
        return c <= ' ' || c == 0x7F || std::ispunct(int(c));
    return std::any_of(std::begin(kUnicodePunctuation), std::end(kUnicodePunctuation),
                       [c](const Range& r) { return c >= r.first && c <= r.last; });
}

} // namespace

bool IsBlankOrPunctuation(std::string_view line)
{
    for (size_t at = 0; at < line.size();) {
        const auto [c, length] = DecodeAt(line, at);
        if (!IsBlankOrPunctuation(c))
            return false;
        at += length;
    }
    return true;
}

} // namespace vm
