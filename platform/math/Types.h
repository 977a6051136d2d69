#pragma once

namespace platform::math {

// Plain records in the memory layout the engine's binary files and shader
// registers expect: floats only, no padding, row-major 4x4 matrices used with
// row vectors (v' = v * M, translation in the fourth row), left-handed.

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
};

// ax + by + cz + d = 0.
struct Plane {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
};

struct Matrix {
    float m[4][4] = {{1.0f, 0.0f, 0.0f, 0.0f},
                     {0.0f, 1.0f, 0.0f, 0.0f},
                     {0.0f, 0.0f, 1.0f, 0.0f},
                     {0.0f, 0.0f, 0.0f, 1.0f}};
};

// An axis-aligned box: six floats, min x, y, z then max x, y, z.
struct Box {
    Vec3 min;
    Vec3 max;
};

static_assert(sizeof(Vec3) == 12 && sizeof(Vec4) == 16 && sizeof(Matrix) == 64);
static_assert(sizeof(Quat) == 16 && sizeof(Plane) == 16 && sizeof(Box) == 24);

}  // namespace platform::math
