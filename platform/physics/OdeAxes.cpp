/*
 * Converts vectors, surfaces and rotations between the engine's axes and the simulation's. Vectors
 * swap y and z; rotations also change from row-vector to column-vector form, so their indices are
 * transposed as well.
 */
#include "platform/physics/OdeAxes.h"

namespace platform::physics {
namespace {

// Its own inverse, so one function serves both directions.
constexpr int Swapped(int axis) {
    constexpr int kSwap[3] = {0, 2, 1};
    return kSwap[axis];
}

}  // namespace

OdeVector ToOde(const math::Vec3& engine) {
    return {dReal(engine.x), dReal(engine.z), dReal(engine.y)};
}

math::Vec3 FromOde(const dReal* ode) {
    return {float(ode[0]), float(ode[2]), float(ode[1])};
}

dSurfaceParameters ToOdeSurface(const Surface& surface) {
    dSurfaceParameters ode{};
    ode.mode = surface.mode;
    ode.mu = surface.mu;
    ode.slip1 = surface.slip1;
    ode.slip2 = surface.slip2;
    ode.soft_erp = surface.softErp;
    ode.soft_cfm = surface.softCfm;
    return ode;
}

math::Matrix RotationFromOde(const dReal* rotation) {
    math::Matrix engine;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // For i = 0 and j = 1 this reads rotation[2 * 4 + 0], which is element 8.
            engine.m[i][j] = float(rotation[Swapped(j) * 4 + Swapped(i)]);
        }
    }
    return engine;
}

void RotationToOde(const math::Matrix& engine, dMatrix3 rotation) {
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            rotation[row * 4 + column] = dReal(engine.m[Swapped(column)][Swapped(row)]);
        }
        // Each row has a fourth, padding element that carries no rotation.
        rotation[row * 4 + 3] = 0;
    }
}

}  // namespace platform::physics
