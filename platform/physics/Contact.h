#pragma once

#include "platform/math/Types.h"

namespace platform::physics {

class Solid;

// How a contact's surface values are used; combine with |.
namespace ContactMode {
inline constexpr int kFrictionDirection1 = 0x002;  // `frictionDirection` is the first friction axis
inline constexpr int kSoftErp = 0x008;             // the surface's own ERP, not the world's
inline constexpr int kSoftCfm = 0x010;             // the surface's own CFM, not the world's
inline constexpr int kSlip1 = 0x100;               // force-dependent slip along the first axis
inline constexpr int kSlip2 = 0x200;               // and along the second
inline constexpr int kPyramid1 = 0x1000;           // friction pyramid on the first axis
inline constexpr int kPyramid2 = 0x2000;           // and on the second
}  // namespace ContactMode

struct Surface {
    int mode = 0;
    float mu = 0.0f;
    float slip1 = 0.0f;
    float slip2 = 0.0f;
    float softErp = 0.0f;
    float softCfm = 0.0f;
};

// The surface of every contact between two touching solids.
inline constexpr Surface kPairSurface{
    .mode = ContactMode::kPyramid1 | ContactMode::kPyramid2 | ContactMode::kSlip1 | ContactMode::kSlip2 |
            ContactMode::kSoftErp | ContactMode::kSoftCfm,
    .mu = 2.0f,
    .slip1 = 0.0f,
    .slip2 = 0.0f,
    .softErp = 0.8f,
    .softCfm = 0.01f,
};

// The surface of a contact a caller adds between a body and the static world,
// with its first friction axis given.
constexpr Surface WorldContactSurface(float mu, float softErp, float softCfm) {
    return {.mode = ContactMode::kPyramid1 | ContactMode::kPyramid2 | ContactMode::kSoftErp |
                    ContactMode::kSoftCfm | ContactMode::kFrictionDirection1,
            .mu = mu,
            .softErp = softErp,
            .softCfm = softCfm};
}

// One contact point between two solids found by the collide pass, in the
// engine's axes, normal and depth as the collider reports them for the pair.
struct ContactPoint {
    Solid& first;
    Solid& second;
    Surface surface;
    math::Vec3 position;
    math::Vec3 normal;
    float depth = 0.0f;
};

}  // namespace platform::physics
