#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/math/Types.h"

namespace platform::physics::testing {

// A world of boxes over a static triangle mesh written straight against ODE,
// with the world constants and contact surface of platform/physics, so that
// the engine's step can be measured against ODE's own in one process.
class RawOdeBaseline {
public:
    // `vertices`: three floats a vertex in ODE's axis order; `indices`: three
    // a triangle. `boxes` unit dynamic boxes of mass 1.
    RawOdeBaseline(std::span<const float> vertices, std::span<const std::uint32_t> indices, int boxes);
    ~RawOdeBaseline();
    RawOdeBaseline(const RawOdeBaseline&) = delete;
    RawOdeBaseline& operator=(const RawOdeBaseline&) = delete;

    // Puts box `index` at rest at `position` (engine axes), awake.
    void Place(int index, const math::Vec3& position);
    // The collide pass (each contact point counted, then a contact joint),
    // the quick step, the contact joints released.
    void Step();
    // Contact points seen so far.
    std::int64_t ContactCount() const;

private:
    struct World;
    std::unique_ptr<World> m_world;
};

}  // namespace platform::physics::testing
