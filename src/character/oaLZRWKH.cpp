/*
 * Decodes a block-compressed stream into a growing byte vector. DecompressStream skips the
 * resource's first four bytes and walks the rest as a chain of blocks, each a little-endian 16-bit
 * length followed by that many bytes, and hands each block to DecompressBlock. DecompressBlock
 * either copies a stored block or lets DecodeItems expand literals, back-references and byte runs,
 * steered by 16-bit control words. A block that decodes to less than kLzrwBlockSize ends the
 * stream, and any inconsistency throws EDamagedAnimation.
 */
#include "character/oaLZRWKH.h"

#include "util/LittleEndian.h"

#include <cstring>

namespace vm {
namespace {

// Copies that cannot overlap go in 16-byte chunks, into the buffer's spare room.
constexpr size_t kSlack = kLzrwBufferSize - kLzrwBlockSize;

// Copies `length` bytes from `offset` back; a copy closer than its own length
// repeats the bytes it has just written, as the format requires.
inline void CopyBack(uint8_t* out, size_t offset, size_t length)
{
    const uint8_t* from = out - offset;
    // A source at least kSlack behind cannot overlap the first kSlack bytes, so they go in one
    // fixed-size copy even when length is shorter; the extra bytes land in room the caller
    // reserves past the block (see DecompressStream), where later items overwrite them or the
    // final resize trims them.
    if (offset >= kSlack) {
        std::memcpy(out, from, kSlack);
        if (length > kSlack)
            std::memcpy(out + kSlack, from + kSlack, length - kSlack);
        return;
    }
    // Byte by byte, so a copy with offset 1 and length 5 repeats the previous byte five times.
    for (size_t i = 0; i < length; ++i)
        out[i] = from[i];
}

uint16_t DecodeItems(const uint8_t* source, uint8_t* destination, size_t end)
{
    // Byte 0 is the stored flag and bytes 1 and 2 the first control word, high byte first; items
    // start at byte 3.
    size_t in = 3;
    size_t out = 0;
    unsigned control = unsigned(source[1]) << 8 | source[2];
    int bits = 16;
    while (in < end) {
        if (bits == 0) {
            if (end - in < 2)
                throw EDamagedAnimation();
            control = unsigned(source[in]) << 8 | source[in + 1];
            in += 2;
            bits = 16;
        }
        // Each control bit, highest first, picks one item: 0 is a literal byte, 1 is a two-byte
        // reference or a four-byte run.
        if ((control & 0x8000) == 0) {
            if (in >= end || out >= kLzrwBlockSize)
                throw EDamagedAnimation();
            destination[out++] = source[in++];
        } else {
            if (end - in < 2)
                throw EDamagedAnimation();
            const unsigned b0 = source[in];
            const unsigned b1 = source[in + 1];
            // Twelve-bit offset and four-bit length: bytes 01 23 give offset 18 and length 6.
            const size_t offset = b0 << 4 | b1 >> 4;
            if (offset != 0) {
                const size_t length = (b1 & 15) + 3;
                // The reference must lie inside what this block has already written and must end
                // within the block.
                if (offset > out || length > kLzrwBlockSize - out)
                    throw EDamagedAnimation();
                CopyBack(destination + out, offset, length);
                in += 2;
                out += length;
            } else {
                // Offset 0 marks a run: the low nibble of b1 (its high nibble is zero here) and
                // the third byte give the count less 16, and the fourth byte is the fill, so 00 02
                // 10 7F writes 544 bytes of 7F.
                if (end - in < 4)
                    throw EDamagedAnimation();
                const size_t count = (b1 << 8) + source[in + 2] + 16;
                if (count > kLzrwBlockSize - out)
                    throw EDamagedAnimation();
                std::memset(destination + out, source[in + 3], count);
                in += 4;
                out += count;
            }
        }
        control = (control << 1) & 0xFFFF;
        --bits;
    }
    return uint16_t(out);
}

} // namespace

uint16_t DecompressBlock(const uint8_t* source, uint8_t* destination, uint16_t length)
{
    if (length == 0)
        return 0;
    // A stored block is its flag byte followed by the raw bytes.
    if (source[0] == kLzrwStoredFlag) {
        const size_t stored = size_t(length) - 1;
        if (stored > kLzrwBlockSize)
            throw EDamagedAnimation();
        std::memcpy(destination, source + 1, stored);
        return uint16_t(stored);
    }
    // A compressed block too short for its control word has no items.
    if (length < 3)
        return 0;
    return DecodeItems(source, destination, length);
}

void DecompressStream(std::span<const uint8_t> resource, std::vector<uint8_t>& memory, uint64_t limit)
{
    if (resource.size() < 4)
        throw EDamagedAnimation();
    // limit counts only the bytes this call appends; whatever memory already held is neither
    // counted nor changed.
    const size_t start = memory.size();
    size_t in = 4;
    for (;;) {
        // The format has no end mark after a full block: the resource's end is the stream's end.
        if (in == resource.size())
            return;
        if (resource.size() - in < 2)
            throw EDamagedAnimation();
        const uint16_t length = Le16(resource.data() + in);
        in += 2;
        if (resource.size() - in < length)
            throw EDamagedAnimation();
        const size_t before = memory.size();
        // Room for a full block plus kSlack, so CopyBack's fixed-size copies stay inside the
        // vector.
        memory.resize(before + kLzrwBlockSize + kSlack);
        uint16_t decoded = 0;
        try {
            decoded = DecompressBlock(resource.data() + in, memory.data() + before, length);
        } catch (...) {
            // A damaged block leaves memory as it was before this block; earlier blocks from this
            // call stay appended.
            memory.resize(before);
            throw;
        }
        memory.resize(before + decoded);
        if (memory.size() - start > limit) {
            memory.resize(before);
            throw EDamagedAnimation();
        }
        in += length;
        // A block shorter than a full one is the last.
        if (decoded != kLzrwBlockSize)
            return;
    }
}

} // namespace vm
