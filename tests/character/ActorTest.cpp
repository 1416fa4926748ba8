// Opening, validating and querying actor libraries.
#include "TestLibrary.h"
#include "character/oaActor.h"
#include "support/Deadline.h"
#include "util/Random.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/stat.h>

namespace vm {
namespace {

using testlib::Animation;
using testlib::Record;
using Bytes = std::vector<uint8_t>;

// Animations 1 to 3; "Read" and "read" differ only in case and share state 33, and only the third
// also lists states 78 and 79.
TActorInfo ThreeAnimations()
{
    return Record({Animation("Show", 1, {64}), Animation("Read", 2, {33, 34}), Animation("read", 3, {33, 78, 79})});
}

// Logs OnLoad and OnUnload in order into events, with the animation count at load, so tests can
// check when and how often a library is loaded or dropped.
struct ActorFixture : testing::Test {
    testlib::TempFile file;
    TAssistantActor actor;
    std::vector<std::string> events;

    void SetUp() override
    {
        actor.OnLoad = [this](TAssistantActor& a) { events.push_back("load " + std::to_string(a.AnimationCount())); };
        actor.OnUnload = [this](TAssistantActor& a) { events.push_back(a.IsEmpty() ? "unload empty" : "unload"); };
    }
    // Builds a library from the record and writes it to the fixture's temp file, returning that
    // file's path.
    const std::string& Write(const TActorInfo& info, const builder::PeLibraryOptions& options = {})
    {
        return file.Write(testlib::Library(info, options).bytes);
    }
};

// Animation numbers start at 1, so numbers 0 and 4 give null; the 4 by 3 frames and transparent
// index 7 come from the record Record builds.
TEST_F(ActorFixture, OpensAValidLibraryAndAnswersFromItsRecord)
{
    actor.SetFileName(Write(ThreeAnimations()));
    ASSERT_FALSE(actor.IsEmpty());
    EXPECT_EQ(events, (std::vector<std::string>{"load 3"}));
    EXPECT_EQ(actor.AnimationCount(), 3);
    EXPECT_EQ(actor.FrameWidth(), 4);
    EXPECT_EQ(actor.FrameHeight(), 3);
    EXPECT_EQ(actor.TransparentIndex(), 7);
    EXPECT_EQ(actor.TransparentColor(), 0x0003F807u); // entry 7: red 7, green 248, blue 3
    ASSERT_NE(actor.Palette(), nullptr);
    EXPECT_EQ(actor.Palette()->entries[200].red, 200);
    ASSERT_NE(actor.Animations(1), nullptr);
    EXPECT_EQ(actor.Animations(1)->name, "Show");
    EXPECT_EQ(actor.Animations(3)->name, "read");
    EXPECT_EQ(actor.Animations(0), nullptr);
    EXPECT_EQ(actor.Animations(4), nullptr);
    EXPECT_TRUE(actor.AnimationResource(2));
    EXPECT_FALSE(actor.AnimationResource(9));
    EXPECT_TRUE(actor.WaveResource(5));
}

// StateCounts holds 78 entries, states 0 to 77, so the third animation's states 78 and 79 are
// never counted and picking them gives 0; state 33 counts both Read and read.
TEST_F(ActorFixture, CountsAnimationsPerStateButNeverStates78And79)
{
    actor.SetFileName(Write(ThreeAnimations()));
    const auto& counts = actor.StateCounts();
    EXPECT_EQ(counts.size(), 78u);
    EXPECT_EQ(counts[33], 2);
    EXPECT_EQ(counts[34], 1);
    EXPECT_EQ(counts[64], 1);
    EXPECT_EQ(counts[60], 0);
    EXPECT_EQ(actor.PickAnimation(78), 0);
    EXPECT_EQ(actor.PickAnimation(79), 0);
}

TEST_F(ActorFixture, PicksEachAnimationOfAStateAndNoOther)
{
    actor.SetFileName(Write(ThreeAnimations()));
    // The seed makes the 200 picks repeatable; with two candidates for state 33, both numbers must
    // turn up and no other.
    Random::Seed(4242);
    std::set<uint16_t> picked;
    for (int i = 0; i < 200; ++i)
        picked.insert(actor.PickAnimation(33));
    EXPECT_EQ(picked, (std::set<uint16_t>{2, 3}));
    EXPECT_EQ(actor.PickAnimation(64), 1);
    // 0 means no animation: the answer for state 0, a negative state and a state nobody lists.
    EXPECT_EQ(actor.PickAnimation(0), 0);
    EXPECT_EQ(actor.PickAnimation(60), 0);
    EXPECT_EQ(actor.PickAnimation(-1), 0);
}

TEST_F(ActorFixture, AnAnimationWithOnlyStates78Or79IsNeverChosen)
{
    // Every animation here lists only states 78 or 79, so no state from 0 to 99 has a candidate.
    actor.SetFileName(Write(Record({Animation("Odd", 1, {78}), Animation("Odder", 2, {79})})));
    for (int s = 0; s < 100; ++s)
        EXPECT_EQ(actor.PickAnimation(s), 0) << s;
}

TEST_F(ActorFixture, FindsTheHighestNumberedAnimationOfANameIgnoringCase)
{
    actor.SetFileName(Write(ThreeAnimations()));
    // Of Read (2) and read (3) the higher number wins whatever the case of the query; an empty or
    // unknown name gives 0.
    EXPECT_EQ(actor.FindAnimation("Read"), 3);
    EXPECT_EQ(actor.FindAnimation("READ"), 3);
    EXPECT_EQ(actor.FindAnimation("show"), 1);
    EXPECT_EQ(actor.FindAnimation(""), 0);
    EXPECT_EQ(actor.FindAnimation("Write"), 0);
}

TEST_F(ActorFixture, SameNameInOtherCaseNeitherClosesNorReopens)
{
    const std::string path = Write(ThreeAnimations());
    actor.SetFileName(path);
    std::string shouted = path;
    for (char& c : shouted)
        c = char(toupper(static_cast<unsigned char>(c)));
    // The upper-case path counts as the same file: the stored name keeps its first spelling and
    // events stays at a single load.
    actor.SetFileName(shouted);
    EXPECT_EQ(actor.FileName(), path);
    EXPECT_EQ(events, (std::vector<std::string>{"load 3"}));
}

TEST_F(ActorFixture, EmptyNameClosesAndOpensNothing)
{
    actor.SetFileName(Write(ThreeAnimations()));
    // An empty name unloads once, and every query afterwards returns its empty value.
    actor.SetFileName("");
    EXPECT_TRUE(actor.IsEmpty());
    EXPECT_EQ(actor.FileName(), "");
    EXPECT_EQ(events, (std::vector<std::string>{"load 3", "unload"}));
    EXPECT_EQ(actor.AnimationCount(), 0);
    EXPECT_EQ(actor.FrameWidth(), 0);
    EXPECT_EQ(actor.Palette(), nullptr);
    EXPECT_EQ(actor.Animations(1), nullptr);
    EXPECT_EQ(actor.PickAnimation(33), 0);
    EXPECT_EQ(actor.FindAnimation("Show"), 0);
    EXPECT_FALSE(actor.AnimationResource(1));
}

TEST_F(ActorFixture, OpenTwiceDoesNothingTheSecondTime)
{
    actor.SetFileName(Write(ThreeAnimations()));
    // Open on a loaded actor fires no second load.
    actor.Open();
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(ActorFixture, MissingFileSaysFileNotFoundAndLeavesTheActorEmpty)
{
    const std::string missing = file.Path() + ".gone";
    try {
        actor.SetFileName(missing);
        FAIL() << "no error";
    } catch (const EActorError& e) {
        // The message is the path, CR LF, then the reason; a failed open fires no event and leaves
        // the name empty.
        EXPECT_EQ(std::string(e.what()), missing + "\r\nFile not found");
    }
    EXPECT_TRUE(actor.IsEmpty());
    EXPECT_EQ(actor.FileName(), "");
    EXPECT_TRUE(events.empty());
}

TEST_F(ActorFixture, AFifoOrDeviceIsRefusedAsNoLibraryWithoutBlocking)
{
    // A FIFO blocks a plain open until someone writes; /dev/zero never ends.
    const std::string fifo = file.Path() + ".fifo";
    const std::string zero = file.Path() + ".zero";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", zero);
    for (const std::string& path : {fifo, zero}) {
        // Each attempt is bounded by FinishesWithin to ten seconds; both paths must give the same
        // message as a corrupt library, and the same actor is reused for the second path.
        const std::string message = test::FinishesWithin(std::chrono::seconds(10), path.c_str(), [&] {
            try {
                actor.SetFileName(path);
            } catch (const EActorError& e) {
                return std::string(e.what());
            }
            return std::string("no error");
        });
        EXPECT_EQ(message, path + "\r\nFile is not a valid actor library");
        EXPECT_TRUE(actor.IsEmpty());
    }
    std::filesystem::remove(fifo);
    std::filesystem::remove(zero);
}

TEST_F(ActorFixture, ChangingLibrariesUnloadsTheOldOne)
{
    const std::string first = Write(ThreeAnimations());
    actor.SetFileName(first);
    testlib::TempFile other;
    actor.SetFileName(other.Write(testlib::Library(Record({Animation("Only", 1, {60})})).bytes));
    // Switching files fires unload for the old library before load for the new one.
    EXPECT_EQ(events, (std::vector<std::string>{"load 3", "unload", "load 1"}));
    EXPECT_EQ(actor.PickAnimation(60), 1);
}

// A test name and a function that builds the bytes for the file.
struct InvalidCase {
    const char* what;
    Bytes (*make)();
};

class InvalidLibrary : public testing::TestWithParam<InvalidCase> {};

// Every case must throw EActorError with the invalid-library message, never call OnLoad, and leave
// every query at its empty value.
TEST_P(InvalidLibrary, IsRefusedWithTheLibraryMessageAndLeavesTheActorEmpty)
{
    testlib::TempFile file;
    const std::string& path = file.Write(GetParam().make());
    TAssistantActor actor;
    bool loaded = false;
    actor.OnLoad = [&](TAssistantActor&) { loaded = true; };
    try {
        actor.SetFileName(path);
        FAIL() << "no error";
    } catch (const EActorError& e) {
        EXPECT_EQ(std::string(e.what()), path + "\r\nFile is not a valid actor library");
    }
    EXPECT_TRUE(actor.IsEmpty());
    EXPECT_EQ(actor.FileName(), "");
    EXPECT_FALSE(loaded);
    EXPECT_EQ(actor.AnimationCount(), 0);
    EXPECT_EQ(actor.TransparentColor(), 0u);
    EXPECT_EQ(actor.StateCounts()[33], 0);
}

// The normal three-animation library with only the code option replaced, so each case differs in
// that alone.
Bytes WithCode(Bytes code)
{
    builder::PeLibraryOptions options;
    options.code = std::move(code);
    return testlib::Library(ThreeAnimations(), options).bytes;
}

// A record claiming frames of width x height over resources of small frames.
Bytes ClaimingFrames(uint16_t width, uint16_t height)
{
    // The record's frame size is replaced while the resources are built from small images, so only
    // the claimed size varies between cases.
    const TActorInfo small = ThreeAnimations();
    std::vector<builder::PeResource> resources;
    for (const TAnimationInfo& a : small.animations)
        resources.push_back(testlib::Rcdata(a.resourceId, builder::EncodeAnimationImage(testlib::Image(2, 4, 3))));
    TActorInfo claimed = small;
    claimed.frameWidth = width;
    claimed.frameHeight = height;
    // Built with WriteActorLibrary directly so the resources made above are the ones written.
    return builder::WriteActorLibrary(builder::EncodeActorInfo(claimed), resources, {}).bytes;
}

// Frame size cases: 1025 in either direction and zero width are refused, while
// FramesOfTheLargestPlausibleSizeOpen accepts 1024 by 1024.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidLibrary,
    testing::Values(
        InvalidCase{"version_199", [] {
                        TActorInfo info = ThreeAnimations();
                        info.version = 199;
                        return testlib::Library(info).bytes;
                    }},
        InvalidCase{"zero_animations", [] { return testlib::Library(Record({})).bytes; }},
        InvalidCase{"missing_export", [] {
                        builder::PeLibraryOptions options;
                        options.exportName = "GetActorData";
                        return testlib::Library(ThreeAnimations(), options).bytes;
                    }},
        InvalidCase{"returns_null", [] { return WithCode({0xB8, 0, 0, 0, 0, 0xC3}); }},
        InvalidCase{"record_pointer_outside_the_image", [] { return WithCode({0xB8, 0, 0, 0, 0x20, 0xC3}); }},
        InvalidCase{"record_pointer_below_the_image_base", [] { return WithCode({0xB8, 0, 0x10, 0, 0, 0xC3}); }},
        InvalidCase{"code_that_computes_the_address", [] { return WithCode({0xE8, 0, 0, 0, 0, 0x58, 0xC3}); }},
        InvalidCase{"truncated_file", [] {
                        Bytes b = testlib::Library(ThreeAnimations()).bytes;
                        // Cuts 700 bytes from the end of a valid library.
                        b.resize(b.size() - 700);
                        return b;
                    }},
        InvalidCase{"record_cut_by_its_section", [] {
                        // The header claims more animations than the section holds.
                        const auto built = testlib::Library(ThreeAnimations());
                        Bytes b = built.bytes;
                        const size_t count = built.bytes.size(); // find the record by its version word
                        // Scans for the two byte pairs 1056 bytes apart and changes the byte after
                        // the 3; only the first match is changed, and with no match the library
                        // stays valid.
                        for (size_t i = 0; i + 1058 < count; ++i)
                            if (b[i] == 200 && b[i + 1] == 0 && b[i + 1056] == 3 && b[i + 1057] == 0) {
                                b[i + 1057] = 0x40;
                                break;
                            }
                        return b;
                    }},
        InvalidCase{"resource_tree_loops", [] {
                        const auto built = testlib::Library(ThreeAnimations());
                        Bytes b = built.bytes;
                        // Overwrites four bytes at 20 past the start of the resource section: the
                        // change the case name calls a loop in the resource tree.
                        b[built.resourceFileOffset + 16 + 4] = 0;
                        b[built.resourceFileOffset + 16 + 5] = 0;
                        b[built.resourceFileOffset + 16 + 6] = 0;
                        b[built.resourceFileOffset + 16 + 7] = 0x80;
                        return b;
                    }},
        InvalidCase{"frames_of_65535_by_65535", [] { return ClaimingFrames(65535, 65535); }},
        InvalidCase{"frames_one_pixel_too_wide", [] { return ClaimingFrames(1025, 128); }},
        InvalidCase{"frames_one_pixel_too_tall", [] { return ClaimingFrames(128, 1025); }},
        InvalidCase{"frames_of_zero_width", [] { return ClaimingFrames(0, 128); }},
        InvalidCase{"text_file", [] { return Bytes{'h', 'e', 'l', 'l', 'o'}; }},
        InvalidCase{"empty_file", [] { return Bytes{}; }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Actor, FramesOfTheLargestPlausibleSizeOpen)
{
    testlib::TempFile file;
    TAssistantActor actor;
    actor.SetFileName(file.Write(ClaimingFrames(1024, 1024)));
    EXPECT_EQ(actor.FrameWidth(), 1024);
    EXPECT_EQ(actor.FrameHeight(), 1024);
}

TEST(Actor, AFolderIsNotAValidLibrary)
{
    testlib::TempFile file;
    const std::string folder = std::filesystem::path(file.Path()).parent_path().string();
    TAssistantActor actor;
    // Only the exception type is checked, not its message.
    EXPECT_THROW(actor.SetFileName(folder), EActorError);
    EXPECT_TRUE(actor.IsEmpty());
}

} // namespace
} // namespace vm
