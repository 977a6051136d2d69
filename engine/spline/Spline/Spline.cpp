/*
 * Holds a curve as an ordered list of nodes in which each pair of neighbours forms a segment, run
 * by the earlier node, so n nodes give n - 1 segments and the last node only closes the curve.
 * ComputeLengths and ComputeBounds each make the nodes build their segments and sum the results
 * into m_Length, so whichever ran last decides it. Lookups walk the segments from the start,
 * taking off step counts or lengths until the rest falls inside one. Lookups by fraction scale
 * m_Length, which is zero at first, so a build has to come before them.
 */
#include "engine/spline/Spline/Spline.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/EventManager/IEventManager.h"
#include "engine/core/Node/RequireDesc.h"
#include "engine/core/Root/Tamber.h"
#include "engine/spline/SplineNode/SplineNode.h"
#include "platform/math/Vector.h"

namespace Tamber {

namespace pm = platform::math;

namespace {

// What is left of a distance past the last segment and still counts as its
// end, relative to the spline's length: summing and then subtracting the
// segment lengths in single precision leaves a few units in the last place
// per segment.
constexpr float kEndTolerance = 1e-4f;

// The nodes in list order.
std::vector<tbISplineNode*> NodesOf(const tbProcessList& list) {
    std::vector<tbISplineNode*> nodes;
    nodes.reserve(list.Size());
    for (tbIProcess* process : list.Snapshot()) {
        // An entry of another kind would become null here but keep its place. Callers use the
        // pointers unchecked, so the list may hold spline nodes only.
        nodes.push_back(dynamic_cast<tbISplineNode*>(process));
    }
    return nodes;
}

}  // namespace

tbSpline::tbSpline(const tbIParameters* desc)
    : tbSpline(RequireDesc<tbDescSpline>(desc, L"Spline constructor error")) {}

tbSpline::tbSpline(const tbDescSpline& desc) : tbNodeBase(desc.GetName()), m_Rotation(desc.rotation) {
    SetPosition(desc.position);
    SetDirection({});
    SetUp({});
    SetVisible(0);
}

tbSpline::~tbSpline() {
    // The event goes out while the nodes still exist, so a handler can still reach them.
    Fire(Events::kShutdown);
    m_Nodes.Clear();
}

tbISplineNode* tbSpline::GetNode(int index) const {
    return dynamic_cast<tbISplineNode*>(m_Nodes.At(static_cast<std::size_t>(index)));
}

tbISplineNode* tbSpline::FindNode(std::wstring_view name) const {
    return dynamic_cast<tbISplineNode*>(m_Nodes.Find(name));
}

tbISplineNode* tbSpline::AddNode(std::wstring name, const Vec3& position, const Vec3& rotation, int stepCount,
                                 float inTangentLength, float outTangentLength, float outBankEasing,
                                 float inBankEasing, int deferred, tbIEventManager* eventManager) {
    tbDescSplineNode desc(std::move(name));
    desc.position = position;
    desc.rotation = rotation;
    desc.stepCount = stepCount;
    desc.inTangentLength = inTangentLength;
    desc.outTangentLength = outTangentLength;
    desc.outBankEasing = outBankEasing;
    desc.inBankEasing = inBankEasing;
    // The root finds the creator by this name, which tbSplineManager::Initialize registers, so
    // that must have run first. The new node goes into this spline's own list.
    tbIProcess* made =
        Tamber::GetInstance()->CreateProcess(L"tbSplineNode", desc, deferred, eventManager, &m_Nodes);
    const std::vector<tbISplineNode*> nodes = NodesOf(m_Nodes);
    // Counted afresh over the segments, so the last node's steps stay out until another node
    // follows it. With 10 steps per node, one node gives 0, two give 10 and three give 20.
    m_TotalStepCount = 0;
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        m_TotalStepCount += nodes[i]->GetStepCount();
    }
    return dynamic_cast<tbISplineNode*>(made);
}

int tbSpline::DeleteNode(tbISplineNode* node, int deferred) {
    return Tamber::GetInstance()->DeleteProcess(dynamic_cast<tbIProcess*>(node), deferred, &m_Nodes);
}

// Turns an index over the whole spline into one within a segment. With 10 steps in each segment,
// index 13 becomes step 3 of the second. An index past the end gives the last segment's last step,
// or null if that segment has none.
tbSplineStep* tbSpline::GetStep(int index) {
    const std::vector<tbISplineNode*> nodes = NodesOf(m_Nodes);
    if (nodes.size() < 2) {
        return nullptr;
    }
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        const int count = nodes[i]->GetStepCount();
        if (index < count) {
            return nodes[i]->GetStep(index);
        }
        index -= count;
    }
    tbISplineNode* last = nodes[nodes.size() - 2];
    return last->GetStepCount() > 0 ? last->GetStep(last->GetStepCount() - 1) : nullptr;
}

