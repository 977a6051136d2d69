#pragma once

#include <string>

#include "platform/math/Types.h"

namespace Tamber {

class tbIEventManager;

// Every placed scene object: a name, a pose given as position, direction, up
// and scale, a bounding box, and enabled and visible flags.
//
// Transform convention: the direction is the node's forward (local +Z) and up
// its local +Y, both unit vectors in world space; the world matrix is
// Scaling(scale) x Inverse(LookAtLH(position, position + direction, up)) with
// row vectors (see ComputeNodeWorldMatrix in Node.h).
//
// Setters return 1. Getters that return a reference give the stored value,
// valid while the node lives. Main thread only.
class tbINode {
public:
    virtual ~tbINode() = default;

    virtual const std::wstring& GetName() const = 0;
    // Rebuilds derived transforms; returns 1. A plain node has none.
    virtual int UpdateTransform() = 0;
    // The node's own event manager: what its children subscribe to.
    virtual tbIEventManager* GetEventManager() = 0;
    virtual const platform::math::Box& GetBoundingBox() const = 0;

    // A copy of the position.
    virtual platform::math::Vec3 GetPosition() const = 0;
    virtual int SetPosition(const platform::math::Vec3& position) = 0;
    virtual const platform::math::Vec3& GetDirection() const = 0;
    virtual int SetDirection(const platform::math::Vec3& direction) = 0;
    virtual const platform::math::Vec3& GetUp() const = 0;
    virtual int SetUp(const platform::math::Vec3& up) = 0;
    virtual const platform::math::Vec3& GetScale() const = 0;
    virtual int SetScale(const platform::math::Vec3& scale) = 0;

    virtual int GetEnabled() const = 0;
    virtual int SetEnabled(int enabled) = 0;
    virtual int GetVisible() const = 0;
    virtual int SetVisible(int visible) = 0;

    // A copy of the offset: an element's offset in its parent frame, an
    // instance's centre, (0, 0, 0) for other nodes (which ignore SetOffset).
    virtual platform::math::Vec3 GetOffset() const = 0;
    virtual int SetOffset(const platform::math::Vec3& offset) = 0;
};

}  // namespace Tamber
