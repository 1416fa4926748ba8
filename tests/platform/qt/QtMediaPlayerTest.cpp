/*
 * Drives QtMediaPlayer against fixture files and against files written into a temporary directory.
 * The Player fixture writes a win.ini that routes the music extensions to the MPEG device, builds
 * the player from it and collects every notification in order. Tests cover playing to the end,
 * what throws on Open, and commands on a closed player. They also cover posted versus suppressed
 * reports, pause and resume, a MusicPlaylist driven by the player's notifications, and the shared
 * output volume. Most need a real sound output and skip or fail without one.
 */
#include "platform/qt/QtMediaPlayer.h"

#include "platform/qt/MediaTestSupport.h"
#include "show/music/MusicPlaylist.h"
#include "support/TempDir.h"
#include "util/Error.h"
#include "util/IniFile.h"

#include "platform/OutputVolume.h"

#include <QAudioOutput>
#include <QElapsedTimer>
#include <fstream>
#include <optional>

using namespace vm;
using vm::test::MediaFixture;
using vm::test::WaitFor;

// Qt Multimedia chooses its back end with the application object, which the
// test main creates: choose before that.
[[maybe_unused]] static const bool kBackendChosen = (PrepareMediaBackend(), true);

namespace {

// Upper bound on waiting for a track to end; a test goes on as soon as the end comes.
constexpr int kPlayTimeoutMs = 15000;

// A player whose "win.ini" maps the music types as CheckWinini leaves them, and
// that keeps the reports it gets.
class Player : public ::testing::Test {
protected:
    void SetUp() override
    {
        // All five extensions map to the MPEG device, so even wav and mid go through it here.
        IniFile winIni;
        for (const char* extension : {"mp3", "mid", "midi", "wmv", "wav"})
            winIni.WriteString("mci extensions", extension, "MPEGVideo");
        winIni.Save(dir / "win.ini");
        // The player is built from the win.ini path only after that file is saved.
        player.emplace(dir / "win.ini");
        // Every report is appended, so tests can compare the whole sequence.
        player->SetOnNotify([this](NotifyValue value) { reports.push_back(value); });
    }
    // Notification is switched on only after Play; reports come through the event loop, so the end
    // is still caught.
    void Start(const std::string& file, bool notify = true)
    {
        player->SetFileName(file);
        player->Open();
        player->Play();
        player->SetNotify(notify);
    }
    bool WaitForReport(int timeoutMs = kPlayTimeoutMs)
    {
        return WaitFor([&] { return !reports.empty(); }, timeoutMs);
    }
    std::string WriteFile(const std::string& name, const std::string& bytes)
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // its path is returned.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    }

    // Declared before player, so the player is destroyed before the directory.
    vm::test::TempDir dir;
    std::optional<QtMediaPlayer> player;
    std::vector<NotifyValue> reports;
};

class PlaysToTheEnd : public Player, public ::testing::WithParamInterface<const char*> {};

// A small MIDI file: one note.
const std::string kMidi = std::string("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\x0c", 22) +
                          std::string("\0\x90\x3c\x40\x60\x80\x3c\x40\0\xff\x2f\0", 12);

} // namespace

