#pragma once

#include <string>

namespace Tamber {

// A stopwatch on the performance counter, in float seconds.
class tbIStopWatch {
public:
    virtual ~tbIStopWatch() = default;
    virtual const std::wstring& GetName() const = 0;
    // Start count = now, running; returns 1.
    virtual int Start() = 0;
    // Stop count = now, stopped; returns 1.
    virtual int Stop() = 0;
    // Start count = now, running state unchanged; returns 1.
    virtual int Restart() = 0;
    // The last tick's current minus previous reading.
    virtual float GetDelta() = 0;
    // Seconds from the start count to now (running) or to the stop count
    // (stopped); also stored as the last elapsed time.
    virtual float GetElapsed() = 0;
    // The last tick's reading.
    virtual float GetCurrent() = 0;
    // The system's millisecond clock.
    virtual int GetTimeMilliseconds() = 0;
};

}  // namespace Tamber
