/*
 * Checks MusicPlaylist against a RecordingPlayer that logs every call and ends tracks only when
 * told to. The Show fixture writes real files into a temporary folder, builds the playlist with a
 * clock that reads its `now`, and routes the player's end reports back into MediaPlayer1Notify.
 * Ending a track through the player therefore makes the playlist open the next one, just as a real
 * report would. The tests read the player's log and mode to check the order of opened files, the
 * start results, and how pause, stop and failures behave.
 */
#include "show/music/MusicPlaylist.h"

#include "show/music/RecordingPlayer.h"
#include "support/TempDir.h"
#include "util/Random.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace vm;
using vm::test::RecordingPlayer;

namespace {

// Tracks that exist (only the first one's existence is ever checked) and a
// clock the test moves on by a second per track, so no track counts as short.
struct Show {
    explicit Show(std::vector<std::string> names, bool musicOn = true, bool randomPlay = false)
    {
        for (const std::string& name : names) {
            tracks.push_back(dir / name);
            std::ofstream(tracks.back()) << "music";
        }
        // The clock lambda captures `this`, so the playlist always reads this Show's `now` as the
        // tests move it on.
        playlist = std::make_unique<MusicPlaylist>(player, tracks, musicOn, randomPlay, [this] { return now; });
        // This handler dereferences `playlist`, so it is installed only after the playlist exists.
        // When a test replaces `playlist`, reports reach the new one.
        player.SetOnNotify([this](NotifyValue value) { playlist->MediaPlayer1Notify(value); });
    }
    void EndTrack(NotifyValue value = NotifyValue::Successful)
    {
        // Moving the clock on a second before the end keeps the track from counting as one that
        // ended at once (see TracksThatEndAtOnceStopTheMusicAfterOnePass).
        now += 1000;
        player.End(value);
    }
    std::string Path(const std::string& name) const { return dir / name; }

    vm::test::TempDir dir;
    std::vector<std::string> tracks;
    RecordingPlayer player;
    std::unique_ptr<MusicPlaylist> playlist;
    int64_t now = 0;
};

} // namespace

TEST(MusicPlaylist, OneTrackRepeatsForEverAlsoWhenRandom)
{
    for (bool random : {false, true}) {
        Show show({"only.mp3"}, true, random);
        ASSERT_EQ(show.playlist->MusicStart(), MusicPlaylist::StartResult::Playing);
        for (int i = 0; i < 5; ++i)
            show.EndTrack();
        // One open comes from MusicStart and one from each of the five ends, so there are six
        // entries, all the same file.
        EXPECT_EQ(show.player.Opened(), std::vector<std::string>(6, show.Path("only.mp3")));
    }
}

TEST(MusicPlaylist, ThreeTracksInListOrderPassAfterPassWhenNotRandom)
{
    Show show({"1.mp3", "2.wav", "3.wma"});
    show.playlist->MusicStart();
    for (int i = 0; i < 5; ++i)
        show.EndTrack();
    // The sixth open, after five ends, wraps around to the start of the list for a second pass.
    const std::vector<std::string> expected{show.Path("1.mp3"), show.Path("2.wav"), show.Path("3.wma"),
                                            show.Path("1.mp3"), show.Path("2.wav"), show.Path("3.wma")};
    EXPECT_EQ(show.player.Opened(), expected);
}

TEST(MusicPlaylist, StartOpensPlaysThenAsksForTheReport)
{
    Show show({"a.mp3"});
    show.playlist->MusicStart();
    EXPECT_EQ(show.player.log, (std::vector<std::string>{"open " + show.Path("a.mp3"), "play"}));
    // MusicStart leaves notification on; without it no end report would arrive to step the list.
    EXPECT_TRUE(show.player.Notify());
}

