#pragma once

#include <memory>
#include <vector>

#include "platform/math/Types.h"

namespace Tamber {

class tbILoft;
class tbINode;
class tbISpline;
class tbInstance;

// One node of a piece shape: exactly what a spline node is made from after
// its position.
struct tbTrackNode {
    virtual ~tbTrackNode() = default;

    platform::math::Vec3 position;
    // Yaw, pitch, roll in radians, relative to the start frame.
    platform::math::Vec3 rotation;
    int stepCount = 0;
    float inTangentLength = 0.0f;
    float outTangentLength = 0.0f;
    // 1 or more eases the start of the roll change from this node to the next.
    float bankEaseOut = 0.0f;
    // 1 or more eases the end of the roll change that arrives at this node.
    float bankEaseIn = 0.0f;
};

// One piece shape: n nodes make n - 1 pieces, one per consecutive pair.
struct tbTrackPreset {
    virtual ~tbTrackPreset() = default;

    std::vector<std::unique_ptr<tbTrackNode>> nodes;
    // kJumpNone, kJumpStart or kJumpEnd.
    int jumpKind = 0;
};

// The copies that one loft-entity part placed along a piece.
struct tbTrackPieceEntity {
    virtual ~tbTrackPieceEntity() = default;

    // Owned by the part's mesh, not by the record.
    std::vector<tbINode*> instances;
};

// One built piece: one segment of a preset. The loft, its instance, the
// spline and the markers belong to their managers; the record owns only its
// entity records.
struct tbTrackPiece {
    virtual ~tbTrackPiece() = default;

    tbILoft* loft = nullptr;
    tbInstance* loftInstance = nullptr;
    // Two nodes, "0" and "1".
    tbISpline* spline = nullptr;
    tbInstance* markerNormal = nullptr;
    tbInstance* markerSelected = nullptr;
    tbInstance* markerLocked = nullptr;
    tbInstance* markerArrow = nullptr;
    // 0 unselected, 1 selected, 2 locked.
    int selectionState = 0;
    std::vector<std::unique_ptr<tbTrackPieceEntity>> entities;
    int presetIndex = 0;
    int styleIndex = 0;
    // The piece belongs to a track objective, which keeps it alive.
    bool objectivePiece = false;
};

// A place in the world: position, rotation (yaw, pitch, roll in radians) and
// scale.
struct tbPlacement {
    tbPlacement(const platform::math::Vec3& position, const platform::math::Vec3& rotation,
                const platform::math::Vec3& scale)
        : position(position), rotation(rotation), scale(scale) {}
    virtual ~tbPlacement() = default;
    tbPlacement(const tbPlacement&) = default;
    tbPlacement& operator=(const tbPlacement&) = default;

    platform::math::Vec3 position;
    platform::math::Vec3 rotation;
    platform::math::Vec3 scale;
};

}  // namespace Tamber
