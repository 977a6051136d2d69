#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Parameters/IParameters.h"
#include "platform/math/Types.h"

namespace Tamber {
class tbINode;
}

namespace Tamber::Physics {

// What every body is made from.
struct tbDescPhysics : tbDesc<tbDescPhysics> {
    using tbDesc::tbDesc;

    // The total mass of a dynamic body.
    float mass = 0.0f;
    // False: geometry only, it never moves.
    bool dynamic = false;
    // The scene node the body drives, or null.
    tbINode* node = nullptr;
};

struct tbDescBox : tbDesc<tbDescBox, tbDescPhysics> {
    using tbDesc::tbDesc;

    // Full side lengths along the engine's x, y and z; 0 or less becomes 0.0001.
    platform::math::Vec3 size;
};

struct tbDescCylinder : tbDesc<tbDescCylinder, tbDescPhysics> {
    using tbDesc::tbDesc;

    // About the engine's y axis.
    float radius = 0.0f;
    float length = 0.0f;
};

// A triangle mesh, always static. The arrays stay the caller's: the body
// copies them when it is made. A clone (for a deferred creation) copies them
// too, so the caller's arrays may go right after the call.
struct tbDescMesh : tbDesc<tbDescMesh, tbDescPhysics> {
    using tbDesc::tbDesc;

    std::unique_ptr<tbIParameters> Clone() const override;

    // Three floats a vertex, in the order of an element's vertex copy.
    const float* vertices = nullptr;
    int vertexCount = 0;
    // Three indices a triangle.
    const std::uint16_t* indices = nullptr;
    int indexCount = 0;

private:
    struct Arrays {
        std::vector<float> vertices;
        std::vector<std::uint16_t> indices;
    };
    // A clone's own copies, shared by its copies.
    std::shared_ptr<const Arrays> m_Owned;
};

}  // namespace Tamber::Physics