TEST(MusicPlaylist, RandomPassesAreShuffledAndMayRepeatAcrossTheirBorder)
{
    // Every pass plays each track once; nothing keeps the last track of a pass
    // from opening the next one.
    bool repeatedAtBorder = false;
    // A repeat at the border only has to turn up for one of the sixty seeds.
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        Random::UseCountingClock(seed);
        Show show({"a.mp3", "b.mp3", "c.mp3"}, true, true);
        show.playlist->MusicStart();
        for (int i = 0; i < 5; ++i)
            show.EndTrack();
        const std::vector<std::string> opened = show.player.Opened();
        ASSERT_EQ(opened.size(), 6u);
        // Passes start at index 0 and 3. Sorting each window of three makes the check hold
        // whatever order the shuffle chose.
        for (size_t pass : {0u, 3u}) {
            std::vector<std::string> tracks(opened.begin() + long(pass), opened.begin() + long(pass) + 3);
            std::sort(tracks.begin(), tracks.end());
            EXPECT_EQ(tracks, (std::vector<std::string>{show.Path("a.mp3"), show.Path("b.mp3"), show.Path("c.mp3")}))
                << "seed " << seed;
        }
        // opened[2] ends the first pass and opened[3] begins the second.
        repeatedAtBorder |= opened[2] == opened[3];
    }
    EXPECT_TRUE(repeatedAtBorder);
}

TEST(MusicPlaylist, NeverOpensThePlayerWhenMusicIsOffOrTheListEmpty)
{
    Show off({"a.mp3"}, /*musicOn=*/false);
    EXPECT_EQ(off.playlist->MusicStart(), MusicPlaylist::StartResult::Off);
    Show empty({});
    EXPECT_EQ(empty.playlist->MusicStart(), MusicPlaylist::StartResult::Off);
    // Pausing and stopping a playlist that never started must not open the player either.
    for (Show* show : {&off, &empty}) {
        show->playlist->TogglePause();
        show->playlist->MusicStop();
        EXPECT_TRUE(show->player.Opened().empty());
    }
}

TEST(MusicPlaylist, EmptyEntriesAreNoTracks)
{
    RecordingPlayer player;
    // The constructor is called here without a clock argument. Entries that are empty strings are
    // not counted, so the list behaves as empty.
    MusicPlaylist playlist(player, {"", ""}, true, false);
    EXPECT_EQ(playlist.MusicStart(), MusicPlaylist::StartResult::Off);
}

TEST(MusicPlaylist, MissingFirstTrackIsReportedAndNothingOpens)
{
    Show show({"a.mp3"});
    show.tracks[0] = show.Path("gone.mp3");
    // The playlist is rebuilt so that it sees the changed first path; the file that was written
    // stays on disk unused.
    show.playlist = std::make_unique<MusicPlaylist>(show.player, show.tracks, true, false);
    EXPECT_EQ(show.playlist->MusicStart(), MusicPlaylist::StartResult::FirstTrackMissing);
    EXPECT_EQ(show.playlist->FirstTrack(), show.Path("gone.mp3"));
    // The log is empty, so neither open nor play was called.
    EXPECT_TRUE(show.player.log.empty());
}

TEST(MusicPlaylist, UnplayableFirstTrackThrowsTheMediaError)
{
    Show show({"a.mp3"});
    // RecordingPlayer::Open throws Error for files in `broken`; the test expects that error to
    // pass out of MusicStart.
    show.player.broken.insert(show.Path("a.mp3"));
    EXPECT_THROW(show.playlist->MusicStart(), Error);
}

TEST(MusicPlaylist, OnlyASuccessfulEndStepsToTheNextTrack)
{
    // Every non-successful report value is tried, each on a fresh Show.
    for (NotifyValue value : {NotifyValue::Superseded, NotifyValue::Aborted, NotifyValue::Failure}) {
        Show show({"a.mp3", "b.mp3"});
        show.playlist->MusicStart();
        show.EndTrack(value);
        EXPECT_EQ(show.player.Opened().size(), 1u) << int(value);
    }
}

TEST(MusicPlaylist, NotificationOffMeansNoStep)
{
    Show show({"a.mp3", "b.mp3"});
    show.playlist->MusicStart();
    // With notification off, RecordingPlayer::End calls no handler, so the playlist never hears
    // that the track ended.
    show.player.SetNotify(false);
    show.EndTrack();
    EXPECT_EQ(show.player.Opened().size(), 1u);
}

