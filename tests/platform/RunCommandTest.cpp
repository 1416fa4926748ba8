/*
 * Exercises RunCommand, which runs a program from an argument vector and returns whether it
 * started, its exit code and its stdout and stderr together as one string. Also checks
 * CommandLineText, which renders such a vector as shell-quoted text.
 */
#include "platform/RunCommand.h"

#include <chrono>
#include <gtest/gtest.h>

using namespace vm;

TEST(RunCommand, ArgumentsReachTheProgramAsTheyAreAndItsOutputComesBack)
{
    // The trailing "sh" becomes $0, so "$@" holds exactly the three later arguments; they come
    // back unsplit and unexpanded, which shows no extra shell parses the vector.
    const CommandResult r = RunCommand({"sh", "-c", "printf '%s|' \"$@\"; echo err >&2; exit 3", "sh", "a b", "$HOME", "'"});
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.output, "a b|$HOME|'|err\n");
    EXPECT_FALSE(r.Succeeded());
}

TEST(RunCommand, AMissingProgramDoesNotStart)
{
    const CommandResult r = RunCommand({"vistamoor-no-such-program"});
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(r.Succeeded());
}

TEST(RunCommand, AHelperLeftRunningDoesNotKeepUsWaiting)
{
    const auto start = std::chrono::steady_clock::now();
    // The backgrounded sleep inherits the output pipe, so finishing well under its five seconds
    // shows RunCommand stops waiting once the direct child has exited.
    const CommandResult r = RunCommand({"sh", "-c", "sleep 5 & echo started"});
    EXPECT_TRUE(r.Succeeded());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
}

TEST(RunCommand, AHangingProgramIsKilledAtTheLimit)
{
    // With a limit of 200 the five-second sleep is cut off; a killed program still counts as
    // started but reports exit code -1.
    const CommandResult r = RunCommand({"sleep", "5"}, 200);
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, -1);
}

TEST(CommandLineText, QuotesWhatAShellWouldSplit)
{
    EXPECT_EQ(CommandLineText({"gsettings", "set", "a b", "it's"}), "gsettings set 'a b' 'it'\\''s'");
}
