#pragma once

#include <cstdint>

#include "platform/math/Types.h"

namespace Tamber {
class tbINode;
}

namespace Tamber::Input {

// A controller that moves the active camera after a node: riding along, or
// orbiting it. Operations return 1 unless a result is named.
class tbIControllerLinkedNode {
public:
    virtual ~tbIControllerLinkedNode() = default;
    // The orbit distance behind the target point.
    virtual float GetLinkFactor() const = 0;
    virtual int SetLinkFactor(float distance) = 0;
    virtual tbINode* GetLinkedNode() const = 0;
    virtual int SetLinkedNode(tbINode* node) = 0;
    // The orbit angles (yaw, pitch, roll).
    virtual platform::math::Vec3 GetLinkVector1() const = 0;
    virtual int SetLinkVector1(const platform::math::Vec3* angles) = 0;
    // 1: the stick moves the orbit angles directly.
    virtual int SetLinkMode(std::uint8_t stickControl) = 0;
    // The look angles the second stick offsets in orbit mode.
    virtual platform::math::Vec3 GetLinkVector2() const = 0;
    virtual int SetLinkVector2(const platform::math::Vec3* angles) = 0;
    // How much of the node's yaw, pitch and roll the orbit follows.
    virtual platform::math::Vec3 GetLinkVector3() const = 0;
    virtual int SetLinkVector3(const platform::math::Vec3* weights) = 0;
    // A 0 keeps the camera's previous coordinate on that axis in orbit mode.
    virtual platform::math::Vec3 GetLinkVector4() const = 0;
    virtual int SetLinkVector4(const platform::math::Vec3* follow) = 0;
};

}  // namespace Tamber::Input
