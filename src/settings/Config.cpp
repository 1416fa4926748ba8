/*
 * Moves settings between a SettingsStore and TShowSettings by walking the table from ConfigRows().
 * Each row names a section, a key and a pointer to a settings member. ReadRow and WriteRow choose
 * the store's string, bool or integer call from that member's type at compile time. Whole-config
 * reads and writes filter the rows by their use flags, while ReadSetting and WriteSetting reach a
 * single member by finding its row. The music list sits outside the table, as a counter plus
 * numbered keys in section "Music".
 */
#include "settings/Config.h"

#include "settings/ConfigTable.h"
#include "util/Error.h"

#include <type_traits>

namespace vm {
namespace {

// A missing key takes the same member of `defaults`. Any member that is neither a string nor a
// bool is read through ReadInteger.
void ReadRow(const SettingsStore& store, const ConfigRow& row, const TShowSettings& defaults, TShowSettings& settings)
{
    std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<T, std::string>)
                settings.*member = store.ReadString(row.section, row.name, defaults.*member);
            else if constexpr (std::is_same_v<T, bool>)
                settings.*member = store.ReadBool(row.section, row.name, defaults.*member);
            else
                settings.*member = store.ReadInteger(row.section, row.name, defaults.*member);
        },
        row.field);
}

void WriteRow(SettingsStore& store, const ConfigRow& row, const TShowSettings& settings)
{
    std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<T, std::string>)
                store.WriteString(row.section, row.name, settings.*member);
            else if constexpr (std::is_same_v<T, bool>)
                store.WriteBool(row.section, row.name, settings.*member);
            else
                store.WriteInteger(row.section, row.name, settings.*member);
        },
        row.field);
}

// Finds the row by comparing the stored member pointer. A member with no row throws Error, so
// using an untabled member fails at run time, not at compile time.
const ConfigRow& RowOf(const SettingField& field)
{
    for (const ConfigRow& row : ConfigRows())
        if (row.field == field)
            return row;
    throw Error("no stored setting has this field");
}

} // namespace

template <class T>
T ReadSetting(const SettingsStore& store, T TShowSettings::*field, const T& fallback)
{
    // Only the requested member matters here. A fresh TShowSettings carries the fallback as that
    // member's default, and the other members of `read` are thrown away.
    TShowSettings defaults;
    defaults.*field = fallback;
    TShowSettings read;
    ReadRow(store, RowOf(field), defaults, read);
    return read.*field;
}

template <class T>
T ReadSetting(const SettingsStore& store, T TShowSettings::*field)
{
    return ReadSetting(store, field, DefaultShowSettings().*field);
}

template <class T>
void WriteSetting(SettingsStore& store, T TShowSettings::*field, const T& value)
{
    TShowSettings settings;
    settings.*field = value;
    WriteRow(store, RowOf(field), settings);
}

// The templates are defined only in this file, so through the header only int32_t, bool and
// std::string members can be read or written.
template int32_t ReadSetting(const SettingsStore&, int32_t TShowSettings::*);
template bool ReadSetting(const SettingsStore&, bool TShowSettings::*);
template std::string ReadSetting(const SettingsStore&, std::string TShowSettings::*);
template int32_t ReadSetting(const SettingsStore&, int32_t TShowSettings::*, const int32_t&);
template bool ReadSetting(const SettingsStore&, bool TShowSettings::*, const bool&);
template std::string ReadSetting(const SettingsStore&, std::string TShowSettings::*, const std::string&);
template void WriteSetting(SettingsStore&, int32_t TShowSettings::*, const int32_t&);
template void WriteSetting(SettingsStore&, bool TShowSettings::*, const bool&);
template void WriteSetting(SettingsStore&, std::string TShowSettings::*, const std::string&);

// Reads Music0 up to Music(count - 1) and skips empty entries. For example, a count of 3 with
// Music1 empty gives two paths, which the next write stores again as Music0 and Music1.
void ReadMusicList(const SettingsStore& store, std::vector<std::string>& list)
{
    list.clear();
    const int32_t count = store.ReadCount("Music", "MusicCounter");
    for (int32_t i = 0; i < count; ++i) {
        std::string path = store.ReadString("Music", "Music" + std::to_string(i));
        if (!path.empty())
            list.push_back(std::move(path));
    }
}

void WriteMusicList(SettingsStore& store, const std::vector<std::string>& list)
{
    // Erasing the section first drops keys above the new count. A list that shrinks from 5 to 2
    // would otherwise leave Music2 to Music4 in the file.
    store.Transaction([&] {
        store.EraseSection("Music");
        store.WriteInteger("Music", "MusicCounter", int32_t(list.size()));
        for (size_t i = 0; i < list.size(); ++i)
            store.WriteString("Music", "Music" + std::to_string(i), list[i]);
    });
}

void ReadConfig(const SettingsStore& store, TShowSettings& settings)
{
    ReadMusicList(store, settings.MusicList);
    // Rows without kReadByConfig are not touched, so those members keep whatever the settings
    // already held.
    const TShowSettings defaults = DefaultShowSettings();
    for (const ConfigRow& row : ConfigRows())
        if (row.use & kReadByConfig)
            ReadRow(store, row, defaults, settings);
    // A fresh read does not count as a font change, whatever the rows just set.
    settings.FontChanged = false;
}

void WriteConfig(SettingsStore& store, const TShowSettings& settings)
{
    // The music list and the table rows are stored in one transaction.
    store.Transaction([&] {
        WriteMusicList(store, settings.MusicList);
        for (const ConfigRow& row : ConfigRows())
            if ((row.use & kWrittenByConfig) && !(row.skipWrite && row.skipWrite(settings)))
                WriteRow(store, row, settings);
    });
}

std::string MissingInstallPathMessage(const SettingsStore& store)
{
    // A problem the store reported while loading comes first. Otherwise the message names the
    // missing key and the store's file path.
    std::string message = "Can not found language files, Vistamoor Exit now!";
    if (!store.LoadProblem().empty())
        message = store.LoadProblem() + "\n\n" + message;
    else
        message += "\n\n(\"InstallPath\" is missing from section \"Miscellaneous\" of \"" + store.Path() + "\".)";
    return message;
}

} // namespace vm
