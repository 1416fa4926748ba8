/*
 * Walks a JPEG's markers to its first APP1 segment, checks the Exif identifier and TIFF header,
 * then reads IFD0 and every directory reachable from it into name=value lines. ReadIFD wraps
 * ReadIFDEntries so that a vm::Error raised inside a directory fails only that directory.
 * ReadIFDEntries prints each entry through ValueText, which places the stream on the entry's items
 * with JumpToItems. One TqvExifStream carries three guards through the whole walk: the visited set
 * stops loops, depth_ limits nesting, and budget_ limits the total bytes taken in. ReadIfd0Short
 * reads one IFD0 entry without the walk.
 */
#include "metadata/qvJpegInfo.h"

#include "util/Error.h"

#include <charconv>

namespace vm {

namespace {

// The largest JPEG segment: no offset inside the EXIF data can reach further.
constexpr int64_t kSegmentReach = 65535;
// Real files nest three directories deep; a deeper walk is corrupt data.
constexpr int kMaxDepth = 32;
// No count is below zero, so with this limit rationals are always read at the offset the entry
// holds, even when the count is 0.
constexpr int64_t kNeverInline = -1;

template <typename Int>
void AppendNumber(std::string& text, Int value)
{
    // 24 characters hold any integer up to 64 bits with its sign, so to_chars always has room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, end);
}

} // namespace

void TqvExifStream::SetPosition(int64_t offset)
{
    // The bound is FTiffStart + 65535. With FTiffStart 12, position 65547 passes and 65548 raises.
    // While FTiffStart is 0 nothing is checked, so the marker scan in ReadExifInfo can skip
    // segments anywhere in the file.
    if (FTiffStart != 0 && offset > int64_t(FTiffStart) + kSegmentReach)
        throw Error("Exif section out of bounds");
    TqvFileStream::SetPosition(offset);
}

void TqvExifStream::Spend(int64_t bytes)
{
    // The budget is zeroed before throwing, so every later Spend of this walk raises too. After
    // one overrun, no sibling or parent directory can take in more bytes.
    if (bytes > budget_) {
        budget_ = 0;
        throw Error("Exif data read more than once");
    }
    budget_ -= bytes;
}

bool TqvExifStream::ReadTiffHeader(uint32_t& ifd0)
{
    // Every directory and value offset counts from this byte-order mark. Setting it also turns on
    // SetPosition's bound.
    FTiffStart = uint32_t(Position());
    const uint16_t order = ReadWord();
    if (order == 0x4949)
        SetBigEndian(false);
    else if (order == 0x4D4D)
        SetBigEndian(true);
    else
        return false;
    // 42 is read in the byte order just chosen, so both byte orders match it.
    if (ReadWord() != 42)
        return false;
    ifd0 = ReadLong();
    return true;
}

bool TqvExifStream::ReadIFD(uint32_t offset, uint8_t kind, TagLines& list)
{
    try {
        // Each sub-directory and next link is read through this wrapper, so an Error ends only the
        // branch that raised it.
        return ReadIFDEntries(offset, kind, list);
    } catch (const Error&) {
        return false; // the lines read so far stay
    }
}

bool TqvExifStream::ReadIFDEntries(uint32_t offset, uint8_t kind, TagLines& list)
{
    // The key is the offset alone, so one offset reached as two different kinds also counts as
    // read twice.
    if (!visited_.insert(offset).second)
        throw Error("Exif directory read twice");
    if (depth_ >= kMaxDepth)
        throw Error("Exif directories nested too deep");
    // depth_ rises for this directory and falls on every exit, return or throw, so a failed branch
    // leaves its siblings at the right depth.
    struct Nesting {
        int& depth;
        explicit Nesting(int& d) : depth(++d) {}
        ~Nesting() { --depth; }
    } nesting(depth_);

    SetPosition(int64_t(FTiffStart) + offset);
    // The 2-byte entry count and the 4-byte next link are charged here; each 12-byte entry is
    // charged in the loop.
    Spend(2 + 4);
    const uint16_t entries = ReadWord();
    std::string text;
    for (unsigned i = 0; i < entries; ++i) {
        Spend(12);
        // Kept so the walk can return to the next entry after value reads and sub-directories have
        // moved the stream.
        const int64_t entry = Position();
        const uint16_t tag = ReadWord();
        const uint16_t type = ReadWord();
        const uint32_t count = ReadLong();
        const uint32_t value = ReadLong();
        text.clear();
        // An unknown field type fails this directory without raising; the lines pushed before it
        // stay.
        if (!ValueText(type, count, value, entry, text))
            return false;
        uint8_t subKind = 0;
        switch (tag) {
        case 0x8769: subKind = kExifIfd; break;
        case 0x8825: subKind = kGpsIfd; break;
        case 0xA005: subKind = kInteropIfd; break;
        }
        if (subKind != 0) {
            // The value is the sub-directory's offset from FTiffStart. If it fails, the line
            // "Name=[ ERROR ]" records that and the walk goes on with the next entry.
            if (!ReadIFD(value, subKind, list))
                list.push_back(GetExifTagName(kind, tag) + "=[ ERROR ]");
        } else {
            std::string line = GetExifTagName(kind, tag);
            line += '=';
            line += text;
            list.push_back(std::move(line));
        }
        SetPosition(entry + 12);
    }
    const uint32_t next = ReadLong();
    // A link past 65535 can't lie inside the segment, so the chain fails here without raising.
    if (next > 65535)
        return false;
    if (next == 0)
        return true;
    // The next directory keeps this kind, and its failure fails this one too.
    return ReadIFD(next, kind, list);
}

// Positions the stream at a field's first item: the entry's own value field
// when the items fit in it, else the offset it holds. Items that would run
// beyond the segment are refused before anything is reserved for them.
void TqvExifStream::JumpToItems(uint32_t count, unsigned itemSize, uint32_t value, int64_t entry,
                                int64_t inlineLimit)
{
    // Items are inline when they fit the 4-byte value field: the limit is 4 for bytes, 2 for
    // shorts and 1 for longs. A SHORT with count 2 is read at entry+8; with count 3 the stream
    // jumps to FTiffStart+value.
    if (int64_t(count) <= inlineLimit) {
        SetPosition(entry + 8);
        return;
    }
    SetPosition(int64_t(FTiffStart) + value);
    // The items must end within 65536 bytes of FTiffStart: value 65000 with 600 bytes gives 65600,
    // which is refused. The sum is done in 64 bits, so count*itemSize can't wrap.
    if (count <= 0x7FFFFFFF && uint64_t(value) + uint64_t(count) * itemSize > uint64_t(kSegmentReach) + 1)
        throw Error("Exif section out of bounds");
    if (count <= 0x7FFFFFFF)
        Spend(int64_t(count) * itemSize);
}

// Returns false only for a type it can't print. The stream is left after the items, and the caller
// moves it back.
bool TqvExifStream::ValueText(uint16_t type, uint32_t count, uint32_t value, int64_t entry, std::string& text)
{
    // Counts above the signed range read no items at all.
    const uint32_t items = count <= 0x7FFFFFFF ? count : 0;
    auto list = [&](unsigned itemSize, int64_t inlineLimit, char separator, auto&& appendItem) {
        JumpToItems(count, itemSize, value, entry, inlineLimit);
        for (uint32_t i = 0; i < items; ++i) {
            if (i > 0)
                text += separator;
            appendItem();
        }
    };
    switch (type) {
    case 1: // BYTE
        list(1, 4, ',', [&] { AppendNumber(text, ReadByte()); });
        return true;
    case 2: { // ASCII
        JumpToItems(count, 1, value, entry, 4);
        std::string raw(items, '\0');
        // ReadBytes may return fewer bytes than asked; the string keeps only those that came.
        raw.resize(size_t(ReadBytes(raw.data(), int32_t(items))));
        text = StripControlChars(raw);
        return true;
    }
    case 3: // SHORT
        list(2, 2, ',', [&] { AppendNumber(text, ReadWord()); });
        return true;
    case 4: // LONG
        // With one LONG or none, the value field itself is printed and the stream doesn't move, so
        // count 0 still prints the field.
        if (count <= 1)
            AppendNumber(text, value);
        else
            list(4, 1, ',', [&] { AppendNumber(text, ReadLong()); });
        return true;
    case 5: // RATIONAL
        list(8, kNeverInline, ',', [&] {
            AppendNumber(text, ReadLong());
            text += '/';
            AppendNumber(text, ReadLong());
        });
        return true;
    case 7: { // UNDEFINED: two hex digits a byte, one space between
        static constexpr char kHex[] = "0123456789ABCDEF";
        JumpToItems(count, 1, value, entry, 4);
        // n bytes take 3n-1 characters: 3 bytes become "AB CD EF", 8 characters. The spaces are
        // already in place, and the loop fills only the digits.
        text.assign(items == 0 ? 0 : size_t(items) * 3 - 1, ' ');
        char* out = text.data();
        for (uint32_t i = 0; i < items; ++i, out += 3) {
            const uint8_t b = ReadByte();
            out[0] = kHex[b >> 4];
            out[1] = kHex[b & 15];
        }
        return true;
    }
    case 9: // SLONG
        if (count <= 1)
            AppendNumber(text, int32_t(value));
        else
            list(4, 1, ',', [&] { AppendNumber(text, int32_t(ReadLong())); });
        return true;
    case 10: // SRATIONAL
        list(8, kNeverInline, ',', [&] {
            AppendNumber(text, int32_t(ReadLong()));
            text += '/';
            AppendNumber(text, int32_t(ReadLong()));
        });
        return true;
    default:
        return false;
    }
}

bool ReadExifInfo(TqvExifStream& stream, TagLines& list)
{
    if (stream.Eof())
        return false;
    // The file must start with the JPEG start-of-image marker.
    if (stream.ReadWord() != 0xFFD8)
        return false;
    for (;;) {
        if (stream.ReadByte() != 0xFF)
            return false;
        const uint8_t marker = stream.ReadByte();
        // The end-of-image marker came before any APP1 segment, so the file has no EXIF.
        if (marker == 0xD9)
            return false;
        if (marker == 0xE1)
            break;
        const uint16_t length = stream.ReadWord(); // counts its own two bytes
        // For a stored length below 2, the subtraction wraps to a forward skip of almost 64 KB
        // instead of moving backwards.
        stream.SetPosition(stream.Position() + uint16_t(length - 2));
    }
    // This length isn't used: the reads that follow are bounded from FTiffStart instead.
    stream.ReadWord(); // APP1 length
    char id[4];
    for (char& c : id)
        c = stream.ReadChar();
    if (std::string_view(id, 4) != "Exif")
        return false;
    if (stream.ReadWord() != 0)
        return false;
    uint32_t ifd0 = 0;
    // The header is read at the current position, so FTiffStart becomes the TIFF block's offset in
    // the file.
    if (!stream.ReadTiffHeader(ifd0))
        return false;
    return stream.ReadIFD(ifd0, kIfd0, list);
}

std::optional<uint16_t> ReadIfd0Short(std::span<const uint8_t> tiff, uint16_t tag)
{
    constexpr uint16_t kShort = 3;
    // Here the data starts at its byte-order mark, so FTiffStart is 0 and SetPosition checks
    // nothing. Reads past the span raise Error, and the catch below turns that into nullopt.
    TqvExifStream stream(tiff);
    try {
        uint32_t ifd0 = 0;
        if (!stream.ReadTiffHeader(ifd0))
            return std::nullopt;
        stream.SetPosition(int64_t(stream.FTiffStart) + ifd0);
        const uint16_t entries = stream.ReadWord();
        // A plain scan of IFD0 with no budget, visited set or next link.
        for (unsigned i = 0; i < entries; ++i) {
            const int64_t entry = stream.Position();
            const uint16_t entryTag = stream.ReadWord();
            const uint16_t type = stream.ReadWord();
            const uint32_t count = stream.ReadLong();
            stream.ReadLong(); // the whole entry must be there, as the walk wants it
            if (entryTag != tag)
                continue;
            // The first entry with this tag decides: a wrong type or count 0 returns nullopt
            // without looking further.
            if (type != kShort || count < 1)
                return std::nullopt;
            stream.SetPosition(entry + 8); // a SHORT sits at the start of the value field
            return stream.ReadWord();
        }
    } catch (const Error&) {
    }
    return std::nullopt;
}

bool ReadExifInfo(const std::string& fileName, TagLines& list)
{
    TqvExifStream stream(fileName);
    return ReadExifInfo(stream, list);
}

bool ReadExifInfo(std::span<const uint8_t> bytes, TagLines& list)
{
    TqvExifStream stream(bytes);
    return ReadExifInfo(stream, list);
}

std::string StripControlChars(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // The cast keeps bytes of 128 and above, so UTF-8 text survives; only 0 to 31 are dropped,
    // including NUL padding.
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 32)
            out += c;
    return out;
}

} // namespace vm