TEST_P(PlaysToTheEnd, AndReportsSuccess)
{
    VM_REQUIRE_SOUND_OUTPUT();
    Start(MediaFixture(GetParam()));
    // Play switches the mode to Playing at once, before the event loop runs.
    EXPECT_EQ(player->Mode(), MediaMode::Playing);
    ASSERT_TRUE(WaitForReport()) << "no report for " << GetParam();
    // Exactly one Successful report is expected; after it the mode is Stopped but the file name
    // stays.
    EXPECT_EQ(reports, std::vector<NotifyValue>{NotifyValue::Successful});
    EXPECT_EQ(player->Mode(), MediaMode::Stopped);
    EXPECT_EQ(player->FileName(), MediaFixture(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(MusicTypes, PlaysToTheEnd, ::testing::Values("tone.wav", "tone.mp3", "tone.wma", "tone.wmv"),
                         [](const auto& info) {
                             // Test names are the extension, so tone.mp3 gives mp3.
                             std::string name = info.param;
                             return name.substr(name.find('.') + 1);
                         });

TEST_F(Player, TheSystemTableServesWhatWinIniLeavesOut)
{
    VM_REQUIRE_SOUND_OUTPUT();
    QtMediaPlayer plain(dir / "no-win.ini"); // wav: the wave device; wma: the MPEG device
    for (const char* file : {"tone.wav", "tone.wma"}) {
        plain.SetFileName(MediaFixture(file));
        // Only Open is checked; nothing is played.
        EXPECT_NO_THROW(plain.Open()) << file;
    }
    plain.Close();
}

TEST_F(Player, UnplayableFilesThrowAndLeaveNothingOpen)
{
    // Each case must throw Error on Open and leave the mode NotOpen; the last fails because the
    // fixture's win.ini sends mid to the MPEG device.
    const std::pair<const char*, std::string> cases[] = {
        {"missing", dir / "gone.mp3"},
        {"zero bytes", WriteFile("empty.wav", "")},
        {"text with a music extension", WriteFile("letter.mp3", "Dear reader, this is no music at all.\n")},
        {"unknown extension", WriteFile("tone.xyz", "RIFF")},
        {"MIDI through the MPEG device", WriteFile("tune.mid", kMidi)},
    };
    for (const auto& [name, path] : cases) {
        player->SetFileName(path);
        EXPECT_THROW(player->Open(), Error) << name;
        EXPECT_EQ(player->Mode(), MediaMode::NotOpen) << name;
    }
}

TEST_F(Player, MidiHasNoSequencerHere)
{
    // Without a win.ini, the system table routes mid, and with no sequencer Open throws.
    QtMediaPlayer plain(dir / "no-win.ini");
    plain.SetFileName(WriteFile("tune.mid", kMidi));
    EXPECT_THROW(plain.Open(), Error);
}

TEST_F(Player, CommandsOnAClosedPlayerThrowButCloseIsHarmless)
{
    EXPECT_THROW(player->Play(), Error);
    EXPECT_THROW(player->Pause(), Error);
    EXPECT_THROW(player->Resume(), Error);
    // Close on a closed player neither throws nor changes the mode.
    EXPECT_NO_THROW(player->Close());
    EXPECT_EQ(player->Mode(), MediaMode::NotOpen);
}

TEST_F(Player, NotificationOffAtTheEndMeansNoReport)
{
    VM_REQUIRE_SOUND_OUTPUT();
    Start(MediaFixture("tone.wav"), /*notify=*/false);
    // The end is awaited through the mode, since no report will come.
    ASSERT_TRUE(WaitFor([&] { return player->Mode() == MediaMode::Stopped; }, kPlayTimeoutMs));
    WaitFor([] { return false; }, 300); // a posted report would arrive now
    EXPECT_TRUE(reports.empty());
}

TEST_F(Player, ClosingAPlayingTrackReportsItAborted)
{
    VM_REQUIRE_SOUND_OUTPUT();
    Start(MediaFixture("long.mp3"));
    // 200 ms of event processing lets playback really start before Close.
    WaitFor([] { return false; }, 200);
    player->Close();
    EXPECT_TRUE(reports.empty()) << "reports are posted, never sent from inside a call";
    ASSERT_TRUE(WaitForReport(2000));
    // Close yields Aborted, not Successful, and leaves the player NotOpen.
    EXPECT_EQ(reports, std::vector<NotifyValue>{NotifyValue::Aborted});
    EXPECT_EQ(player->Mode(), MediaMode::NotOpen);
}

TEST_F(Player, PauseHoldsThePlaceAndResumeGoesOnFromIt)
{
    VM_REQUIRE_SOUND_OUTPUT();
    // long.mp3 lasts 3 s: paused after 2 s, it ends about 1 s after resuming.
    Start(MediaFixture("long.mp3"));
    WaitFor([] { return false; }, 2000);
    player->Pause();
    EXPECT_EQ(player->Mode(), MediaMode::Paused);
    WaitFor([] { return false; }, 1000);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(player->Mode(), MediaMode::Paused);
    QElapsedTimer sinceResume;
    sinceResume.start();
    player->Resume();
    EXPECT_EQ(player->Mode(), MediaMode::Playing);
    ASSERT_TRUE(WaitForReport());
    EXPECT_EQ(reports, std::vector<NotifyValue>{NotifyValue::Successful});
    // About 1 s is expected; 2500 ms leaves slack while still ruling out a restart from the
    // beginning, which would take 3 s.
    EXPECT_LT(sinceResume.elapsed(), 2500);
}

TEST_F(Player, ThePlaylistPlaysItsTracksInTurn)
{
    VM_REQUIRE_SOUND_OUTPUT();
    const std::vector<std::string> tracks{MediaFixture("tone.wav"), MediaFixture("tone.mp3")};
    MusicPlaylist playlist(*player, tracks, /*musicOn=*/true, /*randomPlay=*/false);
    std::vector<std::string> completed;
    // The file name is taken before the playlist sees the report, since MediaPlayer1Notify moves
    // on to the next track.
    player->SetOnNotify([&](NotifyValue value) {
        if (value == NotifyValue::Successful)
            completed.push_back(player->FileName());
        playlist.MediaPlayer1Notify(value);
    });
    ASSERT_EQ(playlist.MusicStart(), MusicPlaylist::StartResult::Playing);
    ASSERT_TRUE(WaitFor([&] { return completed.size() == 2; }, kPlayTimeoutMs));
    EXPECT_EQ(completed, tracks);
    // After the last track, the playlist starts over at the first.
    EXPECT_EQ(player->FileName(), tracks[0]) << "the second pass begins";
    EXPECT_EQ(player->Mode(), MediaMode::Playing);
    playlist.MusicStop();
    // MusicStop closes the player.
    EXPECT_EQ(player->Mode(), MediaMode::NotOpen);
}

TEST_F(Player, TheVolumeKeysReachTheMusicOutput)
{
    // The QAudioOutput is a child of the player and is found without any playback.
    auto* output = player->findChild<QAudioOutput*>();
    ASSERT_NE(output, nullptr);
    OutputVolume::Program().SetStepIndex(OutputVolume::kSteps);
    // At the top step the output is at full volume.
    EXPECT_FLOAT_EQ(output->volume(), 1.0f);
    SetVolume(false);
    EXPECT_FLOAT_EQ(output->volume(), LinearVolume(15.0 / 16));
    EXPECT_LT(output->volume(), 1.0f);
    // kSteps more presses down from 15/16 reach 0 and stay there.
    for (int i = 0; i < OutputVolume::kSteps; ++i)
        SetVolume(false);
    EXPECT_FLOAT_EQ(output->volume(), 0.0f);
    // Raising the shared step back to the top sets the output to 1 again and leaves the shared
    // volume as other tests expect.
    OutputVolume::Program().SetStepIndex(OutputVolume::kSteps);
    EXPECT_FLOAT_EQ(output->volume(), 1.0f);
}

TEST_F(Player, APlaylistOfSoundlessFilesStopsInsteadOfRacingRound)
{
    VM_REQUIRE_SOUND_OUTPUT();
    // A WAVE header without samples opens, plays and ends at once.
    const std::string header = std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x22\x56\0\0\x44\xac\0\0\2\0\x10\0data\0\0\0\0", 44);
    const std::vector<std::string> tracks{WriteFile("a.wav", header), WriteFile("b.wav", header)};
    MusicPlaylist playlist(*player, tracks, /*musicOn=*/true, /*randomPlay=*/false);
    int ends = 0;
    player->SetOnNotify([&](NotifyValue value) {
        // Only Successful reports are counted, but each report still goes to the playlist.
        ends += value == NotifyValue::Successful;
        playlist.MediaPlayer1Notify(value);
    });
    ASSERT_EQ(playlist.MusicStart(), MusicPlaylist::StartResult::Playing);
    ASSERT_TRUE(WaitFor([&] { return ends >= 2; }, kPlayTimeoutMs));
    // Another second of event processing would show further ends if the playlist kept cycling.
    WaitFor([] { return false; }, 1000);
    EXPECT_EQ(ends, 2) << "one pass, then the music stops";
    // The playlist has stopped instead of starting another pass.
    EXPECT_NE(player->Mode(), MediaMode::Playing);
}
