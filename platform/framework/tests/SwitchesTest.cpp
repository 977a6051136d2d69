/*
 * Checks ParseSwitches on argument lists and the stored command line. Most tests go through Parse,
 * which hides the problem list unless a test asks for it, and then compare single fields. They
 * cover the colon and next-argument forms, defaults, bad numbers and arguments that are no switch
 * of the framework's.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/Switches.h"

namespace platform::framework {
namespace {

// Without a `problems` pointer any reported problem is dropped, so tests that expect none have to
// pass one to notice it.
Switches Parse(std::vector<std::string> arguments, std::vector<std::string>* problems = nullptr) {
    std::vector<std::string> found;
    Switches switches = ParseSwitches(arguments, found);
    if (problems != nullptr) {
        *problems = found;
    }
    return switches;
}

TEST(Switches, TheStandardSwitchesAreRead) {
    const Switches s =
        Parse({"-windowed", "-WIDTH", "800", "-height:600", "-startx", "5", "-starty:7", "-forcevsync",
               "-constantframetime", "-quitafterframe", "60", "-noerrormsgboxes", "-nostats", "-audition",
               "-dumplastframe", "-forceref", "level1", "-automation"});
    EXPECT_TRUE(s.windowed);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_EQ(s.width, 800);
    EXPECT_EQ(s.height, 600);
    EXPECT_TRUE(s.positioned);
    EXPECT_EQ(s.startX, 5);
    EXPECT_EQ(s.startY, 7);
    EXPECT_TRUE(s.forceVsync);
    EXPECT_TRUE(s.constantFrameTime);
    // The argument after -constantframetime is "-quitafterframe", which is no number, so the
    // default of 1/30 stays and that switch is still read.
    EXPECT_FLOAT_EQ(s.frameTime, 1.0f / 30.0f);
    EXPECT_EQ(s.quitAfterFrame, 60);
    EXPECT_TRUE(s.noErrorMessageBoxes);
    EXPECT_TRUE(s.noStats);
    EXPECT_TRUE(s.audition);
    EXPECT_TRUE(s.dumpLastFrame);
}

TEST(Switches, DefaultsWithoutSwitches) {
    const Switches s = Parse({"-unknown", "plain"});
    EXPECT_FALSE(s.windowed);
    EXPECT_EQ(s.width, 0);
    EXPECT_EQ(s.quitAfterFrame, 0);
    EXPECT_FALSE(s.constantFrameTime);
    EXPECT_FALSE(s.positioned);
}

TEST(Switches, AFrameTimeMayFollowConstantFrameTime) {
    EXPECT_FLOAT_EQ(Parse({"-constantframetime:0.05"}).frameTime, 0.05f);
    EXPECT_FLOAT_EQ(Parse({"-constantframetime", "0.25", "-windowed"}).frameTime, 0.25f);
    const Switches s = Parse({"-constantframetime", "-windowed"});
    EXPECT_TRUE(s.constantFrameTime);
    EXPECT_TRUE(s.windowed);
}

TEST(Switches, BadNumbersKeepTheDefaultsAndAreReported) {
    struct Case {
        std::vector<std::string> arguments;
        const char* problem;
    };
    // "wide" as a separate argument is never taken as the value, hence "needs a number", while
    // after a colon it is taken and rejected. "-5" does parse, so it is caught only by the range
    // check at the end.
    const std::vector<Case> cases = {
        {{"-width", "wide"}, "-width needs a number"},
        {{"-width:wide"}, "-width: \"wide\" is not a number"},
        {{"-quitafterframe"}, "-quitafterframe needs a number"},
        {{"-height", "-5"}, "negative sizes, frame counts and frame times are ignored"},
        {{"-constantframetime:-1"}, "negative sizes, frame counts and frame times are ignored"},
    };
    for (const Case& test : cases) {
        std::vector<std::string> problems;
        const Switches s = Parse(test.arguments, &problems);
        // Each case reports exactly one problem; a second message for the same mistake would fail
        // here.
        ASSERT_EQ(problems.size(), 1u) << test.arguments[0];
        EXPECT_EQ(problems[0], test.problem);
        EXPECT_EQ(s.width, 0);
        EXPECT_EQ(s.height, 0);
        EXPECT_EQ(s.quitAfterFrame, 0);
        EXPECT_GT(s.frameTime, 0.0f);
    }
}

TEST(Switches, TheCommandLineKeepsTheArgumentsAfterTheProgramsName) {
    const char* argv[] = {"whirlcrest", "-windowed", "-width", "640"};
    SetCommandLine(4, argv);
    EXPECT_EQ(CommandLineArguments(), (std::vector<std::string>{"-windowed", "-width", "640"}));
    // With a count of 0 the null argv is never read, and the earlier arguments are cleared.
    SetCommandLine(0, nullptr);
    EXPECT_TRUE(CommandLineArguments().empty());
}

}  // namespace
}  // namespace platform::framework
