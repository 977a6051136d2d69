/*
 * Supplies the engine's vector, matrix and box operations, mostly by passing the arguments to
 * platform::math and storing what it returns in an output reference. The engine's own conventions
 * are applied on the way: roll is negated, and vector and quaternion interpolation swaps its end
 * points. The conversions between angles and vectors share one rotation builder, so a change to
 * its roll sign also needs a change to the roll recovered in VectorsToAngles. No state is kept
 * here; the caller of ApproachValue holds speed and value between steps.
 */
#include "engine/core/Helpers/MathHelpers.h"

#include <cmath>

#include "platform/math/Math.h"

namespace Tamber {

namespace pm = platform::math;

void MatrixRotationYawPitchRoll(Matrix& out, float yaw, float pitch, float roll) {
    out = pm::RotationYawPitchRoll(yaw, pitch, -roll);
}

void MatrixLookAt(Matrix& out, const Vec3& eye, const Vec3& target, const Vec3& up) {
    out = pm::LookAtLH(eye, target, up);
}

void MatrixOrtho(Matrix& out, float width, float height, float nearPlane, float farPlane) {
    out = pm::OrthoLH(width, height, nearPlane, farPlane);
}

bool MatrixInverse(Matrix& out, const Matrix& matrix) {
    return pm::Inverse(matrix, out);
}

void MatrixTranslation(Matrix& out, const Vec3& vector) {
    out = pm::Translation(vector);
}

void MatrixScaling(Matrix& out, const Vec3& vector) {
    out = pm::Scaling(vector);
}

void MatrixMultiply(Matrix& out, const Matrix& a, const Matrix& b) {
    out = pm::Multiply(a, b);
}

void MatrixRotationAxis(Matrix& out, const Vec3& axis, float angle) {
    out = pm::RotationAxis(axis, angle);
}

void LerpVector(const Vec3& a, const Vec3& b, Vec3& out, float t) {
    out = pm::Lerp(b, a, t);
}

void SlerpQuaternion(const Quat& a, const Quat& b, Quat& out, float t) {
    out = pm::Slerp(b, a, t);
}

void TransformNormal(Vec3& vector, const Matrix& matrix) {
    vector = pm::TransformNormal(vector, matrix);
}

void TransformNormal(Vec3& out, const Vec3& in, const Matrix& matrix) {
    out = pm::TransformNormal(in, matrix);
}

void TransformCoord(Vec3& vector, const Matrix& matrix) {
    vector = pm::TransformCoord(vector, matrix);
}

void TransformCoord(Vec3& out, const Vec3& in, const Matrix& matrix) {
    out = pm::TransformCoord(in, matrix);
}

void NormalizeVector(Vec3& out, const Vec3& source) {
    out = pm::Normalize(source);
}

void CopyMatrix(const Matrix& source, Matrix& destination) {
    destination = source;
}

void LerpMatrix(const Matrix& a, const Matrix& b, Matrix& out, float t) {
    Matrix result;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // Elements blend independently, so the result of two rotations need not be a rotation:
            // halfway between the identity and a half turn about Y, the x and z axes shrink to
            // zero.
            result.m[i][j] = a.m[i][j] * (1.0f - t) + b.m[i][j] * t;
        }
    }
    out = result;
}

void CrossProduct(Vec3& out, const Vec3& a, const Vec3& b) {
    out = pm::Cross(a, b);
}

void TransformVector4(const Vec4& vector, Vec4& out, const Matrix& matrix) {
    out = pm::Transform(vector, matrix);
}

float DotProduct4(const Vec4& a, const Vec4& b) {
    return pm::Dot(a, b);
}

float DotProduct(const Vec3& a, const Vec3& b) {
    return pm::Dot(a, b);
}

bool BoxBoundProbe(const Vec3& min, const Vec3& max, const Vec3& origin, const Vec3& direction) {
    return pm::BoxBoundProbe(min, max, origin, direction);
}

