/*
 * Small rotation and angle helpers for the controllers; angles are in radians.
 */
#include "engine/input/Controller/ControllerMath.h"

#include <numbers>

#include "engine/core/Helpers/MathHelpers.h"

namespace Tamber::Input {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;

}  // namespace

platform::math::Vec3 RotateAbout(const platform::math::Vec3& vector, const platform::math::Vec3& axis,
                                 float angle) {
    Matrix rotation;
    MatrixRotationAxis(rotation, axis, angle);
    Vec3 turned;
    TransformNormal(turned, vector, rotation);
    return turned;
}

// Both limits are kept as they are: exactly 2 pi stays 2 pi. An angle of 5 pi only comes down to 3
// pi.
float WrapOnceToTwoPi(float angle) {
    if (angle > kTwoPi) {
        return angle - kTwoPi;
    }
    if (angle < 0.0f) {
        return angle + kTwoPi;
    }
    return angle;
}

// For example, 3.2 becomes 3.2 - 6.283 = -3.083.
float WrapOnceToPi(float angle) {
    if (angle > kPi) {
        return angle - kTwoPi;
    }
    if (angle < -kPi) {
        return angle + kTwoPi;
    }
    return angle;
}

}  // namespace Tamber::Input
