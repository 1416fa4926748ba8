#pragma once
// Filling the live settings from the store and storing them back.
#include "settings/SettingsStore.h"
#include "settings/ShowSettings.h"

namespace vm {

// Reads every row the dialog shows, and the music list. The music list is read
// into the settings in every run mode, so that a dialog opened from the show
// stores the same list back on OK.
void ReadConfig(const SettingsStore& store, TShowSettings& settings);

// Stores what the dialog's OK confirms, in the fixed order of the rows, as one
// write of the file. The photo folders are stored by their tree, not here: OK
// runs both inside one SettingsStore::Transaction.
void WriteConfig(SettingsStore& store, const TShowSettings& settings);

// The music list alone: the section is erased first, so no stale entry stays.
void ReadMusicList(const SettingsStore& store, std::vector<std::string>& list);
void WriteMusicList(SettingsStore& store, const std::vector<std::string>& list);

// One stored value through its row of the settings table, for the values that
// are read and written one at a time (the character's place, the first run, the
// install folder). The fallback replaces the row's default where the default
// depends on the moment (the install folder, a place beside the dialog).
template <class T>
T ReadSetting(const SettingsStore& store, T TShowSettings::*field);
template <class T>
T ReadSetting(const SettingsStore& store, T TShowSettings::*field, const T& fallback);
template <class T>
void WriteSetting(SettingsStore& store, T TShowSettings::*field, const T& value);

// The message when the store has no "InstallPath": the language files cannot be
// found, and when the settings file itself is at fault, what is wrong with which file.
std::string MissingInstallPathMessage(const SettingsStore& store);

} // namespace vm
