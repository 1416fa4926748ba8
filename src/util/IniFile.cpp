/*
 * Keeps an INI file as a list of its raw lines, each marked as a section header or not. Reads
 * re-parse the stored text on every lookup, and writes edit or insert individual lines. As a
 * result, comments, blank lines and unknown lines survive a load and save unchanged. Lookups take
 * the first matching section and, within it, the first matching key. A section runs until the next
 * header line.
 */
#include "util/IniFile.h"

#include "util/AtomicFile.h"
#include "util/DelphiText.h"


namespace vm {
namespace {

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // Also drops a trailing carriage return, in case a line still ends with one.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::string LimitChars(std::string_view value)
{
    // Counts UTF-8 characters, so a cut never splits one.
    size_t chars = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        // A byte of the form 10xxxxxx continues a UTF-8 character and is not counted. The
        // post-increment makes the test true on the lead byte of character 2048, so the cut keeps
        // exactly 2047 characters.
        if ((static_cast<unsigned char>(value[i]) & 0xC0) != 0x80 && chars++ == IniFile::kMaxValueChars)
            return std::string(value.substr(0, i));
    }
    return std::string(value);
}

std::string CleanValue(std::string_view raw)
{
    std::string_view v = TrimBlanks(raw);
    // Strips the quotes only when the same kind of quote closes the value. For example, "abc"
    // becomes abc, while "abc' stays as it is. A lone quote is too short to match.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return LimitChars(v);
}

bool IsSectionLine(std::string_view line, std::string& name)
{
    const std::string_view t = TrimBlanks(line);
    if (t.empty() || t.front() != '[')
        return false;
    // Text after the first ']' is ignored. For example, "[ Main ] ;x" names the section Main.
    const size_t close = t.find(']');
    if (close == std::string_view::npos)
        return false; // a broken header is a garbage line, not a section
    name = std::string(TrimBlanks(t.substr(1, close - 1)));
    return true;
}

} // namespace

std::optional<std::pair<std::string, std::string>> SplitIniLine(std::string_view line)
{
    const std::string_view t = TrimBlanks(line);
    if (t.empty() || t.front() == ';')
        return std::nullopt;
    // Splits at the first '=', so "a=b=c" gives key a and value b=c.
    const size_t eq = t.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return std::pair{std::string(TrimBlanks(t.substr(0, eq))), CleanValue(t.substr(eq + 1))};
}

// Splits on LF and removes a CR before it, so files with either line ending load the same. A final
// newline adds no empty line: "a\n" stops with start equal to the size. Empty text gives no lines.
IniFile::IniFile(std::string_view text)
{
    // Skip a UTF-8 byte order mark that some editors put in front.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view raw = text.substr(start, end - start);
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        Line line{std::string(raw), {}, false};
        line.isSection = IsSectionLine(raw, line.section);
        lines_.push_back(std::move(line));
        start = end + 1;
    }
}

IniFile IniFile::Load(const std::string& path, size_t maxBytes)
{
    std::string bytes;
    // Anything other than an Ok status loads as an empty file, which reads every key as missing.
    return ReadRegularFile(path, maxBytes, bytes) == FileStatus::Ok ? IniFile(bytes) : IniFile();
}

std::optional<size_t> IniFile::FindSection(std::string_view section) const
{
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].isSection && SameText(lines_[i].section, section))
            return i;
    return std::nullopt;
}

std::optional<size_t> IniFile::FindKeyLine(size_t sectionLine, std::string_view key) const
{
    // The search stops at the next header, so keys under a later duplicate section are never
    // found.
    for (size_t i = sectionLine + 1; i < lines_.size() && !lines_[i].isSection; ++i)
        if (auto kv = SplitIniLine(lines_[i].text); kv && SameText(kv->first, key))
            return i;
    return std::nullopt;
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const
{
    const auto s = FindSection(section);
    if (!s)
        return std::nullopt;
    const auto k = FindKeyLine(*s, key);
    if (!k)
        return std::nullopt;
    // FindKeyLine matched only where SplitIniLine succeeded, so the optional is known to hold a
    // value.
    return SplitIniLine(lines_[*k].text)->second;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const
{
    return Find(section, key).value_or(std::string(fallback));
}

std::vector<std::pair<std::string, std::string>> IniFile::SectionValues(std::string_view section) const
{
    std::vector<std::pair<std::string, std::string>> out;
    const auto s = FindSection(section);
    if (!s)
        return out;
    for (size_t i = *s + 1; i < lines_.size() && !lines_[i].isSection; ++i)
        if (auto kv = SplitIniLine(lines_[i].text))
            out.push_back(std::move(*kv));
    return out;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    // The value is written as given; it is neither quoted nor shortened.
    const std::string line = std::string(key) + "=" + std::string(value);
    const auto s = FindSection(section);
    if (!s) {
        // A new section is appended at the end. A blank separator line goes before it only when
        // the file's last line has text.
        if (!lines_.empty() && !lines_.back().text.empty())
            lines_.push_back({});
        lines_.push_back({"[" + std::string(section) + "]", std::string(section), true});
        lines_.push_back({line, {}, false});
        return;
    }
    // An existing key is rewritten in place, so its position in the file is kept.
    if (const auto k = FindKeyLine(*s, key)) {
        lines_[*k].text = line;
        return;
    }
    // After the section's last non-blank line.
    size_t at = *s + 1;
    // Blank lines that close the section stay after the new key, keeping the gap before the next
    // header. In a section with no non-blank lines, the key goes right after the header.
    for (size_t i = *s + 1; i < lines_.size() && !lines_[i].isSection; ++i)
        if (!TrimBlanks(lines_[i].text).empty())
            at = i + 1;
    lines_.insert(lines_.begin() + long(at), Line{line, {}, false});
}

std::string IniFile::Text() const
{
    std::string out;
    // Every line, including the last, ends with CR LF, which matches how the constructor drops one
    // final newline.
    for (const auto& line : lines_)
        out += line.text + "\r\n";
    return out;
}

// Uses the default disk flush of WriteFileAtomically.
void IniFile::Save(const std::string& path) const { WriteFileAtomically(path, Text()); }

} // namespace vm
