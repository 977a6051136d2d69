#pragma once

#include <string>
#include <string_view>

#include "engine/core/Node/NodeBase.h"
#include "engine/core/Parameters/IParameters.h"
#include "engine/core/Process/ProcessList.h"
#include "engine/spline/Spline/ISpline.h"

namespace Tamber {

// Asks for a "tbSpline".
struct tbDescSpline : tbDesc<tbDescSpline> {
    using tbDesc::tbDesc;

    Vec3 position;
    // Yaw, pitch, roll in radians.
    Vec3 rotation;
};

// The spline process, made by the "tbSpline" creator. Its own pose is stored
// only: direction and up zero, scale unused by the curves, invisible.
class tbSpline : public tbNodeBase<tbISpline> {
public:
    // A null Desc, or one of another kind, is fatal: "Spline constructor error".
    explicit tbSpline(const tbIParameters* desc);
    // Fires Events::kShutdown on the spline's own event manager, then deletes
    // every node.
    ~tbSpline() override;

    // The box ComputeBounds made ((-10, -10, -10) to (10, 10, 10) before).
    const platform::math::Box& GetBoundingBox() const override { return m_Bounds; }

    tbISplineNode* GetNode(int index) const override;
    tbISplineNode* FindNode(std::wstring_view name) const override;
    tbISplineNode* AddNode(std::wstring name, const Vec3& position, const Vec3& rotation, int stepCount,
                           float inTangentLength, float outTangentLength, float outBankEasing,
                           float inBankEasing, int deferred, tbIEventManager* eventManager) override;
    int DeleteNode(tbISplineNode* node, int deferred) override;
    int GetNodeCount() const override { return static_cast<int>(m_Nodes.Size()); }
    tbSplineStep* GetStep(int index) override;
    int SetStep(int index, const tbSplineStep& step) override;
    int GetTotalStepCount() const override { return m_TotalStepCount; }
    int ComputeBounds() override;
    tbSplineStep Evaluate(float fraction) const override;
    int ComputeLengths() override;
    float GetLength() const override { return m_Length; }
    int SetLength(float length) override;
    int GetSegmentAt(float fraction) const override;
    int DistributeEntities(const tbDistributeEntityDesc& desc, std::vector<tbINode*>& entities) override;

    // The step at `distance` from the start of the spline, interpolated within
    // the segment that holds it. The end of the spline (within rounding) is
    // the last segment's last step; beyond it, and on a spline without
    // segments, an empty step.
    tbSplineStep GetStepAtDistance(float distance) const;
    // The middle of the bounding box, as ComputeBounds left it.
    const Vec3& GetCentre() const { return m_Centre; }
    const Vec3& GetRotation() const { return m_Rotation; }

private:
    explicit tbSpline(const tbDescSpline& desc);
    // Whether `remaining`, what is left of a distance after every segment's
    // length was taken off, is only rounding: the query meant the very end.
    bool IsRoundingPastTheEnd(float remaining) const;

    Vec3 m_Rotation;
    int m_TotalStepCount = 0;
    platform::math::Box m_Bounds{{-10.0f, -10.0f, -10.0f}, {10.0f, 10.0f, 10.0f}};
    tbProcessList m_Nodes;
    float m_Length = 0.0f;
    Vec3 m_Centre;
};

}  // namespace Tamber
