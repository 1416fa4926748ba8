/*
 * Writes and reads the three order files as line text: a fixed header line, keyed lines for ids
 * and numbers, then photo paths escaped through the StoredPathText helpers. Each Format function
 * writes its fields in the exact order the matching Parse function reads them, so a file reads
 * back correctly only while that order is kept. Parsing rejects a file whose header or first keyed
 * lines are wrong. It skips unreadable path lines and clips numbers, so a damaged tail loses
 * photos rather than the whole file.
 */
#include "show/OrderText.h"

#include <algorithm>

namespace vm {
namespace {

// Each file's first line must equal its header exactly; any other first line, or empty text, makes
// the matching Parse return nullopt.
constexpr std::string_view kCycleHeader = "vistamoor cycle 1";
constexpr std::string_view kPositionHeader = "vistamoor position 1";
constexpr std::string_view kSequenceHeader = "vistamoor sequence 1";
// Far beyond any collection; keeps a corrupt number from meaning anything wild.
constexpr size_t kNumberLimit = size_t(1) << 40;
// An id longer than this is rejected outright, not cut.
constexpr size_t kIdLimit = 64;

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Accepts only a non-empty run of ASCII digits; a sign, a space or any other character gives
// nullopt. Each step is clipped at kNumberLimit, so "123" goes 1, 12, 123, while thirty nines give
// kNumberLimit instead of wrapping.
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

// Accepts 1 to kIdLimit hex digits in either case and returns them unchanged, so ids compare
// exactly as written.
std::optional<std::string> Id(std::optional<std::string_view> text)
{
    if (!text || text->empty() || text->size() > kIdLimit)
        return std::nullopt;
    for (const char c : *text)
        if (!IsHexDigit(c))
            return std::nullopt;
    return std::string(*text);
}

} // namespace

std::string FormatCycle(const StoredCycle& cycle)
{
    std::string out;
    out.append(kCycleHeader);
    out += '\n';
    // The id and position lines must stay second and third: ParseCycle and ParseCycleId find them
    // by place, not by key.
    AppendKeyedLine(out, "id", cycle.id);
    AppendKeyedLine(out, "position", std::to_string(cycle.position));
    // Photo lines carry no key; every line after the position line is taken as a path.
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
    AppendKeyedLine(out, "id", position.id);
    AppendKeyedLine(out, "at", std::to_string(position.position));
    for (const std::string& photo : position.next)
        AppendKeyedLine(out, "next", EscapePath(photo));
    return out;
}

std::string FormatSequence(const StoredSequence& sequence)
{
    std::string out;
    out.append(kSequenceHeader);
    out += '\n';
    AppendKeyedLine(out, "folder", std::to_string(sequence.folder));
    AppendKeyedLine(out, "at", std::to_string(sequence.at));
    // An empty last is left out, and ParseSequence turns a missing line back into an empty string,
    // so writing and reading give the same value.
    if (!sequence.last.empty())
        AppendKeyedLine(out, "last", EscapePath(sequence.last));
    return out;
}

std::optional<StoredCycle> ParseCycle(std::string_view text)
{
    TextLines lines(text);
    if (lines.Next() != kCycleHeader)
        return std::nullopt;
    StoredCycle cycle;
    const auto idLine = lines.Next();
    // A missing line reaches Id or Number as nullopt, so a file cut short after its header fails
    // here just as a wrong key does.
    const auto id = Id(idLine ? KeyedValue(*idLine, "id") : std::nullopt);
    const auto positionLine = lines.Next();
    const auto position = Number(positionLine ? KeyedValue(*positionLine, "position") : std::nullopt);
    if (!id || !position)
        return std::nullopt;
    cycle.id = *id;
    cycle.position = *position;
    // Lines that do not unescape are dropped one by one; the rest keep their order.
    while (const auto line = lines.Next())
        if (auto photo = UnescapePath(*line))
            cycle.photos.push_back(std::move(*photo));
    // Clamped to the photos actually read: a stored position of 9 over 5 surviving paths becomes
    // 5, which means the cycle has ended.
    cycle.position = std::min(cycle.position, cycle.photos.size());
    return cycle;
}

std::optional<StoredPosition> ParsePosition(std::string_view text)
{
    TextLines lines(text);
    if (lines.Next() != kPositionHeader)
        return std::nullopt;
    StoredPosition position;
    const auto idLine = lines.Next();
    const auto id = Id(idLine ? KeyedValue(*idLine, "id") : std::nullopt);
    const auto atLine = lines.Next();
    const auto at = Number(atLine ? KeyedValue(*atLine, "at") : std::nullopt);
    if (!id || !at)
        return std::nullopt;
    position.id = *id;
    // Unlike the cycle's, this position is not clamped here; PhotoCycle::SyncCycle clamps it
    // against the cycle it belongs to.
    position.position = *at;
    while (const auto line = lines.Next())
        if (auto photo = KeyedPath(*line, "next"))
            position.next.push_back(std::move(*photo));
    return position;
}

std::optional<StoredSequence> ParseSequence(std::string_view text)
{
    TextLines lines(text);
    if (lines.Next() != kSequenceHeader)
        return std::nullopt;
    StoredSequence sequence;
    const auto folderLine = lines.Next();
    const auto folder = Number(folderLine ? KeyedValue(*folderLine, "folder") : std::nullopt);
    const auto atLine = lines.Next();
    const auto at = Number(atLine ? KeyedValue(*atLine, "at") : std::nullopt);
    if (!folder || !at)
        return std::nullopt;
    sequence.folder = *folder;
    sequence.at = *at;
    // Only the third line is looked at; if it is not a well-formed last line, last stays empty.
    if (const auto line = lines.Next())
        sequence.last = KeyedPath(*line, "last").value_or("");
    return sequence;
}

// Needs only the first two lines, so a caller can pass just the start of a large cycle file; any
// mismatch gives an empty string rather than nullopt.
std::string ParseCycleId(std::string_view head)
{
    TextLines lines(head);
    if (lines.Next() != kCycleHeader)
        return {};
    const auto idLine = lines.Next();
    return Id(idLine ? KeyedValue(*idLine, "id") : std::nullopt).value_or("");
}

} // namespace vm
