/*
 * Loads one photo's line from its folder's description file and turns the memo's text into the
 * folder's new lines when OK is pressed. Open sets the name, folder, lines, line index and any
 * load error. InitialText and Commit work only from that state, so Open must run first.
 * ApplyDescriptionText builds the new lines without touching the disk. Commit writes them and
 * keeps them only after the write has succeeded.
 */
#include "metadata/DescriptionEditor.h"

#include "util/AtomicFile.h"
#include "util/DelphiText.h"
#include "util/Error.h"
#include "util/xStrings.h"

#include <cerrno>
#include <cstring>

namespace vm {

namespace {

// Drops every trailing byte at or below the space, so tabs and other control bytes go as well: "ab
// \t" becomes "ab", and an all-blank text becomes empty.
std::string TrimRight(std::string_view text)
{
    size_t end = text.size();
    while (end > 0 && static_cast<unsigned char>(text[end - 1]) <= ' ')
        --end;
    return std::string(text.substr(0, end));
}

} // namespace

void DescriptionEditor::Open(std::string_view photoPath)
{
    const PhotoPlace place = SplitPhotoPath(photoPath);
    photoName_ = place.name;
    photoFolder_ = place.folder;
    lines_.clear();
    lineIndex_ = -1;
    loadError_.clear();

    // This check runs before any read. A name that can't have a line therefore leaves the lines
    // empty and the error set, and Commit throws that error.
    loadError_ = DescriptionNameProblem(photoName_);
    if (!loadError_.empty())
        return;
    const std::string file = DescriptionFileOf(photoFolder_);
    std::string bytes;
    const FileStatus status = ReadDescriptionFile(photoFolder_, bytes);
    if (status == FileStatus::Missing)
        return;
    if (status != FileStatus::Ok) {
        // errno is taken at once, before building the message can change it.
        const int err = errno;
        loadError_ = "Cannot open file \"" + file + "\". "
            + (status == FileStatus::Unreadable ? std::string(std::strerror(err))
                                                : "It " + DescribeFileStatus(status, bounds::kDescriptionFile) + ".");
        return;
    }
    lines_ = SplitDescriptionLines(bytes);
    lineIndex_ = FindDescriptionLine(lines_, photoName_);
}

std::string DescriptionEditor::InitialText() const
{
    return lineIndex_ < 0 ? std::string() : DescriptionOfLine(lines_[size_t(lineIndex_)], photoName_);
}

std::optional<DescriptionChange> ApplyDescriptionText(const DescriptionLines& lines, int lineIndex,
                                                      std::string_view photoName, std::string_view memoText)
{
    const bool blank = Trim(memoText).empty();
    // A blank memo for a photo with no line changes nothing, so nothing is written.
    if (blank && lineIndex < 0)
        return std::nullopt;
    DescriptionChange change{lines, lineIndex};
    if (blank) {
        change.lines.erase(change.lines.begin() + lineIndex);
        change.lineIndex = -1;
        return change;
    }
    const std::string text = RemoveLineBreaks(memoText);
    const std::string name(photoName);
    if (lineIndex < 0) {
        // The new line is trimmed as a whole: the text's trailing blanks go,
        // its leading ones stay after the separator.
        change.lines.push_back(name + " " + TrimRight(text));
        change.lineIndex = int(change.lines.size()) - 1;
    } else {
        change.lines[size_t(lineIndex)] = name + " " + text;
    }
    return change;
}

bool DescriptionEditor::Commit(std::string_view memoText)
{
    auto change = ApplyDescriptionText(lines_, lineIndex_, photoName_, memoText);
    if (!change)
        return false;
    // Checked only after the rules found something to write, so a photo with nothing to change
    // closes quietly even when its file could not be read.
    if (!loadError_.empty())
        throw Error(loadError_);
    WriteDescriptionFile(photoFolder_, change->lines);
    lines_ = std::move(change->lines);
    lineIndex_ = change->lineIndex;
    return true;
}

} // namespace vm
