#pragma once

#include <string_view>

#include "engine/core/Node/INode.h"
#include "platform/math/Types.h"

namespace Tamber {

class tbGroup;

// A placed copy of a resource: a node with its own pose and a rest pose,
// groups of elements that follow its pose, and child nodes (not owned) that
// follow its enabled and visible flags.
//
// Through the tbINode part: the position, direction, up and scale setters
// store the value and run UpdateElements; SetEnabled and SetVisible store the
// value and pass it to every child node; GetOffset / SetOffset are the
// centre. Setters return 1. Main thread only.
class tbIInstance : public tbINode {
public:
    virtual int GetGroupCount() const = 0;
    // A new group owned by this instance, appended; its group part is
    // returned (derived kinds make groups of their own kind).
    virtual tbGroup* CreateGroup(std::wstring_view name) = 0;
    // The group at `index`, or null when the index is not below the count.
    virtual tbGroup* GetGroup(int index) const = 0;
    // Deletes every group and its elements; returns 1.
    virtual int DeleteGroups() = 0;
    // Composes every element of every group with the instance's position,
    // direction, up and scale, then the bounding box; returns 1.
    virtual int UpdateElements() = 0;
    // A reference that derived kinds attach (a billboard's cell colours, say);
    // not owned, null at construction.
    virtual void* GetReference() const = 0;
    virtual int SetReference(void* reference) = 0;
    // Compared with the root's pick filter by the entities that answer
    // picks; 3 at construction.
    virtual int SetPickKind(int kind) = 0;
    virtual int GetPickKind() const = 0;
    // 0 at construction; derived kinds give it meaning.
    virtual int SetValue(int value) = 0;
    virtual int GetValue() const = 0;
    // Appends `node` (not owned); returns 1.
    virtual int AddChild(tbINode* node) = 0;
    // The child at `index`, or null when the index is not below the count.
    virtual tbINode* GetChild(int index) const = 0;
    virtual int GetChildCount() const = 0;

    // The pose UpdateTransform (Events::kRestPose) returns to: position,
    // yaw/pitch/ roll in radians, scale, enabled. Stored only.
    virtual const platform::math::Vec3& GetRestPosition() const = 0;
    virtual int SetRestPosition(const platform::math::Vec3& position) = 0;
    virtual const platform::math::Vec3& GetRestRotation() const = 0;
    virtual int SetRestRotation(const platform::math::Vec3& yawPitchRoll) = 0;
    virtual const platform::math::Vec3& GetRestScale() const = 0;
    virtual int SetRestScale(const platform::math::Vec3& scale) = 0;
    virtual int GetRestEnabled() const = 0;
    virtual int SetRestEnabled(int enabled) = 0;
};

}  // namespace Tamber
