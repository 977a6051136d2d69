#pragma once

#include <memory>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Parameters/IParameters.h"
#include "engine/core/Process/Process.h"
#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "platform/math/Types.h"

namespace Tamber {

class tbINode;

// One member of a follow spline's column (the game derives its train parts
// from it).
struct tbFollowSplineInstance {
    virtual ~tbFollowSplineInstance() = default;

    // The object placed on the curve (not owned).
    tbINode* node = nullptr;
    // Distance along the curve behind the previous member; ignored for the leader.
    float spacing = 0.0f;
    // y is added along the frame's up, z along its forward; x is not used.
    platform::math::Vec3 offset;
};

// Asks for a "tbFollowSpline".
struct tbDescFollowSpline : tbDesc<tbDescFollowSpline> {
    using tbDesc::tbDesc;

    // The chain travelled, in order (not owned).
    std::vector<tbISpline*> splines;
    // The column, leader first (not owned).
    std::vector<tbFollowSplineInstance*> followers;
    // The spline of the chain where the leader starts.
    int startSplineIndex = 0;
    // From the start of that spline's first segment.
    float startDistance = 0.0f;
    // Miles per hour.
    float speed = 0.0f;
};

// The follow-spline process, made by the "tbFollowSpline" creator. Its owner
// calls Update once per frame; it subscribes to nothing.
//
// Every spline of the chain needs at least two nodes and every segment at
// least two steps built with distances (Bezier steps). The splines and the
// followers belong to others and must outlive the follow spline.
class tbFollowSpline : public tbIFollowSpline, public tbProcess, public tbEventManager {
public:
    // A null Desc, or one of another kind, is fatal: "FollowSpline constructor error".
    explicit tbFollowSpline(const tbIParameters* desc);
    // Fires Events::kShutdown on its own event manager; the splines and
    // followers are kept.
    ~tbFollowSpline() override;

    int Update() override;
    const std::vector<tbISpline*>& GetSplines() const override { return *m_Splines; }
    int SetSplines(const std::vector<tbISpline*>& splines) override;
    int ShareSplines(const std::shared_ptr<const std::vector<tbISpline*>>& splines) override;
    float GetSpeed() const override { return m_Speed; }
    int SetSpeed(float speed) override;
    int GetSplineIndex() const override { return m_SplineIndex; }
    int SetSplineIndex(int index) override;
    float GetDistance() const override { return m_Distance; }
    int SetDistance(float distance) override;
    int GetLastFollowerSplineIndex() const override { return m_LastFollowerSplineIndex; }
    int GetStepIndex() const override { return m_StepIndex; }
    int SetStepIndex(int index) override;
    bool HasReachedEnd() const override { return m_EndReached; }
    bool IsLooping() const override { return m_Looping; }
    int SetLooping(bool looping) override;
    tbIEventManager* GetEventManager() { return this; }

    // One frame's movement, `frameScale` frames long: the leader goes on by
    // speed * 22/15 / 30 feet per frame, then every member is placed.
    // Returns 1.
    int Advance(float frameScale);

    const std::vector<tbFollowSplineInstance*>& GetFollowers() const { return m_Followers; }

private:
    explicit tbFollowSpline(const tbDescFollowSpline& desc);

    // Never null; shared with the follow splines handed the same chain.
    std::shared_ptr<const std::vector<tbISpline*>> m_Splines;
    std::vector<tbFollowSplineInstance*> m_Followers;
    int m_SplineIndex = 0;
    float m_Distance = 0.0f;
    float m_Speed = 0.0f;
    int m_SegmentIndex = 0;
    int m_StepIndex = 0;
    int m_LastFollowerSplineIndex = 0;
    bool m_EndReached = false;
    bool m_Looping = false;
};

}  // namespace Tamber
