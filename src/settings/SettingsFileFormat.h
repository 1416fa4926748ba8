#pragma once
// The text form of the settings store: sections in brackets, in name order,
// each followed by its name=value lines in the order they were first written.
//
//   [Miscellaneous]
//   Stay=2000
//   ExifFormat=%D\r\n%C\r\n
//
// Bytes that would break a line apart are escaped so that any text round-trips:
// "\\" for a backslash, "\r" and "\n", "\xHH" for other control bytes, and in
// names also "=", and a leading "[" or ";". Other bytes (UTF-8 text) stay as they
// are. Section and value names compare without regard to case; the first
// spelling written is kept.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vm {

struct SettingsValue {
    std::string name;
    std::string text;
    bool operator==(const SettingsValue&) const = default;
};

// Lookups go through a hash of the upper-cased names, so that reading a file of
// tens of thousands of values stays linear. Change the lists only through Add,
// Set and Erase, which keep the hashes in step; read them freely.
struct SettingsSection {
    std::string name;
    std::vector<SettingsValue> values;

    const SettingsValue* Find(std::string_view name) const;
    SettingsValue* Find(std::string_view name);
    // Appends a value; false (and nothing added) when the name is taken.
    bool Add(std::string_view name, std::string_view text);
    bool operator==(const SettingsSection& other) const { return name == other.name && values == other.values; }

private:
    std::unordered_map<std::string, size_t> index_; // upper-case name -> values position
};

struct SettingsData {
    std::vector<SettingsSection> sections;

    const SettingsSection* Find(std::string_view section) const;
    SettingsSection* Find(std::string_view section);
    const SettingsValue* Find(std::string_view section, std::string_view name) const;
    // Creates the section and the value when missing; an existing value keeps its place.
    void Set(std::string_view section, std::string_view name, std::string_view text);
    // Appends a section after the others (file order when parsing); returns the
    // existing one when the name is taken.
    SettingsSection& AddSection(std::string_view section, bool* existed = nullptr);
    void Erase(std::string_view section);
    bool operator==(const SettingsData& other) const { return sections == other.sections; }

private:
    void Reindex();
    std::unordered_map<std::string, size_t> index_; // upper-case name -> sections position
};

struct ParsedSettings {
    SettingsData data;
    // False when anything was skipped or repaired: stray lines, lines without
    // "=", bad escapes, duplicate sections or values. Such a file is kept as a
    // copy before it is first overwritten.
    bool clean = true;
    // The first thing that was wrong, with its line number, for messages.
    std::string problem;
};

ParsedSettings ParseSettings(std::string_view text);
std::string SerializeSettings(const SettingsData& data);

} // namespace vm
