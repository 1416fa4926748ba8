/*
 * Keeps one in-memory copy of each settings file, shared by every SettingsStore opened on the same
 * path, and writes the copy back whole after each change. Reads go straight to the shared
 * SettingsData. Writes go through Document::Modify, which applies the change, saves, and rolls the
 * copy back if saving throws. Transaction raises transactionDepth so that Modify only changes the
 * copy and a single save happens at the end. A file that loaded with problems is first copied or
 * moved to a ".broken-" name on the first save, before the new text replaces it.
 */
#include "settings/SettingsStore.h"

#include "platform/Paths.h"
#include "util/AtomicFile.h"
#include "util/DelphiText.h"
#include "util/Error.h"
#include "util/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>

namespace vm {

struct SettingsStore::Document {
    std::string path;
    SettingsData data;
    // Set together with keepOriginal when parsing found problems; cleared once the copy is
    // written.
    std::string unreadableOriginal; // the bytes of a file that did not parse cleanly
    bool keepOriginal = false;
    bool moveOriginalAside = false; // a file too big or unreadable: never read, so moved, not copied
    std::string loadProblem;
    int transactionDepth = 0;

    // Applies `change`, then writes the file; on failure both stay as they were.
    // Inside a transaction the write waits for its end.
    template <typename Change>
    void Modify(Change change)
    {
        // The enclosing Transaction holds its own snapshot and saves at its end, so here the
        // change is only applied.
        if (transactionDepth > 0) {
            change(data);
            return;
        }
        // A full copy taken before the change, so that a failed save can restore it.
        SettingsData before = data;
        change(data);
        try {
            Save();
        } catch (...) {
            data = std::move(before);
            throw;
        }
    }

    void Save()
    {
        // Each flag is cleared only after its step succeeds, so a failed save tries the move or
        // copy again next time; a file that is already gone (ENOENT) does not stop the save.
        if (moveOriginalAside) {
            const std::string aside = path + ".broken-" + Timestamp();
            if (::rename(path.c_str(), aside.c_str()) != 0 && errno != ENOENT)
                throw Error("Cannot write \"" + path + "\": cannot move the unreadable file aside: " + std::strerror(errno));
            moveOriginalAside = false;
        }
        if (keepOriginal) {
            // Written before the new settings, so the damaged bytes are on disk before the file
            // they came from is replaced.
            WriteFileAtomically(path + ".broken-" + Timestamp(), unreadableOriginal);
            keepOriginal = false;
            unreadableOriginal.clear();
        }
        WriteFileAtomically(path, SerializeSettings(data));
    }

