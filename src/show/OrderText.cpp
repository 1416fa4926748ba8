#include "show/OrderText.h"

#include <algorithm>

namespace vm {
namespace {

constexpr std::string_view kCycleHeader = "vistamoor cycle 1";
constexpr std::string_view kPositionHeader = "vistamoor position 1";
constexpr std::string_view kSequenceHeader = "vistamoor sequence 1";
constexpr std::string_view kMarksHeader = "vistamoor marks 1";
// Far beyond any collection; keeps a corrupt number from meaning anything wild.
constexpr size_t kNumberLimit = size_t(1) << 40;
constexpr size_t kIdLimit = 64;

bool NeedsEscape(unsigned char c) { return c < 0x20 || c == 0x7F || c == '%'; }

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Hands out the complete lines of a text; a last line without its line break
// was cut short and is not handed out.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}
    std::optional<std::string_view> Next()
    {
        const size_t end = text_.find('\n');
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view line = text_.substr(0, end);
        text_.remove_prefix(end + 1);
        return line;
    }

private:
    std::string_view text_;
};

// "key value": the value when the line starts with the key and a space.
std::optional<std::string_view> Value(std::string_view line, std::string_view key)
{
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ' ')
        return std::nullopt;
    return line.substr(key.size() + 1);
}

std::optional<size_t> Number(std::optional<std::string_view> text)
{
    if (!text || text->empty())
        return std::nullopt;
    size_t value = 0;
    for (const char c : *text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = std::min(kNumberLimit, value * 10 + size_t(c - '0'));
    }
    return value;
}

std::optional<std::string> Id(std::optional<std::string_view> text)
{
    if (!text || text->empty() || text->size() > kIdLimit)
        return std::nullopt;
    for (const char c : *text)
        if (HexValue(c) < 0)
            return std::nullopt;
    return std::string(*text);
}

std::optional<std::string> PathValue(std::string_view line, std::string_view key)
{
    const auto text = Value(line, key);
    return text ? UnescapePath(*text) : std::nullopt;
}

void AppendLine(std::string& out, std::string_view key, std::string_view value)
{
    out.append(key);
    out += ' ';
    out.append(value);
    out += '\n';
}

} // namespace

std::string EscapePath(std::string_view path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (!NeedsEscape(byte)) {
            out += c;
            continue;
        }
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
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
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += char(high * 16 + low);
        i += 2;
    }
    if (out.empty())
        return std::nullopt;
    return out;
}

std::string FormatCycle(const StoredCycle& cycle)
{
    std::string out;
    out.append(kCycleHeader);
    out += '\n';
    AppendLine(out, "id", cycle.id);
    AppendLine(out, "position", std::to_string(cycle.position));
    for (const std::string& photo : cycle.photos) {
        out += EscapePath(photo);
        out += '\n';
    }
    return out;
}

std::string FormatPosition(const StoredPosition& position)
{
    std::string out;
    out.append(kPositionHeader);
    out += '\n';
    AppendLine(out, "id", position.id);
    AppendLine(out, "at", std::to_string(position.position));
    for (const std::string& photo : position.next)
        AppendLine(out, "next", EscapePath(photo));
    return out;
}

std::string FormatSequence(const StoredSequence& sequence)
{
    std::string out;
    out.append(kSequenceHeader);
    out += '\n';
    AppendLine(out, "folder", std::to_string(sequence.folder));
    AppendLine(out, "at", std::to_string(sequence.at));
    if (!sequence.last.empty())
        AppendLine(out, "last", EscapePath(sequence.last));
    return out;
}

std::string FormatMarks(const StoredMarks& marks)
{
    std::string out;
    out.append(kMarksHeader);
    out += '\n';
    for (const std::string& photo : marks.favourites)
        AppendLine(out, "favourite", EscapePath(photo));
    for (const std::string& photo : marks.hidden)
        AppendLine(out, "hidden", EscapePath(photo));
    return out;
}

std::optional<StoredCycle> ParseCycle(std::string_view text)
{
    Lines lines(text);
    if (lines.Next() != kCycleHeader)
        return std::nullopt;
    StoredCycle cycle;
    const auto idLine = lines.Next();
    const auto id = Id(idLine ? Value(*idLine, "id") : std::nullopt);
    const auto positionLine = lines.Next();
    const auto position = Number(positionLine ? Value(*positionLine, "position") : std::nullopt);
    if (!id || !position)
        return std::nullopt;
    cycle.id = *id;
    cycle.position = *position;
    while (const auto line = lines.Next())
        if (auto photo = UnescapePath(*line))
            cycle.photos.push_back(std::move(*photo));
    cycle.position = std::min(cycle.position, cycle.photos.size());
    return cycle;
}

std::optional<StoredPosition> ParsePosition(std::string_view text)
{
    Lines lines(text);
    if (lines.Next() != kPositionHeader)
        return std::nullopt;
    StoredPosition position;
    const auto idLine = lines.Next();
    const auto id = Id(idLine ? Value(*idLine, "id") : std::nullopt);
    const auto atLine = lines.Next();
    const auto at = Number(atLine ? Value(*atLine, "at") : std::nullopt);
    if (!id || !at)
        return std::nullopt;
    position.id = *id;
    position.position = *at;
    while (const auto line = lines.Next())
        if (auto photo = PathValue(*line, "next"))
            position.next.push_back(std::move(*photo));
    return position;
}

std::optional<StoredSequence> ParseSequence(std::string_view text)
{
    Lines lines(text);
    if (lines.Next() != kSequenceHeader)
        return std::nullopt;
    StoredSequence sequence;
    const auto folderLine = lines.Next();
    const auto folder = Number(folderLine ? Value(*folderLine, "folder") : std::nullopt);
    const auto atLine = lines.Next();
    const auto at = Number(atLine ? Value(*atLine, "at") : std::nullopt);
    if (!folder || !at)
        return std::nullopt;
    sequence.folder = *folder;
    sequence.at = *at;
    if (const auto line = lines.Next())
        sequence.last = PathValue(*line, "last").value_or("");
    return sequence;
}

std::optional<StoredMarks> ParseMarks(std::string_view text)
{
    Lines lines(text);
    if (lines.Next() != kMarksHeader)
        return std::nullopt;
    StoredMarks marks;
    while (const auto line = lines.Next()) {
        if (auto photo = PathValue(*line, "favourite"))
            marks.favourites.insert(std::move(*photo));
        else if (auto hidden = PathValue(*line, "hidden"))
            marks.hidden.insert(std::move(*hidden));
    }
    return marks;
}

std::string ParseCycleId(std::string_view head)
{
    Lines lines(head);
    if (lines.Next() != kCycleHeader)
        return {};
    const auto idLine = lines.Next();
    return Id(idLine ? Value(*idLine, "id") : std::nullopt).value_or("");
}

} // namespace vm
