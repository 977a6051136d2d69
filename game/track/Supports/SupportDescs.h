#pragma once

#include <memory>
#include <vector>

#include "engine/mesh/PrimitiveMeshData/PrimitiveDescs.h"
#include "game/track/Supports/SupportValues.h"

namespace Tamber {

// What a support of one type is built from: one primitive description per
// variant (every type has one), holding cylinder records this record owns at
// fixed addresses, since every build writes its end points back into them.
struct tbSupportPrimitiveDesc {
    virtual ~tbSupportPrimitiveDesc() = default;

    std::vector<std::unique_ptr<Mesh::tbCylinderDesc>> cylinders;
    std::vector<std::unique_ptr<Mesh::tbPrimitiveDesc>> descs;
    int type = 0;
};

// The support types a group draws its member from, in order.
struct tbSupportGroup {
    virtual ~tbSupportGroup() = default;

    std::vector<int> types;
};

struct tbSupportConfigItem {
    virtual ~tbSupportConfigItem() = default;

    int type = 0;
    // Feet along the track from the previous support.
    float distance = 0.0f;
};

// A spacing of supports a track objective may name; it starts again after
// its last item.
struct tbSupportConfig {
    virtual ~tbSupportConfig() = default;

    std::vector<tbSupportConfigItem> items;
};

// Every support cylinder is built with at least this many sides.
inline constexpr int kSupportCylinderSides = 8;

// The cylinder record of cylinder `index` of `type` (0 to 19) as the table
// gives it: radius, length, centre and direction from its ends, its ground
// flag and joins. An end that meets another cylinder's end (join kind 1) is
// linked to the first other cylinder in list order whose start or end of
// join kind 1 is exactly that point; otherwise the table's link stands.
Mesh::tbCylinderDesc MakeSupportCylinder(int type, int index);

// The support primitive description of `type`: its cylinders in table order
// in one part, "Support Primitive Desc - 0", over `lods`, in "Support
// Material", its texture running around and along in feet.
std::unique_ptr<tbSupportPrimitiveDesc> MakeSupportPrimitiveDesc(
    int type, const std::vector<const Mesh::tbPrimitiveLODDesc*>& lods);

// Appends "Support LOD Desc 1", the twenty types' descriptions in type order,
// the nine groups and the thirty configurations. Returns 1.
int CreateSupportDescs(std::vector<std::unique_ptr<Mesh::tbPrimitiveLODDesc>>& lods,
                       std::vector<std::unique_ptr<tbSupportPrimitiveDesc>>& descs,
                       std::vector<std::unique_ptr<tbSupportGroup>>& groups,
                       std::vector<std::unique_ptr<tbSupportConfig>>& configs);

}  // namespace Tamber
