#pragma once
// A caption's text while its tokens are expanded, and where each line of the
// template starts in it. Values may bring line breaks of their own, so the
// template's lines are followed through every replacement rather than found
// again afterwards.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

class CaptionLines {
public:
    explicit CaptionLines(std::string text); // lines end after each '\n'

    const std::string& Text() const { return text_; }
    size_t LineCount() const { return starts_.size(); }
    // Line `i` as it reads now, with its line break.
    std::string_view Line(size_t i) const;

    // Replaces `length` characters at `at`; the lines after it move along.
    void Replace(size_t at, size_t length, std::string_view value);

    // The text without the lines for which `drop`(index, line) is true. When the
    // last line goes, the break before it goes too, so no empty line is left.
    [[nodiscard]] std::string Without(const std::function<bool(size_t, std::string_view)>& drop) const;

private:
    std::string text_;
    std::vector<size_t> starts_;
};

// Nothing a reader would miss: only blanks, control characters and punctuation
// (ASCII, and the common Unicode punctuation such as "，" and "（）").
bool IsBlankOrPunctuation(std::string_view line);

} // namespace vm
