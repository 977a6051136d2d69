#pragma once

#include <cstdint>
#include <string>

#include "platform/math/Types.h"

namespace Tamber::Particle {

// One particle effect: a fixed pool of particles (the elements of one mesh
// instance) that it spawns, moves and retires each update while active.
// Setters return 1. Main thread only.
class tbIParticleEmitter {
public:
    virtual ~tbIParticleEmitter() = default;
    virtual const std::wstring& GetName() const = 0;
    // The update handler: the emitter's own Events::kApplyQueuedAndUpdate
    // (its set-up children and sounds), then its step. Returns 1.
    virtual int Update(std::uintptr_t argument) = 0;
    // While not active the step does nothing at all.
    virtual int SetActive(std::uint8_t active) = 0;
    virtual std::uint8_t IsActive() const = 0;
    // The emitter's placement in the host's frame, in place of the
    // definition's until the next restart.
    virtual int SetTransform(const platform::math::Vec3* position, const platform::math::Vec3* direction,
                             const platform::math::Vec3* up) = 0;
    // The emitter whose release releases this one, or null.
    virtual tbIParticleEmitter* GetParentEmitter() const = 0;
    // Fires Events::kShutdown on its own events (its children release
    // themselves), then queues its own deletion; once only.
    virtual int Release() = 0;
    // On: particle scales and spawn offsets are multiplied by the host's
    // scale. Set-up and restart clear it.
    virtual int SetHostScaled(std::uint8_t scaled) = 0;
    virtual std::uint8_t IsHostScaled() const = 0;
};

}  // namespace Tamber::Particle
