/*
 * Carries vectors and matrices from the double-precision library to the engine. Storage order
 * alone does the transposing: consecutive elements that run down a column there run along a row
 * here.
 */
#include "engine/light/LiSPSM/EngineMatrix.h"

#include "platform/math/Matrix.h"

namespace Tamber::Light::LiSPSM {

namespace pm = platform::math;

Vector3d FromEngine(const pm::Vec3& v) {
    return {static_cast<double>(v.x), static_cast<double>(v.y), -static_cast<double>(v.z)};
}

pm::Matrix ToEngineMatrix(const Matrix4d& m) {
    pm::Matrix out;
    for (int i = 0; i < 16; ++i) {
        // Element (0, 3) sits at index 12 and lands in m[3][0], the engine's translation row.
        out.m[i / 4][i % 4] = static_cast<float>(m.e[i]);
    }
    for (float& value : out.m[2]) {
        value = -value;
    }
    return out;
}

pm::Matrix ToEngineViewMatrix(const Matrix4d& view) {
    pm::Matrix out = ToEngineMatrix(view);
    // The element at [2][2] was already negated with its row, so this second negation restores its
    // sign.
    for (auto& row : out.m) {
        row[2] = -row[2];
    }
    return out;
}

pm::Matrix ToDepthRange(const pm::Matrix& m) {
    return pm::Multiply(pm::Multiply(m, pm::Translation(0.0f, 0.0f, 1.0f)), pm::Scaling(1.0f, 1.0f, 0.5f));
}

bool ViewToLightMatrix(const pm::Matrix& cameraView, const pm::Matrix& lightViewProjection, pm::Matrix& out) {
    pm::Matrix inverse;
    if (!pm::Inverse(cameraView, inverse)) {
        return false;
    }
    out = pm::Multiply(inverse, lightViewProjection);
    return true;
}

}  // namespace Tamber::Light::LiSPSM
