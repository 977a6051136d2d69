#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "game/track/Supports/SupportDescs.h"
#include "platform/math/Types.h"

namespace Tamber {

// How far down a leg looks for the ground.
inline constexpr float kSupportGroundReach = 10000.0f;

// From support-local space to the world for a support whose origin stands at
// `origin`, turned to `yaw` and kept upright.
platform::math::Matrix SupportFrameToWorld(const platform::math::Vec3& origin, float yaw);

// A ground leg in the world: its top, its centre and its unit direction.
struct tbSupportLeg {
    platform::math::Vec3 top;
    platform::math::Vec3 centre;
    platform::math::Vec3 direction;
};

tbSupportLeg SupportLegInWorld(const Mesh::tbCylinderDesc& cylinder, const platform::math::Matrix& toWorld);

// The point where the segment from `from` to `to` first meets the ground, if
// it does.
using tbGroundQuery = std::function<std::optional<platform::math::Vec3>(const platform::math::Vec3& from,
                                                                        const platform::math::Vec3& to)>;

// How many bracing sections of `type` repeat under a support whose origin
// stands `height` feet over the ground: none below its interval plus base.
int RepeatedSectionCount(int type, float height);

// The description of one support of `typeDesc` standing in `toWorld`: every
// ground leg runs from its top to where it meets the ground (a leg that meets
// none keeps its table length), and the bracing repeats downwards
// `sections` times, each copy one interval lower.
std::unique_ptr<tbSupportPrimitiveDesc> FitSupportDesc(const tbSupportPrimitiveDesc& typeDesc,
                                                       const platform::math::Matrix& toWorld,
                                                       const tbGroundQuery& ground, int sections);

}  // namespace Tamber
