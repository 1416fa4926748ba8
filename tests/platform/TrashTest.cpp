// Moving files into the desktop trash and back, on real folders: the home trash
// lives in a temporary XDG_DATA_HOME, the trash at the top of another volume in
// the tmpfs of /dev/shm when that is a file system of its own. Whatever fails
// must leave everything as it was.
#include "platform/Trash.h"

#include "platform/TrashFolder.h"
#include "platform/TrashInfo.h"
#include "support/CaseName.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vm;
using test::ReadFile;
using test::WriteFile;
namespace fs = std::filesystem;

namespace {

// Resolves symlinks so expected paths match the resolved paths the trash code reports; if realpath
// fails the path comes back unchanged.
std::string RealPath(const std::string& path)
{
    char* real = ::realpath(path.c_str(), nullptr);
    std::string out = real ? real : path;
    std::free(real);
    return out;
}

unsigned ModeOf(const std::string& path)
{
    struct stat info {};
    // 0 when lstat fails, so a missing folder never equals 0700.
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

dev_t DeviceOf(const std::string& path)
{
    struct stat info {};
    // dev_t(-1) marks a path that can't be stat'ed, which VolumeTrash treats as no usable volume.
    return ::stat(path.c_str(), &info) == 0 ? info.st_dev : dev_t(-1);
}

bool IsEmptyFolder(const std::string& path) { return fs::is_directory(path) && fs::is_empty(path); }

// The info file must be exactly ours, written between `before` and `after`.
void ExpectInfo(const std::string& infoFile, const std::string& storedPath, std::time_t before, std::time_t after)
{
    // Two dates are allowed because the second may tick between the move's own clock reading and
    // the `after` reading.
    const std::string text = ReadFile(infoFile);
    const std::string head = "[Trash Info]\nPath=" + storedPath + "\nDeletionDate=";
    EXPECT_TRUE(text == head + TrashDeletionDate(before) + "\n" || text == head + TrashDeletionDate(after) + "\n")
        << text;
}

// A folder nobody can write into: its mode, and for root the immutable flag.
struct ReadOnlyFolder {
    std::string path;
    // False when root could not set the immutable flag; root ignores mode bits, so without it the
    // folder would not be read-only.
    bool ok = true;
    explicit ReadOnlyFolder(std::string folder) : path(std::move(folder))
    {
        // Leaves the owner read and search rights only; group and others get nothing.
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_exec);
        if (::geteuid() == 0)
            ok = std::system(("chattr +i '" + path + "' 2>/dev/null").c_str()) == 0;
    }
    ~ReadOnlyFolder()
    {
        // The flag is cleared first, since an immutable folder's mode can't be changed, even by
        // root.
        if (::geteuid() == 0)
            (void)std::system(("chattr -i '" + path + "' 2>/dev/null").c_str());
        fs::permissions(path, fs::perms::owner_all);
    }
};

// The home trash in a folder of the test's own; photos next to it.
class HomeTrash : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* data = std::getenv("XDG_DATA_HOME");
        savedDataHome_ = data ? std::optional<std::string>(data) : std::nullopt;
        // The data folder is deliberately left missing so the first move must create the trash
        // with private modes.
        setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1); // missing: made on the first move
        // Built from the resolved root so comparisons with reported paths hold when the temp
        // folder lies behind a link.
        photos_ = RealPath(root_.str()) + "/photos";
        fs::create_directories(photos_);
        trash_ = RealPath(root_.str()) + "/data/Trash";
    }
    void TearDown() override
    {
        if (savedDataHome_)
            setenv("XDG_DATA_HOME", savedDataHome_->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }
    // Creates parent folders as needed and returns the photo's absolute path.
    std::string Photo(const std::string& relative, const std::string& bytes = "photo")
    {
        const std::string path = photos_ + "/" + relative;
        fs::create_directories(fs::path(path).parent_path());
        WriteFile(path, bytes);
        return path;
    }

    test::TempDir root_;
    std::string photos_;
    std::string trash_;
    // Empty when XDG_DATA_HOME was unset, so TearDown unsets it instead of storing an empty value.
    std::optional<std::string> savedDataHome_;
};

