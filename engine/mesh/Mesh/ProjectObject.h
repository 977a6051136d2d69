#pragma once

#include <string>

#include "platform/math/Types.h"

namespace Tamber {

// Two values between which a uniform random value is drawn per particle.
struct tbRange {
    float min = 0.0f;
    float max = 0.0f;
};

// An object record of a scene project: the whole definition of a particle
// effect, which the particle emitters read and never change. Found by name.
struct tbProjectObject {
    // Flag bits.
    // The texture animation plays once: the particle dies on the last cell.
    static constexpr int kPlayOnce = 1;
    // The particle dies when fully faded out.
    static constexpr int kDiesFaded = 2;
    // The particle dies below y = -100.
    static constexpr int kDiesLow = 4;

    std::wstring name;
    // The box that shapes 0 and 1 spawn in, and the scale of the
    // cross-section cap.
    platform::math::Vec3 boxSize;
    // The length of half the box sizes (the loader's): ring radius is half
    // of it, and the blast radius of the speed fall-off.
    float radius = 0.0f;
    // The spawn base lies this far behind the origin along the emission
    // direction.
    float pullBack = 0.0f;
    // Particles in the pool.
    int poolSize = 0;
    // Of the speed fall-off; also the cross-section scale (at least 0.5).
    float innerFraction = 0.0f;
    // Inside the inner radius (also the base of the random speed), and at
    // the blast radius.
    float innerSpeed = 0.0f;
    float outerSpeed = 0.0f;
    // Spawns (bursts), -1 without limit.
    int spawnLimit = -1;
    // Seconds.
    float spawnInterval = 0.0f;
    // The burst size, and the number of ring positions.
    int particlesPerSpawn = 0;
    // 0 to 7.
    int shape = 0;
    // 1: gravity acts on the particles.
    int gravity = 0;
    tbRange scale;
    // Per frame; 0: none.
    float growth = 0.0f;
    float scaleLimit = 0.0f;
    // Cells per second at 30 frames per second.
    float animationSpeed = 0.0f;
    // 0 none, 1 along u, 2 along v, 3 across the whole sheet.
    int animationMode = 0;
    // The start cell as a fraction of 24 cells; used when its maximum is
    // above 0.
    tbRange textureStart;
    // The scene model record of the fragment model.
    int modelIndex = 0;
    // The emitter's placement in the host's frame.
    platform::math::Vec3 placementPosition;
    platform::math::Vec3 placementDirection;
    platform::math::Vec3 placementUp;
    int flags = 0;
    // 0 none, 1 by age, 2 by animation position.
    int fadeInMode = 0;
    tbRange fadeInStart;
    tbRange fadeInEnd;
    // 0 none, 3 by age, 4 by animation position.
    int fadeOutMode = 0;
    tbRange fadeOutStart;
    tbRange fadeOutEnd;
    // 0 none, 1 by age, 2 by animation position.
    int colourMode = 0;
    tbRange colourStart;
    tbRange colourEnd;
    // Each channel of a start (end) colour lies between the two colours.
    platform::math::Vec3 startColourA;
    platform::math::Vec3 startColourB;
    platform::math::Vec3 endColourA;
    platform::math::Vec3 endColourB;
    // The emitter never releases itself, and dead particles stay parked
    // for good.
    int persistent = 0;
    // 1: the particles follow the host.
    int followHost = 0;
    // Cleared by the loader; when set, dead particles stay parked for good.
    int parkForGood = 0;
};

}  // namespace Tamber
