/*
 * Drives the root's per-frame work through m_Root: frame limiting, scene begin and end, stereo,
 * picking, the defaults restored by Reset, and the system stopwatch. Time is simulated, since the
 * performance counter source returns m_Counter after advancing it by a step, so waiting is
 * measured in counter reads and not in real time. Rendering and stereo calls are observed through
 * hooks and a fake driver handed to the platform object, which record what reached them. Expected
 * values therefore depend on the exact number and order of calls the root makes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Root/TamberPlatform.h"
#include "engine/core/StopWatch/IStopWatch.h"
#include "engine/core/tests/KernelFixture.h"

namespace {

using kernel_test::KernelTest;
using kernel_test::kMillisecond;

// Adds access to the platform-specific root and a counted clock to the kernel fixture. The tests
// share m_Counter with the fixture, so a test may move it by hand between calls to imitate time
// passing.
class RootFrameTest : public KernelTest {
protected:
    // The cast result is dereferenced unchecked, so m_Root has to be a TamberPlatform. Frame hooks
    // and the stereo driver are set through this type.
    Tamber::TamberPlatform& Platform() { return *dynamic_cast<Tamber::TamberPlatform*>(m_Root); }

    // Counter reads during `action`, with the counter advancing `step` per read.
    int ReadsDuring(std::int64_t step, const std::function<void()>& action) {
        int reads = 0;
        // The source adds the step before returning, so the first read already lies one step after
        // the value m_Counter had on entry.
        platform::os::SetPerformanceCounterSource([&] {
            ++reads;
            return m_Counter += step;
        });
        action();
        // The counting source refers to the local `reads`, so it has to be replaced before this
        // function returns; a later clock read would otherwise write to a dead variable.
        platform::os::SetPerformanceCounterSource([this] { return m_Counter += m_StepPerRead; });
        return reads;
    }
};

TEST_F(RootFrameTest, TheLimiterHoldsEveryFrameToAThirtiethOfASecond) {
    const std::int64_t frameStart = m_Counter;
    // The counter advances one millisecond per read: the limiter must spin
    // until 1/30 s has passed since the last limited frame.
    const int reads = ReadsDuring(kMillisecond, [this] { m_Root->LimitFrameRate(0); });
    EXPECT_FLOAT_EQ(m_Root->GetFrameScale(), 1.0f);
    // 34 reads reach 34 ms, the first reading at or past 33.3 ms; one more
    // marks the start of the next frame.
    EXPECT_EQ(reads, 35);
    // Time moves by nothing but reads here, so the elapsed time equals the read count times one
    // millisecond.
    EXPECT_EQ(m_Counter - frameStart, 35 * kMillisecond);

    // The second frame is measured from the last read of the first call, at 35 ms. Reads 36 to 69
    // ms bring 34 ms of waiting, and the read at 70 ms marks the next start, again 35 reads.
    const std::int64_t secondStart = m_Counter;
    EXPECT_EQ(ReadsDuring(kMillisecond, [this] { m_Root->LimitFrameRate(0); }), 35);
    EXPECT_EQ(m_Counter - secondStart, 35 * kMillisecond);
}

TEST_F(RootFrameTest, ALongFrameIsReleasedAtOnceAndTheNextIsMeasuredFromThen) {
    // The frame is overdue before the limiter is called: its first read is at 101 ms, past the
    // 33.3 ms end, and the second read marks the new start at 102 ms.
    m_Counter += 100 * kMillisecond;
    EXPECT_EQ(ReadsDuring(kMillisecond, [this] { m_Root->LimitFrameRate(0); }), 2);
    EXPECT_FLOAT_EQ(m_Root->GetFrameScale(), 1.0f);
    // A full wait follows, so the 68 ms overrun is not made up by shortening later frames.
    EXPECT_EQ(ReadsDuring(kMillisecond, [this] { m_Root->LimitFrameRate(0); }), 35);
}

TEST_F(RootFrameTest, TheLimiterFollowsTheFrameRate) {
    // Ten frames a second gives a 100 ms frame. At 3 ms per read, 33 reads reach only 99 ms, so
    // the 34th ends the wait and the 35th marks the next start.
    m_Root->SetFrameRate(10);
    // 3 ms per read: 34 reads reach 102 ms, the first at or past 100 ms.
    EXPECT_EQ(ReadsDuring(3 * kMillisecond, [this] { m_Root->LimitFrameRate(0); }), 35);
}

// The clock moves a quarter millisecond per read and by what the limiter
// sleeps: it sleeps once, to a millisecond before the frame's end, and
// reads the clock out from there.
TEST_F(RootFrameTest, TheLimiterSleepsUntilAMillisecondBeforeTheFrameEnds) {
    std::vector<std::int64_t> sleeps;
    platform::os::SetSleepSource([&](std::int64_t ticks) {
        sleeps.push_back(ticks);
        // The fake sleep has to move the clock itself, or the limiter would see no time pass and
        // would have to read out the whole frame.
        m_Counter += ticks;
    });
    const std::int64_t frameStart = m_Counter;
    const int reads = ReadsDuring(kMillisecond / 4, [this] { m_Root->LimitFrameRate(0); });
    EXPECT_FLOAT_EQ(m_Root->GetFrameScale(), 1.0f);
    // An assertion that stops the test, because sleeps[0] is read next. The expected sleep is
    // 33.33 ms less the 1 ms margin and the 0.25 ms already elapsed, about 32.08 ms.
    ASSERT_EQ(sleeps.size(), 1u);
    // The first reading is a quarter millisecond into the frame.
    EXPECT_NEAR(static_cast<double>(sleeps[0]), (1000.0 / 30.0 - 1.25) * kMillisecond, 0.01 * kMillisecond);
    // One reading before the sleep, five from 32.58 ms until one is past the
    // end (33.58 ms) and one to mark the next frame's start; spinning alone
    // would have read the clock 135 times.
    EXPECT_EQ(reads, 7);
    // Whatever the split between sleeping and reading, the frame must not be released before a
    // thirtieth of a second has passed.
    EXPECT_GE(m_Counter - frameStart, 1000 * kMillisecond / 30);

    // A frame that ran long is not slept on.
    sleeps.clear();
    // The overrun has to come before the call, so that the first read is already past the frame's
    // end and no time is left to sleep.
    m_Counter += 100 * kMillisecond;
    EXPECT_EQ(ReadsDuring(kMillisecond, [this] { m_Root->LimitFrameRate(0); }), 2);
    EXPECT_TRUE(sleeps.empty());
}

TEST_F(RootFrameTest, BeginFrameClearsWithTheClearColourAsArgb) {
    struct Case {
        float red, green, blue, alpha;
        std::uint32_t argb;
    };
    // Channels are scaled by 255 and truncated, not rounded, with alpha in the top byte. 0.5 gives
    // 127.5 and so 0x7F, 0.25 gives 63.75 and so 0x3F. The last row sits at the edges: 0.999 gives
    // 254.7 and so 0xFE, 0.004 gives 1.02 and so 1, 0.0039 gives 0.99 and so 0.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f, 0x00000000u},
        {0.5f, 0.5f, 0.5f, 1.0f, 0xFF7F7F7Fu},
        {1.0f, 0.0f, 0.25f, 0.5f, 0x7FFF003Fu},
        {0.999f, 0.004f, 0.0039f, 0.0f, 0x00FE0100u},
    };
    std::vector<std::pair<bool, std::uint32_t>> clears;
    Tamber::tbFrameHooks hooks;
    hooks.beginFrame = [&](bool full, std::uint32_t argb) {
        clears.emplace_back(full, argb);
        // The hook's result decides what BeginFrame returns: true becomes 1 here, and the next
        // test shows false becoming 0.
        return true;
    };
    Platform().SetFrameHooks(hooks);
    for (const Case& c : cases) {
        m_Root->SetClearColor(c.red, c.green, c.blue, c.alpha);
        EXPECT_EQ(m_Root->BeginFrame(1), 1);
        // Stops the test if the hook was not reached, since back() on an empty vector is
        // undefined.
        ASSERT_FALSE(clears.empty());
        EXPECT_EQ(clears.back(), std::make_pair(true, c.argb));
    }
    // Passing 0 still begins the scene through the hook; the argument just arrives as a false
    // `full` flag.
    EXPECT_EQ(m_Root->BeginFrame(0), 1);
    EXPECT_FALSE(clears.back().first);
}

TEST_F(RootFrameTest, BeginFrameReportsASceneThatDidNotBegin) {
    // No hook is installed yet, and that counts as a scene that did not begin, the same as a hook
    // that returns false.
    EXPECT_EQ(m_Root->BeginFrame(1), 0);
    Tamber::tbFrameHooks hooks;
    hooks.beginFrame = [](bool, std::uint32_t) { return false; };
    Platform().SetFrameHooks(hooks);
    EXPECT_EQ(m_Root->BeginFrame(1), 0);
    // EndFrame reports 1 even though no scene began and no end hook was set.
    EXPECT_EQ(m_Root->EndFrame(1), 1);
}

TEST_F(RootFrameTest, SideBySideStereoGivesEachEyeHalfTheBackBuffer) {
    std::vector<std::vector<int>> viewports;
    Tamber::tbFrameHooks hooks;
    hooks.setEyeViewport = [&](int x, int y, int w, int h) { viewports.push_back({x, y, w, h}); };
    Platform().SetFrameHooks(hooks);
    // An odd width shows the integer halving: 1281 / 2 is 640 for both eyes, which leaves the last
    // column outside both viewports.
    m_Root->SetScreenWidth(1281);
    m_Root->SetScreenHeight(720);

    // With stereo disabled the eye is remembered, but no viewport is set.
    m_Root->SetStereoEye(2);
    EXPECT_EQ(m_Root->GetStereoEye(), 2);
    EXPECT_TRUE(viewports.empty());

    m_Root->SetStereoEnabled(true);
    m_Root->SetStereoEye(1);
    m_Root->SetStereoEye(2);
    // Eye 1 is given the right half, starting at x = 640, and eye 2 the left half, starting at 0.
    EXPECT_EQ(viewports, (std::vector<std::vector<int>>{{640, 0, 640, 720}, {0, 0, 640, 720}}));
}

// A driver that answers as told and records its calls.
class FakeStereoDriver : public Tamber::tbIStereoDriver {
public:
    bool SetDriverMode(int mode) override { return Note("mode " + std::to_string(mode), modeWorks); }
    bool IsEnabled(bool& enabledNow) override {
        enabledNow = enabled;
        return Note("is enabled", true);
    }
    bool Enable() override { return Note("enable", true); }
    bool CreateHandle(platform::gfx::Device*, void*& handle) override {
        // The address serves as a non-null handle; the other methods ignore the handle they are
        // given.
        handle = this;
        return Note("handle", true);
    }
    bool GetEyeSeparation(void*, float& separation) override {
        // Differs from the 0.1 the platform reports without a driver, so the test can tell that
        // the value came from here.
        separation = 0.25f;
        return Note("separation", true);
    }
    bool SetNotificationMessage(void*, platform::window::Window*, int message) override {
        return Note("notify " + std::to_string(message), true);
    }
    bool SetActiveEye(void*, int eye) override { return Note("eye " + std::to_string(eye), true); }

    bool modeWorks = true;
    bool enabled = false;
    // Not owned. It has to be set before the driver is used, because Note dereferences it
    // unchecked, and the vector must outlive those calls. The test owns the log since the driver
    // itself is moved into the platform.
    std::vector<std::string>* calls = nullptr;

private:
    // Logs before answering, so a refused call shows up in the log as well.
    bool Note(std::string call, bool result) {
        calls->push_back(std::move(call));
        return result;
    }
};

TEST_F(RootFrameTest, DriverStereoIsDetectedInitialisedAndSteered) {
    std::vector<std::string> calls;
    auto driver = std::make_unique<FakeStereoDriver>();
    driver->calls = &calls;
    Platform().SetStereoDriver(std::move(driver));

    // The driver answers that stereo is not enabled, which is why "enable" follows "is enabled" in
    // the expected log.
    Tamber::DetectStereoDriver();
    EXPECT_TRUE(m_Root->IsStereoAvailable());
    m_Root->InitStereo();
    EXPECT_FLOAT_EQ(Platform().GetEyeSeparation(), 0.25f);
    m_Root->SetStereoEnabled(true);
    m_Root->SetStereoMode(1);
    m_Root->SetStereoEye(1);
    m_Root->SetStereoEye(2);
    // The whole sequence is compared, so an extra, missing or reordered driver call fails the
    // test.
    EXPECT_EQ(calls, (std::vector<std::string>{"mode 2", "is enabled", "enable", "handle", "separation",
                                               "notify 3000", "eye 1", "eye 2"}));
}

TEST_F(RootFrameTest, WithoutAStereoDriverStereoStaysUnavailable) {
    Tamber::DetectStereoDriver();
    EXPECT_FALSE(m_Root->IsStereoAvailable());
    m_Root->InitStereo();
    // With no driver to ask, InitStereo leaves the separation at its default of 0.1.
    EXPECT_FLOAT_EQ(Platform().GetEyeSeparation(), 0.1f);

    std::vector<std::string> calls;
    auto driver = std::make_unique<FakeStereoDriver>();
    driver->calls = &calls;
    // A driver that refuses the mode ends detection at once: the log holds that one call and no
    // attempt to query or enable stereo.
    driver->modeWorks = false;
    Platform().SetStereoDriver(std::move(driver));
    Tamber::DetectStereoDriver();
    EXPECT_FALSE(m_Root->IsStereoAvailable());
    EXPECT_EQ(calls, (std::vector<std::string>{"mode 2"}));
}

TEST_F(RootFrameTest, ThePickStateIsCopiedWhole) {
    // One local supplies the address for the three pointer fields. The pointers are just compared,
    // so its real type does not matter.
    int element = 0;
    Tamber::tbPickResult hit;
    hit.hit = 1;
    hit.point = {1.0f, 2.0f, 3.0f};
    hit.normal = {0.0f, 1.0f, 0.0f};
    hit.kind = 1;
    hit.entity = &element;
    hit.instance = reinterpret_cast<Tamber::tbIInstance*>(&element);
    hit.element = reinterpret_cast<Tamber::tbIElement*>(&element);
    hit.part = 5;
    hit.distance = 12.5f;
    m_Root->SetPickResult(hit);
    // Changing the source after the call shows that the root holds its own copy.
    hit.hit = 0;
    const Tamber::tbPickResult& stored = m_Root->GetPickResult();
    EXPECT_EQ(stored.hit, 1);
    EXPECT_FLOAT_EQ(stored.point.z, 3.0f);
    EXPECT_FLOAT_EQ(stored.normal.y, 1.0f);
    EXPECT_EQ(stored.kind, 1);
    EXPECT_EQ(stored.entity, &element);
    EXPECT_EQ(static_cast<void*>(stored.instance), &element);
    EXPECT_EQ(static_cast<void*>(stored.element), &element);
    EXPECT_EQ(stored.part, 5);
    EXPECT_FLOAT_EQ(stored.distance, 12.5f);
    // An empty result clears the previous hit, pointers included, so no stale entity stays
    // reachable through the pick state.
    m_Root->SetPickResult({});
    EXPECT_EQ(m_Root->GetPickResult().hit, 0);
    EXPECT_EQ(m_Root->GetPickResult().entity, nullptr);

    m_Root->SetPickRay({0.0f, 10.0f, 0.0f}, {0.0f, -10.0f, 0.0f});
    EXPECT_FLOAT_EQ(m_Root->GetPickRay().start.y, 10.0f);
    EXPECT_FLOAT_EQ(m_Root->GetPickRay().end.y, -10.0f);
    // The filter has not been set in this test; 3 is its starting value, which the next test
    // expects back after Reset.
    EXPECT_EQ(m_Root->GetPickFilter(), 3);
}

TEST_F(RootFrameTest, StartingTheStopWatchRestoresTheFrameDefaults) {
    // Values different from the defaults come first, so that a field which Reset leaves alone is
    // noticed.
    m_Root->SetGravity(1.0f);
    m_Root->SetClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    m_Root->SetPickFilter(0);
    m_Root->SetShadowFlag(1);
    m_Root->SetExtraPassFlag(1);
    m_Root->SetAuxFlag(7);
    m_Root->Reset();
    // Starts from ones, so that zeros can only come from GetClearColor writing to its arguments.
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    m_Root->GetClearColor(r, g, b, a);
    EXPECT_EQ(r + g + b + a, 0.0f);
    EXPECT_FLOAT_EQ(m_Root->GetGravity(), 0.035748888f);
    EXPECT_EQ(m_Root->GetPickFilter(), 3);
    EXPECT_EQ(m_Root->GetShadowFlag(), 0);
    EXPECT_EQ(m_Root->GetAuxFlag(), 0);
    // Only the first four pass flags are restored.
    EXPECT_EQ(m_Root->GetExtraPassFlag(), 1);
    const platform::math::Matrix& basis = m_Root->GetBezierBasis();
    EXPECT_EQ(basis.m[0][0], -1.0f);
    EXPECT_EQ(basis.m[1][1], -6.0f);
    EXPECT_EQ(basis.m[3][0], 1.0f);
    EXPECT_EQ(basis.m[3][3], 0.0f);
}

TEST_F(RootFrameTest, TheSystemStopWatchTicksOnRenderButNotForTheSecondEye) {
    Tamber::tbIStopWatch* watch = m_Root->GetSystemStopWatch();
    m_Counter = 1000 * kMillisecond;
    m_Root->Render();
    EXPECT_FLOAT_EQ(watch->GetCurrent(), 1.0f);
    EXPECT_FLOAT_EQ(m_Root->GetTime(), 1.0f);
    m_Counter = 1040 * kMillisecond;
    m_Root->SetStereoEye(2);
    // Eye 2 is the second pass over the same frame. The clock stands at 1040 ms, yet the stopwatch
    // must keep 1.0 so that both eyes see the same moment.
    m_Root->Render();
    EXPECT_FLOAT_EQ(watch->GetCurrent(), 1.0f);
    m_Root->SetStereoEye(1);
    m_Root->Render();
    EXPECT_FLOAT_EQ(watch->GetCurrent(), 1.04f);
    // The delta runs from the last tick, not from the skipped render. It is a difference of two
    // floats near 1, which loses digits, hence the tolerance.
    EXPECT_NEAR(m_Root->GetFrameDelta(), 0.04f, 1e-6f);
}

}  // namespace