    static std::string Timestamp()
    {
        char text[32];
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // Local time to the second: year, month and day, a hyphen, then hours, minutes and
        // seconds, so backup names sort by time.
        std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
        return text;
    }
};

namespace {

// One live copy per file, shared by all handles of the process.
std::shared_ptr<SettingsStore::Document> OpenShared(const std::string& path,
                                                    std::shared_ptr<SettingsStore::Document> (*load)(const std::string&))
{
    static std::mutex mutex;
    // Weak pointers let a document die with its last handle; an expired entry stays in the map and
    // is loaded again on the next open. Keys are the path text as passed.
    static std::map<std::string, std::weak_ptr<SettingsStore::Document>> open;
    std::lock_guard lock(mutex);
    if (auto existing = open[path].lock())
        return existing;
    // Loading runs under the mutex, so two threads opening the same path at once still share one
    // Document.
    auto doc = load(path);
    open[path] = doc;
    return doc;
}

} // namespace

SettingsStore::SettingsStore() : SettingsStore(Paths::SettingsFile()) {}

SettingsStore::SettingsStore(const std::string& path)
{
    // A lambda with no captures converts to the function pointer that OpenShared takes.
    doc_ = OpenShared(path, [](const std::string& p) {
        auto doc = std::make_shared<Document>();
        doc->path = p;
        std::string bytes;
        const FileStatus status = ReadRegularFile(p, bounds::kSettingsFile, bytes);
        // A missing file leaves empty data and no problem, so the store starts empty and the first
        // write creates the file.
        if (status == FileStatus::Ok) {
            ParsedSettings parsed = ParseSettings(bytes);
            doc->data = std::move(parsed.data);
            if (!parsed.clean) {
                // Keeps the raw bytes for the backup copy; `data` already holds whatever parsed.
                doc->keepOriginal = true;
                doc->unreadableOriginal = std::move(bytes);
                doc->loadProblem = "The settings file \"" + p + "\" is damaged: " + parsed.problem + ".";
            }
        } else if (status != FileStatus::Missing) {
            // Not read at all. A FIFO or device is never written through: the first
            // write's rename puts a file in its place; a file we could not read is
            // moved aside whole first.
            doc->loadProblem = "The settings file \"" + p + "\" " + DescribeFileStatus(status, bounds::kSettingsFile) + ".";
            // Other failures, such as a path that is not a regular file, set no flag; the first
            // write simply replaces what is there.
            doc->moveOriginalAside = status == FileStatus::TooLarge || status == FileStatus::Unreadable;
        }
        return doc;
    });
}

std::string SettingsStore::ReadString(std::string_view section, std::string_view name, std::string_view fallback) const
{
    const SettingsValue* v = doc_->data.Find(section, name);
    return v ? v->text : std::string(fallback);
}

int32_t SettingsStore::ReadInteger(std::string_view section, std::string_view name, int32_t fallback) const
{
    const SettingsValue* v = doc_->data.Find(section, name);
    // Text that StrToIntDef cannot read as an integer also gives the fallback.
    return v ? StrToIntDef(v->text, fallback) : fallback;
}

bool SettingsStore::ReadBool(std::string_view section, std::string_view name, bool fallback) const
{
    // Any nonzero integer is true, so "2" reads as true; text that is not an integer returns the
    // fallback.
    return ReadInteger(section, name, fallback ? 1 : 0) != 0;
}

int32_t SettingsStore::ReadCount(std::string_view section, std::string_view name) const
{
    const SettingsSection* s = doc_->data.Find(section);
    if (!s)
        return 0;
    // The bound is the section's value count, with the counter itself included: a section of 3
    // values whose count reads 1000000 gives 3, and a negative count gives 0.
    const int64_t held = int64_t(s->values.size());
    return int32_t(std::clamp<int64_t>(ReadInteger(section, name, 0), 0, held));
}

void SettingsStore::Transaction(const std::function<void()>& changes)
{
    Document& doc = *doc_;
    if (doc.transactionDepth > 0) {
        changes();
        return;
    }
    // Only the outermost call takes a snapshot; nested calls just run their changes inside it.
    SettingsData before = doc.data;
    ++doc.transactionDepth;
    try {
        changes();
        // The depth drops back before the save, so once this returns, later writes save on their
        // own again.
        --doc.transactionDepth;
        doc.Save();
    } catch (...) {
        // A throw from a nested call unwinds to here, so the whole transaction is undone and the
        // depth reset, whatever inner calls raised it to.
        doc.transactionDepth = 0;
        doc.data = std::move(before);
        throw;
    }
}

void SettingsStore::WriteString(std::string_view section, std::string_view name, std::string_view text)
{
    doc_->Modify([&](SettingsData& data) { data.Set(section, name, text); });
}

void SettingsStore::WriteInteger(std::string_view section, std::string_view name, int32_t value)
{
    WriteString(section, name, std::to_string(value));
}

void SettingsStore::WriteBool(std::string_view section, std::string_view name, bool value)
{
    WriteString(section, name, value ? "1" : "0");
}

void SettingsStore::EraseSection(std::string_view section)
{
    // A missing section means no change, so no file is written.
    if (doc_->data.Find(section))
        doc_->Modify([&](SettingsData& data) { data.Erase(section); });
}

std::vector<std::string> SettingsStore::ListSection(std::string_view section) const
{
    std::vector<std::string> names;
    if (const SettingsSection* s = doc_->data.Find(section))
        for (const auto& v : s->values)
            names.push_back(v.name);
    return names;
}

bool SettingsStore::ValueExists(std::string_view section, std::string_view name) const
{
    return doc_->data.Find(section, name) != nullptr;
}

const SettingsData& SettingsStore::Data() const { return doc_->data; }
const std::string& SettingsStore::Path() const { return doc_->path; }
const std::string& SettingsStore::LoadProblem() const { return doc_->loadProblem; }

} // namespace vm
