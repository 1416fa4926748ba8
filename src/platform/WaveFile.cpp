/*
 * Turns the bytes of a RIFF/WAVE file into a sample format and a view of its samples, without
 * copying them. ParseWave walks the chunks after the 12-byte header, ParseFormat decodes the "fmt
 * " chunk through SampleType, and the first "data" chunk ends the walk. A "fmt " chunk must come
 * before the "data" chunk, or the parse fails. The returned samples point into the caller's bytes,
 * so those bytes must outlive the result.
 */
#include "platform/WaveFile.h"

#include "util/LittleEndian.h"

#include <cstring>
#include <string_view>

namespace vm {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;
constexpr int kMaxSampleRate = 384000;

bool Tag(std::span<const uint8_t> b, size_t at, std::string_view tag)
{
    // Compares four bytes at `at`; callers keep at least eight bytes from `at` in range before
    // calling.
    return std::memcmp(b.data() + at, tag.data(), 4) == 0;
}

std::optional<WaveSampleType> SampleType(uint16_t formatTag, uint16_t bits)
{
    if (formatTag == kFormatPcm && bits == 8)
        return WaveSampleType::UInt8;
    if (formatTag == kFormatPcm && bits == 16)
        return WaveSampleType::Int16;
    if (formatTag == kFormatPcm && bits == 32)
        return WaveSampleType::Int32;
    if (formatTag == kFormatFloat && bits == 32)
        return WaveSampleType::Float;
    return std::nullopt;
}

std::optional<WaveFormat> ParseFormat(std::span<const uint8_t> chunk)
{
    if (chunk.size() < 16)
        return std::nullopt;
    uint16_t formatTag = Le16(chunk.data() + 0);
    const int channels = Le16(chunk.data() + 2);
    const uint32_t sampleRate = Le32(chunk.data() + 4);
    const uint16_t bits = Le16(chunk.data() + 14);
    // The extensible form names the real format in the first two bytes of its GUID.
    if (formatTag == kFormatExtensible) {
        if (chunk.size() < 26)
            return std::nullopt;
        // Offset 24 holds the first two bytes of the extensible GUID, which the chunk must reach
        // (26 bytes).
        formatTag = Le16(chunk.data() + 24);
    }
    const auto type = SampleType(formatTag, bits);
    if (!type || channels < 1 || channels > kMaxChannels || sampleRate < 1 || sampleRate > kMaxSampleRate)
        return std::nullopt;
    // Example: tag 1, 2 channels, 44100 Hz, 16 bits gives Int16 stereo at 44100; 24-bit PCM or 9
    // channels give nullopt.
    return WaveFormat{*type, channels, int(sampleRate)};
}

} // namespace

int WaveFormat::BytesPerFrame() const
{
    // Int32 and Float both take 4 bytes a sample.
    const int bytes = sampleType == WaveSampleType::UInt8 ? 1 : sampleType == WaveSampleType::Int16 ? 2 : 4;
    return bytes * channels;
}

std::optional<WaveData> ParseWave(std::span<const uint8_t> bytes)
{
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE"))
        return std::nullopt;
    std::optional<WaveFormat> format;
    size_t at = 12;
    // `at` never passes the end (the check on `next` keeps it there), so the subtraction cannot
    // wrap.
    while (bytes.size() - at >= 8) {
        const uint32_t declared = Le32(bytes.data() + at + 4);
        const size_t bodyStart = at + 8;
        const size_t available = bytes.size() - bodyStart;
        // A declared size past the end is cut to what is there: declared 1000 with 600 bytes left
        // gives a 600-byte body.
        const size_t size = declared < available ? declared : available;
        const std::span<const uint8_t> body = bytes.subspan(bodyStart, size);
        if (Tag(bytes, at, "fmt ")) {
            format = ParseFormat(body);
            if (!format)
                return std::nullopt;
        } else if (Tag(bytes, at, "data")) {
            if (!format)
                return std::nullopt;
            const size_t frame = size_t(format->BytesPerFrame());
            // Drops a trailing partial frame: 1003 bytes of 16-bit stereo (4 bytes a frame) keep
            // 1000.
            return WaveData{*format, body.first(size - size % frame)};
        }
        // Chunks are padded to an even length.
        const size_t next = bodyStart + size + (size & 1);
        // Only the pad byte of an odd-sized last chunk can reach past the end; the walk then stops
        // with no data found.
        if (next > bytes.size())
            break;
        at = next;
    }
    return std::nullopt;
}

} // namespace vm
