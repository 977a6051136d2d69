#pragma once

#include <ode/ode.h>

#include "platform/math/Types.h"
#include "platform/physics/Contact.h"

namespace platform::physics {

// The engine is y up, the simulation z up: every value that crosses swaps y
// and z, and floats become the library's precision here and nowhere else.

struct OdeVector {
    dReal x = 0;
    dReal y = 0;
    dReal z = 0;
};

OdeVector ToOde(const math::Vec3& engine);
math::Vec3 FromOde(const dReal* ode);

dSurfaceParameters ToOdeSurface(const Surface& surface);

// A rotation R of the simulation (3 rows of 4, v' = R v) and the engine's
// matrix E (row vectors, v' = v E) describe one turn when
// E[i][j] = R[s(j)][s(i)], s exchanging axes 1 and 2. The fourth row and
// column of E are those of the identity.
math::Matrix RotationFromOde(const dReal* rotation);
void RotationToOde(const math::Matrix& engine, dMatrix3 rotation);

}  // namespace platform::physics
