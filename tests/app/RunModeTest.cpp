/*
 * Tests ParseCommandLine and the help texts and window-number parsers around it. Table-driven
 * cases map an argument list to the mode, runModeText, settingsMode and preview handle it must
 * yield, and hack-style options to the root flag and window string. As the cases show, screensaver
 * switches are judged by their first two characters in either case, while long options must match
 * whole. Test names are built from the arguments so each case reads plainly in the output.
 */
#include "app/RunMode.h"

#include "support/CaseName.h"
#include <gtest/gtest.h>

using namespace vm;

struct RunModeCase {
    std::vector<std::string> args;
    RunMode mode;
    const char* runModeText;
    bool settingsMode;
    const char* previewHandle;
};

class CommandLines : public testing::TestWithParam<RunModeCase> {};

TEST_P(CommandLines, DecideTheRunModeByTheFirstTwoCharacters)
{
    const RunModeCase& c = GetParam();
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.mode, c.mode);
    EXPECT_EQ(line.runModeText, c.runModeText);
    EXPECT_EQ(line.settingsMode, c.settingsMode);
    EXPECT_EQ(line.previewHandle, c.previewHandle);
}

// The cases show /S1234 and "/Show extra" still mean Show, /p takes its handle only from the next
// argument so /p:1234 leaves it empty, and -s, an empty argument, a lone slash, -help and unknown
// long options are all Usage.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLines, testing::Values(
    RunModeCase{{}, RunMode::Settings, "", true, ""},
    RunModeCase{{"/S"}, RunMode::Show, "RunMode", false, ""},
    RunModeCase{{"/s"}, RunMode::Show, "RunMode", false, ""},
    RunModeCase{{"/S1234"}, RunMode::Show, "RunMode", false, ""},
    RunModeCase{{"/Show", "extra"}, RunMode::Show, "RunMode", false, ""},
    RunModeCase{{"/C"}, RunMode::Settings, "SetupMode", true, ""},
    RunModeCase{{"/c:1234"}, RunMode::Settings, "SetupMode", true, ""},
    RunModeCase{{"/p", "1234"}, RunMode::Preview, "PreviewMode", false, "1234"},
    RunModeCase{{"/p:1234"}, RunMode::Preview, "PreviewMode", false, ""},
    RunModeCase{{"/P"}, RunMode::Preview, "PreviewMode", false, ""},
    RunModeCase{{"-s"}, RunMode::Usage, "", false, ""},
    RunModeCase{{"/"}, RunMode::Usage, "", false, ""},
    RunModeCase{{""}, RunMode::Usage, "", false, ""},
    RunModeCase{{"/X"}, RunMode::Usage, "", false, ""},
    RunModeCase{{"--help"}, RunMode::Help, "", false, ""},
    RunModeCase{{"--version"}, RunMode::Version, "", false, ""},
    RunModeCase{{"--help", "/S"}, RunMode::Help, "", false, ""},
    RunModeCase{{"-help"}, RunMode::Usage, "", false, ""},
    RunModeCase{{"--frobnicate"}, RunMode::Usage, "", false, ""}),
    [](const auto& info) {
        std::string name; // the switch characters spelt out: "/s" and "-s" differ
        for (const std::string& arg : info.param.args) {
            std::string spelt;
            for (const char c : arg)
                spelt += c == '/' ? std::string("slash ") : c == '-' ? std::string("dash ") : std::string(1, c);
            name += (name.empty() ? "" : "_then_") + test::CaseName(spelt);
        }
        // An empty argument list would give an empty name, so it gets no_arguments.
        return info.param.args.empty() ? std::string("no_arguments") : name;
    });

// Carries its own name, used both for the test name and by PrintTo below.
struct HackCase {
    const char* name;
    std::vector<std::string> args;
    RunMode mode;
    bool root;
    const char* window;
};

// Failure output prints just the case name instead of every field.
void PrintTo(const HackCase& c, std::ostream* os) { *os << c.name; }

