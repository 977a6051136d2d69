/*
 * Measures time in float seconds from a performance counter. The base class keeps the name and the
 * readings, and each Tick on the render event moves the current reading to previous and takes a
 * new one, so GetDelta stays the same between ticks. The platform class supplies the counts and
 * computes the elapsed time.
 */
#include "engine/core/StopWatch/StopWatch.h"

#include "engine/core/EventManager/IEventManager.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Parameters/CoreDescs.h"
#include "engine/core/Root/Tamber.h"
#include "platform/os/Clock.h"

namespace Tamber {
namespace {

// Called from the base initializer, so a null or wrong Desc is reported before the constructor
// reads the name through it.
const tbDescStopWatch* StopWatchDesc(const tbIParameters* desc) {
    const auto* own = dynamic_cast<const tbDescStopWatch*>(desc);
    if (own == nullptr) {
        ShowFatalError(L"StopWatch constructor error");
    }
    return own;
}

}  // namespace

tbStopWatch::tbStopWatch(const tbIParameters* desc)
    : tbProcess(StopWatchDesc(desc)), m_Name(desc->GetName()) {
    const auto* own = static_cast<const tbDescStopWatch*>(desc);
    // The caller receives the address of the last elapsed time, not a copy: it sees each new
    // GetElapsed result, but only while this stopwatch lives.
    if (own->output != nullptr) {
        *own->output = &m_LastElapsed;
    }
}

int tbStopWatch::RegisterEvents(tbIEventManager* eventManager) {
    eventManager->Subscribe(Events::kRender, MakeDelegate(this, &tbStopWatch::Tick), this);
    return 1;
}

int tbStopWatch::Tick(std::uintptr_t) {
    // Game time advances once per stereo frame: the second eye is not a frame.
    if (Tamber::GetInstance()->GetStereoEye() == 2) {
        return 1;
    }
    m_Previous = m_Current;
    m_Current = GetElapsed();
    return 1;
}

tbStopWatchPlatform::tbStopWatchPlatform(const tbIParameters* desc)
    : tbStopWatch(desc),
      m_TicksPerMillisecond(static_cast<float>(platform::os::PerformanceFrequency()) * 0.001f) {
    // Start count and running state must be set before Tick, which calls GetElapsed. Tick also
    // asks the root for the stereo eye, so the root must already be registered.
    m_StartCount = platform::os::PerformanceCounter();
    m_Running = 1;
    Tick(0);
}

int tbStopWatchPlatform::Start() {
    m_StartCount = platform::os::PerformanceCounter();
    m_Running = 1;
    return 1;
}

int tbStopWatchPlatform::Stop() {
    m_StopCount = platform::os::PerformanceCounter();
    m_Running = 0;
    return 1;
}

int tbStopWatchPlatform::Restart() {
    m_StartCount = platform::os::PerformanceCounter();
    return 1;
}

float tbStopWatchPlatform::GetElapsed() {
    const std::int64_t count = m_Running != 0 ? platform::os::PerformanceCounter() : m_StopCount;
    // The counts are subtracted as 64-bit integers before the conversion to float, which keeps
    // small differences exact. At 10,000,000 counts per second there are 10,000 per millisecond,
    // so 25,000,000 counts give 2.5 seconds.
    m_LastElapsed = static_cast<float>(count - m_StartCount) / m_TicksPerMillisecond / 1000.0f;
    return m_LastElapsed;
}

int tbStopWatchPlatform::GetTimeMilliseconds() {
    return static_cast<int>(platform::os::MillisecondsNow());
}

}  // namespace Tamber
