/*
 * Checks both ends of a fatal report: inside a capture it leaves the callable at once and its
 * message is returned, otherwise the process exits with status 1.
 */
#include <gtest/gtest.h>

#include "platform/os/Fatal.h"

TEST(Fatal, ACapturedReportThrowsSoNothingAfterItRuns) {
    bool ranAfter = false;
    const std::string message = platform::os::CaptureFatalMessage([&] {
        platform::os::ReportFatal("Caption", "it broke");
        ranAfter = true;
    });
    EXPECT_EQ(message, "it broke");
    EXPECT_FALSE(ranAfter);
}

TEST(Fatal, AnUncapturedReportEndsTheProcessWithFailure) {
    EXPECT_EXIT(platform::os::ReportFatal("Tamber Error", "the end"), ::testing::ExitedWithCode(1),
                "the end");
}
