/*
 * Turns the settings text into SettingsData and back. ParseSettings reads the text line by line,
 * unescaping names and values and noting the first problem. SerializeSettings writes each section
 * and its values through Escape, so that the parser splits every line the same way again.
 * SettingsData and SettingsSection each keep a vector for order and a hash from the upper-cased
 * name to its vector position. Add, AddSection and Set grow both together, while Set and Erase
 * rebuild the section hash with Reindex when positions shift.
 */
#include "settings/SettingsFileFormat.h"

#include "util/HexDigit.h"

#include "util/DelphiText.h"

#include <algorithm>
#include <optional>

namespace vm {
namespace {


// Which part of a line is being written; each part has its own bytes that the parser would
// otherwise read as structure.
enum class Field { Section, Name, Value };

std::string Escape(std::string_view text, Field field)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The parser splits a name at its first "=" and reads a leading "[" as a section header
        // and a leading ";" as a comment, so those bytes are hex-escaped in names; a "]" in a
        // section name becomes "\x5D". Values need neither, since the parser splits only at the
        // first "=".
        const bool special = c < 0x20 || c == 0x7F
            || (field == Field::Name && (c == '=' || (i == 0 && (c == '[' || c == ';'))))
            || (field == Field::Section && c == ']');
        // Backslash, CR and LF are tested before `special`, so CR and LF get their short forms
        // even though they are also control bytes.
        if (c == '\\')
            out += "\\\\";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (special)
            out += {'\\', 'x', kHexDigits[c >> 4], kHexDigits[c & 15]};
        else
            out += char(c);
    }
    return out;
}


// Undoes Escape; a malformed escape is kept literally and marks the text unclean.
std::string Unescape(std::string_view text, bool& clean)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash as the very last byte has nothing to escape, so it is copied as it stands
        // and the text counts as unclean.
        if (text[i] != '\\' || i + 1 == text.size()) {
            if (text[i] == '\\')
                clean = false;
            out += text[i];
            continue;
        }
        const char kind = text[i + 1];
        if (kind == '\\' || kind == 'r' || kind == 'n') {
            out += kind == '\\' ? '\\' : kind == 'r' ? '\r' : '\n';
            ++i;
        } else if (kind == 'x' && i + 3 < text.size() && HexDigitValue(text[i + 2]) >= 0 && HexDigitValue(text[i + 3]) >= 0) {
            out += char(HexDigitValue(text[i + 2]) * 16 + HexDigitValue(text[i + 3]));
            i += 3;
        } else {
            clean = false;
            // Only the backslash is written here; the loop goes on with the next byte, so "\q"
            // comes out as "\q".
            out += '\\';
        }
    }
    return out;
}

} // namespace

const SettingsValue* SettingsSection::Find(std::string_view name) const
{
    const auto it = index_.find(UpperCase(name));
    return it == index_.end() ? nullptr : &values[it->second];
}

SettingsValue* SettingsSection::Find(std::string_view name)
{
    const auto it = index_.find(UpperCase(name));
    return it == index_.end() ? nullptr : &values[it->second];
}

bool SettingsSection::Add(std::string_view name, std::string_view text)
{
    // The position is taken as values.size() before push_back, so it points at the element
    // appended next; a name already present in any case leaves both the hash and the list
    // unchanged.
    if (!index_.try_emplace(UpperCase(name), values.size()).second)
        return false;
    values.push_back({std::string(name), std::string(text)});
    return true;
}

const SettingsSection* SettingsData::Find(std::string_view section) const
{
    const auto it = index_.find(UpperCase(section));
    return it == index_.end() ? nullptr : &sections[it->second];
}

SettingsSection* SettingsData::Find(std::string_view section)
{
    const auto it = index_.find(UpperCase(section));
    return it == index_.end() ? nullptr : &sections[it->second];
}

const SettingsValue* SettingsData::Find(std::string_view section, std::string_view name) const
{
    const SettingsSection* s = Find(section);
    return s ? s->Find(name) : nullptr;
}

void SettingsData::Reindex()
{
    index_.clear();
    for (size_t i = 0; i < sections.size(); ++i)
        index_.emplace(UpperCase(sections[i].name), i);
}

