/*
 * Builds the plain node from its Desc and derives world matrices from a pose.
 */
#include "engine/core/Node/Node.h"

#include "engine/core/Node/RequireDesc.h"
#include "engine/core/Parameters/CoreDescs.h"
#include "platform/math/Math.h"

namespace Tamber {

namespace pm = platform::math;

tbNode::tbNode(const tbIParameters* desc)
    : tbNodeBase(RequireDesc<tbDescNode>(desc, L"Node constructor error").GetName()) {}

pm::Matrix ComputeNodeWorldMatrix(const pm::Vec3& position, const pm::Vec3& direction, const pm::Vec3& up,
                                  const pm::Vec3& scale) {
    // Inverse leaves its output untouched for a singular matrix, so this preset translation is
    // what a degenerate frame falls back to.
    pm::Matrix frame = pm::Translation(position);
    pm::Inverse(pm::LookAtLH(position, position + direction, up), frame);
    // With row vectors the scale applies first, along the node's local axes, and does not stretch
    // its position.
    return pm::Scaling(scale) * frame;
}

pm::Matrix ComputeNodeWorldMatrix(const tbINode& node) {
    return ComputeNodeWorldMatrix(node.GetPosition(), node.GetDirection(), node.GetUp(), node.GetScale());
}

}  // namespace Tamber
