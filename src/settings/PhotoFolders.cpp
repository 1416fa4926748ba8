/*
 * Reads and writes the photo root list and the subfolder list in the settings store. Reading
 * builds roots from the numbered values and subfolders from one pass over their section. Writing
 * erases a section before refilling it, and WritePhotoFolders does both sections in one
 * transaction.
 */
#include "settings/PhotoFolders.h"

#include "settings/SettingsStore.h"
#include "util/DelphiText.h"

namespace vm {

namespace {

constexpr const char* kRoots = "PhotoRoot";
constexpr const char* kSubfolders = "PhotoPath";
constexpr const char* kCount = "Count";

std::vector<PhotoRootFolder> ReadRoots(const SettingsStore& store)
{
    std::vector<PhotoRootFolder> roots;
    const int32_t count = store.ReadCount(kRoots, kCount);
    for (int32_t n = 1; n <= count; ++n) {
        std::string value = store.ReadString(kRoots, std::to_string(n));
        const bool checked = !value.empty() && value.front() == '*';
        if (checked)
            value.erase(0, 1);
        if (!value.empty())
            roots.push_back({std::move(value), checked});
    }
    return roots;
}

std::vector<PhotoSubfolder> ReadSubfolders(const SettingsStore& store)
{
    // One walk over the section: a lookup per name would make a large tree quadratic.
    std::vector<PhotoSubfolder> subfolders;
    if (const SettingsSection* section = store.Data().Find(kSubfolders))
        for (const SettingsValue& value : section->values)
            if (value.name != kCount)
                subfolders.push_back({value.name, StrToIntDef(value.text, 0) != 0}); // as ReadBool reads
    return subfolders;
}

} // namespace

std::string PhotoRootValue(const PhotoRootFolder& root) { return (root.checked ? "*" : "") + root.path; }

PhotoFolders ReadPhotoFolders(const SettingsStore& store) { return {ReadRoots(store), ReadSubfolders(store)}; }

void WritePhotoRoots(SettingsStore& store, const std::vector<PhotoRootFolder>& roots)
{
    // Erasing first drops numbers beyond the new list, so three old roots rewritten as one leave
    // only "1" and a Count of 1.
    store.EraseSection(kRoots);
    int32_t number = 0;
    for (const PhotoRootFolder& root : roots)
        store.WriteString(kRoots, std::to_string(++number), PhotoRootValue(root));
    // Count is the number of roots written, 0 for an empty list.
    store.WriteInteger(kRoots, kCount, number);
}

void WritePhotoFolders(SettingsStore& store, const PhotoFolders& folders)
{
    store.Transaction([&] {
        store.EraseSection(kSubfolders);
        WritePhotoRoots(store, folders.roots);
        for (const PhotoSubfolder& subfolder : folders.subfolders)
            store.WriteBool(kSubfolders, subfolder.path, subfolder.checked);
        // Count is written after the flags and equals the list's size.
        store.WriteInteger(kSubfolders, kCount, int32_t(folders.subfolders.size()));
    });
}

} // namespace vm