TEST_F(HomeTrash, WritesTheEscapedAbsolutePathAndTheDateThenMovesTheFile)
{
    // Mixes a space, a percent sign, a multi-byte sequence and a byte that isn't UTF-8; the info
    // file must escape each, while the trashed file keeps the raw name.
    const std::string name = "Sea view 100% \xC3\x84rger\xFF.jpg";
    const std::string photo = Photo(name, "sea");
    const std::time_t before = std::time(nullptr);
    const TrashOutcome outcome = MoveToTrash(photo);
    const std::time_t after = std::time(nullptr);
    ASSERT_TRUE(outcome.Ok()) << outcome.error;
    EXPECT_EQ(outcome.entry->originalPath, photo);
    EXPECT_EQ(outcome.entry->trashedFile, trash_ + "/files/" + name);
    EXPECT_EQ(outcome.entry->infoFile, trash_ + "/info/" + name + ".trashinfo");
    EXPECT_EQ(outcome.notes, "");
    ExpectInfo(outcome.entry->infoFile, photos_ + "/Sea%20view%20100%25%20%C3%84rger%FF.jpg", before, after);
    EXPECT_FALSE(fs::exists(photo));
    EXPECT_EQ(ReadFile(outcome.entry->trashedFile), "sea");
    // All three trash folders were made by this move, so each must be private.
    for (const std::string& folder : {trash_, trash_ + "/files", trash_ + "/info"})
        EXPECT_EQ(ModeOf(folder), 0700u) << folder;
}

TEST_F(HomeTrash, FilesOfOneNameGetNumberedNames)
{
    std::vector<TrashEntry> entries;
    for (const char* folder : {"a", "b", "c"}) {
        // Three photos with one name in different folders; each holds its folder's name so the
        // numbered copies can be told apart.
        const TrashOutcome outcome = MoveToTrash(Photo(std::string(folder) + "/IMG 1.jpg", folder));
        ASSERT_TRUE(outcome.Ok()) << outcome.error;
        entries.push_back(*outcome.entry);
    }
    // The first keeps its name, later ones get .2 and .3 inserted before the extension, as
    // TrashName does.
    const char* expected[] = {"IMG 1.jpg", "IMG 1.2.jpg", "IMG 1.3.jpg"};
    const char* folders[] = {"a", "b", "c"};
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].trashedFile, trash_ + "/files/" + expected[i]);
        EXPECT_EQ(ReadFile(entries[i].trashedFile), folders[i]);
        // Reading each info file back must map to the same numbered trashed file and to the
        // original folder.
        const TrashOutcome read = ReadTrashEntry(entries[i].infoFile);
        ASSERT_TRUE(read.Ok()) << read.error;
        EXPECT_EQ(read.entry->originalPath, photos_ + "/" + folders[i] + "/IMG 1.jpg");
        EXPECT_EQ(read.entry->trashedFile, entries[i].trashedFile);
    }
}

TEST_F(HomeTrash, ATrashedFileWithoutInfoKeepsItsName)
{
    // A file in files/ without an info file still occupies its name, so the new photo must not
    // overwrite it.
    fs::create_directories(trash_ + "/files");
    WriteFile(trash_ + "/files/x.jpg", "orphan");
    const TrashOutcome outcome = MoveToTrash(Photo("x.jpg", "new"));
    ASSERT_TRUE(outcome.Ok()) << outcome.error;
    EXPECT_EQ(outcome.entry->trashedFile, trash_ + "/files/x.2.jpg");
    EXPECT_EQ(ReadFile(trash_ + "/files/x.jpg"), "orphan");
    EXPECT_FALSE(fs::exists(trash_ + "/info/x.jpg.trashinfo"));
}

