/*
 * Builds, combines, inverts and splits 4x4 matrices for row vectors. Rows 0 to 2 of a transform
 * hold the images of the x, y and z axes, and row 3 holds the translation. A default Matrix is the
 * identity, so most builders set just the elements that differ from it, while the perspective ones
 * start from Zero. Determinant and Inverse share one set of 2x2 minors, and Decompose hands its
 * cleaned rotation part to the quaternion code.
 */
#include "platform/math/Matrix.h"

#include <cmath>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace platform::math {

namespace {

// Needed because a default Matrix has ones on its diagonal.
Matrix Zero() {
    Matrix z;
    for (auto& row : z.m) {
        for (float& e : row) {
            e = 0.0f;
        }
    }
    return z;
}

}  // namespace

// Element (i, j) is row i of a times column j of b. The result is built apart from the inputs, so
// m = Multiply(m, n) works.
Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix out;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            out.m[i][j] =
                a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
        }
    }
    return out;
}

Matrix Transpose(const Matrix& m) {
    Matrix out;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            out.m[i][j] = m.m[j][i];
        }
    }
    return out;
}

namespace {

// The 2x2 minors of the upper two rows (s) and the lower two rows (c), from
// which both the determinant and the adjugate follow.
struct Minors {
    // Entries 0 to 5 belong to the column pairs 01, 02, 03, 12, 13, 23, in both arrays. Entry k of
    // one and 5 - k of the other therefore cover all four columns between them.
    float s[6];
    float c[6];
};

Minors ComputeMinors(const Matrix& matrix) {
    const auto& m = matrix.m;
    Minors r;
    r.s[0] = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    r.s[1] = m[0][0] * m[1][2] - m[1][0] * m[0][2];
    r.s[2] = m[0][0] * m[1][3] - m[1][0] * m[0][3];
    r.s[3] = m[0][1] * m[1][2] - m[1][1] * m[0][2];
    r.s[4] = m[0][1] * m[1][3] - m[1][1] * m[0][3];
    r.s[5] = m[0][2] * m[1][3] - m[1][2] * m[0][3];
    r.c[5] = m[2][2] * m[3][3] - m[3][2] * m[2][3];
    r.c[4] = m[2][1] * m[3][3] - m[3][1] * m[2][3];
    r.c[3] = m[2][1] * m[3][2] - m[3][1] * m[2][2];
    r.c[2] = m[2][0] * m[3][3] - m[3][0] * m[2][3];
    r.c[1] = m[2][0] * m[3][2] - m[3][0] * m[2][2];
    r.c[0] = m[2][0] * m[3][1] - m[3][0] * m[2][1];
    return r;
}

// Laplace expansion along the upper two rows: each s[k] times its complement c[5 - k], with a
// minus where the column pair is 02 or 13.
float DeterminantOf(const Minors& r) {
    return r.s[0] * r.c[5] - r.s[1] * r.c[4] + r.s[2] * r.c[3] + r.s[3] * r.c[2] - r.s[4] * r.c[1] +
           r.s[5] * r.c[0];
}

}  // namespace

float Determinant(const Matrix& m) {
    return DeterminantOf(ComputeMinors(m));
}

// The adjugate divided by the determinant. Elements in the left two columns are built from the
// lower minors c and rows 0 and 1 of the input, those in the right two from the upper minors s and
// rows 2 and 3.
bool Inverse(const Matrix& matrix, Matrix& out, float* determinant) {
    const Minors r = ComputeMinors(matrix);
    const float det = DeterminantOf(r);
    if (det == 0.0f || !std::isfinite(det)) {
        return false;
    }
    const float k = 1.0f / det;
    // A tiny determinant passes the test above and still has no finite reciprocal: scaling by
    // 1e-13 on each axis gives about 1e-39, and 1e39 is beyond float.
    if (!std::isfinite(k)) {
        return false;
    }
    const auto& m = matrix.m;
    const float* s = r.s;
    const float* c = r.c;
    // `out` may be the input, which m still refers to, so the result is collected here and copied
    // once complete.
    Matrix inv;
    inv.m[0][0] = (m[1][1] * c[5] - m[1][2] * c[4] + m[1][3] * c[3]) * k;
    inv.m[0][1] = (-m[0][1] * c[5] + m[0][2] * c[4] - m[0][3] * c[3]) * k;
    inv.m[0][2] = (m[3][1] * s[5] - m[3][2] * s[4] + m[3][3] * s[3]) * k;
    inv.m[0][3] = (-m[2][1] * s[5] + m[2][2] * s[4] - m[2][3] * s[3]) * k;

    inv.m[1][0] = (-m[1][0] * c[5] + m[1][2] * c[2] - m[1][3] * c[1]) * k;
    inv.m[1][1] = (m[0][0] * c[5] - m[0][2] * c[2] + m[0][3] * c[1]) * k;
    inv.m[1][2] = (-m[3][0] * s[5] + m[3][2] * s[2] - m[3][3] * s[1]) * k;
    inv.m[1][3] = (m[2][0] * s[5] - m[2][2] * s[2] + m[2][3] * s[1]) * k;

    inv.m[2][0] = (m[1][0] * c[4] - m[1][1] * c[2] + m[1][3] * c[0]) * k;
    inv.m[2][1] = (-m[0][0] * c[4] + m[0][1] * c[2] - m[0][3] * c[0]) * k;
    inv.m[2][2] = (m[3][0] * s[4] - m[3][1] * s[2] + m[3][3] * s[0]) * k;
    inv.m[2][3] = (-m[2][0] * s[4] + m[2][1] * s[2] - m[2][3] * s[0]) * k;

    inv.m[3][0] = (-m[1][0] * c[3] + m[1][1] * c[1] - m[1][2] * c[0]) * k;
    inv.m[3][1] = (m[0][0] * c[3] - m[0][1] * c[1] + m[0][2] * c[0]) * k;
    inv.m[3][2] = (-m[3][0] * s[3] + m[3][1] * s[1] - m[3][2] * s[0]) * k;
    inv.m[3][3] = (m[2][0] * s[3] - m[2][1] * s[1] + m[2][2] * s[0]) * k;
    out = inv;
    if (determinant != nullptr) {
        *determinant = det;
    }
    return true;
}

