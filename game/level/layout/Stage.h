#pragma once

#include <string>

#include "platform/math/Types.h"

namespace Tamber {

// One row of a level's layout table, of any section. The kinds:
//   0 track row, 1 block row, 2 stunt or other objective, 3 placement row,
//   4 accelerator, 5 brake, 6 arrow (a track or an objective row),
//   7 gem, 8 bronze gem, 9 silver gem, 10 gold gem, 11 destructible,
//   12 support blocker.
// Integers that do not apply to the row's section are -1.
struct tbStage {
    tbStage(std::wstring name, int kind, int preset, int style, int supportConfig, int detail, int physics,
            const platform::math::Vec3& position, const platform::math::Vec3& rotation,
            const platform::math::Vec3& scale);
    virtual ~tbStage() = default;
    tbStage(const tbStage&) = default;
    tbStage& operator=(const tbStage&) = default;

    std::wstring name;
    int kind;
    // Track rows: the built-in preset the row lays.
    int preset;
    // Track rows: the rail style.
    int style;
    // Track rows: the support configuration of the piece's supports.
    int supportConfig;
    // Objective rows: the stunt number; block rows: the shape code.
    int detail;
    // Block rows: 0 none, 1 static, 2 dynamic.
    int physics;
    platform::math::Vec3 position;
    // Yaw, pitch, roll in radians.
    platform::math::Vec3 rotation;
    platform::math::Vec3 scale;
};

}  // namespace Tamber
