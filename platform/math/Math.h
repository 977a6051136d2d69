#pragma once

// The whole maths layer: records, vectors, matrices, quaternions, planes,
// ray probes and bounds, in single precision with Direct3D's conventions
// (row vectors, left-handed).

#include "platform/math/Geometry.h"
#include "platform/math/Matrix.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Types.h"
#include "platform/math/Vector.h"