// A point enters as (x, y, z, 1), so its w picks up row 3 in full; a direction with w = 0 is not
// moved.
Matrix Translation(float x, float y, float z) {
    Matrix out;
    out.m[3][0] = x;
    out.m[3][1] = y;
    out.m[3][2] = z;
    return out;
}

Matrix Translation(const Vec3& v) {
    return Translation(v.x, v.y, v.z);
}

Matrix Scaling(float x, float y, float z) {
    Matrix out;
    out.m[0][0] = x;
    out.m[1][1] = y;
    out.m[2][2] = z;
    return out;
}

Matrix Scaling(const Vec3& v) {
    return Scaling(v.x, v.y, v.z);
}

// Row 1 is where +y goes: at pi/2 it becomes (0, 0, 1), so +y turns into +z.
Matrix RotationX(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Matrix out;
    out.m[1][1] = c;
    out.m[1][2] = s;
    out.m[2][1] = -s;
    out.m[2][2] = c;
    return out;
}

// The minus sits in row 0 here, unlike the other two, because the axes follow the cycle x, y, z:
// this turns +z toward +x.
Matrix RotationY(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Matrix out;
    out.m[0][0] = c;
    out.m[0][2] = -s;
    out.m[2][0] = s;
    out.m[2][2] = c;
    return out;
}

// At pi/2 row 0 becomes (0, 1, 0): +x turns into +y.
Matrix RotationZ(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Matrix out;
    out.m[0][0] = c;
    out.m[0][1] = s;
    out.m[1][0] = -s;
    out.m[1][1] = c;
    return out;
}

// Rodrigues' formula, laid out for row vectors. For the axis (0,0,1) the t terms reach just
// m[2][2], which becomes t + c = 1, and the rest equals RotationZ.
Matrix RotationAxis(const Vec3& axis, float angle) {
    const Vec3 n = Normalize(axis);
    if (n.x == 0.0f && n.y == 0.0f && n.z == 0.0f) {
        return Identity();
    }
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1.0f - c;
    Matrix out;
    out.m[0][0] = t * n.x * n.x + c;
    out.m[0][1] = t * n.x * n.y + s * n.z;
    out.m[0][2] = t * n.x * n.z - s * n.y;
    out.m[1][0] = t * n.x * n.y - s * n.z;
    out.m[1][1] = t * n.y * n.y + c;
    out.m[1][2] = t * n.y * n.z + s * n.x;
    out.m[2][0] = t * n.x * n.z + s * n.y;
    out.m[2][1] = t * n.y * n.z - s * n.x;
    out.m[2][2] = t * n.z * n.z + c;
    return out;
}

Matrix RotationYawPitchRoll(float yaw, float pitch, float roll) {
    return Multiply(Multiply(RotationZ(roll), RotationX(pitch)), RotationY(yaw));
}

// Turns the same way as the axis functions: (0, 0, 0.7071, 0.7071), a quarter turn about z, gives
// m[0][0] = 0 and m[0][1] = 1. The formula assumes unit length; other lengths do not give a pure
// rotation.
Matrix RotationQuaternion(const Quat& q) {
    Matrix out;
    out.m[0][0] = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    out.m[0][1] = 2.0f * (q.x * q.y + q.z * q.w);
    out.m[0][2] = 2.0f * (q.x * q.z - q.y * q.w);
    out.m[1][0] = 2.0f * (q.x * q.y - q.z * q.w);
    out.m[1][1] = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    out.m[1][2] = 2.0f * (q.y * q.z + q.x * q.w);
    out.m[2][0] = 2.0f * (q.x * q.z + q.y * q.w);
    out.m[2][1] = 2.0f * (q.y * q.z - q.x * q.w);
    out.m[2][2] = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    return out;
}

