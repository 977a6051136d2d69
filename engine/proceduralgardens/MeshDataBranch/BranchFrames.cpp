/*
 * Places the members of a branch part in space and samples their curves. A member is two
 * neighbouring nodes, start and end: PlaceMember sets their positions and frames from the parent's
 * samples and the wind angles, then BuildCurve lays a cubic curve between them and gives its
 * samples a position, a distance and a frame. A child reads its parent's samples, so the parent
 * must be finished first. ComputeFrames runs both steps for one freshly grown member or for the
 * whole part in node order.
 */
#include <algorithm>
#include <cmath>

#include "engine/proceduralgardens/MeshDataBranch/MeshDataBranch.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

namespace Tamber::ProceduralGardens {
namespace {

namespace pm = platform::math;

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;

// The cubic Bezier basis, rows times (t^3, t^2, t, 1).
constexpr float kBezierBasis[4][4] = {{-1.0f, 3.0f, -3.0f, 1.0f},
                                      {3.0f, -6.0f, 3.0f, 0.0f},
                                      {-3.0f, 3.0f, 0.0f, 0.0f},
                                      {1.0f, 0.0f, 0.0f, 0.0f}};

// `v` turned about `axis` by `angle`. A zero axis turns nothing, so a member
// keeps its length whatever angle the wind gives it.
pm::Vec3 Turn(const pm::Vec3& v, const pm::Vec3& axis, float angle) {
    if (angle == 0.0f || pm::LengthSquared(axis) == 0.0f) {
        return v;
    }
    return pm::TransformNormal(v, pm::RotationAxis(axis, angle));
}

tbBranchFrame TurnFrame(const tbBranchFrame& frame, const pm::Vec3& axis, float angle) {
    return {Turn(frame.forward, axis, angle), Turn(frame.side, axis, angle), Turn(frame.up, axis, angle)};
}

// Bent about its side, then turned about its new up.
tbBranchFrame BendAndTurn(const tbBranchFrame& straight, float bend, float turn) {
    const pm::Vec3 bentForward = Turn(straight.forward, straight.side, bend);
    const pm::Vec3 up = Turn(straight.up, straight.side, bend);
    return {Turn(bentForward, up, turn), Turn(straight.side, up, turn), up};
}

// `v` in the left-handed look-at frame looking along `forward` with `up`.
pm::Vec3 InViewOf(const pm::Vec3& v, const pm::Vec3& forward, const pm::Vec3& up) {
    return pm::TransformNormal(v, pm::LookAtLH({0.0f, 0.0f, 0.0f}, forward, up));
}

// Sums the four points by their basis weights. At t = 0 only points[0] counts and at t = 1 only
// points[3]; at t = 0.5 the weights are 0.125, 0.375, 0.375 and 0.125.
pm::Vec3 Bezier(float t, const pm::Vec3 (&points)[4]) {
    const float powers[4] = {t * t * t, t * t, t, 1.0f};
    pm::Vec3 point;
    for (int k = 0; k < 4; ++k) {
        float weight = 0.0f;
        for (int i = 0; i < 4; ++i) {
            weight += powers[i] * kBezierBasis[i][k];
        }
        point = point + points[k] * weight;
    }
    return point;
}

}  // namespace

// Finds the sample from which a child at `distance` is measured; the node must have samples. With
// distances 0, 10, 20, 30 and stride 1, 20 gives index 2, while 25 stops at index 3 and steps back
// to 2.
int tbMeshDataBranch::FindSample(const tbBranchNode& node, float distance) const {
    const int last = static_cast<int>(node.samples.size()) - 1;
    const int stride = std::max(m_SampleStride, node.sampleStride);
    int index = 0;
    while (index < last && node.samples[static_cast<std::size_t>(index)].distance < distance) {
        index += stride;
    }
    index = std::min(index, last);
    if (node.samples[static_cast<std::size_t>(index)].distance != distance) {
        // The sample before, never before the first.
        index = std::max(index - stride, 0);
    }
    return index;
}

void tbMeshDataBranch::ComputeFrames(int first, int partIndex, bool singleMember) {
    tbPart& part = GetPart(partIndex);
    if (singleMember) {
        PlaceMember(part, first);
        BuildCurve(partIndex, first);
        return;
    }
    // Members sit at even indices, and generation appends children after their parent, so this
    // order meets each parent's new curve before its children need it.
    for (int start = 0; start + 1 < static_cast<int>(part.nodes.size()); start += 2) {
        PlaceMember(part, start);
        BuildCurve(partIndex, start);
    }
}

void tbMeshDataBranch::PlaceMember(tbPart& part, int startIndex) {
    tbBranchNode& start = part.nodes[static_cast<std::size_t>(startIndex)];
    tbBranchNode& end = part.nodes[static_cast<std::size_t>(startIndex) + 1];
    const auto windTurn = [&end](const tbBranchFrame& frame) {
        return TurnFrame(TurnFrame(frame, end.bendAxis, end.bendAngle), end.secondAxis, end.secondAngle);
    };
    // The trunk has no parent curve to follow. Its start frame is only read, never written, so the
    // wind does not add up over repeated calls; the end frame takes the wind turn twice and leans
    // further than the member itself.
    if (start.parentIndex < 0) {
        const tbBranchFrame turned = windTurn(start.frame);
        end.position = start.straightEnd + turned.forward * start.segmentLength;
        end.frame = windTurn(turned);
        return;
    }
    tbBranchNode& parent = part.nodes[static_cast<std::size_t>(start.parentIndex)];
    const float distance = parent.curveLength * start.relativePosition;
    // The sample is looked up once and then kept, even when the wind changes the parent's curve.
    // Its distance can therefore pass the child's, and the max below keeps the child from sliding
    // back behind the sample.
    if (start.cachedSampleIndex == -1) {
        start.cachedSampleIndex = FindSample(parent, distance);
    }
    const tbCurveSample& sample = parent.samples[static_cast<std::size_t>(start.cachedSampleIndex)];
    start.position = sample.position + sample.frame.forward * std::max(0.0f, distance - sample.distance);
    start.straightEnd = start.position;

    const tbBranchFrame& reference = start.orientByNode != 0 ? parent.straightFrame : sample.frame;
    const pm::Vec3 tiltedForward = Turn(reference.forward, reference.side, start.tilt);
    const pm::Vec3 tiltedUp = Turn(reference.up, reference.side, start.tilt);
    float spin = start.azimuth + start.whorlAngle;
    // One correction is enough only while the sum is less than a full turn outside the range.
    if (spin >= kTwoPi) {
        spin -= kTwoPi;
    } else if (spin < 0.0f) {
        spin += kTwoPi;
    }
    const tbBranchFrame straight = {Turn(tiltedForward, reference.forward, spin),
                                    Turn(reference.side, reference.forward, spin),
                                    Turn(tiltedUp, reference.forward, spin)};
    end.straightEnd = start.position + straight.forward * start.segmentLength;
    const tbBranchFrame swayed = windTurn(straight);
    end.position = start.position + swayed.forward * start.segmentLength;

    // Mode 0 points the start straight out from the parent, square to its direction; its up then
    // lies along the parent's forward, so the spin need not be applied to it. Mode 1 takes over
    // the parent's frame for a smooth continuation, and the others bend and turn the member's own.
    if (start.startFrameMode == 0) {
        const tbBranchFrame& s = sample.frame;
        start.frame = {Turn(Turn(s.forward, s.side, -kHalfPi), s.forward, spin),
                       Turn(s.side, s.forward, spin), Turn(s.up, s.side, -kHalfPi)};
    } else if (start.startFrameMode == 1) {
        start.frame = sample.frame;
    } else {
        start.frame = BendAndTurn(swayed, start.bend, start.turn);
    }
    end.frame = BendAndTurn(swayed, end.bend, end.turn);
    start.straightFrame = end.straightFrame = swayed;

    // The sway shifts only the end's position, after the frames are set and before BuildCurve
    // runs, so the curve bends to reach the moved tip.
    const pm::Vec3 swayUp = Turn(swayed.up, swayed.forward, end.swayA);
    const pm::Vec3 swaySide = Turn(swayed.side, swayed.forward, end.swayA);
    end.position = end.position + Turn(swayUp, swaySide, end.swayB) * end.swayOffset;
}

bool tbMeshDataBranch::BuildCurve(int partIndex, int startIndex) {
    tbPart& part = GetPart(partIndex);
    tbBranchNode& start = part.nodes[static_cast<std::size_t>(startIndex)];
    const tbBranchNode& end = part.nodes[static_cast<std::size_t>(startIndex) + 1];
    // A third of the tangent turns it into a Bezier control point. A straight member of length 30
    // with tangents of 30 gets its controls at 10 and 20, which spaces the samples evenly.
    for (tbBranchNode* node : {&start, &part.nodes[static_cast<std::size_t>(startIndex) + 1]}) {
        node->outgoingControl = node->position + node->frame.forward * (node->outgoingTangent / 3.0f);
        node->incomingControl = node->position - node->frame.forward * (node->incomingTangent / 3.0f);
    }
    const int n = start.sampleCount;
    std::vector<tbCurveSample>& samples = start.samples;
    // The sample array must already hold n + 1 entries; otherwise the old samples and curveLength
    // stay as they were.
    if (n < 1 || samples.size() != static_cast<std::size_t>(n) + 1) {
        return false;
    }
    const pm::Vec3 points[4] = {start.position, start.outgoingControl, end.incomingControl, end.position};
    const float step = 1.0f / static_cast<float>(n);
    float t = 0.0f;
    for (int j = 0; j <= n; ++j) {
        samples[static_cast<std::size_t>(j)].position = j == n ? end.position : Bezier(t, points);
        t = std::min(t + step, 1.0f);
    }
    samples[0].distance = 0.0f;
    // Distances add up the straight pieces between samples, so curveLength is the length of the
    // sampled line.
    for (std::size_t j = 1; j < samples.size(); ++j) {
        samples[j].distance =
            samples[j - 1].distance + pm::Length(samples[j].position - samples[j - 1].position);
    }
    start.curveLength = samples.back().distance;

    samples[0].frame = start.frame;
    pm::Vec3 side = start.frame.side;
    pm::Vec3 up = start.frame.up;
    for (std::size_t j = 1; j < samples.size(); ++j) {
        const bool last = j + 1 == samples.size();
        const pm::Vec3 forward =
            last ? end.frame.forward : pm::Normalize(samples[j + 1].position - samples[j].position);
        const pm::Vec3 ahead = last ? samples[j].position + end.frame.forward : samples[j + 1].position;
        // The heading to the next sample, seen from the previous sample's frame, gives the angle
        // that carries the side vector along the curve. Up is then rebuilt a quarter turn from
        // side, so the frames follow the bend without being chosen afresh at each sample.
        const pm::Vec3 seen =
            InViewOf(ahead - samples[j].position, samples[j - 1].frame.forward, samples[j - 1].frame.up);
        side = Turn(side, up, std::atan2(seen.x, seen.z));
        up = Turn(side, forward, kHalfPi);
        samples[j].frame = {forward, side, up};
    }

    // Spread the twist between the last sample and the end frame over the member.
    const pm::Vec3 lastUp = InViewOf(samples.back().frame.up, end.frame.forward, end.frame.up);
    // Seen from the end frame, an untwisted up points along +y, a quarter turn from +x, hence the
    // half pi taken off. The wrapping keeps the correction to the shorter way round.
    float twist = std::atan2(lastUp.y, lastUp.x);
    if (twist < 0.0f) {
        twist += kTwoPi;
    }
    twist -= kHalfPi;
    if (twist > kPi) {
        twist -= kTwoPi;
    } else if (twist <= -kPi) {
        twist += kTwoPi;
    }
    for (std::size_t j = 0; j < samples.size(); ++j) {
        // The first sample keeps its frame and the last takes the whole correction. With n = 4 and
        // a twist of half pi, the angles are 0, -pi/8, -pi/4, -3pi/8 and -pi/2.
        const float angle = -static_cast<float>(j) * twist / static_cast<float>(n);
        tbBranchFrame& frame = samples[j].frame;
        frame.side = Turn(frame.side, frame.forward, angle);
        frame.up = Turn(frame.up, frame.forward, angle);
    }
    return true;
}

}  // namespace Tamber::ProceduralGardens
