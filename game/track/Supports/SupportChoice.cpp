/*
 * Picks the type of support for a point on the track in three stages. SupportAttitudeOf reduces
 * two spline steps to angles, SupportGroupFor turns those angles and the height into a group
 * index, and ChooseSupportTypeOfGroup turns the index into a type. The caller keeps the current
 * group and member between calls, so a choice depends on the one before it.
 */
#include "game/track/Supports/SupportChoice.h"

#include <cmath>

#include "engine/core/Helpers/Random.h"
#include "engine/spline/SplineStep/SplineStep.h"
#include "platform/math/Math.h"

namespace Tamber {

namespace {

namespace pm = platform::math;

constexpr float kQuarterTurn = 0.7853982f;
constexpr float kThreeQuarterTurn = 2.3561945f;
constexpr float kTurning = 0.05f;
constexpr float kSteepFall = 0.3926991f;
constexpr float kHighAboveGround = 70.0f;
// Keeps the drawn member below the group's size even for the largest draw.
constexpr float kDrawScale = 0.999f;

// Positions in the group list, which CreateSupportDescs fills in table order; reordering that
// table changes what these select.
enum tbSupportGroupIndex {
    kLowStraight = 0,
    kHighStraight = 1,
    kBankedRight = 2,
    kBankedLeft = 3,
    kSteepFalling = 5,
    kInvertedStraight = 6,
    kInvertedRight = 7,
    kInvertedLeft = 8,
};

bool RolledRight(float roll) {
    return roll >= kQuarterTurn && roll <= kThreeQuarterTurn;
}

bool RolledLeft(float roll) {
    return roll >= -kThreeQuarterTurn && roll <= -kQuarterTurn;
}

}  // namespace

tbSupportAttitude SupportAttitudeOf(const tbSplineStep& current, const tbSplineStep& earlier) {
    const pm::Vec3& forward = current.forward;
    const float yaw = std::atan2(forward.x, forward.z);
    // Negated so that falling is positive: a forward of (0, -0.6, 0.8) gives about 0.64, which is
    // past kSteepFall.
    const float pitch = -std::atan2(forward.y, std::sqrt(forward.x * forward.x + forward.z * forward.z));
    // The rotation is orthonormal: its transpose turns the up vector back.
    const pm::Matrix back = pm::Transpose(pm::RotationYawPitchRoll(yaw, pitch, 0.0f));
    // With yaw and pitch undone, the tilt left in the up vector is pure roll.
    const pm::Vec3 up = pm::TransformNormal(current.up, back);
    const pm::Matrix earlierFrame =
        pm::LookAtLH(earlier.position, earlier.position + earlier.forward, earlier.up);
    const pm::Vec3 heading = pm::TransformNormal(forward, earlierFrame);
    tbSupportAttitude attitude;
    attitude.upright = current.up.y > 0.0f;
    attitude.pitch = pitch;
    attitude.roll = std::atan2(up.x, up.y);
    attitude.turn = std::atan2(heading.x, heading.z);
    return attitude;
}

int SupportGroupFor(const tbSupportAttitude& attitude, float heightAboveGround) {
    if (attitude.upright) {
        // Bank is tested before turn and turn before slope, so a steep banked curve gets a banked
        // group.
        if (RolledRight(attitude.roll)) {
            return kBankedRight;
        }
        if (RolledLeft(attitude.roll)) {
            return kBankedLeft;
        }
        if (attitude.turn > kTurning) {
            return kBankedRight;
        }
        if (attitude.turn < -kTurning) {
            return kBankedLeft;
        }
        if (attitude.pitch >= kSteepFall) {
            return kSteepFalling;
        }
        return heightAboveGround > kHighAboveGround ? kHighStraight : kLowStraight;
    }
    if (RolledRight(attitude.roll)) {
        return kInvertedRight;
    }
    if (RolledLeft(attitude.roll)) {
        return kInvertedLeft;
    }
    // The turn is measured in the earlier step's own frame, whose right side swaps over when the
    // track is upside down, so the signs are the reverse of the upright case.
    if (attitude.turn < -kTurning) {
        return kInvertedRight;
    }
    if (attitude.turn > kTurning) {
        return kInvertedLeft;
    }
    return kInvertedStraight;
}

int ChooseSupportTypeOfGroup(const std::vector<std::unique_ptr<tbSupportGroup>>& groups, int group,
                             int& groupIndex, int& groupMember) {
    if (group != groupIndex) {
        groupIndex = group;
        const auto members = static_cast<float>(groups[group]->types.size());
        // With four members the largest draw gives 0.999 * 4 = 3.996, cut to 3. The group must
        // hold at least one type for the member to exist.
        groupMember = static_cast<int>(static_cast<float>(Rand()) / static_cast<float>(kRandMax) *
                                       kDrawScale * members);
    }
    return groups[groupIndex]->types[groupMember];
}

}  // namespace Tamber
