#pragma once

#include "engine/core/Node/INode.h"
#include "platform/math/Types.h"

namespace Tamber {

// A group node: child nodes, each placed every update from the collection's
// own pose and the child's rest pose (see tbCollection::UpdateChildren). The
// children are not owned. Main thread only.
class tbICollection : public tbINode {
public:
    // Appends `node` (not owned, must outlive the collection or be removed
    // with it) and marks the collection dirty; returns 1.
    virtual int AddChild(tbINode* node) = 0;
    // The child at `index`, or null when the index is not below the count.
    virtual tbINode* GetChild(int index) const = 0;
    virtual int GetChildCount() const = 0;

    // The collection's own rest pose, used when it is the child of another
    // collection: position, yaw/pitch/roll in radians, scale.
    virtual const platform::math::Vec3& GetRestPosition() const = 0;
    virtual int SetRestPosition(const platform::math::Vec3& position) = 0;
    virtual const platform::math::Vec3& GetRestRotation() const = 0;
    virtual int SetRestRotation(const platform::math::Vec3& yawPitchRoll) = 0;
    virtual const platform::math::Vec3& GetRestScale() const = 0;
    virtual int SetRestScale(const platform::math::Vec3& scale) = 0;

    // Places the children from the collection's pose; returns 1.
    virtual int UpdateChildren() = 0;
    // Instances are placed again at the next UpdateChildren; returns 1.
    virtual int MarkDirty() = 0;
    // While disabled the collection forwards no update or render.
    virtual bool IsDisabled() const = 0;
    virtual int SetDisabled(bool disabled) = 0;
};

}  // namespace Tamber
