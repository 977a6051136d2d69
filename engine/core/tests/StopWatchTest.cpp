/*
 * Drives a stop watch with a hand-set counter and checks its readings in seconds. Each test makes
 * its watch through Make, then moves m_Counter forward by known steps, so the expected values are
 * plain differences of counter readings.
 */
#include <gtest/gtest.h>

#include "engine/core/Parameters/CoreDescs.h"
#include "engine/core/StopWatch/StopWatch.h"
#include "engine/core/tests/KernelFixture.h"

namespace {

using kernel_test::KernelTest;
using kernel_test::kMillisecond;

class StopWatchTest : public KernelTest {
protected:
    Tamber::tbStopWatchPlatform& Make() {
        // Starting above zero tells a difference from a raw counter value: after 250 ms more, the
        // watch must read 0.25, not 0.26.
        m_Counter = 10 * kMillisecond;
        auto* process = m_Root->CreateProcess(L"tbStopWatch", Tamber::tbDescStopWatch(L"Lap", &m_Output), 0);
        return *dynamic_cast<Tamber::tbStopWatchPlatform*>(process);
    }
    const float* m_Output = nullptr;
};

TEST_F(StopWatchTest, MeasuresTheCounterInSecondsAndPublishesItsLastReading) {
    Tamber::tbStopWatchPlatform& watch = Make();
    EXPECT_EQ(watch.GetName(), L"Lap");
    ASSERT_NE(m_Output, nullptr);
    m_Counter += 250 * kMillisecond;
    EXPECT_FLOAT_EQ(watch.GetElapsed(), 0.25f);
    EXPECT_FLOAT_EQ(*m_Output, 0.25f);
    watch.Tick(0);
    m_Counter += 250 * kMillisecond;
    watch.Tick(0);
    EXPECT_FLOAT_EQ(watch.GetCurrent(), 0.5f);
    EXPECT_FLOAT_EQ(watch.GetDelta(), 0.25f);
}

TEST_F(StopWatchTest, AStoppedWatchReadsTheSameUntilStarted) {
    Tamber::tbStopWatchPlatform& watch = Make();
    m_Counter += 100 * kMillisecond;
    watch.Stop();
    m_Counter += 900 * kMillisecond;
    EXPECT_FLOAT_EQ(watch.GetElapsed(), 0.1f);
    EXPECT_FLOAT_EQ(watch.GetElapsed(), 0.1f);
    // A restart of a stopped watch keeps it stopped and measures to the old stop.
    watch.Restart();
    EXPECT_FALSE(watch.IsRunning());
    // Stopped at 110 ms and restarted at 1010 ms, the watch measures 110 - 1010 = -900 ms.
    EXPECT_FLOAT_EQ(watch.GetElapsed(), -0.9f);
    watch.Start();
    m_Counter += 50 * kMillisecond;
    EXPECT_FLOAT_EQ(watch.GetElapsed(), 0.05f);
}

}  // namespace
