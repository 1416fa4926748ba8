// The settings file as anyone might have left it: parsing never fails, what was
// read is written and read back unchanged, every value read is found again by
// its name in any case, and a file that was not clean says where.
#include "settings/SettingsFileFormat.h"
#include "util/DelphiText.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

void CheckLookups(vm::SettingsData& data)
{
    for (const vm::SettingsSection& section : data.sections) {
        Check(data.Find(section.name) == &section);
        Check(data.Find(vm::UpperCase(section.name)) == &section);
        for (const vm::SettingsValue& value : section.values)
            Check(data.Find(Lower(section.name), vm::UpperCase(value.name)) == &value);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    vm::ParsedSettings parsed = vm::ParseSettings(text);
    Check(parsed.clean == parsed.problem.empty());
    CheckLookups(parsed.data);
    const std::string written = vm::SerializeSettings(parsed.data);
    vm::ParsedSettings again = vm::ParseSettings(written);
    Check(again.clean && again.data == parsed.data && vm::SerializeSettings(again.data) == written);

    // Writing a value into a new section and erasing another keep the lookups right.
    again.data.Set("Fuzz", "Value", text.substr(0, 16));
    if (!again.data.sections.empty())
        again.data.Erase(again.data.sections.front().name == "Fuzz" && again.data.sections.size() > 1
                             ? again.data.sections.back().name
                             : again.data.sections.front().name);
    CheckLookups(again.data);
    return 0;
}
