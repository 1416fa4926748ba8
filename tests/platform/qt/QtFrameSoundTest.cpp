/*
 * Plays a short wave file through QtFrameSound on a real audio output. The tests check that
 * PlayWave returns at once and refuses a second sound while one plays. They also check that
 * non-wave input is dropped, that playback can be started from another thread, and that playback
 * follows the program-wide output volume.
 */
#include "platform/qt/QtFrameSound.h"

#include "platform/qt/MediaTestSupport.h"

#include "platform/OutputVolume.h"

#include <QAudioSink>
#include <QElapsedTimer>
#include <fstream>
#include <iterator>
#include <thread>

using namespace vm;
using vm::test::MediaFixture;
using vm::test::WaitFor;

namespace {

// Reads the whole file into a shared buffer; a file that cannot be opened gives an empty buffer.
std::shared_ptr<const std::vector<uint8_t>> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::make_shared<const std::vector<uint8_t>>(std::istreambuf_iterator<char>(in),
                                                        std::istreambuf_iterator<char>());
}

} // namespace

TEST(FrameSound, PlaysAWaveFromMemoryWithoutWaitingAndNeverCutsIt)
{
    VM_REQUIRE_SOUND_OUTPUT();
    QtFrameSound sound;
    const auto tone = ReadBytes(MediaFixture("tone.wav")); // 0.6 s
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(sound.PlayWave(tone));
    // A 100 ms bound on a 0.6 s tone shows that PlayWave does not block.
    EXPECT_LT(timer.elapsed(), 100) << "the caller does not wait for the sound";
    EXPECT_FALSE(sound.PlayWave(tone)) << "a second sound yields to the one that plays";
    ASSERT_TRUE(WaitFor([&] { return !sound.Playing(); }, 5000));
    // 400 ms is below the tone's length, which leaves room for timer slack.
    EXPECT_GE(timer.elapsed(), 400) << "the sound played out";
    EXPECT_TRUE(sound.PlayWave(tone)) << "the device is free again";
    sound.StopAll();
    // StopAll must end a freshly started sound within 300 ms.
    EXPECT_TRUE(WaitFor([&] { return !sound.Playing(); }, 300));
}

TEST(FrameSound, AnythingButAPlayableWaveIsDroppedQuietly)
{
    QtFrameSound sound;
    EXPECT_FALSE(sound.PlayWave(nullptr));
    EXPECT_FALSE(sound.PlayWave(std::make_shared<const std::vector<uint8_t>>()));
    // MP3 bytes are audio, but not a wave, so they are refused too.
    EXPECT_FALSE(sound.PlayWave(ReadBytes(MediaFixture("tone.mp3"))));
    EXPECT_FALSE(sound.Playing());
}

TEST(FrameSound, TheAnimationThreadMayStartSounds)
{
    VM_REQUIRE_SOUND_OUTPUT();
    QtFrameSound sound;
    const auto tone = ReadBytes(MediaFixture("tone.wav"));
    bool started = false;
    // The thread is joined before the checks, so started is read only after the thread wrote it.
    std::thread engine([&] { started = sound.PlayWave(tone); });
    engine.join();
    EXPECT_TRUE(started);
    EXPECT_TRUE(WaitFor([&] { return !sound.Playing(); }, 5000));
}

TEST(FrameSound, TheVolumeKeysReachAPlayingSound)
{
    VM_REQUIRE_SOUND_OUTPUT();
    QtFrameSound sound;
    OutputVolume::Program().SetStepIndex(8);
    ASSERT_TRUE(sound.PlayWave(ReadBytes(MediaFixture("tone.wav"))));
    QAudioSink* sink = nullptr;
    // The sink is created as a child of the sound, possibly after PlayWave returns, so the test
    // polls for it.
    ASSERT_TRUE(WaitFor([&] { return (sink = sound.findChild<QAudioSink*>()) != nullptr; }, 1000));
    // Step 8 is expected to give LinearVolume(0.5) and one step up 9/16, with the sink following
    // each change at once.
    EXPECT_FLOAT_EQ(float(sink->volume()), LinearVolume(0.5));
    SetVolume(true);
    EXPECT_FLOAT_EQ(float(sink->volume()), LinearVolume(9.0 / 16));
    // The volume is program-wide, so it goes back to the top step for the tests that follow.
    OutputVolume::Program().SetStepIndex(OutputVolume::kSteps);
    sound.StopAll();
    WaitFor([&] { return !sound.Playing(); }, 1000);
}
