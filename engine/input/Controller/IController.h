#pragma once

#include <cstdint>
#include <string>

#include "platform/math/Types.h"

namespace Tamber {
class tbIEventManager;
}

namespace Tamber::Input {

// What a controller needs of the scene objects it is handed as its cursor
// and aim cursor: a place and a colour.
class tbIControllerElement {
public:
    virtual ~tbIControllerElement() = default;
    virtual int SetPosition(float x, float y, float z) = 0;
    virtual int SetColor(float red, float green, float blue, float alpha) = 0;
};

// A process that turns input record 0 into the motion of something in the
// scene, once per update event while enabled. Operations return 1 unless a
// result is named. Main thread only.
class tbIController {
public:
    virtual ~tbIController() = default;
    virtual const std::wstring& GetName() const = 0;
    // One step (the delegate of the update event it is attached to).
    virtual int Update(std::uintptr_t argument) = 0;
    virtual int SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() const = 0;
    // Miles per hour.
    virtual int SetSpeed(float speed) = 0;
    virtual float GetSpeed() const = 0;
    virtual platform::math::Vec3 GetPosition() const = 0;
    virtual int SetPosition(float x, float y, float z) = 0;
    virtual const platform::math::Vec3* GetForward() const = 0;
    // Recomputes the angles from forward and up.
    virtual int SetForward(float x, float y, float z) = 0;
    virtual const platform::math::Vec3* GetUp() const = 0;
    // Recomputes the angles from forward and up.
    virtual int SetUp(float x, float y, float z) = 0;
    virtual tbIEventManager* GetAttachedEventManager() const = 0;
    virtual int SetAttachedEventManager(tbIEventManager* eventManager) = 0;
    virtual float GetSpeedScale() const = 0;
    virtual int SetSpeedScale(float scale) = 0;
};

}  // namespace Tamber::Input
