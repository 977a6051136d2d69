#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Process/Process.h"
#include "engine/core/StopWatch/IStopWatch.h"

namespace Tamber {

class tbIParameters;

// The portable half: the name and the three stored times.
class tbStopWatch : public tbIStopWatch, public tbProcess {
public:
    const std::wstring& GetName() const override { return m_Name; }
    float GetDelta() override { return m_Current - m_Previous; }
    float GetCurrent() override { return m_Current; }
    // Subscribes Tick to Events::kRender on `eventManager`.
    int RegisterEvents(tbIEventManager* eventManager) override;
    // Unless the root is drawing the second stereo eye: previous = current,
    // current = GetElapsed. Returns 1.
    virtual int Tick(std::uintptr_t argument);

protected:
    // A Desc that is not a tbDescStopWatch is fatal: "StopWatch constructor
    // error". Publishes the last elapsed time through the Desc's output.
    explicit tbStopWatch(const tbIParameters* desc);

    float m_LastElapsed = 0.0f;

private:
    std::wstring m_Name;
    float m_Current = 0.0f;
    float m_Previous = 0.0f;
};

// The stopwatch the "tbStopWatch" creator makes: counts of
// platform::os::PerformanceCounter.
class tbStopWatchPlatform : public tbStopWatch {
public:
    // Starts running and ticks once.
    explicit tbStopWatchPlatform(const tbIParameters* desc);

    int Start() override;
    int Stop() override;
    int Restart() override;
    float GetElapsed() override;
    int GetTimeMilliseconds() override;
    bool IsRunning() const { return m_Running != 0; }

private:
    float m_TicksPerMillisecond;
    std::int64_t m_StartCount = 0;
    std::int64_t m_StopCount = 0;
    int m_Running = 0;
};

}  // namespace Tamber
