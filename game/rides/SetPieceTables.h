#pragma once

#include <array>

#include "platform/math/Types.h"

namespace Tamber {

// The castle's tower rows: tower instance u stands in row u mod 8, at
// (ox, oz) from the castle's placement turned by its yaw, with the row's
// yaw added.
struct tbCastleTowerRow {
    float ox;
    float oz;
    float yaw;
};

inline constexpr std::array<tbCastleTowerRow, 8> kCastleTowerRows = {{
    {.ox = -78.712f, .oz = -53.62f, .yaw = 0.0f},
    {.ox = -78.712f, .oz = -8.269f, .yaw = 1.5707964f},
    {.ox = -49.229f, .oz = 49.278f, .yaw = 0.0f},
    {.ox = -49.229f, .oz = 94.629f, .yaw = 1.5707964f},
    {.ox = 46.43f, .oz = 94.629f, .yaw = 3.1415927f},
    {.ox = 46.43f, .oz = 49.278f, .yaw = 4.712389f},
    {.ox = 75.913f, .oz = -8.269f, .yaw = 3.1415927f},
    {.ox = 75.913f, .oz = -53.77f, .yaw = 4.712389f},
}};

// The day/night sets' animals, by instance: where each stands in the set's
// frame and the yaw it adds (degrees as radians).
struct tbAnimalSpot {
    platform::math::Vec3 offset;
    float yaw;
};

inline constexpr std::array<tbAnimalSpot, 3> kDayMonkeys = {{
    {.offset = {-64.435f, 27.662f, 15.236f}, .yaw = 0.0f},
    {.offset = {23.571f, 24.046f, -59.854f}, .yaw = 2.7925267f},
    {.offset = {45.976f, 32.062f, -23.438f}, .yaw = 2.0943952f},
}};

inline constexpr std::array<platform::math::Vec3, 3> kDayElephants = {{
    {-43.232f, 14.215f, 26.774f},
    {-34.396f, 14.215f, 32.242f},
    {-26.373f, 12.649f, 25.93f},
}};

// The butterflies' heights move by 10 times the height swing, up (+1) or
// down (-1).
struct tbButterflySpot {
    platform::math::Vec3 offset;
    float heightSign;
    float yaw;
};

inline constexpr std::array<tbButterflySpot, 6> kDayButterflies = {{
    {.offset = {-27.539f, 24.128f, -27.022f}, .heightSign = 1.0f, .yaw = 0.0f},
    {.offset = {-23.385f, 18.833f, -27.022f}, .heightSign = -1.0f, .yaw = 0.0f},
    {.offset = {-18.239f, 22.023f, -27.022f}, .heightSign = 1.0f, .yaw = 0.0f},
    {.offset = {38.0f, 24.128f, 15.0f}, .heightSign = 1.0f, .yaw = 3.1415927f},
    {.offset = {28.0f, 18.833f, 15.0f}, .heightSign = -1.0f, .yaw = 3.1415927f},
    {.offset = {18.0f, 22.023f, 15.0f}, .heightSign = 1.0f, .yaw = 3.1415927f},
}};

inline constexpr std::array<platform::math::Vec3, 3> kTurtles = {{
    {20.993f, 5.447f, -27.528f},
    {25.874f, 7.447f, -35.241f},
    {31.782f, 7.447f, -29.138f},
}};

inline constexpr std::array<platform::math::Vec3, 3> kNightFoxes = {{
    {-53.232f, 14.215f, 16.774f},
    {-44.396f, 14.215f, 22.242f},
    {-36.373f, 12.649f, 15.93f},
}};

inline constexpr std::array<platform::math::Vec3, 3> kNightMice = {{
    {26.768002f, 14.215f, 16.774f},
    {35.604f, 14.215f, 22.242f},
    {43.627f, 14.215f, 15.93f},
}};

// The birds' circle centre and radius, the ducks' and the birds' pitch.
inline constexpr platform::math::Vec3 kBirdCentre{7.802f, 47.336f, 2.255f};
inline constexpr float kBirdRadius = 20.0f;
inline constexpr float kBirdPitch = 0.47123888f;
inline constexpr platform::math::Vec3 kDuckCentre{2.0f, -0.067f, -57.0f};
inline constexpr float kDuckRadius = 7.0f;

}  // namespace Tamber
