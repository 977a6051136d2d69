#pragma once

#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Node/INode.h"
#include "engine/core/Parameters/CoreDescs.h"

namespace Tamber {

// Gives `node` the pose a collection Desc asks for: its position, the
// direction and up of its yaw/pitch/roll, its scale.
inline void PoseFromDesc(tbINode& node, const tbDescCollection& desc) {
    Vec3 direction;
    Vec3 up;
    AnglesToVectors(desc.yawPitchRoll, direction, up);
    node.SetPosition(desc.position);
    node.SetDirection(direction);
    node.SetUp(up);
    node.SetScale(desc.scale);
}

}  // namespace Tamber
