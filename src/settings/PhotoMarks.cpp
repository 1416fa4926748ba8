/*
 * Turns a set of marks into its text form and back, and reads or changes the marks file under the
 * order folder's lock. Read, Write and Unhide each take the lock for one whole read or write. The
 * WithLockHeld pair does the same file work for a caller that already holds the lock.
 */
#include "settings/PhotoMarks.h"

#include "settings/StoredPathText.h"
#include "util/AtomicFile.h"
#include "util/RegularFile.h"

namespace vm {
namespace {

constexpr std::string_view kMarksHeader = "vistamoor marks 1";

} // namespace

std::string FormatMarks(const StoredMarks& marks)
{
    std::string out;
    out.append(kMarksHeader);
    out += '\n';
    // The sets are ordered, so the same marks always give the same text: the header, then the
    // favourites, then the hidden photos, each path escaped.
    for (const std::string& photo : marks.favourites)
        AppendKeyedLine(out, "favourite", EscapePath(photo));
    for (const std::string& photo : marks.hidden)
        AppendKeyedLine(out, "hidden", EscapePath(photo));
    return out;
}

std::optional<StoredMarks> ParseMarks(std::string_view text)
{
    TextLines lines(text);
    // An empty text or a different first line yields nullopt rather than empty marks.
    if (lines.Next() != kMarksHeader)
        return std::nullopt;
    StoredMarks marks;
    while (const auto line = lines.Next()) {
        // Lines that match neither key are skipped. A path may end up in both sets.
        if (auto photo = KeyedPath(*line, "favourite"))
            marks.favourites.insert(std::move(*photo));
        else if (auto hidden = KeyedPath(*line, "hidden"))
            marks.hidden.insert(std::move(*hidden));
    }
    return marks;
}

PhotoMarks::PhotoMarks(const std::string& dataDir) : folder_(OrderFolderIn(dataDir)), file_(folder_ + "/marks") {}

std::optional<StoredMarks> PhotoMarks::ReadWithLockHeld() const
{
    std::string bytes;
    // Any read status other than Ok gives nullopt, and kBound caps the read at 16 MiB.
    if (ReadRegularFile(file_, kBound, bytes) != FileStatus::Ok)
        return std::nullopt;
    return ParseMarks(bytes);
}

void PhotoMarks::WriteWithLockHeld(const StoredMarks& marks) const { WriteFileAtomically(file_, FormatMarks(marks)); }

StoredMarks PhotoMarks::Read() const
{
    OrderLock lock(folder_);
    // Missing or damaged marks read as empty sets.
    return ReadWithLockHeld().value_or(StoredMarks());
}

void PhotoMarks::Write(const StoredMarks& marks) const
{
    OrderLock lock(folder_);
    WriteWithLockHeld(marks);
}

size_t PhotoMarks::Unhide(const std::vector<std::string>& paths) const
{
    // Reading, erasing and writing under one lock keeps another process's change from slipping in
    // between.
    OrderLock lock(folder_);
    // A damaged file hides nothing; leaving it as it is loses nothing more.
    std::optional<StoredMarks> marks = ReadWithLockHeld();
    if (!marks)
        return 0;
    size_t shown = 0;
    for (const std::string& path : paths)
        shown += marks->hidden.erase(path);
    // Nothing is written when no path was hidden.
    if (shown > 0)
        WriteWithLockHeld(*marks);
    return shown;
}

} // namespace vm
