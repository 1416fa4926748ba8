/*
 * Checks that picture files are recognised by their extension with case ignored. Listing a folder
 * must keep the picture names directly in it, a hidden file and a folder named pics.jpg included,
 * but not files in its subfolders.
 */
#include "photos/PictureFiles.h"

#include "support/PhotoFolders.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

using namespace vm;
using test::FileName;
using test::PhotoFolder;
namespace fs = std::filesystem;

TEST(PictureFiles, ExtensionsCaseIgnoredFoldersIncluded)
{
    for (const char* yes : {"a.jpg", "photo.Jpeg", "x.PNG", "scan.tiff", "icon.ico", "a.b.jfif", ".jpg", "x.vst", "y.Pgm", "x.webp", "a.HEIC", "a.avif", "a.dng", "a.Cr2", "a.gif"})
        EXPECT_TRUE(IsPictureFile(yes)) << yes;
    for (const char* no : {"a.jpgx", "readme.txt", "jpg", "a.", "music.mp3", "descript.ion", "x.psd", "a.heics", "a.svg"})
        EXPECT_FALSE(IsPictureFile(no)) << no;

    test::TempDir dir;
    const std::string f = PhotoFolder(dir, "f", {"one.JPG", ".hidden.png", "notes.txt"});
    fs::create_directories(f + "/pics.jpg");
    fs::create_directories(f + "/sub");
    std::ofstream(f + "/sub/deep.jpg") << "x";
    // The stale entry must be gone after each call: replaced when listing succeeds, and cleared
    // when the folder is missing.
    std::vector<std::string> list{"stale"};
    ASSERT_TRUE(GetFileList(f, list));
    std::set<std::string> names;
    for (const auto& p : list)
        names.insert(FileName(p));
    EXPECT_EQ(names, (std::set<std::string>{"one.JPG", ".hidden.png", "pics.jpg"}));
    EXPECT_TRUE(HasPhoto(f));
    EXPECT_FALSE(HasPhoto(f + "/sub/nothing-here"));
    EXPECT_FALSE(GetFileList(dir / "missing", list));
    EXPECT_TRUE(list.empty());
}

