/*
 * Seeds the settings store for a new user and makes the media extensions play through MPEGVideo.
 * FirstRunSetup runs every first-run write inside one store transaction: paths under the install
 * folder, the demo photo root, three named caption styles, the main caption colours and the
 * caption templates taken from the language texts. CheckWinini edits an INI file directly and
 * saves it only when a value differed. CheckWininiOrWarn turns its exceptions into one line of
 * error output.
 */
#include "settings/FirstRun.h"

#include "settings/Config.h"
#include "settings/PhotoFolders.h"
#include "util/IniFile.h"
#include "util/xFonts.h"

#include <array>
#include <ostream>

namespace vm {
namespace {

// One named caption style, written as its own section with the same four keys the Descript rows
// use.
struct CaptionStyle {
    const char* section;
    int alpha;
    int back;
    int border;
    TColor fontColor;
};

constexpr std::array<CaptionStyle, 3> kStyles{{
    {"RoseRed", 219, 255, 8421631, 0x00FFFF},       // yellow
    {"SkyBlue", 121, 15553129, 12615680, clWhite},
    {"GrassGreen", 196, 65408, 8454016, 0x800000}, // navy
}};

void WriteFirstRunValues(SettingsStore& store, const std::string& installDir, int languageClass,
                         const TsMultiLang& language);

} // namespace

// Appends CR LF after every line, the last one included. For example, {"a", "b"} gives
// "a\r\nb\r\n", and no lines give an empty string.
std::string MemoText(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

void FirstRunSetup(SettingsStore& store, const std::string& installDir, int languageClass,
                   const TsMultiLang& language)
{
    // The transaction groups every write below so the store is written once, not once per value.
    store.Transaction([&] { WriteFirstRunValues(store, installDir, languageClass, language); });
}

namespace {

void WriteFirstRunValues(SettingsStore& store, const std::string& installDir, int languageClass,
                         const TsMultiLang& language)
{
    // installDir is joined with no separator, so it must already end in one.
    WriteSetting(store, &TShowSettings::AssistantPath, installDir + "rudiva.elf");
    WritePhotoRoots(store, {{.path = installDir + "Demo", .checked = true}});
    WriteSetting(store, &TShowSettings::Preview, installDir + "Demo");

    // SimSun for Simplified Chinese; the Windows dialog font otherwise (Qt finds
    // the nearest face on systems without it).
    const std::string fontName = languageClass == 0 ? "\xE5\xAE\x8B\xE4\xBD\x93" : "MS Sans Serif";
    // Language class 0 gets the face named above at size 10, and every other class gets MS Sans
    // Serif at size 8. All three styles share that face and size; only their font colour differs.
    const int fontSize = languageClass == 0 ? 10 : 8;
    for (const CaptionStyle& style : kStyles) {
        store.WriteInteger(style.section, "AlphaBlendValue", style.alpha);
        store.WriteInteger(style.section, "BackColor", style.back);
        store.WriteInteger(style.section, "BorderColor", style.border);
        store.WriteString(style.section, "Font",
                          FontToString({.Name = fontName, .Size = fontSize, .Color = style.fontColor}, true));
    }

    // These three values equal the GrassGreen style's back colour, border colour and alpha, so the
    // main caption starts out looking like that style.
    WriteSetting(store, &TShowSettings::BackColor, 65408);
    WriteSetting(store, &TShowSettings::BorderColor, 8454016);
    // Every system here can blend windows.
    WriteSetting(store, &TShowSettings::AlphaBlendValue, 196);

    // Builds one template from the three language texts named by the prefix plus 1, 2 and 3, such
    // as strMemExifLine1 to strMemExifLine3, joined by MemoText.
    auto lines = [&](const char* prefix) {
        const std::string p = prefix;
        return MemoText({language.Text(p + "1"), language.Text(p + "2"), language.Text(p + "3")});
    };
    WriteSetting(store, &TShowSettings::ExifFormat, lines("strMemExifLine"));
    WriteSetting(store, &TShowSettings::NoExifFormat, lines("strMemNoExifLine"));
}

} // namespace

bool CheckWinini(const std::string& winIniPath)
{
    IniFile ini = IniFile::Load(winIniPath);
    bool changed = false;
    // Each extension is compared on its own, so a file that already holds some of them gets only
    // the missing or different ones written.
    for (const char* extension : {"mp3", "mid", "midi", "wmv", "wav"}) {
        if (ini.ReadString("mci extensions", extension) != "MPEGVideo") {
            ini.WriteString("mci extensions", extension, "MPEGVideo");
            changed = true;
        }
    }
    // Saving only on change leaves an up-to-date file untouched.
    if (changed)
        ini.Save(winIniPath);
    return changed;
}

bool CheckWininiOrWarn(const std::string& winIniPath, std::ostream& err)
{
    try {
        // The changed flag is dropped here; only whether CheckWinini threw decides the result.
        CheckWinini(winIniPath);
        return true;
    } catch (const std::exception& e) {
        err << "vistamoor: " << e.what() << "\n";
        return false;
    }
}

} // namespace vm
