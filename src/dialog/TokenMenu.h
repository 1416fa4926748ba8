#pragma once
// The pure part of the caption template menus: the nine date forms with their
// samples, the token an item stands for, and inserting it at the shared
// insertion point of the two template memos.
#include "metadata/DateFormat.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

inline constexpr std::array<std::string_view, 9> kDateForms{
    "c", "dddd", "dddddd", "dddddd dddd", "tt", "dddddd dddd tt", "ham/pm", "yy/mm/dd", "mm.dd"};

inline constexpr int kExifItems = 37;  // "strExif1" ... "strExif37"
inline constexpr int kExtraItems = 8;  // "strOut1" ... "strOut8"

// The date example of the EXIF menu: 18 July 2004, 06:15:02.
TDateTime ExifSampleDate();

struct DateSample {
    std::string key;    // "[dddd]"
    std::string sample; // the date written in that form
};
std::vector<DateSample> DateSamples(const TDateTime& date, const TFormatSettings& settings);

// A date item's caption: the sample, five spaces, the key.
std::string DateItemCaption(const DateSample& sample);

// "%Name%" from an item's caption, or "%Name%[form]" from a date sub-item's
// caption and its parent's.
std::string TokenOfItem(std::string_view caption);
std::string TokenOfDateItem(std::string_view parentCaption, std::string_view caption);

// Memo texts are UTF-16 with bare "\n" line breaks, as the memos hold them;
// the insertion point counts characters with each line break as two (CR LF).
// The token goes after the first `point` characters, or at the end when
// `point` is -1 or past it.
std::u16string InsertToken(std::u16string_view text, int point, std::u16string_view token);
// The memo position (bare line breaks) of an insertion point.
int MemoPositionOf(std::u16string_view text, int point);
// The insertion point of a memo position.
int CrLfCountOf(std::u16string_view text, int position);

} // namespace vm
