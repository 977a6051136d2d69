#pragma once

#include <string>

namespace Tamber::ProceduralGardens {

// The speed and turn-rate key frames a wind's instances step through.
class tbIWindVelocityDesc {
public:
    virtual ~tbIWindVelocityDesc() = default;
    virtual const std::wstring& GetName() const = 0;
    virtual int GetKeyCount() const = 0;
    // Appends one key; `turnRate` in radians per frame (0: the angles turn at a
    // rate derived from the speed), `hold` in seconds. Returns 1.
    virtual int AddKey(float speed, float turnRate, float easingRate, float hold, bool easeOut,
                       bool easeIn) = 0;
    // Replaces every key by `count` keys drawn from the engine's generator
    // between the bounds; a zero turn-rate bound gives turn rate 0 and draws
    // nothing for it. Returns 1.
    virtual int AddRandomKeys(float minimumSpeed, float maximumSpeed, float minimumEasingRate,
                              float maximumEasingRate, float minimumTurnRate, float maximumTurnRate,
                              float minimumHold, float maximumHold, int count) = 0;
};

// The yaw and pitch key frames a wind's instances turn through.
class tbIWindDirectionDesc {
public:
    virtual ~tbIWindDirectionDesc() = default;
    virtual const std::wstring& GetName() const = 0;
    virtual int GetKeyCount() const = 0;
    // Appends one key; angles in radians, `hold` in seconds. `thirdValue` and
    // the two flags are kept, nothing reads them. Returns 1.
    virtual int AddKey(float yaw, float pitch, float thirdValue, float pitchRateFactor, float hold,
                       bool firstFlag, bool secondFlag) = 0;
};

// One independent state of a wind: where it blows and how hard now.
class tbIWindInstance {
public:
    virtual ~tbIWindInstance() = default;
    virtual const std::wstring& GetName() const = 0;
    // The yaw, radians in [0, 2 pi).
    virtual float GetDirection() const = 0;
    // The pitch, radians in [0, 2 pi).
    virtual float GetPitch() const = 0;
    virtual float GetSpeed() const = 0;
};

// A wind: its instances in order. Owned by the vegetation manager.
class tbIWind {
public:
    virtual ~tbIWind() = default;
    virtual const std::wstring& GetName() const = 0;
    virtual int GetInstanceCount() const = 0;
    // Instance `index`, or null when it is out of range. Owned by the wind.
    virtual const tbIWindInstance* GetInstance(int index) const = 0;
};

}  // namespace Tamber::ProceduralGardens
