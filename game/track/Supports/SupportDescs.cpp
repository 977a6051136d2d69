/*
 * Turns the constant support tables into the records that the rest of the support code works with.
 * CreateSupportDescs drives it: it adds the level of detail first, because the type descriptions
 * point to it, then builds each type from its cylinders, and finally copies the groups and
 * configurations. MakeSupportCylinder derives one cylinder from its table row and can also be
 * called alone, as FitSupportDesc does for repeated sections.
 */
#include "game/track/Supports/SupportDescs.h"

#include <cstddef>
#include <span>

#include "game/track/Supports/SupportConfigTable.h"
#include "game/track/Supports/SupportGroupTable.h"
#include "game/track/Supports/SupportTypeTable.h"
#include "platform/math/Math.h"

namespace Tamber {

namespace {

namespace pm = platform::math;

constexpr int kMeetsEnd = 1;
constexpr int kMaterialUvMode = Mesh::tbPrimitiveDesc::kAroundAndLength;

pm::Vec3 ToVec3(const tbSupportPoint& p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

// Compares the table coordinates exactly, with no tolerance, so ends that should link must be
// entered with equal values.
bool SamePoint(const tbSupportPoint& a, const tbSupportPoint& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The link of the end of cylinder `self` at `point` with join kind `join`.
int ResolveLink(std::span<const tbSupportCylinderData> cylinders, std::size_t self,
                const tbSupportPoint& point, int join, int storedLink) {
    if (join != kMeetsEnd) {
        return storedLink;
    }
    for (std::size_t j = 0; j < cylinders.size(); ++j) {
        const tbSupportCylinderData& other = cylinders[j];
        // The cylinder's own end lies at the point too and would otherwise match itself.
        if (j == self) {
            continue;
        }
        if ((other.startJoin == kMeetsEnd && SamePoint(other.start, point)) ||
            (other.endJoin == kMeetsEnd && SamePoint(other.end, point))) {
            return static_cast<int>(j);
        }
    }
    return storedLink;
}

}  // namespace

Mesh::tbCylinderDesc MakeSupportCylinder(int type, int index) {
    const std::span<const tbSupportCylinderData> cylinders = supports::kSupportTypes[type].cylinders;
    const auto self = static_cast<std::size_t>(index);
    const tbSupportCylinderData& data = cylinders[self];
    const pm::Vec3 start = ToVec3(data.start);
    const pm::Vec3 end = ToVec3(data.end);
    Mesh::tbCylinderDesc cylinder;
    cylinder.radius = static_cast<float>(data.diameter) / 2.0f;
    cylinder.length = pm::Length(end - start);
    cylinder.segments = kSupportCylinderSides;
    cylinder.centre = start + (end - start) * 0.5f;
    // Points from start to end, which SupportLegInWorld relies on to find the start again. The two
    // ends must differ, or there is no direction. A start of (0, 0, 0) and an end of (0, -10, 0)
    // give length 10, centre (0, -5, 0) and direction (0, -1, 0).
    cylinder.direction = pm::Normalize(end - start);
    cylinder.extendToHit = data.ground ? 1 : 0;
    cylinder.startJoin = data.startJoin;
    cylinder.endJoin = data.endJoin;
    cylinder.startJoinIndex = ResolveLink(cylinders, self, data.start, data.startJoin, data.startLink);
    cylinder.endJoinIndex = ResolveLink(cylinders, self, data.end, data.endJoin, data.endLink);
    return cylinder;
}

std::unique_ptr<tbSupportPrimitiveDesc> MakeSupportPrimitiveDesc(
    int type, const std::vector<const Mesh::tbPrimitiveLODDesc*>& lods) {
    auto desc = std::make_unique<tbSupportPrimitiveDesc>();
    desc->type = type;
    std::vector<Mesh::tbPrimitiveDataDesc*> shapes;
    const std::size_t count = supports::kSupportTypes[type].cylinders.size();
    for (std::size_t i = 0; i < count; ++i) {
        desc->cylinders.push_back(
            std::make_unique<Mesh::tbCylinderDesc>(MakeSupportCylinder(type, static_cast<int>(i))));
        // The shape list holds plain pointers while desc owns the cylinders. They stay valid as
        // the vector grows, because only the unique_ptrs move and not the records.
        shapes.push_back(desc->cylinders.back().get());
    }
    desc->descs.push_back(std::make_unique<Mesh::tbPrimitiveDesc>(
        L"Support Primitive Desc - 0", std::move(shapes), lods, L"Support Material", kMaterialUvMode));
    return desc;
}

int CreateSupportDescs(std::vector<std::unique_ptr<Mesh::tbPrimitiveLODDesc>>& lods,
                       std::vector<std::unique_ptr<tbSupportPrimitiveDesc>>& descs,
                       std::vector<std::unique_ptr<tbSupportGroup>>& groups,
                       std::vector<std::unique_ptr<tbSupportConfig>>& configs) {
    lods.push_back(std::make_unique<Mesh::tbPrimitiveLODDesc>(L"Support LOD Desc 1", 0.0f, 1.0f));
    std::vector<const Mesh::tbPrimitiveLODDesc*> levels;
    levels.reserve(lods.size());
    // Takes in levels that were already in the list as well as the one just added; `lods` goes on
    // owning them.
    for (const std::unique_ptr<Mesh::tbPrimitiveLODDesc>& lod : lods) {
        levels.push_back(lod.get());
    }
    // A description's index equals its type only if `descs` was empty on entry, since records are
    // appended.
    for (int type = 0; type < kSupportTypeCount; ++type) {
        descs.push_back(MakeSupportPrimitiveDesc(type, levels));
    }
    for (const std::span<const int> members : supports::kSupportGroups) {
        auto group = std::make_unique<tbSupportGroup>();
        group->types.assign(members.begin(), members.end());
        groups.push_back(std::move(group));
    }
    for (const std::span<const tbSupportConfigStep> steps : supports::kSupportConfigs) {
        auto config = std::make_unique<tbSupportConfig>();
        for (const tbSupportConfigStep& step : steps) {
            tbSupportConfigItem item;
            item.type = step.type;
            item.distance = step.distance;
            config->items.push_back(item);
        }
        configs.push_back(std::move(config));
    }
    return 1;
}

}  // namespace Tamber