int BoxContainsXZ(const Box& inner, const Box& outer, float margin) {
    // Exact contact counts as covered: with outer.min.x 0, inner.min.x -1 and margin 1, the test
    // is 0 > 0 and does not reject.
    if (outer.min.x > inner.min.x + margin || outer.max.x < inner.max.x - margin ||
        outer.min.z > inner.min.z + margin || outer.max.z < inner.max.z - margin) {
        return 0;
    }
    return 1;
}

void TransformBox(const Matrix& matrix, Box& out, const Box& box) {
    out = pm::TransformBox(box, matrix);
}

void AnglesToVectors(const Vec3& angles, Vec3& direction, Vec3& up) {
    Matrix rotation;
    MatrixRotationYawPitchRoll(rotation, angles.x, angles.y, angles.z);
    direction = pm::TransformNormal({0.0f, 0.0f, 1.0f}, rotation);
    up = pm::TransformNormal({0.0f, 1.0f, 0.0f}, rotation);
}

int VectorsToAngles(Vec3& angles, const Vec3& direction, const Vec3& up) {
    const float yaw = std::atan2(direction.x, direction.z);
    // Negated because a positive pitch turns +Z downwards; a direction of (0, 1, 0) gives yaw 0
    // and pitch -pi/2.
    const float pitch =
        -std::atan2(direction.y, std::sqrt(direction.x * direction.x + direction.z * direction.z));
    Matrix yawPitch;
    MatrixRotationYawPitchRoll(yawPitch, yaw, pitch, 0.0f);
    // A rotation is never singular, so the inverse always succeeds.
    Matrix unturn = yawPitch;
    MatrixInverse(unturn, yawPitch);
    // Undoing yaw and pitch leaves only the roll, which takes (0, 1, 0) to (sin roll, cos roll,
    // 0), hence atan2(x, y) below. Ignoring localUp.z drops the part of up that lies along the
    // direction.
    const Vec3 localUp = pm::TransformNormal(up, unturn);
    angles = {yaw, pitch, std::atan2(localUp.x, localUp.y)};
    return 1;
}

int ApproachValue(float& speed, float& value, float target, float acceleration, float maximumSpeed) {
    const float d = value - target;
    if (d < 0.0f) {
        speed += acceleration;
        if (speed > maximumSpeed) {
            speed = maximumSpeed;
        }
    } else {
        // A value resting on its target also comes here: with acceleration 1 and a higher maximum,
        // speed becomes -1, then the landing test below sets it back to 0.
        speed -= acceleration;
        if (speed < -maximumSpeed) {
            speed = -maximumSpeed;
        }
    }
    // While the value is still moving away, braking is skipped and the acceleration above
    // gradually turns the speed round.
    const bool towardTarget = (d >= 0.0f && speed < 0.0f) || (d < 0.0f && speed >= 0.0f);
    if (towardTarget) {
        const float distance = std::fabs(d);
        const float magnitude = std::fabs(speed);
        if (distance <= magnitude) {
            value = target;
            speed = 0.0f;
            return 1;
        }
        // The speed from which braking by `acceleration` per step covers the
        // distance left; when that is below the current speed, slow to it.
        float brakingSpeed = 0.0f;
        float brakingDistance = 0.0f;
        // With 10 left, speed 5 and acceleration 1, the distance sums to 1, 3, 6, 10 and the speed
        // is cut to 4. With 20 left the loop ends at 15, short of the target, so speed 5 is kept.
        while (distance > brakingDistance && brakingSpeed < magnitude) {
            const float next = brakingSpeed + acceleration;
            // An acceleration that cannot raise the speed (zero, negative,
            // or too small to count) never brakes: leave the speed alone.
            if (!(next > brakingSpeed)) {
                break;
            }
            brakingSpeed = next;
            brakingDistance += brakingSpeed;
        }
        if (distance <= brakingDistance) {
            speed = d >= 0.0f ? -brakingSpeed : brakingSpeed;
        }
    }
    value += speed;
    return 1;
}

}  // namespace Tamber
