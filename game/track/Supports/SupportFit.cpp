/*
 * Adapts a support type to the place where it stands. SupportFrameToWorld gives the support's
 * frame, RepeatedSectionCount tells how many extra sections its height calls for, and
 * FitSupportDesc takes both and builds a new description. Cylinders are stored in the support's
 * own frame, so a leg is taken to world space for the ground query and the result is brought back.
 * The type's shared description is left unchanged.
 */
#include "game/track/Supports/SupportFit.h"

#include <cmath>
#include <cstddef>

#include "game/track/Supports/SupportTypeTable.h"
#include "platform/math/Math.h"

namespace Tamber {

namespace {

namespace pm = platform::math;

// A support frame is rigid: its inverse always exists.
pm::Matrix Inverted(const pm::Matrix& m) {
    pm::Matrix inverse = pm::Identity();
    pm::Inverse(m, inverse);
    return inverse;
}

// The copy of `cylinder` with its far end where the ground meets it.
void ReachGround(Mesh::tbCylinderDesc& cylinder, const pm::Matrix& toWorld, const pm::Matrix& toLocal,
                 const tbGroundQuery& ground) {
    const tbSupportLeg leg = SupportLegInWorld(cylinder, toWorld);
    // The query starts at the leg's top and runs along the leg, so a slanted leg meets the ground
    // along its own slope.
    const std::optional<pm::Vec3> hit = ground(leg.top, leg.centre + leg.direction * kSupportGroundReach);
    // Without a hit the cylinder keeps the length from its type.
    if (!hit) {
        return;
    }
    const pm::Vec3 span = *hit - leg.top;
    // The top stays in place and the far end moves to the hit. With the top at height 40 and the
    // hit straight below at 10, the centre goes to 25 and the length becomes 30.
    cylinder.centre = pm::TransformCoord(leg.top + span * 0.5f, toLocal);
    cylinder.direction = pm::Normalize(pm::TransformNormal(pm::Normalize(span), toLocal));
    cylinder.length = pm::Length(span);
}

}  // namespace

pm::Matrix SupportFrameToWorld(const pm::Vec3& origin, float yaw) {
    const pm::Vec3 heading{std::sin(yaw), 0.0f, std::cos(yaw)};
    // LookAtLH maps world to local, so its inverse maps local to world. The heading is level,
    // which keeps the support upright on sloping track.
    return Inverted(pm::LookAtLH(origin, origin + heading, {0.0f, 1.0f, 0.0f}));
}

tbSupportLeg SupportLegInWorld(const Mesh::tbCylinderDesc& cylinder, const pm::Matrix& toWorld) {
    tbSupportLeg leg;
    leg.centre = pm::TransformCoord(cylinder.centre, toWorld);
    leg.direction = pm::Normalize(pm::TransformNormal(cylinder.direction, toWorld));
    // Direction runs from start to end, so half a length back from the centre is the start.
    leg.top = leg.centre - leg.direction * (cylinder.length / 2.0f);
    return leg;
}

int RepeatedSectionCount(int type, float height) {
    const tbSupportTypeData& data = supports::kSupportTypes[type];
    // A type without an interval has no repeated part; returning here also avoids dividing by
    // zero.
    if (data.repeatInterval <= 0) {
        return 0;
    }
    const auto interval = static_cast<float>(data.repeatInterval);
    // The base and one interval are already covered by the type itself. With interval 20, base 10
    // and height 95, (95 - 20 - 10) / 20 = 3.25, cut to 3 sections.
    const float sections = (height - interval - static_cast<float>(data.repeatBase)) / interval;
    return sections > 0.0f ? static_cast<int>(sections) : 0;
}

std::unique_ptr<tbSupportPrimitiveDesc> FitSupportDesc(const tbSupportPrimitiveDesc& typeDesc,
                                                       const pm::Matrix& toWorld, const tbGroundQuery& ground,
                                                       int sections) {
    const pm::Matrix toLocal = Inverted(toWorld);
    const tbSupportTypeData& data = supports::kSupportTypes[typeDesc.type];
    auto fitted = std::make_unique<tbSupportPrimitiveDesc>();
    fitted->type = typeDesc.type;
    for (const std::unique_ptr<Mesh::tbPrimitiveDesc>& desc : typeDesc.descs) {
        std::vector<Mesh::tbPrimitiveDataDesc*> shapes;
        for (const Mesh::tbPrimitiveDataDesc* shape : desc->shapes) {
            // The cast to a reference throws std::bad_cast if a shape is not a cylinder.
            auto copy =
                std::make_unique<Mesh::tbCylinderDesc>(dynamic_cast<const Mesh::tbCylinderDesc&>(*shape));
            if (copy->extendToHit != 0) {
                ReachGround(*copy, toWorld, toLocal, ground);
            }
            // The pointer must be taken before the move below, which leaves `copy` empty.
            shapes.push_back(copy.get());
            fitted->cylinders.push_back(std::move(copy));
        }
        for (int k = 1; k <= sections; ++k) {
            const float drop = static_cast<float>(k * data.repeatInterval);
            for (std::size_t i = static_cast<std::size_t>(data.firstRepeated); i < data.cylinders.size();
                 ++i) {
                // Built afresh from the table, so a repeated cylinder keeps its table length and
                // is not stretched to the ground.
                auto copy = std::make_unique<Mesh::tbCylinderDesc>(
                    MakeSupportCylinder(typeDesc.type, static_cast<int>(i)));
                // Section k hangs k intervals lower: with an interval of 20, the third is 60 below
                // the original.
                copy->centre.y -= drop;
                shapes.push_back(copy.get());
                fitted->cylinders.push_back(std::move(copy));
            }
        }
        fitted->descs.push_back(std::make_unique<Mesh::tbPrimitiveDesc>(
            desc->name, std::move(shapes), desc->lods, desc->material, desc->uvMode));
    }
    return fitted;
}

}  // namespace Tamber