int tbSpline::SetStep(int index, const tbSplineStep& step) {
    const std::vector<tbISplineNode*> nodes = NodesOf(m_Nodes);
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        const int count = nodes[i]->GetStepCount();
        if (index < count) {
            return nodes[i]->SetStep(index, step);
        }
        index -= count;
    }
    // Unlike GetStep, an index past the end is not clamped: nothing is written and the result is
    // still 1.
    return 1;
}

int tbSpline::ComputeBounds() {
    const std::vector<tbISplineNode*> nodes = NodesOf(m_Nodes);
    if (nodes.size() >= 2) {
        m_Bounds.min = nodes[0]->GetPosition();
        m_Bounds.max = m_Bounds.min;
        for (std::size_t i = 1; i + 1 < nodes.size(); ++i) {
            m_Bounds.min = pm::Minimize(m_Bounds.min, nodes[i]->GetPosition());
            m_Bounds.max = pm::Maximize(m_Bounds.max, nodes[i]->GetPosition());
        }
    }
    // Must come before the loop below, which hands the centre to every segment. With fewer than
    // two nodes the box keeps its earlier values, and the centre follows from those.
    m_Centre = m_Bounds.min + (m_Bounds.max - m_Bounds.min) * 0.5f;
    m_Length = 0.0f;
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        nodes[i]->BuildTrackSteps(nodes[i + 1], m_Centre);
        m_Length = m_Length + nodes[i]->GetLength();
    }
    return 1;
}

bool tbSpline::IsRoundingPastTheEnd(float remaining) const {
    // Scales with the spline: a length of 200 lets 0.02 through.
    return remaining <= m_Length * kEndTolerance;
}

// With two segments of length 4, fraction 0.75 means distance 6: the first segment takes off 4,
// and the 2 left gives t = 0.5 on the second. Fraction 1.25 leaves 2 after both, far over the
// tolerance of 0.0008, and gives an empty step.
tbSplineStep tbSpline::Evaluate(float fraction) const {
    const std::vector<tbISplineNode*> nodes = NodesOf(m_Nodes);
    float remaining = m_Length * fraction;
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        const float length = nodes[i]->GetLength();
        // A distance exactly on a joint belongs to the earlier segment, at its end.
        if (length >= remaining) {
            // A segment of no length has only its start to give.
            const float t = length > 0.0f ? remaining / length : 0.0f;
            return nodes[i]->EvaluateTrackStep(nodes[i + 1], t);
        }
        remaining = remaining - length;
    }
    if (nodes.size() >= 2 && IsRoundingPastTheEnd(remaining)) {
        return nodes[nodes.size() - 2]->EvaluateTrackStep(nodes.back(), 1.0f);
    }
    return {};
}

int tbSpline::ComputeLengths() {
    const std::vector<tbISplineNode*> nodes = NodesOf(m_Nodes);
    m_Length = 0.0f;
    const std::size_t n = nodes.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // A segment is shaped by its own two nodes and one more on either side, and the indices
        // are clamped at the ends. With four nodes, segment 0 gets nodes 0, 1 and 2, segment 1
        // gets 0, 2 and 3, and segment 2 gets 1, 3 and 3.
        nodes[i]->BuildSteps(nodes[i > 0 ? i - 1 : 0], nodes[i + 1], nodes[std::min(i + 2, n - 1)]);
        m_Length = m_Length + nodes[i]->GetLength();
    }
    return 1;
}

int tbSpline::SetLength(float length) {
    // Only the total changes, not the segments, and the next build overwrites it. If the segments
    // sum to 10 and 5 is set, fraction 1 lands halfway along.
    m_Length = length;
    return 1;
}

int tbSpline::GetSegmentAt(float fraction) const {
    const std::vector<tbISplineNode*> nodes = NodesOf(m_Nodes);
    float remaining = m_Length * fraction;
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        const float length = nodes[i]->GetLength();
        if (length >= remaining) {
            return static_cast<int>(i);
        }
        remaining = remaining - length;
    }
    // No segment took the distance, so this is the last node's index, one more than the last
    // segment's, or -1 without nodes. There is no rounding allowance here, so callers must expect
    // it near fraction 1.
    return static_cast<int>(nodes.size()) - 1;
}

tbSplineStep tbSpline::GetStepAtDistance(float distance) const {
    const std::vector<tbISplineNode*> nodes = NodesOf(m_Nodes);
    float remaining = distance;
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        const float length = nodes[i]->GetLength();
        if (length >= remaining) {
            return nodes[i]->GetStepAtDistance(remaining);
        }
        remaining = remaining - length;
    }
    if (nodes.size() >= 2 && IsRoundingPastTheEnd(remaining)) {
        const tbISplineNode* last = nodes[nodes.size() - 2];
        // Asks for the full length instead of adding the leftover, so the rounding error does not
        // reach the node.
        return last->GetStepAtDistance(last->GetLength());
    }
    return {};
}

}  // namespace Tamber
