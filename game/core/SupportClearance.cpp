// Where supports may stand and what becomes of them when the track under
// them changes: their legs kept clear of track and blockers, their re-seating
// on a reshaped piece, their removal with a piece, and the train striking or
// knocking them away.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Root/PickTypes.h"
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/Loft/ILoft.h"
#include "engine/mesh/LoftMeshData/ILoftMeshData.h"
#include "engine/mesh/Mesh/IMeshGroup.h"
#include "engine/mesh/Primitive/IPrimitive.h"
#include "engine/mesh/PrimitiveMeshData/IPrimitiveMeshData.h"
#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineNode/ISplineNode.h"
#include "engine/spline/SplineStep/SplineStep.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/track/Supports/SupportFit.h"
#include "game/track/Supports/SupportPiece.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "platform/math/Geometry.h"
#include "platform/math/Math.h"

namespace Tamber {
namespace {

namespace pm = platform::math;

// The drop along the up vector from the markers to a support's top.
constexpr float kSupportDrop = 4.2f;
// How far a track box reaches sideways beyond the rails, and above them.
constexpr float kWideMargin = 10.0f;
constexpr float kNarrowMargin = 5.0f;
constexpr float kBoxRise = 3.0f;
// A track box covers this many steps.
constexpr int kBoxSteps = 10;
// A support younger than this is knocked away by the train rather than struck.
constexpr float kKnockAwayAge = 10.0f;
// The look-ahead probes the supports whose centre is this near, on x and z.
constexpr float kSupportProbeReach = 20.0f;
constexpr float kProbeLength = 5.0f;
constexpr float kProbeSide = 1.5f;
constexpr int kAnyPickKind = 3;

// The steps of `piece` its loft has built.
int BuiltSteps(const tbTrackPiece& piece) {
    // A piece without a loft, or whose loft has no mesh group yet, counts as having no built
    // steps.
    if (piece.loft == nullptr || piece.loft->GetMeshGroupCount() == 0) {
        return 0;
    }
    const auto* data = dynamic_cast<const tbILoftMeshData*>(piece.loft->GetMeshGroup(0)->GetMeshData());
    return data != nullptr ? data->GetVisibleSteps() + 1 : 0;
}

// Only a start and a direction go in, so callers turn their end point into a unit direction first.
bool RayMeetsBox(const pm::Box& box, const pm::Vec3& start, const pm::Vec3& direction) {
    return pm::BoxBoundProbe(box.min, box.max, start, direction);
}

pm::Vec3 GrowBox(pm::Box& box, const pm::Vec3& p) {
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
    return p;
}

}  // namespace

// Tests each ground-reaching leg from its top downwards against track and blockers, and fails on
// the first one that meets either. Nothing is created or moved, so it can run before a support
// exists.
bool tbGame::LegsAreClear(const tbSupportPrimitiveDesc& desc, const pm::Vec3& position,
                          const pm::Vec3& rotation) const {
    // The full rotation gives the up vector for the drop, but the support's frame takes only the x
    // angle, as PlaceSupportPrimitive does when it builds the real support.
    const pm::Vec3 up =
        pm::TransformNormal({0.0f, 1.0f, 0.0f}, pm::RotationYawPitchRoll(rotation.x, rotation.y, rotation.z));
    const pm::Matrix toWorld = SupportFrameToWorld(position - up * kSupportDrop, rotation.x);
    for (const std::unique_ptr<Mesh::tbCylinderDesc>& cylinder : desc.cylinders) {
        // Cylinders that do not extend until they hit something are bracing or fixed parts and are
        // not tested.
        if (cylinder->extendToHit == 0) {
            continue;
        }
        const tbSupportLeg leg = SupportLegInWorld(*cylinder, toWorld);
        // The leg's final length is not known before fitting, so the test uses the full ground
        // reach.
        const pm::Vec3 end = leg.centre + leg.direction * kSupportGroundReach;
        if (SegmentHitsTrack(leg.top, end) || IsRayBlocked(leg.top, end)) {
            return false;
        }
    }
    return true;
}

// Works from coarse to fine: the loft's whole bounding box is tried first, and only a piece that
// passes has its steps boxed by ProbeTrackPieceBoxes. A piece without a loft instance is passed
// over.
bool tbGame::SegmentHitsTrack(const pm::Vec3& start, const pm::Vec3& end) const {
    const pm::Vec3 direction = pm::Normalize(end - start);
    return std::any_of(m_TrackPieceList.begin(), m_TrackPieceList.end(), [&](const tbTrackPiece* piece) {
        return piece->loftInstance != nullptr &&
               RayMeetsBox(piece->loftInstance->GetBoundingBox(), start, direction) &&
               ProbeTrackPieceBoxes(start, end, *piece);
    });
}

// Blockers are judged by their bounding boxes alone; an empty list blocks nothing.
bool tbGame::IsRayBlocked(const pm::Vec3& start, const pm::Vec3& end) const {
    const pm::Vec3 direction = pm::Normalize(end - start);
    return std::any_of(g_SupportBlockerList.begin(), g_SupportBlockerList.end(), [&](tbINode* blocker) {
        return RayMeetsBox(blocker->GetBoundingBox(), start, direction);
    });
}

// Wraps the piece's steps in short boxes, so that a curved piece is not judged by one large box
// full of empty space.
bool tbGame::ProbeTrackPieceBoxes(const pm::Vec3& start, const pm::Vec3& end,
                                  const tbTrackPiece& piece) const {
    const pm::Vec3 direction = pm::Normalize(end - start);
    const int style = piece.styleIndex;
    // The margin depends on the track style: styles 1, 2 and 4 get the wide one.
    const float margin = style == 1 || style == 2 || style == 4 ? kWideMargin : kNarrowMargin;
    const int built = BuiltSteps(piece);
    const tbISpline& spline = *piece.spline;
    int stepsBefore = 0;
    // A segment lies between two nodes, so the last node starts none.
    for (int node = 0; node + 1 < spline.GetNodeCount(); ++node) {
        const tbISplineNode& segment = *spline.GetNode(node);
        const int steps = segment.GetStepCount();
        // Left empty until a step seeds it: a box starting at zero would stretch to the world's
        // origin.
        std::optional<pm::Box> box;
        for (int k = 0; k < steps; ++k) {
            const pm::Vec3 p = segment.GetStep(k)->position;
            if (!box) {
                box = pm::Box{p, p};
            }
            GrowBox(*box, p);
            const bool beyondBuilt = stepsBefore + k >= built;
            // A run closes after ten steps, at the segment's end, or at the first step past the
            // built ones. With 25 built steps in a first segment of 40, the boxes cover steps 0 to
            // 9, 10 to 19 and 20 to 25.
            if (k % kBoxSteps == kBoxSteps - 1 || k == steps - 1 || beyondBuilt) {
                // The margins go on a copy. The box widens on x and z and rises at the top, but
                // its underside stays at the lowest step.
                pm::Box probe = *box;
                probe.min.x -= margin;
                probe.min.z -= margin;
                probe.max.x += margin;
                probe.max.z += margin;
                probe.max.y += kBoxRise;
                if (RayMeetsBox(probe, start, direction)) {
                    return true;
                }
                box.reset();
            }
            if (beyondBuilt) {
                break;
            }
        }
        // The built count runs over the whole piece while k restarts in each segment, so the
        // earlier segments' steps are added up here.
        stepsBefore += steps;
    }
    return false;
}

// Moves the supports whose follow spline stands on spline `index` to fit its new shape. The
// follower places the markers, and the normal marker then gives the primitive its position and
// angle.
int tbGame::ReseatSupportsOnPiece(int index) {
    for (const std::unique_ptr<tbSupportPiece>& support : m_SupportPieceList) {
        tbIFollowSpline& follower = *support->followSpline;
        if (follower.GetSplineIndex() != index) {
            continue;
        }
        // With no speed, the update keeps the distance along the spline and only works out the
        // markers' place again.
        follower.SetSpeed(0.0f);
        follower.Update();
        const tbInstance& node = *support->markerNormal;
        pm::Vec3 angles;
        VectorsToAngles(angles, node.GetDirection(), node.GetUp());
        auto* data = dynamic_cast<tbIPrimitiveMeshData*>(support->primitive->GetMeshGroup(0)->GetMeshData());
        if (data == nullptr) {
            continue;
        }
        // The markers stand above the support's top, so the drop is taken off again, as it was
        // when the support was placed.
        data->SetPosition(node.GetPosition() - node.GetUp() * kSupportDrop);
        data->SetRotation({angles.x, 0.0f, 0.0f});
        support->primitive->Rebuild();
        // This follows the rebuild, because the support's bounds may have changed with it.
        m_QuadTree->VerifyNodePlacement(support->instance);
    }
    return 1;
}

int tbGame::DeleteSupportsOnPiece(int index) {
    // DeleteSupportPiece takes the support out of m_SupportPieceList, which would upset a loop
    // over that list, so the matches are gathered first.
    std::vector<tbSupportPiece*> standing;
    for (const std::unique_ptr<tbSupportPiece>& support : m_SupportPieceList) {
        if (support->followSpline->GetSplineIndex() == index) {
            standing.push_back(support.get());
        }
    }
    for (tbSupportPiece* support : standing) {
        DeleteSupportPiece(support);
    }
    return 1;
}

// Returns true when the ray hits a support that stands firm. A hit on a recently placed one
// deletes it, sets `stop` and returns false; `support` is then dangling and must not be used
// again.
bool tbGame::ProbeSupport(const pm::Vec3& start, tbSupportPiece* support, const pm::Vec3& end, bool& stop) {
    Tamber* root = Tamber::GetInstance();
    // The pick state is shared through the root, so the old result is cleared first; otherwise an
    // earlier hit could be read as this one's.
    root->SetPickResult({});
    root->SetPickFilter(kAnyPickKind);
    root->SetPickRay(start, end);
    support->instance->GetEventManager()->Fire(Events::kPick);
    if (root->GetPickResult().hit != 1) {
        return false;
    }
    const float placed = support->placementTime;
    // A time of zero or less, such as the -1 given to supports built along a track, always stands
    // firm. One placed at 100 is knocked away at 105, since 100 is above 95, but is struck at 110.
    if (placed <= 0.0f || placed <= root->GetTime() - kKnockAwayAge) {
        return true;
    }
    DeleteSupportPiece(support);
    stop = true;
    return false;
}

// Narrows the supports in three stages: centre distance on the ground plane, a ray against the
// bounding box, then the exact pick in ProbeSupport. True means that one was struck.
bool tbGame::ProbeSupportsAhead(const pm::Vec3& point, const pm::Vec3& forward, const pm::Vec3& side,
                                const std::vector<std::unique_ptr<tbSupportPiece>>& supports) {
    // The middle and both sides are probed, so a support beside the centre line is also found.
    const std::array<pm::Vec3, 3> ends = {point, point + side * kProbeSide, point - side * kProbeSide};
    // A support knocked away leaves its list: walk a copy, and stop on request.
    std::vector<tbSupportPiece*> near;
    for (const std::unique_ptr<tbSupportPiece>& support : supports) {
        const pm::Box& box = support->instance->GetBoundingBox();
        const pm::Vec3 centre = (box.min + box.max) * 0.5f;
        if (std::hypot(centre.x - point.x, centre.z - point.z) < kSupportProbeReach) {
            near.push_back(support.get());
        }
    }
    for (tbSupportPiece* support : near) {
        const pm::Box& box = support->instance->GetBoundingBox();
        // Each ray starts behind its end point and runs forward, so a support just reached still
        // lies on it.
        const bool ahead = std::any_of(ends.begin(), ends.end(), [&](const pm::Vec3& end) {
            return RayMeetsBox(box, end - forward * kProbeLength, forward);
        });
        if (!ahead) {
            continue;
        }
        bool stop = false;
        for (const pm::Vec3& end : ends) {
            if (ProbeSupport(end - forward * kProbeLength, support, end, stop)) {
                return true;
            }
            // The support has been deleted, so neither its remaining rays nor its box may be
            // touched. The other near supports are left for a later call.
            if (stop) {
                return false;
            }
        }
    }
    return false;
}

}  // namespace Tamber
