#pragma once

#include <span>
#include <vector>

#include "engine/core/Node/NodeBase.h"
#include "engine/core/Parameters/IParameters.h"
#include "engine/spline/SplineNode/ISplineNode.h"

namespace Tamber {

// Asks for a "tbSplineNode".
struct tbDescSplineNode : tbDesc<tbDescSplineNode> {
    using tbDesc::tbDesc;

    Vec3 position;
    // Yaw, pitch, roll in radians.
    Vec3 rotation;
    // Steps of the segment that starts at this node.
    int stepCount = 0;
    // Distance from the node back to its incoming control point.
    float inTangentLength = 0.0f;
    // Distance from the node forward to its outgoing control point.
    float outTangentLength = 0.0f;
    // Banking easing flags (set when at least 1) of the segment leaving and
    // the segment arriving at this node.
    float outBankEasing = 0.0f;
    float inBankEasing = 0.0f;
};

// The node process, made by the "tbSplineNode" creator. Invisible, its
// direction and up turned by the Desc's rotation, its scale applied to the
// Bezier samples of its segment.
class tbSplineNode : public tbNodeBase<tbISplineNode> {
public:
    // A null Desc, or one of another kind, is fatal: "SplineNode constructor error".
    explicit tbSplineNode(const tbIParameters* desc);
    // Fires Events::kShutdown on the node's own event manager, then releases
    // the steps.
    ~tbSplineNode() override;

    const Vec3& GetNodeRotation() const override { return m_Rotation; }
    int SetNodeRotation(float yaw, float pitch, float roll) override;
    int SetOrientation(float x, float y, float z) override;
    const Vec3& GetOrientation() const override { return m_Side; }
    int SetInControlPoint(float x, float y, float z) override;
    const Vec3& GetInControlPoint() const override { return m_InControlPoint; }
    int SetOutControlPoint(float x, float y, float z) override;
    const Vec3& GetOutControlPoint() const override { return m_OutControlPoint; }
    int SetInTangentLength(float length) override;
    float GetInTangentLength() const override { return m_InTangentLength; }
    int SetOutTangentLength(float length) override;
    float GetOutTangentLength() const override { return m_OutTangentLength; }

    tbSplineStep* GetStep(int index) override { return &m_Steps[static_cast<std::size_t>(index)]; }
    const tbSplineStep* GetStep(int index) const override {
        return &m_Steps[static_cast<std::size_t>(index)];
    }
    int SetStep(int index, const tbSplineStep& step) override;
    int SetStepCount(int count) override;
    int GetStepCount() const override { return m_StepCount; }

    int BuildTrackSteps(tbISplineNode* next, const Vec3& pivot) override;
    tbSplineStep EvaluateTrackStep(const tbISplineNode* next, float t) const override;
    int BuildSteps(const tbISplineNode* previous, const tbISplineNode* next,
                   const tbISplineNode* afterNext) override;

    float GetLength() const override { return m_Length; }
    int SetLength(float length) override;
    tbSplineStep GetStepAtDistance(float distance) const override;

    float GetUserValue1() const override { return m_OutBankEasing; }
    float GetUserValue2() const override { return m_InBankEasing; }

    int GetStepCapacity() const { return static_cast<int>(m_Steps.size()); }

private:
    explicit tbSplineNode(const tbDescSplineNode& desc);
    // The segment's steps (the first m_StepCount of the array).
    std::span<tbSplineStep> Steps();
    std::span<const tbSplineStep> Steps() const;

    Vec3 m_Side;
    Vec3 m_Rotation;
    int m_StepCount = 0;
    Vec3 m_OutControlPoint;
    float m_OutTangentLength = 0.0f;
    Vec3 m_InControlPoint;
    float m_InTangentLength = 0.0f;
    // Capacity = size; the first m_StepCount are the segment's.
    std::vector<tbSplineStep> m_Steps;
    float m_Length = 0.0f;
    float m_OutBankEasing = 0.0f;
    float m_InBankEasing = 0.0f;
};

}  // namespace Tamber
