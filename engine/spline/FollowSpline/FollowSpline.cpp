#include "engine/spline/FollowSpline/FollowSpline.h"

#include <cstddef>
#include <memory>

#include "engine/core/Node/INode.h"
#include "engine/core/Node/RequireDesc.h"
#include "engine/core/Root/Tamber.h"
#include "engine/spline/Spline/ISpline.h"
#include "platform/math/Vector.h"

namespace Tamber {

namespace pm = platform::math;

namespace {

// Feet per second per mile per hour (22/15), and the frame rate movement is
// measured at.
constexpr float kFeetPerSecondPerMph = 1.4666667f;
constexpr float kFramesPerSecond = 30.0f;

// A position on the chain: a spline, a segment of it, a step of that and the
// distance from the start of the segment. The segment's node is looked up once per
// segment entered.
class tbChainWalk {
public:
    tbChainWalk(const std::vector<tbISpline*>& splines, int spline, int segment, int step, float distance,
                bool looping)
        : m_Splines(splines),
          m_Spline(spline),
          m_Segment(segment),
          m_Step(step),
          m_Distance(distance),
          m_Looping(looping) {
        Enter();
    }

    // Forwards while the next step is reached too. Returns true when the walk
    // ran off the end of the last spline and was clamped onto its last step;
    // a looping walk goes on from the start of the first instead.
    bool WalkForwards() {
        while (Distance(m_Step) <= m_Distance && Distance(m_Step + 1) <= m_Distance) {
            ++m_Step;
            if (m_Step < m_StepCount - 1) {
                continue;
            }
            m_Distance = m_Distance - m_Node->GetLength();
            m_Step = 0;
            ++m_Segment;
            if (m_Segment >= NodeCount() - 1) {
                ++m_Spline;
                m_Segment = 0;
                if (m_Spline >= static_cast<int>(m_Splines.size()) && m_Looping) {
                    m_Spline = 0;
                } else if (m_Spline >= static_cast<int>(m_Splines.size())) {
                    m_Spline = static_cast<int>(m_Splines.size()) - 1;
                    m_Segment = NodeCount() - 2;
                    Enter();
                    m_Step = m_StepCount - 2;
                    m_Distance = Distance(m_StepCount - 1);
                    return true;
                }
            }
            Enter();
        }
        return false;
    }

    // Backwards while the current step lies beyond the distance. Returns true when the
    // walk passed the start of the first spline and wrapped to the end of the
    // last.
    bool WalkBackwards() {
        bool wrapped = false;
        while (Distance(m_Step) > m_Distance) {
            --m_Step;
            if (m_Step >= 0) {
                continue;
            }
            --m_Segment;
            if (m_Segment < 0) {
                --m_Spline;
                if (m_Spline < 0) {
                    m_Spline = static_cast<int>(m_Splines.size()) - 1;
                    wrapped = !m_Looping;
                }
                m_Segment = NodeCount() - 2;
            }
            Enter();
            m_Step = m_StepCount - 2;
            m_Distance = m_Distance + m_Node->GetLength();
        }
        return wrapped;
    }

    // Interpolates between the current step and the next by the distance and
    // places the member's node there. Two steps at the same distance give the
    // current step.
    void Place(const tbFollowSplineInstance& member) const {
        const tbSplineStep& a = *m_Node->GetStep(m_Step);
        const tbSplineStep& b = *m_Node->GetStep(m_Step + 1);
        const float span = b.distance - a.distance;
        const float f = span != 0.0f ? (m_Distance - a.distance) / span : 0.0f;
        const Vec3 position = pm::Lerp(a.position, b.position, f);
        const Vec3 forward = pm::Lerp(a.forward, b.forward, f);
        const Vec3 up = pm::Lerp(a.up, b.up, f);
        member.node->SetPosition(position + forward * member.offset.z + up * member.offset.y);
        member.node->SetDirection(forward);
        member.node->SetUp(up);
    }

    void Retreat(float spacing) { m_Distance = m_Distance - spacing; }

