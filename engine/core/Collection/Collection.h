#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Collection/ICollection.h"
#include "engine/core/Node/NodeBase.h"
#include "platform/math/Types.h"

namespace Tamber {

class tbIParameters;

// The group node, made by the "tbCollection" creator; it lives in the root's
// collection list. Its children subscribe to the collection's own event
// manager, so they receive the update and render events it forwards.
//
// Every pose setter (position, direction, up, scale, enabled, visible and the
// rest values) compares the new value with the stored one componentwise and,
// only when something differs, stores it and marks the collection dirty.
class tbCollection : public tbNodeBase<tbICollection> {
public:
    // The wrapper in which the collection keeps one child (not owned).
    struct tbCollectionNode {
        explicit tbCollectionNode(tbINode* node) : node(node) {}
        virtual ~tbCollectionNode() = default;
        tbINode* node;
    };

    // From a tbDescCollection (or tbDescCollectionArray): position, scale
    // and, from the yaw/pitch/roll, direction and up; the rest pose is the
    // same position, angles and scale. Dirty, not disabled. A null Desc or
    // one of another kind is fatal: "Collection constructor error".
    explicit tbCollection(const tbIParameters* desc);
    // Fires Events::kShutdown on its own event manager; the children are not
    // deleted.
    ~tbCollection() override;

    int SetPosition(const platform::math::Vec3& position) override;
    int SetDirection(const platform::math::Vec3& direction) override;
    int SetUp(const platform::math::Vec3& up) override;
    int SetScale(const platform::math::Vec3& scale) override;
    int SetEnabled(int enabled) override;
    int SetVisible(int visible) override;

    int AddChild(tbINode* node) override;
    tbINode* GetChild(int index) const override;
    int GetChildCount() const override;
    const platform::math::Vec3& GetRestPosition() const override { return m_RestPosition; }
    int SetRestPosition(const platform::math::Vec3& position) override;
    const platform::math::Vec3& GetRestRotation() const override { return m_RestRotation; }
    int SetRestRotation(const platform::math::Vec3& yawPitchRoll) override;
    const platform::math::Vec3& GetRestScale() const override { return m_RestScale; }
    int SetRestScale(const platform::math::Vec3& scale) override;

    // World = the collection's world matrix (ComputeNodeWorldMatrix). Then
    // per child, in order:
    // - an instance, only while dirty: position = its rest position by World;
    //   direction and up from the collection's angles (VectorsToAngles) plus
    //   the instance's rest angles; scale = the collection's scale times its
    //   rest scale; enabled = the collection's;
    // - a collection, always: placed the same way from its rest pose, enabled
    //   = the collection's, marked dirty when this one is, then its own
    //   UpdateChildren;
    // - a collection array, always: this collection's own position,
    //   direction, up, scale and enabled, then its UpdateCurrentChild;
    // - any other node: nothing.
    // Then not dirty. Returns 1.
    int UpdateChildren() override;
    int MarkDirty() override;
    bool IsDisabled() const override { return m_Disabled; }
    int SetDisabled(bool disabled) override;

    int GetRestEnabled() const { return m_RestEnabled; }
    int SetRestEnabled(int enabled);
    bool IsDirty() const { return m_Dirty; }

    // Subscribes on `eventManager` (Subscribe, target this collection):
    // Events::kUpdate to the update handler, then Events::kRender to the
    // render handler. Returns 1.
    int RegisterEvents(tbIEventManager* eventManager) override;
    // Events::kUpdate: unless disabled, UpdateChildren, then fires
    // Events::kApplyQueuedAndUpdate on the collection's own event manager.
    // Returns 1.
    int HandleUpdate(std::uintptr_t argument);
    // Events::kRender: unless disabled, fires Events::kRender and then
    // Events::kAfterRender on its own event manager. Returns 1.
    int HandleRender(std::uintptr_t argument);

private:
    std::vector<std::unique_ptr<tbCollectionNode>> m_Children;
    platform::math::Vec3 m_RestPosition;
    platform::math::Vec3 m_RestRotation;
    platform::math::Vec3 m_RestScale;
    int m_RestEnabled = 1;
    bool m_Dirty = true;
    bool m_Disabled = false;
};

}  // namespace Tamber