SettingsSection& SettingsData::AddSection(std::string_view section, bool* existed)
{
    // Unlike Set, this appends at the end, so a parsed file keeps its own section order; a
    // repeated header returns the existing section, and the values after it merge into that one.
    const auto [it, added] = index_.try_emplace(UpperCase(section), sections.size());
    if (existed)
        *existed = !added;
    if (added) {
        sections.emplace_back();
        sections.back().name = std::string(section);
    }
    return sections[it->second];
}

void SettingsData::Set(std::string_view section, std::string_view name, std::string_view text)
{
    SettingsSection* s = Find(section);
    if (!s) {
        // Sections stand in name order, as registry keys enumerate, so that
        // erasing and rewriting a section leaves the file as it was. New
        // sections are rare, so the index is simply rebuilt.
        const std::string upper = UpperCase(section);
        // Inserts before the first section whose upper-cased name is greater: with sections A and
        // C, a new "b" lands between them. The insert shifts every later position, hence the
        // Reindex.
        auto at = std::find_if(sections.begin(), sections.end(),
                               [&](const SettingsSection& other) { return UpperCase(other.name) > upper; });
        at = sections.insert(at, SettingsSection{});
        at->name = std::string(section);
        Reindex();
        s = &*at;
    }
    if (SettingsValue* v = s->Find(name))
        v->text = text;
    else
        s->Add(name, text);
}

void SettingsData::Erase(std::string_view section)
{
    if (Find(section)) {
        // Removes every section whose name SameText matches, not only the one Find located, then
        // rebuilds the hash because the positions behind it shift.
        std::erase_if(sections, [&](const SettingsSection& s) { return SameText(s.name, section); });
        Reindex();
    }
}

ParsedSettings ParseSettings(std::string_view text)
{
    ParsedSettings parsed;
    // Counts every line, blank and comment lines included, so the number in `problem` is the one
    // an editor shows.
    size_t lineNumber = 0;
    auto complain = [&](const char* what) {
        // Only the first problem goes into the message; later ones just clear `clean`.
        if (parsed.problem.empty())
            parsed.problem = "line " + std::to_string(lineNumber) + " " + what;
        parsed.clean = false;
    };
    SettingsSection* current = nullptr;
    size_t start = 0;
    while (start < text.size()) {
        ++lineNumber;
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Drops the CR of a CRLF line end; a CR inside a value is stored as the text "\r", so
        // nothing is lost here.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == ';')
            continue;

        bool clean = true;
        if (line.front() == '[') {
            const size_t close = line.rfind(']');
            // The header must end in "]". rfind takes the last one, so an unescaped "]" inside the
            // name still parses. After a broken header, `current` is cleared, so the value lines
            // below it are reported and dropped instead of joining the previous section.
            if (close == std::string_view::npos || close + 1 != line.size()) {
                complain("is a broken section header");
                current = nullptr;
                continue;
            }
            const std::string name = Unescape(line.substr(1, close - 1), clean);
            if (!clean)
                complain("has a broken escape");
            bool existed = false;
            current = &parsed.data.AddSection(name, &existed);
            if (existed)
                complain("repeats a section"); // merged into the first
            continue;
        }

        // The first "=" separates name from value, matching Escape, which escapes "=" in names
        // only.
        const size_t eq = line.find('=');
        if (!current || eq == std::string_view::npos) {
            complain(current ? "is neither a section, a value nor a comment" : "stands before any section");
            continue;
        }
        const std::string name = Unescape(line.substr(0, eq), clean);
        // Both calls share `clean`, so a bad escape on either side marks the line.
        const std::string value = Unescape(line.substr(eq + 1), clean);
        if (!clean)
            complain("has a broken escape");
        // A repeated name keeps the first value; the later one is discarded.
        if (!current->Add(name, value))
            complain("repeats a value"); // the first one counts
    }
    return parsed;
}

std::string SerializeSettings(const SettingsData& data)
{
    std::string out;
    for (const auto& section : data.sections) {
        // A blank line goes between sections. The parser skips it, so parsing the output gives the
        // same data; empty data gives an empty string.
        if (!out.empty())
            out += '\n';
        out += "[" + Escape(section.name, Field::Section) + "]\n";
        for (const auto& value : section.values)
            out += Escape(value.name, Field::Name) + "=" + Escape(value.text, Field::Value) + "\n";
    }
    return out;
}

} // namespace vm