// The inverse of the camera's placement. The axes go into columns, which transposes and so inverts
// the rotation, and the dot products in row 3 bring `eye` to the origin. From (0,0,-5) toward the
// origin, m[3][2] is 5, so the world origin lands 5 in front.
Matrix LookAtLH(const Vec3& eye, const Vec3& at, const Vec3& up) {
    const Vec3 zAxis = Normalize(Subtract(at, eye));
    // The order up x z makes x point right in a left-handed view. The y axis below is a product of
    // two perpendicular unit vectors and needs no normalising.
    const Vec3 xAxis = Normalize(Cross(up, zAxis));
    const Vec3 yAxis = Cross(zAxis, xAxis);
    Matrix out;
    out.m[0][0] = xAxis.x;
    out.m[1][0] = xAxis.y;
    out.m[2][0] = xAxis.z;
    out.m[0][1] = yAxis.x;
    out.m[1][1] = yAxis.y;
    out.m[2][1] = yAxis.z;
    out.m[0][2] = zAxis.x;
    out.m[1][2] = zAxis.y;
    out.m[2][2] = zAxis.z;
    out.m[3][0] = -Dot(xAxis, eye);
    out.m[3][1] = -Dot(yAxis, eye);
    out.m[3][2] = -Dot(zAxis, eye);
    return out;
}

namespace {

// The common part of the left-handed perspective projections.
Matrix Perspective(float xScale, float yScale, float zNear, float zFar) {
    // m[3][3] has to be 0 here, so that the result's w is the view depth alone; the later division
    // by w gives the perspective.
    Matrix out = Zero();
    out.m[0][0] = xScale;
    out.m[1][1] = yScale;
    // With near 1 and far 5 this is 1.25 and m[3][2] is -1.25: z = 1 gives 0, and z = 5 gives 5,
    // which divided by w = 5 is 1. The two planes must differ, or both terms divide by zero.
    out.m[2][2] = zFar / (zFar - zNear);
    out.m[2][3] = 1.0f;
    out.m[3][2] = zNear * zFar / (zNear - zFar);
    return out;
}

}  // namespace

Matrix PerspectiveFovLH(float fovY, float aspect, float zNear, float zFar) {
    // Half the angle spans from the view axis to the top edge. For fovY = pi/2 the scale is 1, and
    // an aspect (width over height) of 2 halves the x scale.
    const float yScale = 1.0f / std::tan(fovY * 0.5f);
    return Perspective(yScale / aspect, yScale, zNear, zFar);
}

Matrix PerspectiveLH(float width, float height, float zNear, float zFar) {
    // A point at x = width / 2 on the near plane gets x = zNear and w = zNear, hence 1 after the
    // division.
    return Perspective(2.0f * zNear / width, 2.0f * zNear / height, zNear, zFar);
}

// Keeps the identity's last column, so w stays 1 and depth is linear, unlike in Perspective.
Matrix OrthoLH(float width, float height, float zNear, float zFar) {
    Matrix out;
    out.m[0][0] = 2.0f / width;
    out.m[1][1] = 2.0f / height;
    out.m[2][2] = 1.0f / (zFar - zNear);
    out.m[3][2] = zNear / (zNear - zFar);
    return out;
}

Matrix OrthoOffCenterLH(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix out;
    out.m[0][0] = 2.0f / (right - left);
    out.m[1][1] = 2.0f / (top - bottom);
    out.m[2][2] = 1.0f / (zFar - zNear);
    out.m[3][0] = (left + right) / (left - right);
    out.m[3][1] = (top + bottom) / (bottom - top);
    out.m[3][2] = zNear / (zNear - zFar);
    return out;
}

bool Decompose(const Matrix& m, Vec3& scale, Quat& rotation, Vec3& translation) {
    const Vec3 rows[3] = {{m.m[0][0], m.m[0][1], m.m[0][2]},
                          {m.m[1][0], m.m[1][1], m.m[1][2]},
                          {m.m[2][0], m.m[2][1], m.m[2][2]}};
    // In Scaling * Rotation, row i is a unit row times scale i, so its length gives that scale
    // back.
    const Vec3 s{Length(rows[0]), Length(rows[1]), Length(rows[2])};
    if (s.x == 0.0f || s.y == 0.0f || s.z == 0.0f) {
        return false;
    }
    // The rows must have unit length before QuatFromMatrix, which expects a rotation. Row 3 and
    // column 3 stay those of the identity.
    Matrix pure;
    const float lengths[3] = {s.x, s.y, s.z};
    for (int i = 0; i < 3; ++i) {
        pure.m[i][0] = m.m[i][0] / lengths[i];
        pure.m[i][1] = m.m[i][1] / lengths[i];
        pure.m[i][2] = m.m[i][2] / lengths[i];
    }
    scale = s;
    rotation = QuatFromMatrix(pure);
    translation = {m.m[3][0], m.m[3][1], m.m[3][2]};
    return true;
}

}  // namespace platform::math
