/*
 * Exercises the performance counter, the sleep call and the thread's processor-time clock, on real
 * time and with a replaced counter. The counter and sleep sources outlive a single test, so the
 * fixture clears both after each one. The lambdas installed here refer to a test's locals and must
 * not be called once it has returned.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/os/Clock.h"

namespace {

constexpr std::int64_t kMillisecond = 1'000'000;

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override {
        platform::os::SetPerformanceCounterSource({});
        platform::os::SetSleepSource({});
    }
};

TEST_F(ClockTest, OnTheRealClockASleepLastsAtLeastItsTicks) {
    const std::int64_t before = platform::os::PerformanceCounter();
    platform::os::SleepFor(2 * kMillisecond);
    EXPECT_GE(platform::os::PerformanceCounter() - before, 2 * kMillisecond);
}

TEST_F(ClockTest, UnderATestClockSleepsGoToTheSleepSourceAndReturnAtOnce) {
    std::int64_t counter = 0;
    std::vector<std::int64_t> sleeps;
    platform::os::SetPerformanceCounterSource([&] { return counter; });
    // Without a sleep source the sleep is dropped: test time does not pass.
    platform::os::SleepFor(kMillisecond);
    // Moving the counter by the requested ticks makes the sleep appear to last its full time.
    platform::os::SetSleepSource([&](std::int64_t ticks) {
        sleeps.push_back(ticks);
        counter += ticks;
    });
    platform::os::SleepFor(5 * kMillisecond);
    platform::os::SleepFor(0);
    platform::os::SleepFor(-3);
    // One entry is left: the first sleep came before this source was set, and 0 and -3 are not
    // passed on.
    EXPECT_EQ(sleeps, std::vector<std::int64_t>{5 * kMillisecond});
    EXPECT_EQ(platform::os::PerformanceCounter(), 5 * kMillisecond);
}

// Sleeping costs the thread no processor time; working does.
TEST_F(ClockTest, ThreadCpuTimeGrowsWithWorkAndHardlyWithSleep) {
    const std::int64_t start = platform::os::ThreadCpuTime();
    platform::os::SleepFor(20 * kMillisecond);
    const std::int64_t slept = platform::os::ThreadCpuTime() - start;
    EXPECT_GE(slept, 0);
    EXPECT_LT(slept, 10 * kMillisecond);
    const std::int64_t wallStart = platform::os::PerformanceCounter();
    // The volatile accesses keep the busy loop's work from being optimised away.
    volatile std::uint64_t sink = 0;
    while (platform::os::PerformanceCounter() - wallStart < 5 * kMillisecond) {
        sink = sink + 1;
    }
    EXPECT_GT(platform::os::ThreadCpuTime() - start, slept);
}

}  // namespace
