// The step rules, one table for every screen's show. The photos are real files in
// folders of one photo each, shown in order (so that the order is the folders'
// order), the order kept in a data folder of the scenario's own; the
// prefetch runs its jobs at once, or holds them while "late"; the loader decodes
// every photo but those named bad*, as a damaged file would fail; photos named
// gone* are listed but gone when their turn comes (dangling links).
#include "show/ShowStepper.h"

#include "support/PhotoFolders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <sstream>
#include <stdexcept>
#include <thread>

using namespace vm;
using test::FileName;
namespace fs = std::filesystem;

namespace {

// Runs each job when asked, unless held: then only when released (a slow disk),
// or never (a dead mount).
class SyncPrefetch final : public PrefetchQueue {
public:
    explicit SyncPrefetch(bool& held) : held_(held) {}

    bool Request(Job job) override
    {
        if (job_)
            return false;
        result_.reset();
        job_ = std::move(job);
        RunUnlessHeld();
        return true;
    }
    std::optional<PreparedPhoto> TryTake() override
    {
        RunUnlessHeld();
        return std::exchange(result_, std::nullopt);
    }
    bool Busy() const override { return bool(job_); }

private:
    void RunUnlessHeld()
    {
        if (job_ && !held_)
            result_ = std::exchange(job_, nullptr)();
    }

