#pragma once
// The line form shared by the files the program keeps in its data folder (the
// photo order, the marks): a first line naming the file's kind and version,
// then "key value" lines, each path escaped so that any byte survives (a line
// break in a file name, a "%").
#include <optional>
#include <string>
#include <string_view>

namespace vm {

// "%" and the control bytes become "%XX" (two upper-case hex digits).
std::string EscapePath(std::string_view path);
// nullopt for a "%" not followed by two hex digits, or an empty result.
std::optional<std::string> UnescapePath(std::string_view text);

// Hands out the complete lines of a text; a last line without its line break
// was cut short and is not handed out.
class TextLines {
public:
    explicit TextLines(std::string_view text) : text_(text) {}
    std::optional<std::string_view> Next();

private:
    std::string_view text_;
};

// "key value": the value when the line starts with the key and a space.
std::optional<std::string_view> KeyedValue(std::string_view line, std::string_view key);
// The same with an escaped path for the value.
std::optional<std::string> KeyedPath(std::string_view line, std::string_view key);
void AppendKeyedLine(std::string& out, std::string_view key, std::string_view value);

} // namespace vm
