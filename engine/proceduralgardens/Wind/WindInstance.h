#pragma once

#include <cstdint>
#include <string>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/proceduralgardens/interfaces/IWind.h"

namespace Tamber::ProceduralGardens {

class tbWindVelocityDesc;
class tbWindDirectionDesc;
struct tbWindVelocityKey;

// One state of a wind: a speed and a turn rate easing toward the keys of its
// velocity description, a yaw and a pitch turning toward the keys of its
// direction description, each key held for its seconds and then the next
// taken, cyclically. A description without keys leaves its values still.
class tbWindInstance : public tbIWindInstance, public tbProcess, public tbEventManager {
public:
    // Starts at velocity key `velocityKey` and direction key `directionKey`,
    // holding both.
    tbWindInstance(const std::wstring& name, const tbWindVelocityDesc* velocity,
                   const tbWindDirectionDesc* direction, int velocityKey, int directionKey);
    ~tbWindInstance() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    float GetDirection() const override { return m_Yaw; }
    float GetPitch() const override { return m_Pitch; }
    float GetSpeed() const override { return m_Speed; }
    // One frame step. Returns 1.
    int Update();

    int GetVelocityIndex() const { return m_VelocityIndex; }
    int GetDirectionIndex() const { return m_DirectionIndex; }
    float GetTurnRate() const { return m_TurnRate; }
    float GetEasing() const { return m_Easing; }

private:
    void Start(int velocityKey, int directionKey);
    void StepVelocity(float frameScale, int now);
    void StepDirection(float frameScale, int now);
    void ReachSpeed(const tbWindVelocityKey& key, int now);
    void ReachTurn(const tbWindVelocityKey& key, int now);
    // Once both values of the key are reached: hold it, or leave it at once.
    void HoldOrAdvance(const tbWindVelocityKey& key, int now);
    void AdvanceVelocity();

    const tbWindVelocityDesc* m_VelocityDesc;
    const tbWindDirectionDesc* m_DirectionDesc;
    int m_DirectionIndex = 0;
    int m_VelocityIndex = 0;
    float m_Speed = 0.0f;
    float m_StartSpeed = 0.0f;
    float m_Easing = 0.0f;
    float m_TurnRate = 0.0f;
    std::int32_t m_VelocityHoldStamp = 0;
    float m_Yaw = 0.0f;
    float m_Pitch = 0.0f;
    std::int32_t m_DirectionHoldStamp = 0;
    int m_YawReached = 1;
    int m_PitchReached = 1;
    int m_SpeedReached = 1;
    int m_TurnReached = 1;
};

}  // namespace Tamber::ProceduralGardens
