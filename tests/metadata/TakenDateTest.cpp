// A photo's taken date comes only from a well-formed EXIF DateTimeOriginal;
// anything else leaves the photo without a date.
#include "metadata/TakenDate.h"

#include "support/CaseName.h"
#include "support/DatedJpeg.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace vm;
using namespace vm::test;

namespace {

struct ValueCase {
    std::string value;
    std::optional<TakenDate> taken;
};

// The quotes make blank and padded values visible in test names and failures.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << '"' << c.value << '"'; }

} // namespace

class ExifTakenDateValue : public testing::TestWithParam<ValueCase> {};

TEST_P(ExifTakenDateValue, ParsesOnlyRealDatesInTheExifShape)
{
    EXPECT_EQ(ParseExifTakenDate(GetParam().value), GetParam().taken);
}

// Trailing spaces are accepted but any other trailing byte is refused; the time fields are checked
// too, so hour 24 fails.
INSTANTIATE_TEST_SUITE_P(Values, ExifTakenDateValue,
    testing::Values(ValueCase{"2004:07:18 06:15:02", TakenDate{2004, 7, 18}},
                    ValueCase{"0001:01:01 00:00:00", TakenDate{1, 1, 1}},
                    ValueCase{"2024:02:29 23:59:59", TakenDate{2024, 2, 29}},
                    ValueCase{"2004:07:18 06:15:02  ", TakenDate{2004, 7, 18}},
                    ValueCase{"2023:02:29 12:00:00", std::nullopt},  // not a leap year
                    ValueCase{"0000:07:18 06:15:02", std::nullopt},  // year 0
                    ValueCase{"2004:04:31 06:15:02", std::nullopt},
                    ValueCase{"2004:13:01 06:15:02", std::nullopt},
                    ValueCase{"2004:00:10 06:15:02", std::nullopt},
                    ValueCase{"2004:07:18 24:00:00", std::nullopt},
                    ValueCase{"    :  :     :  :  ", std::nullopt},   // the blank some cameras write
                    ValueCase{"2004:07:18", std::nullopt},
                    ValueCase{"2004-07-18 06:15:02", std::nullopt},
                    ValueCase{" 204:07:18 06:15:02", std::nullopt},
                    ValueCase{"$7D4:07:18 06:15:02", std::nullopt},
                    ValueCase{"2004:07:18 06:15:02x", std::nullopt},
                    ValueCase{"", std::nullopt}),
    // Separators differ between cases whose names would otherwise be the same.
    [](const testing::TestParamInfo<ValueCase>& info) {
        // The index prefix keeps names unique when CaseName turns different values into the same
        // text.
        return std::to_string(info.index) + "_" + CaseName(info.param.value);
    });

TEST(ReadTakenDate, ReadsDateTimeOriginalOfARealJpeg)
{
    TempDir dir;
    WriteDatedJpeg(dir / "a.jpg", "2010:03:14 15:09:26");
    // Only the day is kept; the time of day is dropped.
    EXPECT_EQ(ReadTakenDate(dir / "a.jpg"), (TakenDate{2010, 3, 14}));
}

TEST(ReadTakenDate, GivesNothingWithoutAReadableDate)
{
    TempDir dir;
    WriteDatedJpeg(dir / "none.jpg", std::nullopt);
    WriteDatedJpeg(dir / "blank.jpg", "    :  :     :  :  ");
    WriteDatedJpeg(dir / "year0.jpg", "0000:05:05 10:00:00");
    WriteFile(dir / "text.jpg", "not a photo at all");
    std::vector<uint8_t> cut = DatedJpeg("2010:03:14 15:09:26");
    cut.resize(20); // ends inside the EXIF block
    WriteFile(dir / "cut.jpg", std::string(cut.begin(), cut.end()));
    std::filesystem::create_directory(dir / "folder.jpg");
    // A missing file and a folder give no date instead of raising.
    for (const char* name : {"none.jpg", "blank.jpg", "year0.jpg", "text.jpg", "cut.jpg", "missing.jpg", "folder.jpg"})
        EXPECT_EQ(ReadTakenDate(dir / name), std::nullopt) << name;
}
