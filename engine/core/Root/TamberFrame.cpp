#include <cstdint>

#include "engine/core/EventManager/IEventManager.h"
#include "engine/core/Root/Tamber.h"
#include "engine/core/StopWatch/IStopWatch.h"
#include "platform/os/Clock.h"

namespace Tamber {

namespace {

// The limiter sleeps until this long before the frame's end (seconds) and
// waits out the rest on the clock: a sleeping thread may wake late.
constexpr float kWakeMargin = 0.001f;

}  // namespace

int Tamber::Update() {
    if (m_PauseRequested != m_PauseApplied) {
        Fire(m_PauseRequested ? Events::kPauseSet : Events::kPauseCleared);
        m_PauseApplied = m_PauseRequested;
    }
    ApplyDeleteQueue();
    ApplyCreateQueue();
    Fire(Events::kApplyQueuedAndUpdate);
    Fire(Events::kManagersUpdate);
    return 1;
}

int Tamber::Render() {
    Fire(Events::kRender);
    Fire(Events::kManagersRender);
    return 1;
}

int Tamber::LimitFrameRate(int) {
    // Without a System StopWatch, or without a rate, there is nothing to wait for.
    if (m_SystemStopWatch == nullptr || m_FrameRate <= 0) {
        m_FrameScale = 1.0f;
        return 1;
    }
    const float period = 1.0f / static_cast<float>(m_FrameRate);
    m_FrameScale = 0.0f;
    const float ticksPerSecond = static_cast<float>(platform::os::PerformanceFrequency());
    do {
        const float elapsed = m_SystemStopWatch->GetElapsed() - m_LastFrameTime;
        m_FrameScale = elapsed / period;
        // The core is the renderer's while the frame waits; only the clock's
        // readings decide when it ends.
        const float early = period - elapsed - kWakeMargin;
        if (early > 0.0f) {
            platform::os::SleepFor(static_cast<std::int64_t>(early * ticksPerSecond));
        }
    } while (m_FrameScale < 1.0f);
    m_FrameScale = 1.0f;
    m_LastFrameTime = m_SystemStopWatch->GetElapsed();
    return 1;
}

}  // namespace Tamber