TEST_F(HomeTrash, RestorePutsTheFileBackAndDropsItsInfo)
{
    const std::string photo = Photo("sub/Sea view.jpg", "sea");
    const TrashOutcome outcome = MoveToTrash(photo);
    ASSERT_TRUE(outcome.Ok()) << outcome.error;
    // An empty string means success; any other return is the error message.
    EXPECT_EQ(RestoreFromTrash(*outcome.entry), "");
    EXPECT_EQ(ReadFile(photo), "sea");
    EXPECT_TRUE(IsEmptyFolder(trash_ + "/files"));
    EXPECT_TRUE(IsEmptyFolder(trash_ + "/info"));
    // Twice is once too many: the file is no longer in the trash.
    EXPECT_NE(RestoreFromTrash(*outcome.entry), "");
    EXPECT_EQ(ReadFile(photo), "sea");
}

TEST_F(HomeTrash, RestoreFromTheInfoFileAlone)
{
    const std::string photo = Photo("x.jpg", "x");
    const TrashOutcome moved = MoveToTrash(photo);
    ASSERT_TRUE(moved.Ok()) << moved.error;
    // ReadTrashEntry rebuilds the entry from the info file alone, and that entry must be enough
    // for a restore.
    const TrashOutcome read = ReadTrashEntry(moved.entry->infoFile);
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(RestoreFromTrash(*read.entry), "");
    EXPECT_EQ(ReadFile(photo), "x");
    EXPECT_FALSE(fs::exists(moved.entry->infoFile));
}

TEST_F(HomeTrash, RestoreIsRefusedWhenAnotherFileTookThePlace)
{
    const std::string photo = Photo("x.jpg", "old");
    const TrashOutcome outcome = MoveToTrash(photo);
    ASSERT_TRUE(outcome.Ok()) << outcome.error;
    WriteFile(photo, "newcomer");
    // The newcomer is kept and the trashed file and its info stay, so nothing is lost and the
    // entry can still be restored later.
    const std::string error = RestoreFromTrash(*outcome.entry);
    EXPECT_NE(error.find("another file has taken its place"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(photo), "newcomer");
    EXPECT_EQ(ReadFile(outcome.entry->trashedFile), "old");
    EXPECT_TRUE(fs::exists(outcome.entry->infoFile));
}

TEST_F(HomeTrash, RestoreIsRefusedWhenTheFolderIsGone)
{
    const std::string photo = Photo("gone/x.jpg", "x");
    const TrashOutcome outcome = MoveToTrash(photo);
    ASSERT_TRUE(outcome.Ok()) << outcome.error;
    // fs::remove succeeds here only because the folder emptied when its photo moved out.
    fs::remove(photos_ + "/gone");
    // Restore doesn't recreate a missing parent folder; both the trashed file and its info file
    // must remain.
    EXPECT_NE(RestoreFromTrash(*outcome.entry), "");
    EXPECT_TRUE(fs::exists(outcome.entry->trashedFile));
    EXPECT_TRUE(fs::exists(outcome.entry->infoFile));
}

TEST_F(HomeTrash, RefusesWhatIsNotAFile)
{
    fs::create_directories(photos_ + "/folder");
    // A missing file, a folder, an empty path and a path ending in a slash are all refused before
    // anything is made, so the trash folder itself must not exist afterwards.
    for (const std::string& path : {photos_ + "/missing.jpg", photos_ + "/folder", std::string(), photos_ + "/"}) {
        const TrashOutcome outcome = MoveToTrash(path);
        EXPECT_FALSE(outcome.Ok()) << path;
        EXPECT_NE(outcome.error, "") << path;
    }
    EXPECT_TRUE(fs::is_directory(photos_ + "/folder"));
    EXPECT_FALSE(fs::exists(trash_));
}

// Whichever folder cannot be written, the move fails early or is undone: the
// photo stays, and the trash holds neither a file nor an info file.
class ReadOnlyPlaces : public HomeTrash, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReadOnlyPlaces, LeaveEverythingAsItWas)
{
    const std::string photo = Photo("x.jpg", "x");
    fs::create_directories(trash_ + "/files");
    fs::create_directories(trash_ + "/info");
    // The photo folder blocks removing the photo, the info folder blocks writing the info file,
    // and the files folder blocks the move into the trash.
    const std::string place = std::string(GetParam()) == "photo folder" ? photos_
                              : std::string(GetParam()) == "info folder" ? trash_ + "/info"
                                                                         : trash_ + "/files";
    // Declared outside the block so it can be checked after the folder is writable again at the
    // block's end.
    TrashOutcome outcome;
    {
        ReadOnlyFolder readOnly(place);
        if (!readOnly.ok)
            GTEST_SKIP() << "no way to make a folder read-only for root here";
        outcome = MoveToTrash(photo);
    }
    EXPECT_FALSE(outcome.Ok());
    // The error must name the photo's path.
    EXPECT_NE(outcome.error.find(photo), std::string::npos) << outcome.error;
    EXPECT_EQ(ReadFile(photo), "x");
    // Both folders empty means nothing was left half-done, whichever step failed.
    EXPECT_TRUE(IsEmptyFolder(trash_ + "/files"));
    EXPECT_TRUE(IsEmptyFolder(trash_ + "/info"));
}

