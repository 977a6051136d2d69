#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Parameters/IParameters.h"
#include "platform/math/Types.h"

namespace Tamber {
class tbINode;
}
namespace Tamber::Physics {
class tbIPhysics;
}
namespace Tamber::Terrain {
class tbITerrain;
}

namespace Tamber::Input {

class tbIControllerElement;

// What every controller is made from. The input record number is read but
// every controller reads record 0.
struct tbDescController : tbDesc<tbDescController> {
    tbDescController() = default;
    explicit tbDescController(std::wstring controllerName) : tbDesc(std::move(controllerName)) {}

    std::int32_t inputRecord = 0;
    // Car and hover tank: the physics body they drive.
    Physics::tbIPhysics* controlledBody = nullptr;
    Terrain::tbITerrain* terrain = nullptr;
    tbIControllerElement* cursorElement = nullptr;
    tbIControllerElement* aimCursorElement = nullptr;
};

struct tbDescControllerHoverTank : tbDesc<tbDescControllerHoverTank, tbDescController> {
    using tbDesc::tbDesc;
};

struct tbDescControllerCar : tbDesc<tbDescControllerCar, tbDescController> {
    using tbDesc::tbDesc;
};

struct tbDescControllerGlider : tbDesc<tbDescControllerGlider, tbDescController> {
    using tbDesc::tbDesc;

    tbINode* flyingNode = nullptr;
};

struct tbDescControllerLinkedNode : tbDesc<tbDescControllerLinkedNode, tbDescController> {
    using tbDesc::tbDesc;

    // 0 ride along, 1 orbit; any other value sits at the offset point.
    std::int32_t mode = 0;
    tbINode* linkedNode = nullptr;
    // x unused; y along the node's up, z along its direction.
    platform::math::Vec3 offset;
    // Yaw, pitch and roll.
    platform::math::Vec3 angles;
};

}  // namespace Tamber::Input
