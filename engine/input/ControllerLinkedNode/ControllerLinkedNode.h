#pragma once

#include <cstdint>

#include "engine/input/Controller/Controller.h"
#include "engine/input/ControllerLinkedNode/IControllerLinkedNode.h"

namespace Tamber::Input {

// "tbControllerLinkedNode": once per update, places the active camera after
// its linked node. Mode 0 rides along at the offset point, the stick turning
// the view within limits; mode 1 orbits the offset point at the link
// distance, never below 35 feet above the ground; any other mode sits at the
// offset point with the node's orientation. Without a node it does nothing.
class tbControllerLinkedNode : public tbIControllerLinkedNode, public tbController {
public:
    // A null Desc, or one of another kind, is the fatal "Controller constructor error".
    explicit tbControllerLinkedNode(const tbIParameters* desc);

    // Nothing while disabled; else 0x100002 on its own event manager, then Follow.
    int Update(std::uintptr_t argument) override;

    float GetLinkFactor() const override { return m_Distance; }
    int SetLinkFactor(float distance) override;
    tbINode* GetLinkedNode() const override { return m_LinkedNode; }
    int SetLinkedNode(tbINode* node) override;
    platform::math::Vec3 GetLinkVector1() const override { return m_OrbitAngles; }
    int SetLinkVector1(const platform::math::Vec3* angles) override;
    int SetLinkMode(std::uint8_t stickControl) override;
    platform::math::Vec3 GetLinkVector2() const override { return m_LookAngles; }
    int SetLinkVector2(const platform::math::Vec3* angles) override;
    platform::math::Vec3 GetLinkVector3() const override { return m_FollowWeights; }
    int SetLinkVector3(const platform::math::Vec3* weights) override;
    platform::math::Vec3 GetLinkVector4() const override { return m_AxisFollow; }
    int SetLinkVector4(const platform::math::Vec3* follow) override;

    // One camera step; returns 1.
    int Follow();

private:
    // The node's offset point.
    platform::math::Vec3 TargetPoint() const;
    void RideAlong(float frameScale);
    void Orbit(float frameScale);
    // Mode 1 without stick control: the orbit eases toward the look angles
    // in the node's frame.
    void EaseOrbit(float frameScale);
    // Keeps the position at or above the ground under it.
    void StayAboveGround();

    std::int32_t m_Mode = 0;
    tbINode* m_LinkedNode = nullptr;
    platform::math::Vec3 m_Offset;
    platform::math::Vec3 m_OrbitAngles;
    platform::math::Vec3 m_LookAngles;
    float m_Distance = 20.0f;
    std::uint8_t m_StickControl = 1;
    platform::math::Vec3 m_FollowWeights{1.0f, 1.0f, 1.0f};
    platform::math::Vec3 m_AxisFollow{1.0f, 1.0f, 1.0f};
};

}  // namespace Tamber::Input
