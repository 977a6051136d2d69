/*
 * Keeps the pose of one placed object and pushes it down to the elements of its groups. A pose
 * setter stores its value and recomposes the elements through UpdateElements, which then refits
 * the box from their new world boxes. The rest pose is a second copy that UpdateTransform writes
 * back over the current one. Enabled and visible go to the child nodes instead, and update and
 * render events are passed on through the instance's own event manager.
 */
#include "engine/core/Element/Instance.h"

#include <utility>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Node/BoxWatch.h"
#include "platform/math/Math.h"

namespace Tamber {

namespace pm = platform::math;

namespace {

// Start value for the box fold: min begins at +1e6 and max at -1e6, so the first element's box
// replaces both as long as its coordinates lie within that range.
constexpr float kEmptyBoxBound = 1000000.0f;

}  // namespace

tbInstance::tbInstance(const pm::Vec3& yawPitchRoll, std::wstring name, const pm::Vec3& position,
                       const pm::Vec3& scale, int enabled)
    : m_Name(std::move(name)),
      m_Position(position),
      m_YawPitchRoll(yawPitchRoll),
      m_Scale(scale),
      m_RestPosition(position),
      m_RestYawPitchRoll(yawPitchRoll),
      m_RestScale(scale),
      m_Enabled(enabled),
      m_RestEnabled(enabled) {
    AnglesToVectors(m_YawPitchRoll, m_Direction, m_Up);
}

// The event goes out while the groups still exist, so a handler can reach the elements. Any
// derived part is already destroyed by then, and virtual calls on the instance resolve to this
// class.
tbInstance::~tbInstance() {
    Fire(Events::kShutdown);
    m_Groups.clear();
}

int tbInstance::UpdateTransform() {
    // Handlers run before anything is restored, so they still see the old pose.
    Fire(Events::kRestPose);
    m_Position = m_RestPosition;
    m_YawPitchRoll = m_RestYawPitchRoll;
    m_Scale = m_RestScale;
    // Assigned directly rather than through SetEnabled, so the child nodes are not told.
    m_Enabled = m_RestEnabled;
    // Must come before the loop, which composes from the direction and up vectors and not from the
    // angles.
    AnglesToVectors(m_YawPitchRoll, m_Direction, m_Up);
    for (const auto& group : m_Groups) {
        for (int i = 0; i < group->GetElementCount(); ++i) {
            tbElement* element = group->GetElement(i);
            element->UpdateTransform();
            element->ComposeTransform(m_Position, m_Direction, m_Up, m_Scale, 1);
        }
    }
    return ComputeBoundingBox();
}

int tbInstance::SetPosition(const pm::Vec3& position) {
    m_Position = position;
    return UpdateElements();
}

// The vector is stored without normalising, and the stored angles are left alone, so they may no
// longer match it.
int tbInstance::SetDirection(const pm::Vec3& direction) {
    m_Direction = direction;
    return UpdateElements();
}

int tbInstance::SetUp(const pm::Vec3& up) {
    m_Up = up;
    return UpdateElements();
}

int tbInstance::SetScale(const pm::Vec3& scale) {
    m_Scale = scale;
    return UpdateElements();
}

// A child that is itself an instance passes the value on to its own children, so the child links
// must not form a cycle.
int tbInstance::SetEnabled(int enabled) {
    m_Enabled = enabled;
    for (tbINode* child : m_Children) {
        child->SetEnabled(enabled);
    }
    return 1;
}

int tbInstance::SetVisible(int visible) {
    m_Visible = visible;
    for (tbINode* child : m_Children) {
        child->SetVisible(visible);
    }
    return 1;
}

int tbInstance::SetOffset(const pm::Vec3& offset) {
    m_Centre = offset;
    return 1;
}

int tbInstance::GetGroupCount() const {
    return static_cast<int>(m_Groups.size());
}

tbGroup* tbInstance::CreateGroup(std::wstring_view name) {
    return AppendGroup(std::make_unique<tbGroup>(std::wstring(name), this));
}

tbGroup* tbInstance::GetGroup(int index) const {
    if (index < 0 || index >= GetGroupCount()) {
        return nullptr;
    }
    return m_Groups[static_cast<std::size_t>(index)].get();
}

// Pointers obtained from GetGroup or CreateGroup dangle after this. The box keeps its last extent
// until ComputeBoundingBox runs again.
int tbInstance::DeleteGroups() {
    m_Groups.clear();
    return 1;
}

int tbInstance::UpdateElements() {
    for (const auto& group : m_Groups) {
        for (int i = 0; i < group->GetElementCount(); ++i) {
            group->GetElement(i)->ComposeTransform(m_Position, m_Direction, m_Up, m_Scale, 1);
        }
    }
    return ComputeBoundingBox();
}

int tbInstance::SetReference(void* reference) {
    m_Reference = reference;
    return 1;
}

int tbInstance::SetPickKind(int kind) {
    m_PickKind = kind;
    return 1;
}

int tbInstance::SetValue(int value) {
    m_Value = value;
    return 1;
}

// The node must be non-null and outlive its use here, because the flag setters call it unchecked.
// It does not receive the current flags, and a node added twice is called twice.
int tbInstance::AddChild(tbINode* node) {
    m_Children.push_back(node);
    return 1;
}

tbINode* tbInstance::GetChild(int index) const {
    if (index < 0 || index >= GetChildCount()) {
        return nullptr;
    }
    return m_Children[static_cast<std::size_t>(index)];
}

int tbInstance::GetChildCount() const {
    return static_cast<int>(m_Children.size());
}

int tbInstance::SetRestPosition(const pm::Vec3& position) {
    m_RestPosition = position;
    return 1;
}

int tbInstance::SetRestRotation(const pm::Vec3& yawPitchRoll) {
    m_RestYawPitchRoll = yawPitchRoll;
    return 1;
}

int tbInstance::SetRestScale(const pm::Vec3& scale) {
    m_RestScale = scale;
    return 1;
}

int tbInstance::SetRestEnabled(int enabled) {
    m_RestEnabled = enabled;
    return 1;
}

int tbInstance::ForwardUpdate(std::uintptr_t) {
    Fire(Events::kApplyQueuedAndUpdate);
    return 1;
}

int tbInstance::ForwardRender(std::uintptr_t) {
    Fire(Events::kRender);
    return 1;
}

int tbInstance::SetYawPitchRoll(const pm::Vec3& yawPitchRoll) {
    m_YawPitchRoll = yawPitchRoll;
    return 1;
}

int tbInstance::ComputeBoundingBox() {
    m_Box = {{kEmptyBoxBound, kEmptyBoxBound, kEmptyBoxBound},
             {-kEmptyBoxBound, -kEmptyBoxBound, -kEmptyBoxBound}};
    for (const auto& group : m_Groups) {
        for (int i = 0; i < group->GetElementCount(); ++i) {
            const pm::Box& box = group->GetElement(i)->GetWorldBox();
            // Both corners go into both folds, so a box whose min and max are swapped on an axis
            // still counts fully. Along x, boxes 2 to 5 and 3 to -1 give -1 to 5.
            m_Box.min = pm::Minimize(pm::Minimize(m_Box.min, box.min), box.max);
            m_Box.max = pm::Maximize(pm::Maximize(m_Box.max, box.min), box.max);
        }
    }
    ReportBoxChanged(*this);
    return 1;
}

int tbInstance::ComputeCenter() {
    pm::Vec3 sum;
    int count = 0;
    for (const auto& group : m_Groups) {
        for (int i = 0; i < group->GetElementCount(); ++i) {
            sum = sum + group->GetElement(i)->GetOffset();
            ++count;
        }
    }
    if (count == 0) {
        m_Centre = {};
        return 1;
    }
    const auto elements = static_cast<float>(count);
    // Offsets are local and unweighted by box size: (0, 0, 0) and (4, 0, 2) give (2, 0, 1).
    m_Centre = {sum.x / elements, sum.y / elements, sum.z / elements};
    return 1;
}

int tbInstance::RegisterEvents(tbIEventManager* eventManager) {
    if (eventManager == nullptr) {
        return 1;
    }
    eventManager->Subscribe(Events::kUpdate, MakeDelegate(this, &tbInstance::ForwardUpdate), this);
    eventManager->Subscribe(Events::kRender, MakeDelegate(this, &tbInstance::ForwardRender), this);
    eventManager->Subscribe(Events::kRestPose, MakeDelegate(this, &tbInstance::HandleRestPose), this);
    return 1;
}

// The returned pointer stays valid when the list grows, since only the owning pointers move.
tbGroup* tbInstance::AppendGroup(std::unique_ptr<tbGroup> group) {
    m_Groups.push_back(std::move(group));
    return m_Groups.back().get();
}

int tbInstance::HandleRestPose(std::uintptr_t) {
    return UpdateTransform();
}

}  // namespace Tamber
