#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/spline/Distribution/CrossSectionDesc.h"
#include "platform/math/Types.h"

namespace Tamber {

class tbIEntity;
class tbINode;
class tbISpline;
class tbSpline;

// One kind of entity that a distribution places: at every placement one
// instance of each template, with a random offset (x across, y up, z along
// the path, in the path's frame), scale and extra rotation. Every range is
// sampled as min + (Rand() / 32767) x (max - min), component by component.
// Templates and splines are not owned.
class tbEntityGroup {
public:
    explicit tbEntityGroup(std::wstring name) : name(std::move(name)) {}
    virtual ~tbEntityGroup() = default;

    std::wstring name;
    std::vector<tbIEntity*> templates;
    // When set, adds its point at the placement's fraction of the
    // distribution, times the path length, to the offset.
    tbISpline* offsetSpline = nullptr;
    float reservedScale = 1.0f;
    platform::math::Vec3 offsetMin;
    platform::math::Vec3 offsetMax;
    platform::math::Vec3 scaleMin{1.0f, 1.0f, 1.0f};
    platform::math::Vec3 scaleMax{1.0f, 1.0f, 1.0f};
    // 1: turned to the path's horizontal heading only; 0: the path's full
    // frame, and reused entities are turned again.
    std::uint8_t headingOnly = 1;
    // Yaw, pitch, roll added, radians.
    platform::math::Vec3 rotationMin;
    platform::math::Vec3 rotationMax;
    // Bit 0: keep the group's footprint (the union of its templates' model
    // boxes) inside the distribution area.
    int flags = 0;
    int reservedA = 0;
    int reservedB = 0;
    float reservedC = 1.0f;
    int reservedD = 0;
    int reservedE = 0;
    // Moves the exclusion box's centre along the path, like the offset spline.
    tbISpline* exclusionSpline = nullptr;
    // Random half-sizes of the box around that centre in which nothing of
    // the group is placed.
    platform::math::Vec3 exclusionMin;
    platform::math::Vec3 exclusionMax;
};

// Where and how densely a distribution places its groups. Mode 0: the middle
// of the profile; 1, 4 and 8: between the lateral start and end; 2: also
// within the node range; 4 places only where the profile's slope turns; 8
// skips profile segments 2 to 6; other modes place at the centre line. x of
// the start, end and step ranges is across the profile (fractions, then
// world units), z along the path (fractions of its length, then world
// units); y and the node ranges' second components are not read.
class tbDistributeEntityDesc {
public:
    explicit tbDistributeEntityDesc(std::wstring name) : name(std::move(name)) {}
    virtual ~tbDistributeEntityDesc() = default;

    std::wstring name;
    int mode = 0;
    std::vector<tbEntityGroup*> groups;
    // Profiles in increasing order of their position (a fraction of the
    // path's length); not owned.
    std::vector<const Spline::tbCrossSectionDesc*> crossSections;
    platform::math::Vec2 firstNodeMin;
    platform::math::Vec2 firstNodeMax;
    platform::math::Vec2 lastNodeMin{9.0f, 1.0f};
    platform::math::Vec2 lastNodeMax{9.0f, 1.0f};
    platform::math::Vec3 startMin;
    platform::math::Vec3 startMax;
    platform::math::Vec3 endMin{1.0f, 1.0f, 1.0f};
    platform::math::Vec3 endMax{1.0f, 1.0f, 1.0f};
    platform::math::Vec3 stepMin{10.0f, 0.0f, 10.0f};
    platform::math::Vec3 stepMax{10.0f, 0.0f, 10.0f};
    int reserved = 0;
};

// Places the groups of `desc` along `spline` (see tbISpline::
// DistributeEntities): the entities of `entities` are disabled, then reused
// in order (moved, scaled and enabled again) before new instances named
// "Entity Instance" are made through the templates and appended. Random
// values come from Tamber::Rand in the order the placement draws them.
// Returns 1.
int DistributeEntities(const tbSpline& spline, const tbDistributeEntityDesc& desc,
                       std::vector<tbINode*>& entities);

}  // namespace Tamber
