#pragma once

namespace Tamber::ProceduralGardens {

// One key of a wind: where it blows and how hard.
class tbIWindInstance {
public:
    virtual ~tbIWindInstance() = default;
    // Radians around the vertical axis.
    virtual float GetDirection() const = 0;
    // The pitch the wind's push is turned by, radians.
    virtual float GetDirectionValue() const = 0;
    virtual float GetSpeed() const = 0;
};

// A wind: its keys in order. Owned by the vegetation manager.
class tbIWind {
public:
    virtual ~tbIWind() = default;
    virtual int GetKeyCount() const = 0;
    // The key at `index`; callers stay below GetKeyCount(). Not owned.
    virtual const tbIWindInstance* GetKey(int index) const = 0;
};

}  // namespace Tamber::ProceduralGardens
