// The train against the world: the look-ahead that ends a run before the
// train runs into track, the glider held over the ground, the crashed cars'
// contacts with the ground.

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Element/Instance.h"
#include "engine/core/Root/PickTypes.h"
#include "engine/core/Root/Tamber.h"
#include "engine/input/Controller/IController.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/mesh/Loft/ILoft.h"
#include "engine/mesh/LoftMeshData/ILoftMeshData.h"
#include "engine/mesh/Mesh/IMeshGroup.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineNode/ISplineNode.h"
#include "engine/spline/SplineStep/SplineStep.h"
#include "engine/terrain/interfaces/ITerrain.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/TrackObjective.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "game/train/FlightLimits.h"
#include "game/train/TrainSounds.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

namespace Tamber {
namespace {

namespace pm = platform::math;

// How far above the front part's node, along its own up, the probed point lies; the probe tilts
// with the train in a bank or a loop.
constexpr float kProbeHeight = 1.5f;
constexpr float kProbeSide = 1.5f;
constexpr float kWideRadius = 10.0f;
constexpr float kNarrowRadius = 5.0f;
constexpr int kSamples = 10;
// A segment needs at least 10 steps to be sampled, so that the ten samples fall on ten different
// steps.
constexpr int kLeastSegmentSteps = 9;
// Track pieces the look-ahead never probes: the opening pieces and the station's.
constexpr int kOpeningPresets = 1;
constexpr int kStationEntrance = 60;
constexpr int kDayNightDay2 = 74;
constexpr int kDayNightLarge = 76;
// The front car may be at most this far from the origin along x and along z.
constexpr float kParkBound = 1900.0f;
// The ground ray starts this far above the tested point, so that ground lying over a sunken corner
// is still met.
constexpr float kContactProbe = 20.0f;
// The height of the ground when the game has no terrain.
constexpr float kFlatGround = 60.0f;
constexpr float kContactFriction = 0.1f;
constexpr float kContactSoftness = 0.7f;
constexpr float kCrashSoundSpeed = 10.0f;
constexpr float kCrashedCarSpeedFactor = 5.0f;

// Points on the faces count as inside.
bool Contains(const pm::Box& box, const pm::Vec3& p) {
    return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y && p.z >= box.min.z &&
           p.z <= box.max.z;
}

// The steps of `piece` its loft has built.
int BuiltSteps(const tbTrackPiece& piece) {
    // A piece without a loft or mesh gives 0. IsPointNearTrackPiece then finds each sample at or
    // past the built end, so such a piece is never struck. With 12 visible steps the result is 13,
    // and the steps 0 to 12 can be struck.
    if (piece.loft == nullptr || piece.loft->GetMeshGroupCount() == 0) {
        return 0;
    }
    const auto* data = dynamic_cast<const tbILoftMeshData*>(piece.loft->GetMeshGroup(0)->GetMeshData());
    return data != nullptr ? data->GetVisibleSteps() + 1 : 0;
}

}  // namespace

// Searches in two passes: ten coarse samples per spline segment, then single steps around the
// samples that come close enough. The train's own surroundings are left out, since the probe is
// always close to the track being ridden. The train list must not be empty and the piece must have
// a spline.
bool tbGame::IsPointNearTrackPiece(const pm::Vec3& point, const tbTrackPiece& piece) const {
    const int style = piece.styleIndex;
    const float radius = style == 1 || style == 2 || style == 4 ? kWideRadius : kNarrowRadius;
    const int built = BuiltSteps(piece);
    const tbTrain& train = *m_TrainList.front();
    // This index is compared with the piece's place in m_TrackPieceList, which only works while
    // the follower's splines stand in the same order as that list.
    const int trainIndex = train.follower->GetSplineIndex();
    const float trainDistance = train.follower->GetDistance();
    const auto& splines = train.follower->GetSplines();
    const float trainLength = static_cast<std::size_t>(trainIndex) < splines.size()
                                  ? splines[static_cast<std::size_t>(trainIndex)]->GetLength()
                                  : 0.0f;
    const auto found = std::find(m_TrackPieceList.begin(), m_TrackPieceList.end(), &piece);
    const int pieceIndex =
        found == m_TrackPieceList.end() ? -1 : static_cast<int>(found - m_TrackPieceList.begin());
    const tbISpline& spline = *piece.spline;
    // The built count runs over the whole piece while samples count from their own segment, so
    // this carries the steps of the earlier segments.
    int stepsBefore = 0;
    for (int node = 0; node + 1 < spline.GetNodeCount(); ++node) {
        const tbISplineNode& segment = *spline.GetNode(node);
        const int steps = segment.GetStepCount();
        // Even an unprobed segment adds its steps, or the built test of the later segments would
        // be off by that many.
        if (steps <= kLeastSegmentSteps) {
            stepsBefore += steps;
            continue;
        }
        const float length = segment.GetStep(steps - 1)->distance - segment.GetStep(0)->distance;
        // Five average step lengths plus the strike radius. A segment 100 long with 50 steps has
        // steps of 2, so with the narrow radius the window is 10 + 5 = 15.
        const float window = (length / static_cast<float>(steps)) * 0.5f * 10.0f + radius;
        for (int k = 0; k < kSamples; ++k) {
            // The middle of the k-th tenth of the segment: with 50 steps and k = 3 this is 5 * 3.5
            // = 17.5, cut to step 17.
            const int sample =
                static_cast<int>(static_cast<float>(steps) / kSamples * (static_cast<float>(k) + 0.5f));
            if (sample >= steps) {
                break;
            }
            const tbSplineStep& at = *segment.GetStep(sample);
            // On the train's own piece, samples closer than two windows along the track are
            // skipped: with a window of 15 and the train at 40, those between 10 and 70. The other
            // two cases carry the exclusion over to the previous and the next piece, when the
            // train is within a window of its own piece's start or end.
            const bool nearTrain =
                (pieceIndex == trainIndex && std::fabs(at.distance - trainDistance) < 2.0f * window) ||
                (pieceIndex == trainIndex - 1 && trainDistance < window && length - at.distance < window) ||
                (pieceIndex == trainIndex + 1 && trainLength - trainDistance < window &&
                 at.distance < window);
            if (nearTrain || stepsBefore + sample >= built || pm::Length(point - at.position) >= window) {
                continue;
            }
            // The fine pass begins at the start of the tenth, not at its sample: with 50 steps and
            // k = 3 it tests the steps 15 to 24. The lower bound on steps keeps the index inside
            // the segment.
            const int first = static_cast<int>(static_cast<float>(steps) / kSamples * static_cast<float>(k));
            for (int s = first; s < std::min(first + kSamples, steps); ++s) {
                if (pm::Length(point - segment.GetStep(s)->position) < radius) {
                    return true;
                }
            }
        }
        stepsBefore += steps;
    }
    return false;
}

// Tests a single point over the front part, first against the laid track, then the supports, then
// the level's own sections, and stops at the first strike. Nothing is struck while results are
// shown, scoring is suppressed or no train exists.
bool tbGame::CheckCollisionAhead() {
    if (m_ResultsShown || g_SuppressScoring != 0 || m_TrainList.empty()) {
        return false;
    }
    const tbINode& front = *m_TrainList.front()->parts.front()->node;
    const pm::Vec3 probe = front.GetPosition() + front.GetUp() * kProbeHeight;
    for (const tbTrackPiece* piece : m_TrackPieceList) {
        const int preset = piece->presetIndex;
        if (preset <= kOpeningPresets || preset == kStationEntrance || preset == kDayNightDay2 ||
            preset == kDayNightLarge || piece->loftInstance == nullptr ||
            piece->loftInstance->GetEnabled() == 0) {
            continue;
        }
        // The box test comes first because it is cheap and spares the walk along the spline. It
        // also bounds the strike: a probe within the radius but outside the loft's box does not
        // count.
        if (Contains(piece->loftInstance->GetBoundingBox(), probe) && IsPointNearTrackPiece(probe, *piece)) {
            return true;
        }
    }
    const pm::Vec3 forward = front.GetDirection();
    const pm::Vec3 side = pm::Normalize(pm::Cross(front.GetUp(), forward));
    if (ProbeSupportsAhead(probe, forward, side, m_SupportPieceList)) {
        return true;
    }
    // A laid image rides over the level's sections without linking them.
    return !m_PrebuiltTrackLoaded && StrikesTrackObjectiveAhead(probe, forward, side);
}

bool tbGame::StrikesTrackObjectiveAhead(const pm::Vec3& point, const pm::Vec3& forward,
                                        const pm::Vec3& side) {
    // Without this return the upper limit of the clamp would be -1, below its lower limit, which
    // std::clamp does not allow.
    if (m_ObjectiveGroupList.empty()) {
        return false;
    }
    const int last = static_cast<int>(m_ObjectiveGroupList.size()) - 1;
    // A level index past the end uses the last group and a negative one the first: with three
    // groups, 7 gives group 2.
    const tbObjectiveGroup& group =
        *m_ObjectiveGroupList[static_cast<std::size_t>(std::clamp(g_LevelIndex, 0, last))];
    for (const std::unique_ptr<tbObjective>& objective : group.objectives) {
        for (tbObjectiveInstance* instance : objective->instances) {
            const auto* track = dynamic_cast<const tbTrack*>(instance);
            if (track == nullptr || track->preset == kStationEntrance) {
                continue;
            }
            // Supports are tested before the hit flag is looked at, so a section already hit still
            // has solid supports while its track pieces no longer count.
            if (ProbeSupportsAhead(point, forward, side, track->supports)) {
                return true;
            }
            if (track->hit != 0) {
                continue;
            }
            // The section's pieces count whatever their preset or shown state.
            for (const tbTrackPiece* piece : track->pieces) {
                if (piece->loftInstance != nullptr &&
                    Contains(piece->loftInstance->GetBoundingBox(), point) &&
                    IsPointNearTrackPiece(point, *piece)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// In modes without riding the controller is not created, and UpdateGlider relies on finding it
// null there. The node has to exist first because the controller is made with it.
int tbGame::CreateGliderController() {
    if (!IsRidingMode(g_GameMode)) {
        return 1;
    }
    m_GliderNode = Tamber::GetInstance()->CreateNode(L"Glider");
    m_GliderController = Input::tbIInputManager::GetInstance()->CreateControllerGlider(
        L"Controller Glider", 0, m_GliderNode, m_Terrain, false, nullptr);
    return 1;
}

// Moves the glider, then decides between a crash and a hold: below the ground, a steep dive or a
// used-up skim time ends the run, and any other contact lifts the glider back to the surface.
int tbGame::UpdateGlider() {
    if (!m_TrainFlying || m_GliderController == nullptr) {
        return 1;
    }
    m_GliderController->Update(0);
    const pm::Vec3 at = m_GliderNode->GetPosition();
    const float ground = GetGroundHeight(at.x, at.y, at.z);
    const bool straight = IsGliderInStraightFlight();
    bool heldOrStruck = false;
    if (m_GliderNode->GetDirection().y <= kSteepDive || (straight && m_GliderSkimTime >= kLongestSkim)) {
        if (at.y < ground) {
            OnTrainHitObject(0);
            heldOrStruck = true;
        }
    } else if (at.y < ground) {
        // Only straight flight uses up the skim time; in guided flight the glider can be held on
        // the ground without limit.
        if (straight) {
            m_GliderSkimTime += Tamber::GetInstance()->GetFrameDelta();
        }
        HoldGliderAt(ground);
        heldOrStruck = true;
    }
    // The skim time restarts only after a clear climb. Between the ground and this margin it is
    // kept, so short hops do not renew it.
    if (!heldOrStruck && at.y > ground + kSkimRelease) {
        m_GliderSkimTime = 0.0f;
    }
    if (!m_TrainList.empty()) {
        const pm::Vec3 front = m_TrainList.front()->parts.front()->node->GetPosition();
        // It is the front car that must stay in the park, not the glider. Exactly 1900 is still
        // inside.
        if (front.x < -kParkBound || front.x > kParkBound || front.z < -kParkBound || front.z > kParkBound) {
            OnTrainHitObject(0);
        }
    }
    return 1;
}

// Gives each of the eight corners of each car's box its own ground contact, so that a tilted car
// is pushed up where it touches. The train list must not be empty.
int tbGame::CollideTrainWithTerrain() {
    for (const auto& part : m_TrainList.front()->parts) {
        Physics::tbIPhysicsBox& box = *part->box;
        ClampBodySpeed(&box, kCrashedCarSpeedFactor);
        const pm::Vec3 half = box.GetSize() * 0.5f;
        const pm::Matrix rotation = box.GetRotation();
        const pm::Vec3 centre = box.GetPosition();
        for (int corner = 0; corner < 8; ++corner) {
            // The three low bits of the corner number choose the signs of x, y and z: corner 5
            // (binary 101) is +x, -y, +z. The offset is rotated before the centre is added, so the
            // box turns about its centre.
            const pm::Vec3 local{(corner & 1) != 0 ? half.x : -half.x, (corner & 2) != 0 ? half.y : -half.y,
                                 (corner & 4) != 0 ? half.z : -half.z};
            RespondToTerrainHit(&box, pm::TransformCoord(local, rotation) + centre, kContactFriction, 0.0f);
        }
    }
    return 1;
}

int tbGame::RespondToTerrainHit(Physics::tbIPhysics* body, const pm::Vec3& point, float friction,
                                float secondValue) {
    tbPickResult hit;
    if (m_Terrain != nullptr) {
        const tbPickRay probe{point + pm::Vec3{0.0f, kContactProbe, 0.0f}, point};
        m_Terrain->IntersectRay(hit, probe);
        // Outside the terrain there is no ground to touch.
        if (hit.hit != 1) {
            return 1;
        }
    } else {
        // The flat ground is given as a pick result so that the code below serves both cases. A
        // point exactly at 60 touches, with depth 0.
        hit.hit = point.y <= kFlatGround ? 1 : 0;
        hit.point = {point.x, kFlatGround, point.z};
        hit.normal = {0.0f, 1.0f, 0.0f};
        if (hit.hit == 0) {
            return 1;
        }
    }
    if (point.y <= hit.point.y) {
        const pm::Vec3 velocity = body->GetLinearVelocity();
        // A body at rest has no heading, and normalizing a zero vector would divide by zero, so
        // the zero vector is passed instead.
        const pm::Vec3 along = pm::Length(velocity) > 0.0f ? pm::Normalize(velocity) : pm::Vec3{};
        // The depth is the height of the ground above the point: on flat ground a corner at 57.5
        // is 2.5 deep.
        body->AddWorldContact(hit.point, hit.normal, hit.point.y - point.y, friction, secondValue,
                              kContactSoftness, along);
    }
    const tbTrain& train = *m_TrainList.front();
    // One car speaks for the whole train, so the crash sound is not asked for by each of them. The
    // size test protects the index on a short train.
    if (train.parts.size() > kWatchedCar && body == train.parts[kWatchedCar]->box &&
        pm::Length(body->GetLinearVelocity()) > kCrashSoundSpeed) {
        PlayTrainSound(train, kCrashSound);
    }
    return 1;
}

int tbGame::ClampBodySpeed(Physics::tbIPhysics* body, float factor) {
    pm::Vec3 velocity = body->GetLinearVelocity();
    // The velocity is written back only when it was cut. With factor 5 the limit is 50 at a frame
    // scale of 1 and 25 at a scale of 2.
    if (ClampBodyVelocity(velocity, factor, Tamber::GetInstance()->GetFrameScale())) {
        body->SetLinearVelocity(velocity);
    }
    return 1;
}

}  // namespace Tamber
