/*
 * Checks CommandsForKey, which maps one key event (key, Ctrl, repeat and paused flags) plus the
 * shortcut switches to a volume command and a show command. Each table row is a named case, and
 * the parameterized test compares both outputs. Two further tests read ShowKeyTable directly:
 * volume rows must come first, then Resume and Pause, with EndShow last, and no key listed in the
 * table may end the show under any mix of Ctrl, pause and switches.
 */
#include "show/ShowKeys.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

using namespace vm;

namespace {

using C = ShowCommand;

// Five switches, all on or all off. kDefaults takes the struct's default initializers, and its
// rows show that Delete and Backspace then give None.
const ShortcutSwitches kAllOn{true, true, true, true, true};
const ShortcutSwitches kAllOff{false, false, false, false, false};
const ShortcutSwitches kDefaults{}; // Delete off, the others on

// Each case expects two results at once, because a single key can step the volume and also pause
// or resume.
struct KeyCase {
    const char* name;
    ShowKeyEvent key;
    ShortcutSwitches switches;
    ShowCommand volume;
    ShowCommand command;
};

// The parameters come as key, ctrl, paused, repeat, but the braces list repeat before paused, so
// ShowKeyEvent's third field receives repeat.
ShowKeyEvent Key(int key, bool ctrl = false, bool paused = false, bool repeat = false)
{
    return {key, ctrl, repeat, paused};
}

// Across these rows: Up and Down step the volume, repeats included, and with Ctrl they also pause
// or resume. Ctrl with any key toggles pause; resuming works even with the pause switch off, but a
// held Ctrl does nothing. A repeat of a command key gives None, so a held key acts once. Favourite
// and hide ignore the switches. A key without a command ends the show, while modifiers and Caps
// Lock alone do not.
const KeyCase kCases[] = {
    // The volume rows come first and the walk goes on after them.
    {"UpStepsTheVolume", Key(vk::Up), kAllOn, C::VolumeUp, C::None},
    {"DownStepsTheVolume", Key(vk::Down), kAllOff, C::VolumeDown, C::None},
    {"CtrlUpStepsTheVolumeAndPauses", Key(vk::Up, true), kAllOn, C::VolumeUp, C::Pause},
    {"CtrlDownWhilePausedStepsAndResumes", Key(vk::Down, true, true), kAllOn, C::VolumeDown, C::Resume},
    {"HeldUpRepeatsTheVolume", Key(vk::Up, false, false, true), kAllOn, C::VolumeUp, C::None},
    // Ctrl with any key (pressing Ctrl itself counts) pauses or resumes.
    {"CtrlPausesTheRunningShow", Key(vk::Control, true), kAllOn, C::None, C::Pause},
    {"CtrlResumesThePausedShow", Key(vk::Control, true, true), kAllOn, C::None, C::Resume},
    {"CtrlWPausesInsteadOfTheWallpaper", Key(vk::W, true), kAllOn, C::None, C::Pause},
    {"CtrlDeleteResumesInsteadOfDeleting", Key(vk::Delete, true, true), kAllOn, C::None, C::Resume},
    {"CtrlWithPauseSwitchedOffDoesNothing", Key(vk::Control, true), kAllOff, C::None, C::None},
    {"CtrlResumesEvenWithPauseSwitchedOff", Key(vk::Control, true, true), kAllOff, C::None, C::Resume},
    {"CtrlQPausesAndDoesNotEndTheShow", Key('Q', true), kAllOn, C::None, C::Pause},
    {"HeldCtrlDoesNotTogglePauseAgain", Key(vk::Control, true, false, true), kAllOn, C::None, C::None},
    // The switched rows.
    {"WSetsTheWallpaper", Key(vk::W), kAllOn, C::None, C::SetWallpaper},
    {"WSwitchedOffDoesNothing", Key(vk::W), kAllOff, C::None, C::None},
    {"DEditsTheDescription", Key(vk::D), kAllOn, C::None, C::EditDescription},
    {"DSwitchedOffDoesNothing", Key(vk::D), kAllOff, C::None, C::None},
    {"DeleteDeletes", Key(vk::Delete), kAllOn, C::None, C::DeletePhoto},
    {"DeleteIsOffByDefault", Key(vk::Delete), kDefaults, C::None, C::None},
    {"DeleteOffDoesNothingWhateverDescriptionSays",
     Key(vk::Delete), ShortcutSwitches{true, true, true, false, true}, C::None, C::None},
    {"BackspaceUndoesTheLastDelete", Key(vk::Back), kAllOn, C::None, C::UndoDelete},
    {"BackspaceWithDeleteOffDoesNothing", Key(vk::Back), kDefaults, C::None, C::None},
    {"HeldBackspaceActsOnce", Key(vk::Back, false, false, true), kAllOn, C::None, C::None},
    // Favourite and hide are never switched off: nothing is lost by them.
    {"FMarksAFavourite", Key(vk::F), kAllOff, C::None, C::ToggleFavourite},
    {"HHidesThePhoto", Key(vk::H), kAllOff, C::None, C::HidePhoto},
    {"FWhilePausedStillMarks", Key(vk::F, false, true), kAllOn, C::None, C::ToggleFavourite},
    {"CtrlHPausesInsteadOfHiding", Key(vk::H, true), kAllOn, C::None, C::Pause},
    {"MTogglesTheMusic", Key(vk::M), kAllOn, C::None, C::ToggleMusic},
    {"MSwitchedOffDoesNothing", Key(vk::M), kAllOff, C::None, C::None},
    {"WWhilePausedStillSetsTheWallpaper", Key(vk::W, false, true), kAllOn, C::None, C::SetWallpaper},
    {"HeldWActsOnce", Key(vk::W, false, false, true), kAllOn, C::None, C::None},
    {"HeldDeleteActsOnce", Key(vk::Delete, false, false, true), kAllOn, C::None, C::None},
    // The arrows through the photos, also while paused.
    {"RightBringsTheNextPhoto", Key(vk::Right), kAllOff, C::None, C::NextPhoto},
    {"LeftGoesBack", Key(vk::Left), kAllOff, C::None, C::PreviousPhoto},
    {"RightWhilePaused", Key(vk::Right, false, true), kAllOn, C::None, C::NextPhoto},
    {"HeldRightQueuesNothing", Key(vk::Right, false, false, true), kAllOn, C::None, C::None},
    {"CtrlRightPauses", Key(vk::Right, true), kAllOn, C::None, C::Pause},
    // Other keys end the show; modifiers and locks alone do not.
    {"EscapeEndsTheShow", Key(vk::Escape), kAllOn, C::None, C::EndShow},
    {"SpaceEndsTheShow", Key(' '), kAllOn, C::None, C::EndShow},
    {"ALetterWithoutACommandEndsTheShow", Key('Q'), kAllOn, C::None, C::EndShow},
    {"AnUnnamedKeyEndsTheShow", Key(vk::Other), kAllOn, C::None, C::EndShow},
    {"ShiftAloneDoesNothing", Key(vk::Shift), kAllOn, C::None, C::None},
    {"AltAloneDoesNothing", Key(vk::Menu), kAllOn, C::None, C::None},
    {"SuperAloneDoesNothing", Key(vk::LWin), kAllOn, C::None, C::None},
    {"CapsLockDoesNothing", Key(vk::Capital), kAllOn, C::None, C::None},
    {"HeldLetterDoesNotEndTwice", Key('Q', false, false, true), kAllOn, C::None, C::None},
};

// googletest calls PrintTo to show a parameter in failure output, so a failing case prints its
// name rather than raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// An empty fixture; it exists only so that TEST_P can take KeyCase parameters.
class ShowKeys : public testing::TestWithParam<KeyCase> {};

} // namespace