TEST(MusicPlaylist, BrokenLaterTrackThrowsAndTheMusicStops)
{
    Show show({"a.mp3", "b.mp3", "c.mp3"});
    show.player.broken.insert(show.Path("b.mp3"));
    show.playlist->MusicStart();
    // The end report makes the playlist open b.mp3. RecordingPlayer::Open closes a.mp3 first (mode
    // NotOpen) and then throws before logging. That is why only one open is recorded while the
    // playlist has turned notification off.
    EXPECT_THROW(show.EndTrack(), Error);
    EXPECT_EQ(show.player.Mode(), MediaMode::NotOpen);
    EXPECT_FALSE(show.player.Notify());
    EXPECT_EQ(show.player.Opened().size(), 1u);
}

TEST(MusicPlaylist, TracksThatEndAtOnceStopTheMusicAfterOnePass)
{
    // Files that open but hold no sound would otherwise step round the list
    // without end.
    Show show({"a.wav", "b.wav"});
    show.playlist->MusicStart();
    // With `now` still 0, a's end opens b, and b's end closes the pass. The player is left Stopped
    // rather than closed or reopened.
    show.player.End(); // the clock does not move: every end comes at once
    show.player.End();
    EXPECT_EQ(show.player.Opened().size(), 2u);
    EXPECT_EQ(show.player.Mode(), MediaMode::Stopped);
}

TEST(MusicPlaylist, MTwicePausesThenResumesTheSameTrack)
{
    Show show({"a.mp3", "b.mp3"});
    show.playlist->MusicStart();
    show.playlist->TogglePause();
    EXPECT_EQ(show.player.Mode(), MediaMode::Paused);
    // While paused, notification is off, so the pause itself produces no end report.
    EXPECT_FALSE(show.player.Notify());
    show.playlist->TogglePause();
    EXPECT_EQ(show.player.Mode(), MediaMode::Playing);
    EXPECT_EQ(show.player.Opened().size(), 1u);
    EXPECT_EQ(show.player.log.back(), "resume");
    // The resumed track still leads on to the next one.
    show.EndTrack();
    EXPECT_EQ(show.player.Opened().back(), show.Path("b.mp3"));
}

TEST(MusicPlaylist, MBetweenTwoTracksHoldsTheNextOnePausedAndMAgainLetsItPlay)
{
    for (int presses : {1, 2}) {
        Show show({"a.mp3", "b.mp3"});
        show.playlist->MusicStart();
        // The clock moves on so that this end is not taken as one that came at once.
        show.now += 1000;
        // The track is now Stopped but its report is held back, so the presses below fall between
        // the end and the opening of b.mp3.
        show.player.EndWithReportOnItsWay();
        for (int i = 0; i < presses; ++i)
            show.playlist->TogglePause(); // the report that starts b.mp3 is still to come
        show.player.DeliverReport();
        EXPECT_EQ(show.player.Opened().back(), show.Path("b.mp3")) << presses;
        // One press holds b.mp3 paused once it opens; two presses cancel out and it plays.
        EXPECT_EQ(show.player.Mode(), presses == 1 ? MediaMode::Paused : MediaMode::Playing) << presses;
        if (presses == 1)
            show.playlist->TogglePause();
        // Playing again, the track still leads on to the next one.
        EXPECT_EQ(show.player.Mode(), MediaMode::Playing) << presses;
        // b.mp3 is the last track, so its end wraps to a.mp3.
        show.EndTrack();
        EXPECT_EQ(show.player.Opened().back(), show.Path("a.mp3")) << presses;
    }
}

TEST(MusicPlaylist, MWithNoTrackOpenDoesNothing)
{
    // With music off, MusicStart opens nothing, so TogglePause finds no track.
    Show show({"a.mp3"}, /*musicOn=*/false);
    show.playlist->MusicStart();
    EXPECT_NO_THROW(show.playlist->TogglePause());
    EXPECT_TRUE(show.player.log.empty());
}

TEST(MusicPlaylist, StopClosesPlayingOrPausedMusicWithoutAReport)
{
    for (bool pausedFirst : {false, true}) {
        Show show({"a.mp3", "b.mp3"});
        show.playlist->MusicStart();
        if (pausedFirst)
            show.playlist->TogglePause();
        show.playlist->MusicStop();
        EXPECT_EQ(show.player.Mode(), MediaMode::NotOpen);
        EXPECT_FALSE(show.player.Notify());
        // RecordingPlayer logs "close" only when something was open, so this shows the playlist
        // closed the track itself.
        EXPECT_EQ(show.player.log.back(), "close");
    }
}
