#pragma once
// The user's settings: named sections of named string values, kept in one file
// (Paths::SettingsFile()). Every handle on the same file shares one live copy,
// and every write goes to disk at once, replacing the file atomically; a write
// that fails throws vm::Error and leaves both the file and the live copy as they
// were. Inside Transaction the writes gather and go to disk together, once.
// A file that could not be read cleanly is copied aside (".broken-<time>")
// before it is first overwritten, so nothing in it is lost; one that could not
// be read at all (over bounds::kSettingsFile, or unreadable) is moved aside
// instead. A FIFO or device in its place is never read; the first write replaces it.
#include "settings/SettingsFileFormat.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

class SettingsStore {
public:
    // Opens the user's settings file.
    SettingsStore();
    explicit SettingsStore(const std::string& path);

    std::string ReadString(std::string_view section, std::string_view name, std::string_view fallback = {}) const;
    // A missing value or one that is not an integer gives the fallback.
    int32_t ReadInteger(std::string_view section, std::string_view name, int32_t fallback) const;
    bool ReadBool(std::string_view section, std::string_view name, bool fallback) const;
    // A stored count of the numbered values of `section`, clipped to 0 ..
    // the number of values the section holds, so that a hand-edited huge count
    // cannot send a reader round millions of empty turns.
    int32_t ReadCount(std::string_view section, std::string_view name) const;

    void WriteString(std::string_view section, std::string_view name, std::string_view text);
    void WriteInteger(std::string_view section, std::string_view name, int32_t value);
    void WriteBool(std::string_view section, std::string_view name, bool value);

    void EraseSection(std::string_view section);

    // Runs `changes` (any writes through any handle of this file) and then writes
    // the file once, as one atomic replace. When `changes` or the write throws,
    // the live copy goes back to what it was before and the file is untouched.
    // Transactions nest; the outermost one writes. Call from one thread at a time.
    void Transaction(const std::function<void()>& changes);
    // Value names in the order they were first written.
    std::vector<std::string> ListSection(std::string_view section) const;

    bool ValueExists(std::string_view section, std::string_view name) const;
    const SettingsData& Data() const;
    const std::string& Path() const;
    // Why the file could not be read as it stood ("... is not a regular file",
    // "... line 3 repeats a value"), naming the file; empty when it read cleanly
    // or did not exist.
    const std::string& LoadProblem() const;

    struct Document; // the shared live copy of one file

private:
    std::shared_ptr<Document> doc_;
};

} // namespace vm