TEST_P(ShowKeys, KeyAndStateGiveTheCommands)
{
    const KeyCase& c = GetParam();
    // One call returns both parts, so a row such as Ctrl+Up can check the volume step and the
    // pause together.
    const ShowKeyCommands got = CommandsForKey(c.key, c.switches);
    EXPECT_EQ(got.volume, c.volume);
    EXPECT_EQ(got.command, c.command);
}

// The generator turns each case name into its test name. googletest needs these to be unique and
// made of letters, digits or underscores, which the names in kCases are.
INSTANTIATE_TEST_SUITE_P(Cases, ShowKeys, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(ShowKeyTableOrder, VolumeRowsFirstThenTheTableOrder)
{
    // ASSERT_GE stops the test before indices 0 to 3 are read from a shorter table.
    const auto table = ShowKeyTable();
    ASSERT_GE(table.size(), 4u);
    EXPECT_TRUE(table[0].volume && table[1].volume);
    EXPECT_EQ(table[2].command, ShowCommand::Resume);
    EXPECT_EQ(table[3].command, ShowCommand::Pause);
    // Starting at index 2 confirms that only the first two rows carry a volume command.
    for (size_t i = 2; i < table.size(); ++i)
        EXPECT_FALSE(table[i].volume) << i;
    EXPECT_EQ(table.back().command, ShowCommand::EndShow);
}

TEST(ShowKeyTableOrder, NoKeyOfTheTableEverEndsTheShow)
{
    // The vk::Other row stands for any unnamed key, which does end the show (see
    // AnUnnamedKeyEndsTheShow), so it is excluded here.
    for (const ShowKeyRow& row : ShowKeyTable()) {
        if (row.key == vk::Other)
            continue;
        // That makes eight combinations per row. repeat stays false, so each one is a first press,
        // since a repeat would give None anyway.
        for (bool ctrl : {false, true})
            for (bool paused : {false, true})
                for (const ShortcutSwitches& s : {kAllOn, kAllOff})
                    EXPECT_NE(CommandsForKey(Key(row.key, ctrl, paused), s).command, ShowCommand::EndShow)
                        << "key " << row.key << " ctrl " << ctrl << " paused " << paused;
    }
}
