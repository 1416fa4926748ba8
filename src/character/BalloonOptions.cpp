/*
 * Stores each topic's TopicID and Flags as 5-byte records in list order; captions and OnClick
 * handlers are not stored.
 */
#include "character/BalloonOptions.h"

namespace vm {

std::string TTopicsList::WriteOptionsStream() const
{
    std::string bytes;
    for (const auto& [caption, options] : items_) {
        const auto id = static_cast<uint32_t>(options.TopicID);
        // The ID is written low byte first; -1 becomes FF FF FF FF and reads back as -1 through
        // the int32 cast.
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(char((id >> shift) & 0xFF));
        bytes.push_back(char(options.Flags));
    }
    return bytes;
}

bool TTopicsList::ReadOptionsStream(std::string_view bytes)
{
    constexpr size_t kRecord = 5;
    size_t at = 0;
    for (auto& item : items_) {
        // Records applied before the stream runs short stay applied; bytes beyond the last topic
        // are ignored.
        if (at + kRecord > bytes.size())
            return false;
        uint32_t id = 0;
        for (int k = 0; k < 4; ++k)
            id |= uint32_t(static_cast<unsigned char>(bytes[at + size_t(k)])) << (8 * k);
        item.second.TopicID = static_cast<int32_t>(id);
        item.second.Flags = static_cast<uint8_t>(bytes[at + 4]);
        at += kRecord;
    }
    return true;
}

} // namespace vm
