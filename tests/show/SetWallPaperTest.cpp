/*
 * Checks SetWallPaper, which decodes a JPEG, writes it whole as a BMP in the XDG data folder and
 * then passes desktop commands to an injected runner. The fixture points XDG_DATA_HOME at a
 * temporary directory and records each argv instead of running it, so a test can inspect both the
 * written file and the commands.
 */
#include "show/SetWallPaper.h"

#include "photos/JpegDecoder.h"
#include "support/Files.h"
#include "support/TempDir.h"
#include "util/Error.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using namespace vm;

namespace {

std::string Fixture(const char* name) { return std::string(VM_SOURCE_DIR) + "/tests/photos/fixtures/" + name; }

// Assembles a little-endian 32-bit value; BMP header fields are stored this way, and the width and
// height sit at byte offsets 18 and 22.
uint32_t Read32(const std::string& b, size_t at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

class SetWallPaperTest : public testing::Test {
protected:
    // This runs before each test so that WallpaperBitmapPath resolves inside the temporary
    // directory; the final 1 overwrites any inherited value.
    void SetUp() override { setenv("XDG_DATA_HOME", dir.str().c_str(), 1); }
    test::TempDir dir;
    std::vector<std::vector<std::string>> ran;
    CommandRunner Recorder()
    {
        // Each command reports success with exit code 0 and no output, so the outcome depends only
        // on the photo and the desktop name.
        return [this](const std::vector<std::string>& argv) {
            ran.push_back(argv);
            return CommandResult{true, 0, ""};
        };
    }
};

} // namespace

TEST_F(SetWallPaperTest, TheWholePhotoIsSavedAsABitmapInTheDataFolderAndGivenToTheDesktop)
{
    const WallpaperOutcome outcome = SetWallPaper(Fixture("photo.jpg"), "GNOME", Recorder());
    EXPECT_EQ(outcome.kind, WallpaperOutcome::Kind::Applied);
    const std::string path = dir / "vistamoor/Vistamoor Wallpaper.bmp";
    EXPECT_EQ(WallpaperBitmapPath(), path);
    const std::string bmp = test::ReadFile(path);
    // 54 bytes is the 14-byte file header plus the 40-byte info header, so a file that is not
    // longer than this holds no pixel data.
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    const PictureSize size = JpegSize(Fixture("photo.jpg"));
    EXPECT_EQ(Read32(bmp, 18), uint32_t(size.width));
    EXPECT_EQ(Read32(bmp, 22), uint32_t(size.height));
    // For GNOME three commands are recorded, and the second one ends with the bitmap's file URI.
    ASSERT_EQ(ran.size(), 3u);
    EXPECT_EQ(ran[1].back(), FileUri(path));
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "vistamoor"), {}), 1);
}

TEST_F(SetWallPaperTest, APhotoThatIsNoJpegFailsWithTheDecodersErrorAndChangesNothing)
{
    // A previous bitmap is planted so the test can show that a decode failure leaves it untouched,
    // runs no command and names the photo in the error.
    std::filesystem::create_directories(dir / "vistamoor");
    test::WriteFile(WallpaperBitmapPath(), "the old wallpaper");
    try {
        SetWallPaper(Fixture("png-named.jpg"), "GNOME", Recorder());
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("png-named.jpg"), std::string::npos) << e.what();
    }
    EXPECT_EQ(test::ReadFile(WallpaperBitmapPath()), "the old wallpaper");
    EXPECT_TRUE(ran.empty());
}

TEST_F(SetWallPaperTest, AnUnsupportedDesktopStillGetsTheBitmapWritten)
{
    // A desktop with no known commands still gets its bitmap written, but nothing is run.
    const WallpaperOutcome outcome = SetWallPaper(Fixture("photo.jpg"), "Enlightenment", Recorder());
    EXPECT_EQ(outcome.kind, WallpaperOutcome::Kind::Unsupported);
    EXPECT_TRUE(std::filesystem::exists(WallpaperBitmapPath()));
    EXPECT_TRUE(ran.empty());
}
