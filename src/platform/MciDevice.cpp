/*
 * Chooses the media-control device for a file from its extension. An entry in the "mci extensions"
 * section of "win.ini" wins when it is not empty. Otherwise a built-in table of system defaults is
 * searched, ignoring case. MciDevicePlayable then says whether a device is one of three playable
 * names, also ignoring case.
 */
#include "platform/MciDevice.h"

#include "platform/Paths.h"
#include "util/DelphiText.h"
#include "util/IniFile.h"

#include <algorithm>
#include <array>

namespace vm {
namespace {

struct ExtensionDevice {
    std::string_view extension;
    std::string_view device;
};

// What the system maps when "win.ini" says nothing about an extension.
constexpr std::array kSystemTable{
    ExtensionDevice{"wav", "WaveAudio"},  ExtensionDevice{"mid", "Sequencer"},
    ExtensionDevice{"midi", "Sequencer"}, ExtensionDevice{"rmi", "Sequencer"},
    ExtensionDevice{"mp3", "MPEGVideo"},  ExtensionDevice{"mp2", "MPEGVideo"},
    ExtensionDevice{"mpa", "MPEGVideo"},  ExtensionDevice{"wma", "MPEGVideo"},
    ExtensionDevice{"wmv", "MPEGVideo"},  ExtensionDevice{"asf", "MPEGVideo"},
    ExtensionDevice{"mpg", "MPEGVideo"},  ExtensionDevice{"mpeg", "MPEGVideo"},
    ExtensionDevice{"aif", "MPEGVideo"},  ExtensionDevice{"aiff", "MPEGVideo"},
    ExtensionDevice{"au", "MPEGVideo"},   ExtensionDevice{"snd", "MPEGVideo"},
    ExtensionDevice{"avi", "AVIVideo"},
};

// Compared with SameText, so "MPEGVideo" matches "mpegvideo".
constexpr std::array<std::string_view, 3> kPlayableDevices{"mpegvideo", "mpegvideo2", "waveaudio"};

// The text after the last dot of the file name; empty when it has none.
std::string Extension(std::string_view path)
{
    // Only '/' separates folders, so a dot in a folder name is never taken. For example,
    // "a.b/song" has no extension and "x/track.MP3" gives "MP3".
    const size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

} // namespace

std::optional<std::string> MciDeviceForFile(const IniFile& winIni, std::string_view path)
{
    const std::string extension = Extension(path);
    if (extension.empty())
        return std::nullopt;
    // An empty entry falls through to the built-in table, just as a missing one does.
    if (auto device = winIni.Find("mci extensions", extension); device && !device->empty())
        return device;
    for (const ExtensionDevice& row : kSystemTable)
        if (SameText(row.extension, extension))
            return std::string(row.device);
    return std::nullopt;
}

bool MciDevicePlayable(std::string_view device)
{
    return std::any_of(kPlayableDevices.begin(), kPlayableDevices.end(),
                       [&](std::string_view playable) { return SameText(playable, device); });
}

// "win.ini" sits in DataDir.
std::string WinIniPath() { return Paths::DataDir() + "/win.ini"; }

} // namespace vm
