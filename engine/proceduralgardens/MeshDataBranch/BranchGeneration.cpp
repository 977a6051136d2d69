/*
 * Grows the members and leaf clusters of one part from its tree record. GenerateBranches reloads
 * the random queues, sets the limits of the level of detail and starts at the root record;
 * GrowRecord walks a record along its parent and recurses into the child and next records of each
 * member that GrowMember adds. GrowMember computes the curve at once, because clusters, children
 * and continuations are placed by its length. The walk's counters run on across the whole part,
 * and its overgrown flag ends the growth and empties the part. The order of random draws is part
 * of the result: moving a draw changes the tree.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/proceduralgardens/MeshDataBranch/MeshDataBranch.h"
#include "engine/proceduralgardens/ProceduralGardensManager/ProceduralGardensManager.h"
#include "engine/proceduralgardens/TreeRecord/TreeRecord.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber::ProceduralGardens {

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kThreeHalfPi = 4.712389f;
// How a record attaches to its parent: the trunk has none, a next record grows once from the
// parent's tip, and a child record repeats at positions along the parent.
constexpr int kTrunk = 0;
constexpr int kNext = 1;
constexpr int kChild = 2;

// Random channels, by what they decide.
enum Channel : int {
    kStartChannel = 0,
    kSpacingChannel = 1,
    kCountChannel = 2,
    kSegmentChannel = 3,
    kLengthChannel = 4,
    kTipXChannel = 5,
    kTipYChannel = 6,
    kTipZChannel = 7,
    kWhorlChannel = 8,
    kAzimuthChannel = 9,
    kTiltChannel = 10,
    kStartTurnChannel = 11,
    kStartBendChannel = 12,
    kEndTurnChannel = 13,
    kEndBendChannel = 14,
    kTextureChannel = 15,
    kFirstClusterChannel = 16,
    kClusterStepChannel = 17,
    kClusterCountChannel = 18,
    kClusterSizeChannel = 19,
    kAzimuthStepChannel = 20,
};

// a / b, or 0 where b is 0 (a member of zero length or segment fraction).
float Ratio(float a, float b) {
    return b != 0.0f ? a / b : 0.0f;
}

}  // namespace

// What one part's generation carries across members and records.
struct tbBranchWalk {
    int part = 0;
    float thinningDistance = 0.0f;
    // Thinned candidates after each unthinned one; 0 thins none.
    int thinningPeriod = 0;
    // Candidates left out after each cluster created; 0 creates them all.
    int skipPeriod = 0;
    int maximumSides = std::numeric_limits<int>::max();
    bool thirdLevel = false;
    int variantIndex = 0;
    int thinningCounter = 0;
    int skipCounter = 0;
    // Set once the part outgrows its limits: it then grows nothing.
    bool overgrown = false;
};

// One visit of a record along one parent member.
struct tbRecordVisit {
    tbCorrectedFlags flags;
    // The position whose counter equals this value grows without wood: 2 bares every third
    // position, 0 all of them.
    std::int32_t barePeriod = 0;
    float position = 0.0f;
    // Position 30 on a parent with a curve of 60 and a nominal length of 100 is 0.3 of the nominal
    // length but 0.5 of the curve. Lengths and radii use the first, placement the second.
    float fractionOfNominal = 0.0f;
    float fractionOfCurve = 0.0f;
    int positionCounter = 0;
    float lengthStep = 0.0f;
    float tiltStep = 0.0f;
    float azimuthStep = 0.0f;
    int memberIndex = 0;
    int memberCount = 0;
    float whorlAngle = 0.0f;
    float whorlStep = 0.0f;
};

float tbMeshDataBranch::Fraction(int channel) {
    return static_cast<float>(static_cast<double>(NextTreeRandom(channel)) / 32767.0);
}

float tbMeshDataBranch::Draw(int channel, float from, float to) {
    const double r = static_cast<double>(NextTreeRandom(channel)) / 32767.0;
    return static_cast<float>(from + r * (static_cast<double>(to) - from));
}

int tbMeshDataBranch::DrawCount(int channel, std::int32_t from, std::int32_t to) {
    // In floating point: the range of two 32-bit counts does not fit one.
    const double r = static_cast<double>(NextTreeRandom(channel)) / 32767.0;
    // The extra 0.99 gives the upper bound its share after truncation: 2 to 4 becomes 2 + r *
    // 2.99, which yields 4 from about r = 0.67. Equal bounds always give that count. The clamp
    // below keeps the conversion to int in range, and a count of 0 or less grows nothing.
    const double count = std::trunc(from + r * (static_cast<double>(to) - from + 0.99));
    // Past the limits the part grows nothing anyway.
    return static_cast<int>(std::clamp(count, -1.0, static_cast<double>(kMaxLeafClusters + 1)));
}

void tbMeshDataBranch::GenerateBranches(int partIndex) {
    tbPart& part = GetPart(partIndex);
    tbProceduralGardensManager* manager = tbProceduralGardensManager::GetInstance();
    // Each generation starts from the manager's recorded values, not from what the last one left
    // in the queues. Separate channels keep a draw skipped for one decision from shifting the
    // values of another.
    for (int channel = 0; channel < kRandomChannelCount; ++channel) {
        const std::vector<std::int32_t>& history = manager->GetRandomHistory(channel);
        m_RandomQueues[static_cast<std::size_t>(channel)].assign(history.begin(), history.end());
    }
    part.clusters.clear();
    part.nodes.clear();
    m_SampleStride = 1;

    tbBranchWalk walk;
    walk.part = partIndex;
    // Coarser levels create fewer clusters and cap the sides: level 2 makes every second cluster
    // and level 3 every fourth. Any other level makes them all with no cap on sides.
    if (GetLodLevel() == 2.0f) {
        walk.thinningDistance = 800.0f;
        walk.thinningPeriod = 3;
        walk.skipPeriod = 1;
        walk.maximumSides = 4;
    } else if (GetLodLevel() == 3.0f) {
        walk.thinningDistance = 0.0f;
        walk.thinningPeriod = 0;
        walk.skipPeriod = 3;
        walk.maximumSides = 3;
        walk.thirdLevel = true;
    } else {
        walk.thinningDistance = 400.0f;
        walk.thinningPeriod = GetName() == L"PerimeterTree1 MD" ? 0 : 1;
        walk.skipPeriod = 0;
    }
    if (part.tree != nullptr && part.tree->root) {
        GrowRecord(walk, *part.tree->root, kTrunk, -1, 0);
    }
    // Nothing half grown is kept. The warning's key holds only the name, so several overgrown
    // parts of one mesh data share a warning.
    if (walk.overgrown) {
        part.nodes.clear();
        part.clusters.clear();
        const std::string name = platform::os::ToUtf8(GetName());
        platform::os::LogWarningOnce(
            "overgrown " + name,
            fmt::format("Branch mesh data \"{}\": part {} grows more than {} members or {} leaf clusters; it "
                        "grows nothing",
                        name, partIndex, kMaxMembers, kMaxLeafClusters));
    }
    m_SampleStride = 1;
    part.vertexCount = 0;
    part.triangleCount = 0;
}

void tbMeshDataBranch::GrowRecord(tbBranchWalk& walk, const tbBranchRecord& record, int kind, int parentStart,
                                  int depth) {
    tbPart& part = GetPart(walk.part);
    tbRecordVisit visit;
    visit.flags = CorrectFlags(record);
    // At the third level deep leafy members carry leaves and no wood: for
    // this generation only, the records stay as read.
    visit.barePeriod = walk.thirdLevel && record.leaf && depth >= 2 ? 0 : record.BarePeriod;
    // Copied out because growing members appends to part.nodes, which can move the parent in
    // memory.
    float parentCurve = 0.0f;
    float parentNominal = 0.0f;
    if (kind != kTrunk) {
        const tbBranchNode& parent = part.nodes[static_cast<std::size_t>(parentStart)];
        parentCurve = parent.curveLength;
        parentNominal = parent.nominalLength;
    }
    if (kind == kNext) {
        visit.position = parentCurve;
        visit.fractionOfNominal = Ratio(parentCurve, parentNominal);
        visit.fractionOfCurve = 1.0f;
    } else if (kind == kChild) {
        // The start is a fraction of the nominal length, yet the curve may cover only part of it.
        // With a nominal length of 100, a curve of 60 and a draw of 0.7, the start at 70 lies past
        // the tip and the record grows nothing.
        visit.position = Draw(kStartChannel, record.StartMin, record.StartMax) * parentNominal;
        if (parentCurve < visit.position) {
            return;
        }
        visit.fractionOfNominal = Ratio(visit.position, parentNominal);
        visit.fractionOfCurve = Ratio(visit.position, parentCurve);
    }
    for (;;) {
        const float spacing = Draw(kSpacingChannel, record.SpacingMin, record.SpacingMax);
        visit.memberCount = DrawCount(kCountChannel, record.CountMin, record.CountMax);
        for (visit.memberIndex = 0; visit.memberIndex < visit.memberCount; ++visit.memberIndex) {
            if (walk.overgrown) {
                return;
            }
            if (!GrowMember(walk, visit, record, kind, parentStart)) {
                continue;
            }
            // Taken before the recursion, which appends further nodes. It is an index because a
            // pointer would not survive that.
            const int grown = static_cast<int>(part.nodes.size()) - 2;
            // Child and next records draw from the same channels, so growing the child first is
            // part of the tree's shape.
            if (record.child) {
                GrowRecord(walk, *record.child, kChild, grown, depth + 1);
            }
            if (record.next) {
                GrowRecord(walk, *record.next, kNext, grown, depth + 1);
            }
        }
        if (kind != kChild) {
            return;
        }
        // The counter runs from 0 to barePeriod and starts again. Trunk and next records return
        // above, so theirs stays 0 and they are bare only when the period is 0.
        if (++visit.positionCounter > visit.barePeriod) {
            visit.positionCounter = 0;
        }
        // A step that does not move along the parent ends the record.
        if (!(spacing > 0.0f)) {
            return;
        }
        visit.position += spacing;
        visit.fractionOfNominal = Ratio(visit.position, parentNominal);
        visit.fractionOfCurve = Ratio(visit.position, parentCurve);
        // The tip itself gets no child. On a curve of 60, a start at 10 with spacings of 20 grows
        // at 10, 30 and 50 and ends at 70.
        if (!(visit.position < parentCurve)) {
            return;
        }
        visit.lengthStep += record.LengthStep;
        visit.tiltStep += record.TiltStep;
        visit.azimuthStep += Draw(kAzimuthStepChannel, record.AzimuthStepMin, record.AzimuthStepMax);
    }
}

bool tbMeshDataBranch::GrowMember(tbBranchWalk& walk, tbRecordVisit& visit, const tbBranchRecord& record,
                                  int kind, int parentStart) {
    tbPart& part = GetPart(walk.part);
    // Two nodes make one member. A false return only means that this member was not added;
    // GrowRecord looks at the flag to tell a full part from a member that is too short.
    if (part.nodes.size() / 2 >= kMaxMembers) {
        walk.overgrown = true;
        return false;
    }
    const bool continuesParent = kind == kNext && visit.memberIndex == 0;
    const tbBranchNode* parent = nullptr;
    const tbBranchNode* parentEnd = nullptr;
    if (kind != kTrunk) {
        // Valid only until the new nodes are appended below.
        parent = &part.nodes[static_cast<std::size_t>(parentStart)];
        parentEnd = &part.nodes[static_cast<std::size_t>(parentStart) + 1];
    }

    float fraction = 1.0f;
    float endRadius = 0.01f;
    // With a next record the member covers only a fraction of its length and leaves the rest to
    // the continuation. Its end radius is read off a taper down to 0.01 at full length: a base of
    // 2 and a fraction of 0.5 give 1.005. Without one it runs to the full length and ends at 0.01.
    if (record.next) {
        fraction = Draw(kSegmentChannel, record.SegmentFractionMin, record.SegmentFractionMax);
        const float base = record.RadiusRatio * (kind == kTrunk ? record.Length : parent->nominalLength);
        endRadius = std::max(base + (0.01f - base) * fraction, 0.1f);
    }
    float length = record.Length;
    if (kind != kTrunk) {
        length = parent->nominalLength *
                 (Draw(kLengthChannel, record.LengthFactorMin, record.LengthFactorMax) + visit.lengthStep);
        // A parent of nominal length 100 and a factor of 0.5 give 50; at 60 along the parent,
        // shortening leaves 20. For a next record the fraction is the part already grown, so a
        // factor of 1 gives exactly what remains.
        if (record.ShortenTowardTip == 1) {
            length *= 1.0f - visit.fractionOfNominal;
        }
    }
    // Also ends members whose accumulated length step has brought them to zero or below.
    if (length <= 0.5f) {
        return false;
    }

    tbBranchNode start;
    tbBranchNode end;
    float startRadius = 0.0f;
    int sides = record.Sides;
    if (kind == kTrunk) {
        const float x = Draw(kTipXChannel, record.TipOffsetMin[0], record.TipOffsetMax[0]);
        const float y = Draw(kTipYChannel, record.TipOffsetMin[1], record.TipOffsetMax[1]);
        const float z = Draw(kTipZChannel, record.TipOffsetMin[2], record.TipOffsetMax[2]);
        end.straightEnd = {x, (y + record.Length) * fraction, z};
        end.position = end.straightEnd;
        startRadius = record.RadiusRatio * record.Length;
        for (tbBranchNode* node : {&start, &end}) {
            node->pitch = kThreeHalfPi;
            node->frame = {{0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}};
            node->straightFrame = node->frame;
        }
    } else if (continuesParent) {
        // The first member of a next record takes the parent's end radius and sides, so the wood
        // runs on without a step.
        startRadius = parentEnd->radius;
        sides = parent->sides;
    } else {
        startRadius = length * record.RadiusRatio;
        // A round member is kept no thicker than its parent at that spot: halfway between radii 2
        // and 1 the cap is 1.5. The floor of 0.1 comes last and wins over the cap.
        if (visit.flags.Flat == 0 && record.Sides > 2) {
            const float atParent =
                parent->radius + (parentEnd->radius - parent->radius) * visit.fractionOfNominal;
            startRadius = std::min(startRadius, atParent);
        }
        startRadius = std::max(startRadius, 0.1f);
    }
    if (record.Taper == 0) {
        endRadius = startRadius;
    }
    sides = std::min(sides, walk.maximumSides);

    // Later members of a spread whorl step on from the one before; otherwise each picks its own
    // angle, random or 0. Three members without a fixed step stand a third of a turn apart. The
    // count cannot be 0 here, as a member is being grown.
    if (visit.memberIndex > 0 && record.SpreadInWhorl != 0) {
        visit.whorlAngle += visit.whorlStep;
        if (visit.whorlAngle >= kTwoPi) {
            visit.whorlAngle -= kTwoPi;
        }
    } else {
        visit.whorlAngle = record.RandomAzimuth == 1 ? Fraction(kWhorlChannel) * kTwoPi : 0.0f;
        visit.whorlStep =
            record.WhorlStep != 0.0f ? record.WhorlStep : kTwoPi / static_cast<float>(visit.memberCount);
    }
    const float azimuth = Draw(kAzimuthChannel, record.AzimuthMin, record.AzimuthMax) + visit.azimuthStep;
    const float tilt = Draw(kTiltChannel, record.TiltMin, record.TiltMax) + visit.tiltStep;
    start.turn = Draw(kStartTurnChannel, record.StartTurnMin, record.StartTurnMax);
    start.bend = Draw(kStartBendChannel, record.StartBendMin, record.StartBendMax);
    end.turn = Draw(kEndTurnChannel, record.EndTurnMin, record.EndTurnMax);
    end.bend = Draw(kEndBendChannel, record.EndBendMin, record.EndBendMax);
    const float textureOffset =
        visit.flags.RandomTexOffset == 1 ? Fraction(kTextureChannel) * record.TexRepeatLength : 0.05f;

    for (tbBranchNode* node : {&start, &end}) {
        node->sampleCount = record.Samples;
        node->sides = sides;
        node->orientByNode = record.OrientByNode;
        node->segmentLength = length * fraction;
        node->outgoingTangent = node->incomingTangent = node->segmentLength;
        node->texRepeatLength = record.TexRepeatLength;
        node->parentIndex = parentStart;
        node->whorlAngle = visit.whorlAngle;
        node->azimuth = azimuth;
        node->tilt = tilt;
        node->positionOnParent = visit.position;
        node->relativePosition = visit.fractionOfCurve;
        // Only a lone continuation carries the parent's texture on; a fork or a new branch starts
        // it again.
        node->textureRestart = kind == kNext ? (visit.memberCount != 1 ? 1 : 0) : 1;
        node->textureStartOffset = textureOffset;
        node->texU0 = record.TexU0;
        node->texV0 = record.TexV0;
        node->texU1 = record.TexU1;
        node->texV1 = record.TexV1;
        node->texUPerLength = record.TexUPerLength;
        node->texURange = visit.flags.TexURange;
        node->flat = visit.flags.Flat;
        node->flatAngle = record.FlatAngle;
        node->flatArc = record.FlatArc;
        node->swayFactor = record.SwayFactor;
        node->bendFactor = record.BendFactor;
        node->hasWood = visit.positionCounter == visit.barePeriod ? 0 : 1;
    }
    start.radius = startRadius;
    start.startFrameMode = continuesParent ? 1 : record.StartFrameMode;
    // BuildCurve refuses any other size, which would leave the member without a curve length.
    start.samples.resize(static_cast<std::size_t>(record.Samples) + 1);
    end.radius = endRadius;
    end.endFlag = 1;
    end.startFrameMode = 2;

    // Start and end must stay adjacent, with the start at an even index: ComputeFrames and the
    // member count rely on it.
    const int startIndex = static_cast<int>(part.nodes.size());
    part.nodes.push_back(std::move(start));
    part.nodes.push_back(std::move(end));
    ComputeFrames(startIndex, walk.part, true);
    tbBranchNode& grownStart = part.nodes[static_cast<std::size_t>(startIndex)];
    // The length the member would have if it were not cut short: a curve of 30 at a fraction of
    // 0.6 gives 50. Child positions and lengths scale with this.
    grownStart.nominalLength = Ratio(grownStart.curveLength, fraction);
    part.nodes[static_cast<std::size_t>(startIndex) + 1].nominalLength = grownStart.nominalLength;
    if (record.leaf) {
        PlaceClusters(walk, *record.leaf, startIndex);
    }
    return true;
}

void tbMeshDataBranch::PlaceClusters(tbBranchWalk& walk, const tbLeafRecord& leaf, int start) {
    tbPart& part = GetPart(walk.part);
    const float curveLength = part.nodes[static_cast<std::size_t>(start)].curveLength;
    // Limited to the curve, so a first distance past the tip places its clusters at the tip. The
    // step is drawn once for the member, while the count is drawn again at each position.
    float distance = std::min(Draw(kFirstClusterChannel, leaf.FirstMin, leaf.FirstMax), curveLength);
    const float step = Draw(kClusterStepChannel, leaf.StepMin, leaf.StepMax);
    for (;;) {
        const int count = DrawCount(kClusterCountChannel, leaf.PerStepMin, leaf.PerStepMax);
        for (int c = 0; c < count; ++c) {
            bool thinned = true;
            // Both counters start at 0, so the first candidate of a part is created and unthinned.
            // With periods 3 and 1, of candidates 0 to 7 the even ones are created, and of these 2
            // and 6 are thinned.
            if (walk.thinningCounter < 1) {
                walk.thinningCounter = walk.thinningPeriod;
                thinned = false;
            } else {
                --walk.thinningCounter;
            }
            bool create = false;
            if (walk.skipCounter < 1) {
                walk.skipCounter = walk.skipPeriod;
                create = true;
            } else {
                --walk.skipCounter;
            }
            const int variant = walk.variantIndex;
            walk.variantIndex = (walk.variantIndex + 1) % 4;
            // A skipped candidate has already moved the counters and the texture variant on, but
            // it draws no size and does not count toward the limit.
            if (!create) {
                continue;
            }
            if (part.clusters.size() >= kMaxLeafClusters) {
                walk.overgrown = true;
                return;
            }
            tbLeafCluster cluster;
            cluster.size = Draw(kClusterSizeChannel, leaf.SizeMin, leaf.SizeMax);
            cluster.distance = distance;
            cluster.relativePosition = Ratio(distance, curveLength);
            cluster.node = start;
            cluster.textureVariant = m_LeafTextureVariants[static_cast<std::size_t>(variant)];
            cluster.thinningDistance = thinned ? walk.thinningDistance : 0.0f;
            part.clusters.push_back(cluster);
        }
        // A step that does not move along the member places one position.
        if (!(step > 0.0f)) {
            return;
        }
        // With a first distance of 5, a step of 10 and a curve of 30, clusters sit at 5, 15 and
        // 25.
        distance += step;
        if (!(distance < curveLength)) {
            return;
        }
    }
}

}  // namespace Tamber::ProceduralGardens
