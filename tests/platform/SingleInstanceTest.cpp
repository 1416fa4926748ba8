/*
 * Tests SingleInstance, a per-name guard that lets one process at a time hold a lock, and
 * Paths::RuntimeDir, which picks the folder the lock file lives in. The fixture points
 * XDG_RUNTIME_DIR and TMPDIR at fresh folders. The runtime folder is used only when it is private
 * (mode 0700); otherwise a per-user folder under TMPDIR, named after the effective uid, is made or
 * tightened to 0700. Contention is checked from forked children that report their Outcome as exit
 * status. Lock places that are files, links or another user's folder must give Outcome::Failed
 * with a message.
 */
#include "platform/SingleInstance.h"

#include "platform/Paths.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vm;

namespace {

// What a separate process gets when it asks for the guard now.
SingleInstance::Outcome OtherProcessGets(const std::string& name)
{
    // The child builds its own guard and exits with the Outcome's numeric value; _exit skips the
    // atexit handlers and static destructors it inherited from the test process.
    const pid_t child = fork();
    if (child == 0) {
        SingleInstance guard(name);
        _exit(int(guard.Result()));
    }
    int status = 0;
    waitpid(child, &status, 0);
    // WEXITSTATUS keeps only the low eight bits, so this relies on every Outcome value lying in
    // 0..255.
    return SingleInstance::Outcome(WEXITSTATUS(status));
}

mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    ::lstat(path.c_str(), &info);
    // Masks off the file type and keeps the permission, setuid, setgid and sticky bits, so a
    // private folder compares equal to 0700.
    return info.st_mode & 07777;
}

// Each test gets its own runtime and temp folders.
class SingleInstanceTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directory(dir / "runtime");
        std::filesystem::create_directory(dir / "tmp");
        ::chmod((dir / "runtime").c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", (dir / "runtime").c_str(), 1);
        setenv("TMPDIR", (dir / "tmp").c_str(), 1);
    }
    void TearDown() override { unsetenv("TMPDIR"); }
    // The fallback is TMPDIR plus a fixed prefix and the effective uid; for uid 1000 the name ends
    // in "-1000".
    std::string Fallback() const { return dir / ("tmp/vistamoor-" + std::to_string(::geteuid())); }

    test::TempDir dir;
};

} // namespace

TEST_F(SingleInstanceTest, OneHolderAtATimeAndReleasedWhenGone)
{
    {
        SingleInstance first("TestGuard");
        ASSERT_TRUE(first.Acquired()) << first.Error();
        // While first is alive, another process is refused the same name but may take a different
        // one, so locks are per name.
        EXPECT_EQ(OtherProcessGets("TestGuard"), SingleInstance::Outcome::Busy);
        EXPECT_EQ(OtherProcessGets("OtherGuard"), SingleInstance::Outcome::Acquired);
    }
    // Leaving the scope destroyed first, which frees the name for the next process.
    EXPECT_EQ(OtherProcessGets("TestGuard"), SingleInstance::Outcome::Acquired);
}

