/*
 * Gives the date sub-items of the caption template menus their keys and samples, turns a chosen
 * item's caption back into its token, and splices that token into memo text. Insertion points
 * count each bare line break as two characters, so MemoPositionOf and CrLfCountOf convert between
 * that count and a UTF-16 index.
 */
#include "dialog/TokenMenu.h"

#include "util/xStrings.h"

namespace vm {

TDateTime ExifSampleDate() { return TDateTime{2004, 7, 18, 6, 15, 2, 0}; }

std::vector<DateSample> DateSamples(const TDateTime& date, const TFormatSettings& settings)
{
    std::vector<DateSample> samples;
    for (std::string_view form : kDateForms)
        samples.push_back({"[" + std::string(form) + "]", FormatDateTime(form, date, settings)});
    return samples;
}

std::string DateItemCaption(const DateSample& sample) { return sample.sample + "     " + sample.key; }

std::string TokenOfItem(std::string_view caption) { return "%" + TextBetween(caption, '%', '%') + "%"; }

std::string TokenOfDateItem(std::string_view parentCaption, std::string_view caption)
{
    return TokenOfItem(parentCaption) + "[" + TextBetween(caption, '[', ']') + "]";
}

int MemoPositionOf(std::u16string_view text, int point)
{
    int counted = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (counted >= point)
            return int(i);
        // Example: for text "a\nb", point 3 counts 1 after 'a' and 3 after the break, so index 2
        // is returned. Point 2 also gives 2, because a point inside the CR LF pair moves past it.
        counted += text[i] == u'\n' ? 2 : 1;
    }
    return int(text.size());
}

int CrLfCountOf(std::u16string_view text, int position)
{
    int counted = 0;
    for (int i = 0; i < position && i < int(text.size()); ++i)
        counted += text[size_t(i)] == u'\n' ? 2 : 1;
    return counted;
}

std::u16string InsertToken(std::u16string_view text, int point, std::u16string_view token)
{
    std::u16string result(text);
    const size_t at = point < 0 ? text.size() : size_t(MemoPositionOf(text, point));
    result.insert(at, token);
    return result;
}

} // namespace vm
