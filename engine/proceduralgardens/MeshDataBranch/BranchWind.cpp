/*
 * Turns wind readings into sway and bend values on the members' end nodes, then renews what
 * depends on them. For each animated part, Animate walks the start and end node pairs while three
 * cursors step through the sway, turbulence and bend winds. Once a part's nodes are set, its
 * frames are computed and its clusters placed and scaled, in that order. The frames go to the
 * device once, after the last part.
 */
#include <algorithm>
#include <cmath>

#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/proceduralgardens/MeshDataBranch/MeshDataBranch.h"
#include "engine/proceduralgardens/ProceduralGardensManager/ProceduralGardensManager.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

namespace Tamber::ProceduralGardens {
namespace {

namespace pm = platform::math;

constexpr float kSwayPerScale = 0.0125f;
constexpr float kBendPerScale = 0.001875f;
constexpr float kSwayRadiusUnit = 1.278f;
constexpr float kSwayLengthUnit = 40.0f;
constexpr float kDownwindReach = 10.0f;
constexpr float kMostBend = 0.7853982f;

// Successive members read successive instances of one wind, wrapping at its
// instance count. A wind that is gone, or has no instances, gives none.
class tbWindCursor {
public:
    explicit tbWindCursor(const tbIWind* wind) : m_Wind(wind) {}
    const tbIWindInstance* Current() const {
        return m_Wind != nullptr && m_Wind->GetInstanceCount() > 0 ? m_Wind->GetInstance(m_Index) : nullptr;
    }
    // The count is read afresh at each step. With 3 instances, successive members read 0, 1, 2, 0,
    // 1.
    void Advance() {
        const int count = m_Wind != nullptr ? m_Wind->GetInstanceCount() : 0;
        m_Index = count > 0 && m_Index + 1 < count ? m_Index + 1 : 0;
    }

private:
    const tbIWind* m_Wind;
    int m_Index = 0;
};

float ClampOffset(float offset, float curveLength) {
    // The absolute value keeps the lower bound below the upper, as std::clamp requires. A length
    // of 10 allows offsets from -5 to 5.
    const float most = std::fabs(curveLength) / 2.0f;
    return std::clamp(offset, -most, most);
}

}  // namespace

int tbMeshDataBranch::Animate() {
    if (!tbProceduralGardensManager::GetInstance()->IsBuildEnabled()) {
        return 1;
    }
    bool moved = false;
    for (int i = 0; i < GetPartCount(); ++i) {
        tbPart& part = GetPart(i);
        if (part.animated == 0) {
            continue;
        }
        // New cursors for each part start at instance 0, so a member reads the same instances on
        // every call as long as the nodes and instance counts stay the same.
        tbWindCursor sway(part.swayWind);
        tbWindCursor turbulence(part.turbulenceWind);
        tbWindCursor bend(part.bendWind);
        const float swayScale = (part.model != nullptr ? part.model->swayScale : 1.0f) * kSwayPerScale;
        const float bendScale =
            (part.model != nullptr ? part.model->bendScale : 1.0f) * kBendPerScale * part.bendWeight;
        for (std::size_t s = 0; s + 1 < part.nodes.size(); s += 2) {
            const tbBranchNode& start = part.nodes[s];
            tbBranchNode& end = part.nodes[s + 1];
            const bool trunk = start.parentIndex < 0;
            const tbIWindInstance* swayInstance = sway.Current();
            // The trunk does not sway, and the radius test guards the division below. Without a
            // sway instance the end node keeps its last sway values.
            if (!trunk && swayInstance != nullptr && start.radius > 0.0f) {
                // Thin, long members sway most: twice the radius halves h and twice the length
                // doubles it. With radius 1.278, length 40 and weights, scales and factor of 1, h
                // is 0.0125, so a speed of 4 gives an offset of 0.05.
                const float h = part.swayWeight * swayScale / (start.radius / kSwayRadiusUnit) *
                                (start.curveLength / kSwayLengthUnit) * start.swayFactor;
                end.swayA = swayInstance->GetDirection();
                end.swayB = swayInstance->GetPitch();
                end.swayOffset = ClampOffset(swayInstance->GetSpeed() * h, start.curveLength);
                if (const tbIWindInstance* gust = turbulence.Current()) {
                    // The gust scales with the sway speed too: a gust speed of 0.5 in that example
                    // adds 0.025. The sum is clamped again, since it can pass the limit even when
                    // the first offset did not.
                    end.swayOffset = ClampOffset(
                        end.swayOffset + gust->GetSpeed() * swayInstance->GetSpeed() * h, start.curveLength);
                }
                // This cursor moves only for members that sway, unlike the other two, so the first
                // branch after a trunk reads turbulence instance 0 but sway instance 1.
                turbulence.Advance();
            }
            if (const tbIWindInstance* bendInstance = bend.Current()) {
                const pm::Vec3 downwind = pm::TransformNormal(
                    {0.0f, 0.0f, 1.0f},
                    pm::RotationYawPitchRoll(bendInstance->GetDirection(), bendInstance->GetPitch(), 0.0f));
                const pm::Vec3 target = end.straightEnd + downwind * kDownwindReach;
                const pm::Vec3 along = pm::Normalize(end.straightEnd - start.straightEnd);
                const pm::Vec3 toward = pm::Normalize(target - start.straightEnd);
                // The axis is square to the member and the wind, and the bend turns the one toward
                // the other. It is not normalized: it shortens as the two directions close up and
                // is zero when they agree.
                end.bendAxis = pm::Cross(along, toward);
                // Members thinner than minimumSwayRadius bend as if they had that radius, which
                // also keeps a zero radius from dividing.
                float angle = bendInstance->GetSpeed() * bendScale /
                              std::max(start.radius, part.minimumSwayRadius) * start.bendFactor;
                if (trunk) {
                    angle *= part.trunkBendWeight;
                }
                end.bendAngle = std::clamp(angle, -kMostBend, kMostBend);
                end.secondAxis = {};
                end.secondAngle = 0.0f;
            }
            sway.Advance();
            bend.Advance();
        }
        // Clusters are placed on the member samples and scaled by their new height, so this order
        // has to hold.
        ComputeFrames(0, i, false);
        PlaceLeafClusters(i);
        ScaleLeafClusters(i);
        moved = true;
    }
    if (moved) {
        WriteFrames();
    }
    return 1;
}

}  // namespace Tamber::ProceduralGardens
