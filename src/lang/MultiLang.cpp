/*
 * Reads the language file as an INI file and serves the texts inside it. [STRING] entries replace
 * a caller's fallback text only when they are not empty. [FONT] gives a font, with defaults for
 * any part that is missing. [LANGUAGE] gives the display name. [COMPONENT] lines are split into
 * form, component, property and text for TranslateForm. SetLangFile sets the file that every later
 * read uses. DetectLang sorts the system language into one of three classes, which it stores in
 * SystemLanguage.
 */
#include "lang/MultiLang.h"

#include "platform/SystemLanguage.h"
#include "util/DelphiText.h"

#include <filesystem>

namespace vm {

// Starts as class 2, the class LanguageClassOf gives to any id it does not list, until DetectLang
// runs.
int SystemLanguage = 2;

void TsMultiLang::SetLangFile(const std::string& path)
{
    langFile_ = path;
    std::error_code ec;
    // The error_code overload does not throw. An empty path, a missing path or a path that is not
    // a regular file leaves an empty IniFile, so every read returns its default.
    ini_ = !path.empty() && std::filesystem::is_regular_file(path, ec) ? IniFile::Load(path, bounds::kLanguageFile) : IniFile();
}

void TsMultiLang::LanguageString(std::string_view key, std::string& text) const
{
    std::string value = ini_.ReadString("STRING", key);
    // A key that is missing and a key whose value is empty both leave the caller's text as it was.
    if (!value.empty())
        text = std::move(value);
}

std::string TsMultiLang::Text(std::string_view key, std::string_view fallback) const
{
    std::string text(fallback);
    LanguageString(key, text);
    return text;
}

FontSpec TsMultiLang::LanguageFont(bool withColor) const
{
    FontSpec font;
    font.Name = ini_.ReadString("FONT", "Name", "\xE5\xAE\x8B\xE4\xBD\x93"); // SimSun
    font.Size = StrToIntDef(ini_.ReadString("FONT", "Size"), 10);
    if (withColor)
        font.Color = StrToIntDef(ini_.ReadString("FONT", "Color"), clBlack);
    return font;
}

std::vector<ComponentText> TsMultiLang::ComponentTexts() const
{
    std::vector<ComponentText> out;
    for (auto& [key, value] : ini_.SectionValues("COMPONENT")) {
        // Keys have the form "Form.Component.Property". Keys with fewer than two dots are skipped.
        // Any further dots stay in the property, so "A.B.C.D" gives form "A", component "B" and
        // property "C.D".
        const size_t first = key.find('.');
        const size_t second = first == std::string::npos ? first : key.find('.', first + 1);
        if (second == std::string::npos)
            continue;
        std::string text;
        for (size_t i = 0; i < value.size(); ++i) {
            // Each "~~" becomes CR LF, and ++i steps over the second tilde. For example, "a~~~b"
            // reads as "a", CR LF, "~b".
            if (value.compare(i, 2, "~~") == 0) {
                text += "\r\n";
                ++i;
            } else {
                text += value[i];
            }
        }
        out.push_back({key.substr(0, first), key.substr(first + 1, second - first - 1), key.substr(second + 1), text});
    }
    return out;
}

std::string TsMultiLang::DisplayName() const { return ini_.ReadString("LANGUAGE", "Name"); }

// One listed id maps to class 0, four listed ids map to class 1, and every other id maps to 2.
int LanguageClassOf(int languageId)
{
    switch (languageId) {
    case 2052:
        return 0;
    case 1028:
    case 3076:
    case 4100:
    case 5124:
        return 1;
    default:
        return 2;
    }
}

void DetectLang() { SystemLanguage = LanguageClassOf(SystemLanguageId()); }

} // namespace vm
