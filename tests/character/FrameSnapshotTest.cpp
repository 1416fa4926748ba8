// A snapshot of the engine holds one frame: its picture and its shape always
// agree, however fast frames are rendered while it is taken.
#include "character/RegionFromBitmap.h"
#include "character/oaActor.h"
#include "character/oaConst.h"
#include "character/oaEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace vm {
namespace {

TEST(FrameSnapshot, PictureAndShapeBelongToTheSameFrame)
{
    TAssistantActor actor;
    actor.SetFileName(std::string(VM_BINARY_DIR) + "/data/rudiva.elf");
    TAssistantEngine engine(actor);
    engine.Prepare();
    engine.SetSpeed(2000); // frames as fast as the engine goes
    ASSERT_TRUE(engine.LoadAnimation(actor.PickAnimation(kStateMoveRight))); // a walking loop
    engine.SetRunning(true);
    const Pixel transparent = 0xFF00FF; // the frog's transparent palette entry

    int checked = 0;
    uint64_t lastSerial = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
    while (std::chrono::steady_clock::now() < end) {
        const TAssistantEngine::Snapshot s = engine.TakeSnapshot();
        if (!s.region)
            continue;
        EXPECT_GE(s.serial, lastSerial);
        lastSerial = s.serial;
        ASSERT_EQ(s.image.Width(), 128);
        EXPECT_EQ(RegionFromBitmap(s.image, transparent), *s.region) << "frame " << s.frame << " of " << s.animation;
        ++checked;
    }
    engine.Shutdown();
    engine.WaitForEnd();
    EXPECT_GT(checked, 10);
    EXPECT_GT(lastSerial, 5u);
}

} // namespace
} // namespace vm