class HackOptions : public testing::TestWithParam<HackCase> {};

TEST_P(HackOptions, NameTheWindowToDrawIn)
{
    const HackCase& c = GetParam();
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.mode, c.mode);
    EXPECT_EQ(line.hackRoot, c.root);
    EXPECT_EQ(line.hackWindow, c.window);
    // Only a successful hack parse is checked for PreviewMode; every refused case must carry an
    // error text.
    if (c.mode == RunMode::Hack)
        EXPECT_EQ(line.runModeText, "PreviewMode");
    else
        EXPECT_FALSE(line.error.empty());
}

// The cases show --root followed by --window-id clears the root flag and keeps the window,
// -window-id without a value is Usage, and any unknown option after -root refuses the whole line.
INSTANTIATE_TEST_SUITE_P(Cases, HackOptions, testing::Values(
    HackCase{"Root", {"-root"}, RunMode::Hack, true, ""},
    HackCase{"RootTwoDashes", {"--root"}, RunMode::Hack, true, ""},
    HackCase{"WindowId", {"-window-id", "0x1a00004"}, RunMode::Hack, false, "0x1a00004"},
    HackCase{"WindowIdEquals", {"--window-id=123"}, RunMode::Hack, false, "123"},
    HackCase{"WindowIdMissing", {"-window-id"}, RunMode::Usage, false, ""},
    HackCase{"RootThenWindowAsInTheSettingsPreview", {"--root", "--window-id", "0x5"}, RunMode::Hack, false, "0x5"},
    HackCase{"UnknownAfterRoot", {"-root", "-fps"}, RunMode::Usage, false, ""},
    HackCase{"SingleLetter", {"-s"}, RunMode::Usage, false, ""}),
    [](const testing::TestParamInfo<HackCase>& info) { return std::string(info.param.name); });

TEST(ParseHackWindowId, DecimalOrHexadecimalAsTheDaemonWritesIt)
{
    EXPECT_EQ(ParseHackWindowId("1234"), 1234u);
    EXPECT_EQ(ParseHackWindowId("0x1a00004"), 0x1a00004u);
    EXPECT_EQ(ParseHackWindowId("0XFFFFFFFF"), 0xFFFFFFFFu);
    // The id must be nonzero and fit in 32 bits; "0x" without digits, a sign, a trailing space and
    // 4294967296 all give nullopt.
    for (const char* bad : {"", "0", "0x", "0x0", "0x100000000", "abc", "0xg1", "-1", "12 ", "4294967296"})
        EXPECT_EQ(ParseHackWindowId(bad), std::nullopt) << '"' << bad << '"';
}

TEST(Texts, HelpNamesEveryOptionAndUsageSaysWhatWasWrong)
{
    const std::string help = HelpText();
    for (const char* option : {"/S", "/C", "/P WINDOW", "-root", "-window-id WINDOW", "--help", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    const std::string usage = UsageText("unrecognized argument '/X'");
    // rfind with position 0 checks for a prefix: the usage text starts with the program name and
    // the given reason.
    EXPECT_EQ(usage.rfind("vistamoor: unrecognized argument '/X'\n", 0), 0u);
    EXPECT_NE(usage.find("Try 'vistamoor --help'"), std::string::npos);
    EXPECT_EQ(VersionText().rfind("vistamoor ", 0), 0u);
}

// Unlike ParseHackWindowId, only plain decimal digits count: no 0x, sign, leading space or $, and
// 4294967295 is the largest accepted.
TEST(ParseWindowHandle, OnlyAPositiveDecimalWindowId)
{
    EXPECT_EQ(ParseWindowHandle("1234"), 1234u);
    EXPECT_EQ(ParseWindowHandle("4294967295"), 4294967295u);
    for (const char* bad : {"", "0", "abc", "12a", "-5", "+5", "$10", "0x10", "4294967296", "99999999999", " 1"})
        EXPECT_EQ(ParseWindowHandle(bad), std::nullopt) << '"' << bad << '"';
}