INSTANTIATE_TEST_SUITE_P(Folders, ReadOnlyPlaces, ::testing::Values("photo folder", "info folder", "files folder"),
                         [](const auto& info) { return test::CaseName(info.param); });

TEST(TrashFolders, RelativePathsStartAtTheVolumeOrBesideTheTrash)
{
    // For .Trash-$uid the base is the folder holding it, for .Trash/$uid it is two levels up, and
    // for the home trash it is the trash's parent.
    const std::pair<const char*, const char*> cases[] = {
        {"/media/usb/.Trash-1000", "/media/usb"},
        {"/media/usb/.Trash/1000", "/media/usb"},
        {"/.Trash-0", "/"},
        {"/home/ann/.local/share/Trash", "/home/ann/.local/share"},
    };
    for (const auto& [trash, base] : cases)
        EXPECT_EQ(PathBaseOfTrash(trash), base) << trash;
}

TEST(TrashFolders, HomeTrashFollowsXdgDataHome)
{
    const auto saved = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::optional<std::string> savedData = saved("XDG_DATA_HOME"), savedHome = saved("HOME");
    setenv("XDG_DATA_HOME", "/x/data", 1);
    EXPECT_EQ(HomeTrashDir(), "/x/data/Trash");
    // A relative XDG_DATA_HOME is ignored, so HOME/.local/share is used instead.
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    setenv("HOME", "/home/ann", 1);
    EXPECT_EQ(HomeTrashDir(), "/home/ann/.local/share/Trash");
    // Restores both variables, unsetting any that were unset before.
    for (const auto& [name, value] : {std::pair{"XDG_DATA_HOME", savedData}, std::pair{"HOME", savedHome}}) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
}

TEST(TrashInfoFiles, AreRefusedWhenTheyAreNotOne)
{
    test::TempDir dir;
    fs::create_directories(dir / "Trash/info");
    WriteFile(dir / "Trash/info/plain.txt", "[Trash Info]\nPath=/x\n");
    WriteFile(dir / "Trash/elsewhere.trashinfo", "[Trash Info]\nPath=/x\n");
    WriteFile(dir / "Trash/info/nogroup.jpg.trashinfo", "Path=/x\n");
    WriteFile(dir / "Trash/info/up.jpg.trashinfo", "[Trash Info]\nPath=a/../../etc/x\n");
    // Refused: a name without the .trashinfo suffix, an info file outside an info folder, text
    // without the group, a Path that climbs out with .., a file that doesn't exist, and a name
    // that is only the suffix.
    for (const char* name : {"Trash/info/plain.txt", "Trash/elsewhere.trashinfo", "Trash/info/nogroup.jpg.trashinfo",
                             "Trash/info/up.jpg.trashinfo", "Trash/info/missing.jpg.trashinfo", "Trash/info/.trashinfo"})
        EXPECT_FALSE(ReadTrashEntry(dir / name).Ok()) << name;
    // A relative Path starts beside the trash, here the folder holding Trash; "..x" is an ordinary
    // name rather than a parent step, so it is kept.
    WriteFile(dir / "Trash/info/rel.jpg.trashinfo", "[Trash Info]\nPath=Pictures/..x/rel%20a.jpg\n");
    const TrashOutcome relative = ReadTrashEntry(dir / "Trash/info/rel.jpg.trashinfo");
    ASSERT_TRUE(relative.Ok()) << relative.error;
    EXPECT_EQ(relative.entry->originalPath, dir.str() + "/Pictures/..x/rel a.jpg");
    // The trashed file lies in files/ beside info/ and is named as the info file without its
    // suffix.
    EXPECT_EQ(relative.entry->trashedFile, dir.str() + "/Trash/files/rel.jpg");
}