    bool& held_;
    Job job_;
    std::optional<PreparedPhoto> result_;
};

std::shared_ptr<PhotoCycle> InOrder(std::vector<std::string> folders, const std::string& dataDir)
{
    return std::make_shared<PhotoCycle>(PhotoCycleSetup{std::move(folders), dataDir, {false, false, {}}});
}

Bitmap Decode(const std::string& path)
{
    if (FileName(path).starts_with("bad"))
        throw std::runtime_error(FileName(path) + ": not a picture");
    return Bitmap(2, 2, 0x336699);
}

// The three users differ only in what they report: the full-screen show says that a
// photo has gone; the other screens and the preview pass it over.
struct User {
    const char* name;
    bool reportsMissing;
    CaptionFacts facts;
};
const User kUsers[] = {
    {"FullScreenShow", true, CaptionFacts::Read},
    {"OtherScreen", false, CaptionFacts::Skip},
    {"Preview", false, CaptionFacts::Skip},
};

// A scenario: the folders' photos, then a script of steps and events.
//   "step"        one timer event; its answer goes into the transcript
//   "rm x"        x's file is deleted behind the show's back (its folder is empty then)
//   "delete x"    the Delete key removes x
//   "add x"       a photo x appears in the first folder
//   "late", "in time"  the prefetch's jobs wait, or run
//   "drop"        the window gives up the step under way
// The transcript reads "show a", "ask", "stay", "passed x" (a photo passed over) and
// "missing x"; an expected "gone x" is "missing x" for a user that reports it, else
// "passed x, ask".
struct Scenario {
    const char* name;
    std::vector<const char*> photos;
    std::vector<const char*> script;
    const char* expected;
};

const Scenario kScenarios[] = {
    {"PhotosComeInTurnAndRoundAgain", {"a", "b", "c"},
     {"step", "step", "step", "step"},
     "show a, show b, show c, show a"},
    {"AnOrderOfOnePhotoShowsItEveryStep", {"a"},
     {"step", "step", "step"},
     "show a, show a, show a"},
    {"NoPhotoAtAllStays", {},
     {"step", "step"},
     "stay, stay"},
    {"ALatePhotoIsAskedForAgainNeverWaitedFor", {"a", "b"},
     {"step", "late", "step", "step", "in time", "step"},
     "show a, show b, ask, show a"},
    {"APrefetchThatNeverAnswersOnlyAsksAgain", {"a", "b"},
     {"late", "step", "step", "step"},
     "show a, ask, ask"},
    {"AnUnreadablePhotoIsPassedOverAtOnce", {"a", "bad", "c"},
     {"step", "step", "step", "step"},
     "show a, passed bad, ask, show c, show a"},
    {"OnlyUnreadablePhotosStayOnceEveryPhotoWasTried", {"bad1", "bad2"},
     {"step", "step", "step", "step", "step", "step"},
     "passed bad1, ask, passed bad2, ask, passed bad1, stay, passed bad2, ask, passed bad1, ask, passed bad2, stay"},
    {"GivingUpAStepStartsANewRoundOfPassingOver", {"bad1", "bad2"},
     {"step", "drop", "step", "step", "step"},
     "passed bad1, ask, passed bad2, ask, passed bad1, ask, passed bad2, stay"},
    {"APhotoGoneAtItsTurn", {"a", "gone", "c"},
     {"step", "step", "step"},
     "show a, gone gone, show c"},
    {"AFolderThatEmptiesMidShowStaysUntilAPhotoComes", {"a", "b"},
     {"step", "rm a", "rm b", "step", "step", "step", "add d", "step", "step"},
     "show a, show b, stay, stay, stay, show d"},
    {"TheDeletedPhotoPreparedAheadIsNotShownAgain", {"a"},
     {"step", "delete a", "step", "step"},
     "show a, ask, stay"},
    {"APhotoTheDeleteKeyRemovedIsNeverReportedGone", {"a", "gone"},
     {"step", "delete gone", "step", "step"},
     "show a, ask, show a"},
};

class ShowStepperRules : public ::testing::TestWithParam<User> {
protected:
    std::string Run(const Scenario& scenario)
    {
        const test::TempDir dir;
        std::vector<std::string> folders;
        for (const std::string photo : scenario.photos) {
            if (photo.starts_with("gone")) {
                folders.push_back(test::PhotoFolder(dir, "f-" + photo, {}));
                fs::create_symlink(dir / "nowhere.jpg", folders.back() + "/" + photo + ".jpg");
            } else {
                folders.push_back(test::PhotoFolder(dir, "f-" + photo, {(photo + ".jpg").c_str()}));
            }
        }
        if (folders.empty())
            folders.push_back(test::PhotoFolder(dir, "empty", {}));
        std::vector<std::string> transcript;
        const User& user = GetParam();
        ShowStepperSetup setup{InOrder(folders, dir / "data"), Decode, user.facts, user.reportsMissing,
                               [&](const PreparedPhoto& photo) { transcript.push_back("passed " + Name(photo)); }};
        bool late = false;
        ShowStepper stepper(std::move(setup), std::make_unique<SyncPrefetch>(late));
        stepper.Begin();
        for (const std::string line : scenario.script) {
            const std::string arg = line.substr(line.find(' ') + 1);
            const auto photoPath = [&](const std::string& name) { return dir / ("f-" + name) + "/" + name + ".jpg"; };
            if (line == "step")
                transcript.push_back(Describe(stepper.Step()));
            else if (line.starts_with("rm "))
                fs::remove(photoPath(arg));
            else if (line.starts_with("delete ")) {
                fs::remove(photoPath(arg));
                stepper.Withdrawn(photoPath(arg));
            } else if (line.starts_with("add "))
                test::PhotoFolder(dir, "f-" + std::string(scenario.photos.at(0)), {(arg + ".jpg").c_str()});
            else if (line == "late" || line == "in time")
                late = line == "late";
            else if (line == "drop")
                stepper.DropStepUnderWay();
            else
                ADD_FAILURE() << "no such event: " << line;
        }
        std::string joined;
        for (const std::string& entry : transcript)
            joined += (joined.empty() ? "" : ", ") + entry;
        return joined;
    }

    // "gone x" as this user says it.
    std::string Expected(const std::string& expected) const
    {
        std::string result;
        std::istringstream entries(expected);
        for (std::string entry; std::getline(entries >> std::ws, entry, ',');) {
            if (entry.starts_with("gone "))
                entry = GetParam().reportsMissing ? "missing " + entry.substr(5) : "passed " + entry.substr(5) + ", ask";
            result += (result.empty() ? "" : ", ") + entry;
        }
        return result;
    }

    static std::string Name(const PreparedPhoto& photo) { return fs::path(photo.path).stem().string(); }

    static std::string Describe(const StepAnswer& answer)
    {
        switch (answer.kind) {
        case StepAnswer::Kind::Show:
            EXPECT_EQ(answer.photo.kind, PreparedPhoto::Kind::Ready);
            EXPECT_EQ(answer.photo.picture.Width(), 2);
            return "show " + Name(answer.photo);
        case StepAnswer::Kind::Missing: return "missing " + Name(answer.photo);
        case StepAnswer::Kind::AskAgain:
            EXPECT_EQ(answer.askAgainMs, ShowStepper::kLatePhotoPollMs);
            return "ask";
        case StepAnswer::Kind::Stay: return "stay";
        }
        return "?";
    }
};

} // namespace

