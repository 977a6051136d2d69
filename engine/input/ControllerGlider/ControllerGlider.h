#pragma once

#include <cstdint>

#include "engine/input/Controller/Controller.h"
#include "engine/input/ControllerGlider/IControllerGlider.h"

namespace Tamber::Input {

// "tbControllerGlider": each update turns, pitches and rolls its node from
// the input record, levels it when the controls are let go, moves it forward
// at its speed (miles per hour, per frame at 30 frames a second) and banks
// the node into turns. The turn rate grows with the speed up to 70 and with
// the speed scale; roll ignores the scale. Without a node it does nothing.
class tbControllerGlider : public tbIControllerGlider, public tbController {
public:
    // The flying node's position, direction and up become the controller's.
    // A null Desc, or one of another kind, is the fatal "Controller constructor error".
    explicit tbControllerGlider(const tbIParameters* desc);

    // Nothing while disabled; else 0x100002 on its own event manager, then
    // one straight or free flight step.
    int Update(std::uintptr_t argument) override;

    tbINode* GetFlyingNode() const override { return m_FlyingNode; }
    int SetFlyingNode(tbINode* node) override;
    bool IsStraightFlight() const override { return m_StraightFlight != 0; }
    int SetStraightFlight(bool straight) override;

    // One free flight step; returns 1.
    int Fly();
    // One step straight ahead, the node given the controller's unbanked
    // forward and up; returns 1.
    int FlyStraight();

    // The visual roll added to the node, in hundredths of a radian.
    float GetBank() const { return m_Bank; }

private:
    // Feet per frame at the current speed.
    float Advance() const;

    tbINode* m_FlyingNode = nullptr;
    float m_Bank = 0.0f;
    std::uint8_t m_StraightFlight = 0;
};

}  // namespace Tamber::Input