// What stands at the top of the other volume before the move.
enum class SharedTrash { None, Sticky, NotSticky, LinkToSticky };

struct VolumeCase {
    const char* name;
    SharedTrash shared;
    bool usesShared; // the file goes to .Trash/$uid, else to .Trash-$uid
};

// Only a real sticky folder serves as the shared trash; one lacking the sticky bit or reached
// through a symlink is passed over for .Trash-$uid.
const VolumeCase kVolumeCases[] = {
    {"no shared trash", SharedTrash::None, false},
    {"sticky shared trash", SharedTrash::Sticky, true},
    {"shared trash without sticky bit", SharedTrash::NotSticky, false},
    {"shared trash that is a link", SharedTrash::LinkToSticky, false},
};

// A file on the tmpfs of /dev/shm while the home trash is in the temp folder.
// The cases share the top of that volume, so they run one after the other in
// one test, each leaving the top as it found it.
class VolumeTrash : public ::testing::Test {
protected:
    // This tmpfs must be a device apart from the temp folder, so that a move from it to the home
    // trash would cross volumes.
    static constexpr const char* kTop = "/dev/shm";

    void SetUp() override
    {
        const char* data = std::getenv("XDG_DATA_HOME");
        savedDataHome_ = data ? std::optional<std::string>(data) : std::nullopt;
        setenv("XDG_DATA_HOME", (home_ / "data").c_str(), 1);
        // Skips unless kTop can be stat'ed, lies on a device other than the temp folder's, and is
        // writable.
        if (DeviceOf(kTop) == dev_t(-1) || DeviceOf(kTop) == DeviceOf(home_.str()) || ::access(kTop, W_OK) != 0)
            GTEST_SKIP() << kTop << " is not a writable file system apart from the temp folder";
        // kTop must itself be the top of its volume, where the trash code looks for .Trash and
        // .Trash-$uid.
        if (TopDirectoryOf(kTop) != kTop)
            GTEST_SKIP() << kTop << " is not the top of its volume";
        uid_ = std::to_string(::geteuid());
        shared_ = std::string(kTop) + "/.Trash";
        own_ = std::string(kTop) + "/.Trash-" + uid_;
        // symlink_status makes a dangling link count as present too; each case creates and removes
        // .Trash itself.
        if (fs::exists(fs::symlink_status(shared_)))
            GTEST_SKIP() << shared_ << " exists already; the cases need to set it up themselves";
        // Remembered so Case's destructor leaves in place a .Trash-$uid that was there before the
        // test.
        ownExisted_ = fs::exists(own_);
    }
    void TearDown() override
    {
        if (savedDataHome_)
            setenv("XDG_DATA_HOME", savedDataHome_->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }

    // One case: the photo in a folder of its own at the top of the volume.
    struct Case {
        VolumeTrash& fixture;
        std::string folder, photo;
        // The case's trashed file and info file, removed on teardown; set only after a successful
        // move.
        std::vector<std::string> leftovers;
        explicit Case(VolumeTrash& owner, SharedTrash shared) : fixture(owner)
        {
            // mkdtemp fills in the six X's in place, so the pattern must be a writable array.
            char pattern[] = "/dev/shm/vistamoor-trash-XXXXXX";
            if (::mkdtemp(pattern) == nullptr)
                throw std::runtime_error("no folder in /dev/shm");
            folder = pattern;
            photo = folder + "/Photo 1.jpg";
            WriteFile(photo, "volume");
            // The link's target is sticky and world-writable, so only its being a link makes it
            // unusable.
            if (shared == SharedTrash::LinkToSticky) {
                fs::create_directory(folder + "/target");
                ::chmod((folder + "/target").c_str(), 01777);
                fs::create_directory_symlink(folder + "/target", fixture.shared_);
            } else if (shared != SharedTrash::None) {
                fs::create_directory(fixture.shared_);
                ::chmod(fixture.shared_.c_str(), shared == SharedTrash::Sticky ? 01777 : 0777);
            }
        }
        // Runs even when an assertion returns early from Check, so the top of the volume is left
        // as found; errors are ignored because some of these paths may not exist.
        ~Case()
        {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
            fs::remove_all(fixture.shared_, ignored);
            if (!fixture.ownExisted_)
                fs::remove_all(fixture.own_, ignored);
            for (const std::string& left : leftovers)
                fs::remove(left, ignored);
        }
    };

    void Check(const VolumeCase& param)
    {
        Case c(*this, param.shared);
        const std::time_t before = std::time(nullptr);
        const TrashOutcome outcome = MoveToTrash(c.photo);
        const std::time_t after = std::time(nullptr);
        ASSERT_TRUE(outcome.Ok()) << outcome.error;
        // Set right after the move so the destructor removes them even if a later check fails.
        c.leftovers = {outcome.entry->trashedFile, outcome.entry->infoFile};
        // With a usable shared trash the file goes to .Trash/<uid>, otherwise to .Trash-<uid>.
        const std::string trash = param.usesShared ? shared_ + "/" + uid_ : own_;
        EXPECT_EQ(fs::path(outcome.entry->trashedFile).parent_path(), trash + "/files");
        EXPECT_EQ(fs::path(outcome.entry->infoFile).parent_path(), trash + "/info");
        EXPECT_EQ(ReadFile(outcome.entry->trashedFile), "volume");
        EXPECT_FALSE(fs::exists(c.photo));
        // A .Trash-$uid that existed before may have any mode, so only a trash this test made is
        // checked for 0700.
        if (!ownExisted_ || param.usesShared) {
            EXPECT_EQ(ModeOf(trash), 0700u);
        }
        // Stored relative to the volume top: the case folder's name and the escaped photo name,
        // with no leading slash.
        ExpectInfo(outcome.entry->infoFile, fs::path(c.folder).filename().string() + "/Photo%201.jpg", before, after);
        // Passing a shared trash over is worth a word to the administrator.
        EXPECT_EQ(outcome.notes.empty(), param.shared == SharedTrash::None || param.usesShared) << outcome.notes;
        if (param.shared == SharedTrash::LinkToSticky) {
            // Nothing may have been written through the link into its target.
            EXPECT_TRUE(IsEmptyFolder(c.folder + "/target"));
        }
        // A file on another volume must leave the home trash untouched, not even creating it.
        EXPECT_FALSE(fs::exists(home_ / "data/Trash"));

        // The read-back entry must turn the relative Path into the absolute original again before
        // restoring.
        const TrashOutcome read = ReadTrashEntry(outcome.entry->infoFile);
        ASSERT_TRUE(read.Ok()) << read.error;
        EXPECT_EQ(read.entry->originalPath, c.photo);
        EXPECT_EQ(RestoreFromTrash(*read.entry), "");
        EXPECT_EQ(ReadFile(c.photo), "volume");
        EXPECT_FALSE(fs::exists(outcome.entry->infoFile));
    }

    test::TempDir home_;
    std::optional<std::string> savedDataHome_;
    std::string uid_, shared_, own_;
    bool ownExisted_ = false;
};

TEST_F(VolumeTrash, GoesToTheTrashAtTheTopOfTheVolumeWithARelativePath)
{
    for (const VolumeCase& param : kVolumeCases) {
        // SCOPED_TRACE names the failing case, since all cases share one test.
        SCOPED_TRACE(param.name);
        Check(param);
    }
}

} // namespace