TEST_F(SingleInstanceTest, AHolderKilledOutrightLeavesNothingThatBlocks)
{
    const pid_t child = fork();
    if (child == 0) {
        // SIGKILL can't be caught, so no destructor or handler runs; the lock must still be free
        // afterwards, showing it doesn't depend on exit-time cleanup.
        static SingleInstance guard("Crashy");
        ::kill(::getpid(), SIGKILL); // no destructor, no handler runs
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    SingleInstance after("Crashy");
    EXPECT_TRUE(after.Acquired()) << after.Error();
}

TEST_F(SingleInstanceTest, WithoutARuntimeFolderAPrivateFolderInTempIsMade)
{
    // An empty value and a folder that doesn't exist both count as having no runtime folder.
    for (const char* runtime : {"", "/nonexistent/runtime"}) {
        SCOPED_TRACE(runtime);
        setenv("XDG_RUNTIME_DIR", runtime, 1);
        EXPECT_EQ(Paths::RuntimeDir(), Fallback());
        SingleInstance guard("TestGuard");
        ASSERT_TRUE(guard.Acquired()) << guard.Error();
        // SingleInstance creates the fallback folder itself, private to the user, and puts the
        // lock file named after the guard in it.
        EXPECT_EQ(ModeOf(Fallback()), 0700u);
        EXPECT_TRUE(std::filesystem::exists(Fallback() + "/TestGuard"));
    }
}

TEST_F(SingleInstanceTest, ARuntimeFolderOthersCanEnterIsNotUsed)
{
    // As after "su": a folder that is not private to this user.
    ::chmod((dir / "runtime").c_str(), 0755);
    EXPECT_EQ(Paths::RuntimeDir(), Fallback());
    ::chmod((dir / "runtime").c_str(), 0700);
    EXPECT_EQ(Paths::RuntimeDir(), dir / "runtime");
}

TEST_F(SingleInstanceTest, AnOpenFallbackFolderOfOursIsClosedAgain)
{
    unsetenv("XDG_RUNTIME_DIR");
    ::mkdir(Fallback().c_str(), 0777);
    ::chmod(Fallback().c_str(), 0777);
    // mkdir's mode is cut by the umask, hence the chmod above to open the folder fully; the guard
    // must tighten this folder of ours back to 0700 rather than refuse it.
    SingleInstance guard("TestGuard");
    EXPECT_TRUE(guard.Acquired()) << guard.Error();
    EXPECT_EQ(ModeOf(Fallback()), 0700u);
}

// One way to spoil the lock place: prepare runs on the fallback folder path before the guard is
// made, and message is a fragment the error text must contain.
struct Unusable {
    const char* name;
    void (*prepare)(const std::string& folder);
    const char* message;
};

// Lets gtest print a case by its name instead of dumping the struct's raw bytes.
void PrintTo(const Unusable& u, std::ostream* os) { *os << u.name; }

class UnusableLockPlaces : public SingleInstanceTest, public testing::WithParamInterface<Unusable> {};

TEST_P(UnusableLockPlaces, AreAnErrorWithAMessageNeverAnotherCopy)
{
    unsetenv("XDG_RUNTIME_DIR");
    // Turns the fallback path into a file, a symlink, or a folder whose lock entry is a folder or
    // a symlink; each must fail, not be followed or reused.
    GetParam().prepare(Fallback());
    SingleInstance guard("TestGuard");
    EXPECT_EQ(guard.Result(), SingleInstance::Outcome::Failed);
    EXPECT_NE(guard.Error().find(GetParam().message), std::string::npos) << guard.Error();
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableLockPlaces, testing::Values(
    Unusable{"FolderIsAFile", [](const std::string& f) { std::fclose(std::fopen(f.c_str(), "w")); }, "is not a folder"},
    Unusable{"FolderIsALink", [](const std::string& f) { ::symlink("/", f.c_str()); }, "is not a folder"},
    Unusable{"LockIsAFolder", [](const std::string& f) { ::mkdir(f.c_str(), 0700); ::mkdir((f + "/TestGuard").c_str(), 0700); },
             "can't create the lock file"},
    Unusable{"LockIsALink", [](const std::string& f) { ::mkdir(f.c_str(), 0700); ::symlink("/etc/passwd", (f + "/TestGuard").c_str()); },
             "can't create the lock file"}),
    [](const testing::TestParamInfo<Unusable>& info) { return std::string(info.param.name); });

TEST_F(SingleInstanceTest, AFallbackFolderOfAnotherUserIsAnError)
{
    // Only root can give a folder to another owner, so for other users this case is skipped.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make a folder owned by another user";
    unsetenv("XDG_RUNTIME_DIR");
    ::mkdir(Fallback().c_str(), 0700);
    ASSERT_EQ(::chown(Fallback().c_str(), 65534, 65534), 0);
    SingleInstance guard("TestGuard");
    EXPECT_EQ(guard.Result(), SingleInstance::Outcome::Failed);
    EXPECT_NE(guard.Error().find("belongs to another user"), std::string::npos) << guard.Error();
}