TEST_P(ShowStepperRules, EveryScenario)
{
    for (const Scenario& scenario : kScenarios) {
        SCOPED_TRACE(scenario.name);
        EXPECT_EQ(Run(scenario), Expected(scenario.expected));
    }
}

INSTANTIATE_TEST_SUITE_P(AllThreeUsers, ShowStepperRules, ::testing::ValuesIn(kUsers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShowStepper, TheStartPhotoComesFirstThenTheFolders)
{
    test::TempDir dir;
    const std::string start = test::PhotoFolder(dir, "elsewhere", {"start.jpg"}) + "/start.jpg";
    const std::string folder = test::PhotoFolder(dir, "f", {"a.jpg"});
    bool late = false;
    const auto order = std::make_shared<PhotoCycle>(PhotoCycleSetup{{folder}, dir / "data", {true, true, start}});
    ShowStepper stepper({order, Decode, CaptionFacts::Skip, false, {}}, std::make_unique<SyncPrefetch>(late));
    stepper.Begin();
    EXPECT_EQ(FileName(stepper.Step().photo.path), "start.jpg");
    EXPECT_EQ(FileName(stepper.Step().photo.path), "a.jpg");
    EXPECT_EQ(FileName(stepper.Step().photo.path), "a.jpg");
}

TEST(ShowStepper, APhotoOutOfTurnIsPreparedNowWithItsCaptionFacts)
{
    test::TempDir dir;
    const std::string folder = test::PhotoFolder(dir, "f", {"a.jpg", "bad.jpg"});
    bool late = true; // the prefetch has nothing to do with it
    ShowStepper stepper({InOrder({folder}, dir / "data"), Decode, CaptionFacts::Read, false, {}},
                        std::make_unique<SyncPrefetch>(late));
    const PreparedPhoto ready = stepper.PrepareNow(folder + "/a.jpg");
    EXPECT_EQ(ready.kind, PreparedPhoto::Kind::Ready);
    EXPECT_EQ(ready.picture.Width(), 2);
    EXPECT_EQ(stepper.PrepareNow(folder + "/bad.jpg").kind, PreparedPhoto::Kind::Unreadable);
    EXPECT_EQ(stepper.PrepareNow(folder + "/gone.jpg").kind, PreparedPhoto::Kind::Missing);
}

TEST(ShowStepper, OnItsOwnWorkerThePhotoComesOnceReady)
{
    test::TempDir dir;
    const std::string folder = test::PhotoFolder(dir, "f", {"a.jpg"});
    std::promise<void> decoded;
    const PhotoLoader load = [&](const std::string& path) {
        Bitmap picture = Decode(path);
        decoded.set_value();
        return picture;
    };
    ShowStepper stepper({InOrder({folder}, dir / "data"), load, CaptionFacts::Skip, false, {}});
    stepper.Begin();
    ASSERT_EQ(decoded.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    // Decoded: the worker hands it over a moment later, as soon as it has stored it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    StepAnswer answer = stepper.Step();
    while (answer.kind == StepAnswer::Kind::AskAgain && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
        answer = stepper.Step();
    }
    EXPECT_EQ(answer.kind, StepAnswer::Kind::Show);
    EXPECT_EQ(FileName(answer.photo.path), "a.jpg");
}

TEST(ShowStepper, APhotoPreparedButNeverShownGoesBackToTheOrder)
{
    test::TempDir dir;
    const std::vector<std::string> folders{test::PhotoFolder(dir, "f-a", {"a.jpg"}), test::PhotoFolder(dir, "f-b", {"b.jpg"}),
                                           test::PhotoFolder(dir, "f-c", {"c.jpg"})};
    bool late = false;
    {
        ShowStepper stepper({InOrder(folders, dir / "data"), Decode, CaptionFacts::Skip, false, {}},
                            std::make_unique<SyncPrefetch>(late));
        stepper.Begin();
        EXPECT_EQ(FileName(stepper.Step().photo.path), "a.jpg"); // b is prepared now
        stepper.End();
    }
    ShowStepper next({InOrder(folders, dir / "data"), Decode, CaptionFacts::Skip, false, {}},
                     std::make_unique<SyncPrefetch>(late));
    next.Begin();
    EXPECT_EQ(FileName(next.Step().photo.path), "b.jpg");
}