    int SplineIndex() const { return m_Spline; }
    int SegmentIndex() const { return m_Segment; }
    int StepIndex() const { return m_Step; }
    float DistanceIntoSegment() const { return m_Distance; }

private:
    void Enter() {
        m_Node = m_Splines[static_cast<std::size_t>(m_Spline)]->GetNode(m_Segment);
        m_StepCount = m_Node->GetStepCount();
    }
    int NodeCount() const { return m_Splines[static_cast<std::size_t>(m_Spline)]->GetNodeCount(); }
    float Distance(int step) const { return m_Node->GetStep(step)->distance; }

    const std::vector<tbISpline*>& m_Splines;
    int m_Spline;
    int m_Segment;
    int m_Step;
    float m_Distance;
    bool m_Looping;
    const tbISplineNode* m_Node = nullptr;
    int m_StepCount = 0;
};

}  // namespace

tbFollowSpline::tbFollowSpline(const tbIParameters* desc)
    : tbFollowSpline(RequireDesc<tbDescFollowSpline>(desc, L"FollowSpline constructor error")) {}

tbFollowSpline::tbFollowSpline(const tbDescFollowSpline& desc)
    : tbProcess(&desc),
      m_Splines(std::make_shared<const std::vector<tbISpline*>>(desc.splines)),
      m_Followers(desc.followers),
      m_SplineIndex(desc.startSplineIndex),
      m_Distance(desc.startDistance),
      m_Speed(desc.speed),
      m_LastFollowerSplineIndex(desc.startSplineIndex) {}

tbFollowSpline::~tbFollowSpline() {
    Fire(Events::kShutdown);
}

int tbFollowSpline::Update() {
    Fire(Events::kApplyQueuedAndUpdate);
    return Advance(Tamber::GetInstance()->GetFrameScale());
}

int tbFollowSpline::SetSplines(const std::vector<tbISpline*>& splines) {
    m_Splines = std::make_shared<const std::vector<tbISpline*>>(splines);
    return 1;
}

int tbFollowSpline::ShareSplines(const std::shared_ptr<const std::vector<tbISpline*>>& splines) {
    m_Splines = splines != nullptr ? splines : std::make_shared<const std::vector<tbISpline*>>();
    return 1;
}

int tbFollowSpline::SetSpeed(float speed) {
    m_Speed = speed;
    return 1;
}

int tbFollowSpline::SetSplineIndex(int index) {
    m_SplineIndex = index;
    return 1;
}

int tbFollowSpline::SetDistance(float distance) {
    m_Distance = distance;
    return 1;
}

int tbFollowSpline::SetStepIndex(int index) {
    m_StepIndex = index;
    return 1;
}

int tbFollowSpline::SetLooping(bool looping) {
    m_Looping = looping;
    return 1;
}

int tbFollowSpline::Advance(float frameScale) {
    // Held for the walk: a follower's node may hand this follow spline a
    // new chain meanwhile.
    const std::shared_ptr<const std::vector<tbISpline*>> splines = m_Splines;
    if (m_SplineIndex < 0 || m_SplineIndex >= static_cast<int>(splines->size())) {
        return 1;
    }
    m_Distance = m_Distance + frameScale * (m_Speed * kFeetPerSecondPerMph / kFramesPerSecond);
    m_EndReached = false;
    if (m_Followers.empty()) {
        return 1;
    }
    tbChainWalk walk(*splines, m_SplineIndex, m_SegmentIndex, m_StepIndex, m_Distance, m_Looping);
    for (std::size_t i = 0; i < m_Followers.size(); ++i) {
        const tbFollowSplineInstance& member = *m_Followers[i];
        const bool leader = i == 0;
        if (!leader) {
            walk.Retreat(member.spacing);
        }
        const bool clamped = walk.WalkForwards();
        const bool wrapped = walk.WalkBackwards();
        if (leader) {
            m_EndReached = clamped || wrapped;
            m_SplineIndex = walk.SplineIndex();
            m_SegmentIndex = walk.SegmentIndex();
            m_StepIndex = walk.StepIndex();
            m_Distance = walk.DistanceIntoSegment();
        } else {
            m_LastFollowerSplineIndex = walk.SplineIndex();
        }
        walk.Place(member);
    }
    return 1;
}

}  // namespace Tamber
