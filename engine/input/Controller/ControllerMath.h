#pragma once

#include "platform/math/Types.h"

namespace Tamber::Input {

// `vector` turned by `angle` about `axis`.
platform::math::Vec3 RotateAbout(const platform::math::Vec3& vector, const platform::math::Vec3& axis,
                                 float angle);
// One turn at most added or taken off, toward 0 .. 2 pi: the controls move
// angles little per frame.
float WrapOnceToTwoPi(float angle);
// The same toward -pi .. pi.
float WrapOnceToPi(float angle);

}  // namespace Tamber::Input
