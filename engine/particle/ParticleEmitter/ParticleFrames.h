#pragma once

#include <algorithm>

#include "engine/core/Element/Element.h"
#include "engine/mesh/Mesh/IMesh.h"
#include "engine/mesh/Mesh/IMeshData.h"
#include "engine/mesh/Mesh/IMeshGroup.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "platform/math/Matrix.h"
#include "platform/math/Types.h"
#include "platform/math/Vector.h"

namespace Tamber::Particle {

// The small geometry the emitters share.

// Puts a particle's element at `position` as its pose and its world
// position, without composing: the particle instance stays at the origin,
// so the two agree, and the update writes the world matrix itself.
inline void PlaceParticle(tbElement& element, const platform::math::Vec3& position) {
    *element.GetOffsetAddress() = position;
    element.SetWorldPosition(position);
}

// The rotation that turns the host's frame into the world: the inverse of
// the look-at from the origin along `direction` with `up` (identity when
// that has no inverse).
inline platform::math::Matrix HostRotation(const platform::math::Vec3& direction,
                                           const platform::math::Vec3& up) {
    platform::math::Matrix rotation;
    platform::math::Inverse(platform::math::LookAtLH({}, direction, up), rotation);
    return rotation;
}

// The mesh data of the mesh's first group, or null.
inline tbIMeshData* FirstMeshData(const tbIMesh* mesh) {
    if (mesh == nullptr || mesh->GetMeshGroupCount() == 0) {
        return nullptr;
    }
    const tbIMeshGroup* group = mesh->GetMeshGroup(0);
    return group != nullptr ? group->GetMeshData() : nullptr;
}

// The union of the data's part boxes.
inline platform::math::Box WholeBox(const tbIMeshData& data) {
    platform::math::Box box = *data.GetPartBoundingBox(0);
    for (int part = 1; part < data.GetPartCount(); ++part) {
        const platform::math::Box& next = *data.GetPartBoundingBox(part);
        box.min = {std::min(box.min.x, next.min.x), std::min(box.min.y, next.min.y),
                   std::min(box.min.z, next.min.z)};
        box.max = {std::max(box.max.x, next.max.x), std::max(box.max.y, next.max.y),
                   std::max(box.max.z, next.max.z)};
    }
    return box;
}

inline platform::math::Vec3 BoxCentre(const platform::math::Box& box) {
    return {(box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f, (box.min.z + box.max.z) * 0.5f};
}

// The world matrix of a particle: spun about its three axes, scaled,
// turned into its emission frame, then placed (row vectors).
inline platform::math::Matrix ParticleMatrix(const tbParticleState& particle,
                                             const platform::math::Vec3& scale,
                                             const platform::math::Vec3& position) {
    platform::math::Matrix world = platform::math::RotationAxis(particle.spinAxes[2], particle.spinAngles[2]);
    world = world * platform::math::RotationAxis(particle.spinAxes[1], particle.spinAngles[1]);
    world = world * platform::math::RotationAxis(particle.spinAxes[0], particle.spinAngles[0]);
    world = world * platform::math::Scaling(scale);
    world = world * particle.baseMatrix;
    return world * platform::math::Translation(position);
}

// Ends a particle's update or spawn: its world matrix, position, direction
// and the up its matrix gives.
inline void PoseParticle(tbElement& element, const platform::math::Vec3& position,
                         const platform::math::Vec3& direction) {
    const platform::math::Matrix world = ParticleMatrix(element.Particle(), element.GetScale(), position);
    element.SetWorldMatrix(world);
    element.SetWorldPosition(position);
    element.SetWorldDirection(direction);
    element.SetWorldUp(platform::math::TransformCoord({0.0f, 1.0f, 0.0f}, world) - position);
}

// The variant of pool slot `slot`: slot modulo the variant count.
inline int VariantIndex(const tbProjectModel& model, int slot) {
    return slot % static_cast<int>(model.parts.size());
}

// That variant, or null for a mesh without a model or a model without
// variants.
inline const tbProjectModelMesh* VariantOf(const tbProjectModel* model, int slot) {
    if (model == nullptr || model->parts.empty()) {
        return nullptr;
    }
    return &model->parts[static_cast<std::size_t>(VariantIndex(*model, slot))];
}

}  // namespace Tamber::Particle
