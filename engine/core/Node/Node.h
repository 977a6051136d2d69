#pragma once

#include "engine/core/Node/INode.h"
#include "engine/core/Node/NodeBase.h"
#include "platform/math/Types.h"

namespace Tamber {

class tbIParameters;

// The plain node, made by the "tbNode" creator from a tbDescNode.
class tbNode : public tbNodeBase<tbINode> {
public:
    // Name from the Desc. A null Desc (or one that is not a tbDescNode) is
    // fatal: "Node constructor error".
    explicit tbNode(const tbIParameters* desc);
};

// Scaling(scale) x Inverse(LookAtLH(position, position + direction, up)), row
// vectors. A degenerate frame (zero direction, or up along the direction)
// has no rotation: Scaling(scale) x Translation(position).
platform::math::Matrix ComputeNodeWorldMatrix(const platform::math::Vec3& position,
                                              const platform::math::Vec3& direction,
                                              const platform::math::Vec3& up,
                                              const platform::math::Vec3& scale);
// The world matrix of the node's pose, as above.
platform::math::Matrix ComputeNodeWorldMatrix(const tbINode& node);

}  // namespace Tamber
