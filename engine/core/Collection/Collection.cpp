/*
 * Implements a group node that carries its children along. The pose setters raise a dirty flag; an
 * update event leads through HandleUpdate to UpdateChildren, which combines the group's pose with
 * the children's rest poses, and only then is an event fired for the subscribers of the group's
 * own event manager, so they run after placement. Nested collections are handled recursively,
 * parents before children. Render events are passed on without any placement.
 */
#include "engine/core/Collection/Collection.h"

#include "engine/core/Collection/CollectionArray.h"
#include "engine/core/Collection/CollectionPose.h"
#include "engine/core/Element/IInstance.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Node/Node.h"
#include "engine/core/Node/RequireDesc.h"
#include "engine/core/Parameters/CoreDescs.h"
#include "platform/math/Math.h"

namespace Tamber {

namespace pm = platform::math;

namespace {

// The comparison is exact, with no tolerance: the smallest change counts, and a NaN component
// differs even from itself.
bool Differs(const pm::Vec3& a, const pm::Vec3& b) {
    return a.x != b.x || a.y != b.y || a.z != b.z;
}

pm::Vec3 MultiplyComponents(const pm::Vec3& a, const pm::Vec3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// The frame a collection gives one child: the child's rest position through
// the collection's world matrix, the collection's angles plus the child's
// rest angles, the collection's scale times the child's rest scale.
struct ChildPlacement {
    // These are references, so their sources must outlive the placement; UpdateChildren builds it
    // for a single pass.
    const pm::Matrix& world;
    const pm::Vec3& angles;
    const pm::Vec3& scale;
    int enabled;

    void Place(tbINode& child, const pm::Vec3& restPosition, const pm::Vec3& restRotation,
               const pm::Vec3& restScale) const {
        pm::Vec3 direction;
        pm::Vec3 up;
        // The angles are added component by component, not composed as rotations: a group yaw of
        // 1.0 and a rest yaw of 0.5 give 1.5.
        AnglesToVectors(angles + restRotation, direction, up);
        child.SetPosition(pm::TransformCoord(restPosition, world));
        child.SetDirection(direction);
        child.SetUp(up);
        child.SetScale(MultiplyComponents(scale, restScale));
        // This overwrites the child's own state, so a child switched off by itself is switched on
        // again when an enabled group next places it.
        child.SetEnabled(enabled);
    }
};

}  // namespace

tbCollection::tbCollection(const tbIParameters* desc)
    : tbNodeBase(RequireDesc<tbDescCollection>(desc, L"Collection constructor error").GetName()) {
    const auto& collectionDesc = static_cast<const tbDescCollection&>(*desc);
    PoseFromDesc(*this, collectionDesc);
    m_RestPosition = collectionDesc.position;
    m_RestRotation = collectionDesc.yawPitchRoll;
    m_RestScale = collectionDesc.scale;
}

tbCollection::~tbCollection() {
    Fire(Events::kShutdown);
}

int tbCollection::SetPosition(const pm::Vec3& position) {
    // Setting the same value again leaves the flag alone, so repeating a pose every frame does not
    // force the instances to be placed anew.
    if (Differs(position, GetPosition())) {
        tbNodeBase::SetPosition(position);
        m_Dirty = true;
    }
    return 1;
}

int tbCollection::SetDirection(const pm::Vec3& direction) {
    if (Differs(direction, GetDirection())) {
        tbNodeBase::SetDirection(direction);
        m_Dirty = true;
    }
    return 1;
}

int tbCollection::SetUp(const pm::Vec3& up) {
    if (Differs(up, GetUp())) {
        tbNodeBase::SetUp(up);
        m_Dirty = true;
    }
    return 1;
}

int tbCollection::SetScale(const pm::Vec3& scale) {
    if (Differs(scale, GetScale())) {
        tbNodeBase::SetScale(scale);
        m_Dirty = true;
    }
    return 1;
}

int tbCollection::SetEnabled(int enabled) {
    if (enabled != GetEnabled()) {
        tbNodeBase::SetEnabled(enabled);
        m_Dirty = true;
    }
    return 1;
}

int tbCollection::SetVisible(int visible) {
    if (visible != GetVisible()) {
        tbNodeBase::SetVisible(visible);
        m_Dirty = true;
    }
    return 1;
}

int tbCollection::AddChild(tbINode* node) {
    // Only the wrapper is owned, so the node must stay alive for as long as the group is updated.
    // A null node is kept and counted, but UpdateChildren passes over it because each cast of null
    // gives null.
    m_Children.push_back(std::make_unique<tbCollectionNode>(node));
    // Gets the new child placed at the next pass even if the group itself has not moved.
    m_Dirty = true;
    return 1;
}

tbINode* tbCollection::GetChild(int index) const {
    if (index < 0 || index >= GetChildCount()) {
        return nullptr;
    }
    return m_Children[static_cast<std::size_t>(index)]->node;
}

int tbCollection::GetChildCount() const {
    return static_cast<int>(m_Children.size());
}

int tbCollection::SetRestPosition(const pm::Vec3& position) {
    // Changes only the stored rest value; the current position follows when a parent collection
    // next places this one.
    if (Differs(position, m_RestPosition)) {
        m_RestPosition = position;
        m_Dirty = true;
    }
    return 1;
}

int tbCollection::SetRestRotation(const pm::Vec3& yawPitchRoll) {
    if (Differs(yawPitchRoll, m_RestRotation)) {
        m_RestRotation = yawPitchRoll;
        m_Dirty = true;
    }
    return 1;
}

int tbCollection::SetRestScale(const pm::Vec3& scale) {
    if (Differs(scale, m_RestScale)) {
        m_RestScale = scale;
        m_Dirty = true;
    }
    return 1;
}

int tbCollection::SetRestEnabled(int enabled) {
    if (enabled != m_RestEnabled) {
        m_RestEnabled = enabled;
        m_Dirty = true;
    }
    return 1;
}

int tbCollection::UpdateChildren() {
    const pm::Matrix world = ComputeNodeWorldMatrix(*this);
    pm::Vec3 angles;
    VectorsToAngles(angles, GetDirection(), GetUp());
    const ChildPlacement placement{world, angles, GetScale(), GetEnabled()};
    for (const auto& wrapper : m_Children) {
        tbINode* child = wrapper->node;
        if (auto* instance = dynamic_cast<tbIInstance*>(child)) {
            // While the group is clean its instances are left alone, so a pose set directly on one
            // lasts until the group becomes dirty again.
            if (m_Dirty) {
                placement.Place(*instance, instance->GetRestPosition(), instance->GetRestRotation(),
                                instance->GetRestScale());
            }
        } else if (auto* collection = dynamic_cast<tbICollection*>(child)) {
            // Placed even when this group is clean, because the nested rest pose can change by
            // itself, as when an animation drives it.
            placement.Place(*collection, collection->GetRestPosition(), collection->GetRestRotation(),
                            collection->GetRestScale());
            // Handed down before the recursion, so the nested group places its instances even if
            // its own setters saw no difference.
            if (m_Dirty) {
                collection->MarkDirty();
            }
            collection->UpdateChildren();
        } else if (auto* array = dynamic_cast<tbCollectionArray*>(child)) {
            array->SetPosition(GetPosition());
            array->SetDirection(GetDirection());
            array->SetUp(GetUp());
            array->SetScale(GetScale());
            array->SetEnabled(GetEnabled());
            array->UpdateCurrentChild();
        }
    }
    // Cleared only after the loop, which reads the flag for each instance and nested collection.
    m_Dirty = false;
    return 1;
}

int tbCollection::MarkDirty() {
    m_Dirty = true;
    return 1;
}

int tbCollection::SetDisabled(bool disabled) {
    // Unlike SetEnabled, this value is not handed to the children; it stops this group's handling
    // and forwarding of update and render events.
    m_Disabled = disabled;
    return 1;
}

int tbCollection::RegisterEvents(tbIEventManager* eventManager) {
    if (eventManager == nullptr) {
        return 1;
    }
    eventManager->Subscribe(Events::kUpdate, MakeDelegate(this, &tbCollection::HandleUpdate), this);
    eventManager->Subscribe(Events::kRender, MakeDelegate(this, &tbCollection::HandleRender), this);
    return 1;
}

int tbCollection::HandleUpdate(std::uintptr_t) {
    // A disabled group keeps its dirty flag, so changes made meanwhile reach the instances at the
    // first update after it is allowed to run again.
    if (!m_Disabled) {
        UpdateChildren();
        Fire(Events::kApplyQueuedAndUpdate);
    }
    return 1;
}

int tbCollection::HandleRender(std::uintptr_t) {
    if (!m_Disabled) {
        Fire(Events::kRender);
        Fire(Events::kAfterRender);
    }
    return 1;
}

}  // namespace Tamber
