/*
 * Implements the node that stores the steps of the segment leaving it and leaves the curve maths
 * to the segment builders. BuildTrackSteps collects both ends, fills this node's steps, and keeps
 * one control point here and the other on the next node. EvaluateTrackStep reads that pair back,
 * so it needs an earlier build with the same next node. The setters only store values: a new
 * rotation or tangent length reaches the steps at the next build.
 */
#include "engine/spline/SplineNode/SplineNode.h"

#include <algorithm>
#include <span>

#include "engine/core/EventManager/IEventManager.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Node/RequireDesc.h"
#include "engine/spline/SplineStep/SegmentBuilders.h"
#include "platform/math/Vector.h"

namespace Tamber {

namespace pm = platform::math;

tbSplineNode::tbSplineNode(const tbIParameters* desc)
    : tbSplineNode(RequireDesc<tbDescSplineNode>(desc, L"SplineNode constructor error")) {}

// m_Steps is sized from m_StepCount, which works because the class declares m_StepCount first;
// members are initialised in declaration order. A negative count becomes 0 before it is used as a
// size.
tbSplineNode::tbSplineNode(const tbDescSplineNode& desc)
    : tbNodeBase(desc.GetName()),
      m_Rotation(desc.rotation),
      m_StepCount(std::max(desc.stepCount, 0)),
      m_OutTangentLength(desc.outTangentLength),
      m_InTangentLength(desc.inTangentLength),
      m_Steps(static_cast<std::size_t>(m_StepCount)),
      m_OutBankEasing(desc.outBankEasing),
      m_InBankEasing(desc.inBankEasing) {
    SetPosition(desc.position);
    Vec3 direction;
    Vec3 up;
    AnglesToVectors(desc.rotation, direction, up);
    SetDirection(direction);
    SetUp(up);
    m_Side = pm::Normalize(pm::Cross(up, direction));
    SetVisible(0);
}

tbSplineNode::~tbSplineNode() {
    // Fired in the destructor body, while the members, steps included, still exist.
    Fire(Events::kShutdown);
}

int tbSplineNode::SetNodeRotation(float yaw, float pitch, float roll) {
    m_Rotation = {yaw, pitch, roll};
    return 1;
}

int tbSplineNode::SetOrientation(float x, float y, float z) {
    m_Side = {x, y, z};
    return 1;
}

int tbSplineNode::SetInControlPoint(float x, float y, float z) {
    m_InControlPoint = {x, y, z};
    return 1;
}

int tbSplineNode::SetOutControlPoint(float x, float y, float z) {
    m_OutControlPoint = {x, y, z};
    return 1;
}

int tbSplineNode::SetInTangentLength(float length) {
    m_InTangentLength = length;
    return 1;
}

int tbSplineNode::SetOutTangentLength(float length) {
    m_OutTangentLength = length;
    return 1;
}

// The array can be longer than the segment: after a count of 10 is lowered to 4 it still holds ten
// slots, and the builders must see only the first four.
std::span<tbSplineStep> tbSplineNode::Steps() {
    return {m_Steps.data(), static_cast<std::size_t>(m_StepCount)};
}

std::span<const tbSplineStep> tbSplineNode::Steps() const {
    return {m_Steps.data(), static_cast<std::size_t>(m_StepCount)};
}

int tbSplineNode::SetStep(int index, const tbSplineStep& step) {
    m_Steps[static_cast<std::size_t>(index)] = step;
    return 1;
}

int tbSplineNode::SetStepCount(int count) {
    m_StepCount = std::max(count, 0);
    const auto capacity = static_cast<int>(m_Steps.size());
    if (m_StepCount > capacity) {
        // With room for 10, a count of 11 allocates 20 slots and a count of 25 allocates 25.
        // Pointers from GetStep dangle afterwards, and the steps stay empty until they are set or
        // the segment is built again.
        m_Steps.assign(static_cast<std::size_t>(std::max(2 * capacity, m_StepCount)), tbSplineStep{});
    }
    return 1;
}

int tbSplineNode::BuildTrackSteps(tbISplineNode* next, const Vec3& pivot) {
    // The segment takes the outgoing tangent and easing from this node but the incoming ones from
    // the next. The scale passed below is this node's alone.
    const tbBezierEnd from{GetPosition(), m_Rotation, m_OutTangentLength, m_OutBankEasing};
    const tbBezierEnd to{next->GetPosition(), next->GetNodeRotation(), next->GetInTangentLength(),
                         next->GetUserValue2()};
    const tbBezierSegment segment = BuildBezierSteps(from, to, GetScale(), pivot, Steps());
    m_OutControlPoint = segment.outControlPoint;
    next->SetInControlPoint(segment.inControlPoint.x, segment.inControlPoint.y, segment.inControlPoint.z);
    m_Length = segment.length;
    return 1;
}

tbSplineStep tbSplineNode::EvaluateTrackStep(const tbISplineNode* next, float t) const {
    // End positions are read now, control points come from the last build; after moving either
    // node, rebuild first or the two will not match.
    const Vec3 position =
        BezierPoint(GetPosition(), m_OutControlPoint, next->GetInControlPoint(), next->GetPosition(), t);
    return StepAtParameter(Steps(), t, position);
}

int tbSplineNode::BuildSteps(const tbISplineNode* previous, const tbISplineNode* next,
                             const tbISplineNode* afterNext) {
    // The curve runs between the middle two points; the outer two only shape its tangents. With
    // fewer than two steps the length becomes 0.
    m_Length = BuildCatmullRomSteps(previous->GetPosition(), GetPosition(), next->GetPosition(),
                                    afterNext->GetPosition(), Steps());
    return 1;
}

int tbSplineNode::SetLength(float length) {
    m_Length = length;
    return 1;
}

tbSplineStep tbSplineNode::GetStepAtDistance(float distance) const {
    return StepAtDistance(Steps(), distance);
}

}  // namespace Tamber
