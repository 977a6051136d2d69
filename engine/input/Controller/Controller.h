#pragma once

#include <cstdint>
#include <string>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/input/Controller/ControllerDescs.h"
#include "engine/input/Controller/IController.h"
#include "platform/math/Types.h"

namespace Tamber::Input {

struct tbInputState;

// The part every controller kind shares: the nodes and elements it was
// given, speed, position, forward, up and their angles, the cursor, and the
// tuning values the program sets but no controller reads.
class tbController : public tbIController, public tbProcess, public tbEventManager {
public:
    // A null Desc, or one of another kind, is the fatal "Controller constructor error".
    explicit tbController(const tbIParameters* desc);
    // Fires Events::kShutdown on the controller's own event manager.
    ~tbController() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    // Fires Events::kApplyQueuedAndUpdate on the controller's own event manager.
    int Update(std::uintptr_t argument) override;
    int SetEnabled(bool enabled) override;
    bool IsEnabled() const override { return m_Enabled != 0; }
    int SetSpeed(float speed) override;
    float GetSpeed() const override { return m_Speed; }
    platform::math::Vec3 GetPosition() const override { return m_Position; }
    int SetPosition(float x, float y, float z) override;
    const platform::math::Vec3* GetForward() const override { return &m_Forward; }
    int SetForward(float x, float y, float z) override;
    const platform::math::Vec3* GetUp() const override { return &m_Up; }
    int SetUp(float x, float y, float z) override;
    tbIEventManager* GetAttachedEventManager() const override { return m_AttachedEventManager; }
    int SetAttachedEventManager(tbIEventManager* eventManager) override;
    float GetSpeedScale() const override { return m_SpeedScale; }
    int SetSpeedScale(float scale) override;

    // Subscribes Update to Events::kUpdate of `eventManager`, with no delay.
    int RegisterEvents(tbIEventManager* eventManager) override;

    int SetCursorElement(tbIControllerElement* element);
    tbIControllerElement* GetCursorElement() const { return m_CursorElement; }
    int SetAimCursorElement(tbIControllerElement* element);
    // Stores the cursor (screen pixels) and centres a 256-pixel cursor
    // element on it: at (x - 128, y - 128, 0), each truncated first.
    int SetCursor(float x, float y);
    int GetCursor(float& x, float& y) const;
    int SetTuningFlag(std::uint8_t flag);
    platform::math::Vec3* GetTuningVectorB() { return &m_TuningVectorB; }
    int SetTuningValueA(float value);
    int SetTuningValueB(float value);
    int SetTuningValueC(float value);
    int SetTuningValueD(float value);
    int SetTuningValueE(float value);
    int SetTuningMode(int mode);
    int SetAimEnabled(int enabled);
    int SetTuningVector(float x, float y, float z);
    float GetBoost() const { return m_Boost; }

protected:
    // Input record 0 (every controller reads it).
    tbInputState& InputState() const;
    // The ground under (x, z) plus 5: from the terrain when it answers, else
    // from a downward pick through the attached event manager; -1 without either.
    float GroundHeight(float x, float y, float z) const;
    // Angles from forward and up.
    void DeriveAngles();

    Terrain::tbITerrain* m_Terrain = nullptr;
    float m_Speed = 0.0f;
    float m_SpeedScale = 1.0f;
    platform::math::Vec3 m_Position;
    platform::math::Vec3 m_Forward{0.0f, 0.0f, 1.0f};
    platform::math::Vec3 m_Up{0.0f, 1.0f, 0.0f};
    // Yaw, pitch and roll for forward and up.
    platform::math::Vec3 m_Angles;
    // Car and hover tank: the body they drive.
    Physics::tbIPhysics* m_ControlledBody = nullptr;
    tbIControllerElement* m_CursorElement = nullptr;
    tbIControllerElement* m_AimCursorElement = nullptr;
    platform::math::Vec2 m_Cursor{400.0f, 300.0f};
    int m_AimEnabled = 1;
    // The hover tank's boost reserve, 0 .. 1.
    float m_Boost = 1.0f;
    tbIEventManager* m_AttachedEventManager = nullptr;

private:
    std::int32_t m_InputRecord = 0;
    platform::math::Vec3 m_TuningVector;
    std::uint8_t m_TuningFlag = 0;
    platform::math::Vec3 m_TuningVectorB;
    float m_TuningValues[5] = {1000.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    int m_TuningMode = 0;
    std::uint8_t m_Enabled = 1;
};

}  // namespace Tamber::Input
