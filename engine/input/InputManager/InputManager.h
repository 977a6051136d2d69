#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Process/ProcessList.h"
#include "engine/core/Singleton/Singleton.h"
#include "engine/core/Statistics/IStatistics.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/input/InputManager/InputState.h"

namespace Tamber::Input {

class tbInputManagerPlatform;

// The input manager's portable part: the records, the settings, the queue
// of record changes and the controllers. The devices and their polls are
// the platform class's, the class the application's table creates.
class tbInputManager : public tbIInputManager,
                       public tbProcess,
                       public tbEventManager,
                       public tbSingleton<tbInputManager> {
public:
    static constexpr std::wstring_view kManagerName = L"tbInputManager";
    using tbSingleton<tbInputManager>::GetInstance;
    using tbSingleton<tbInputManager>::PeekInstance;
    static constexpr int kRecordCount = 4;

    // The heading only.
    class tbInputStatistics : public tbHeadingStatistics {
    public:
        tbInputStatistics();
    };

    // A queued change of one input value.
    struct tbControllerStateUpdate {
        std::int32_t record = 0;
        std::int32_t valueIndex = 0;
        float value = 0.0f;
    };

    const std::wstring& GetName() const override { return m_Name; }
    int Update(std::uintptr_t argument) override;
    int Render(std::uintptr_t argument) override;
    int UnloadContext(std::uintptr_t argument) override;
    int Reset(std::uintptr_t argument) override;
    int Shutdown() override;

    tbInputState* GetState(int record) override;
    int QueueStateUpdate(int record, int valueIndex, float value, bool queued) override;
    int IsJoystickPresent() const override { return m_JoystickPresent; }
    int SetInvertY(bool invert) override;
    bool GetInvertY() const override { return m_InvertY != 0; }
    int SetMouseLook(bool mouseLook) override;
    bool GetMouseLook() const override { return m_MouseLook != 0; }
    int SetKeyboardScheme(int scheme) override;
    int GetKeyboardScheme() const override { return m_KeyboardScheme; }

    tbIController* FindController(std::wstring_view name) const override;
    tbIController* CreateControllerHoverTank(std::wstring name, int record, Physics::tbIPhysics* body,
                                             Terrain::tbITerrain* terrain,
                                             tbIControllerElement* cursorElement,
                                             tbIControllerElement* aimCursorElement, bool deferred,
                                             tbIEventManager* eventManager) override;
    tbIController* CreateControllerLinkedNode(std::wstring name, int record, int mode, tbINode* linkedNode,
                                              const platform::math::Vec3& offset,
                                              const platform::math::Vec3& angles,
                                              Terrain::tbITerrain* terrain, bool deferred,
                                              tbIEventManager* eventManager) override;
    tbIController* CreateControllerGlider(std::wstring name, int record, tbINode* flyingNode,
                                          Terrain::tbITerrain* terrain, bool deferred,
                                          tbIEventManager* eventManager) override;
    tbIController* CreateControllerCar(std::wstring name, int record, Physics::tbIPhysics* body,
                                       Terrain::tbITerrain* terrain, tbIControllerElement* cursorElement,
                                       tbIControllerElement* aimCursorElement, bool deferred,
                                       tbIEventManager* eventManager) override;
    int DeleteController(tbIController* controller, bool deferred) override;

    std::size_t GetControllerCount() const { return m_Controllers.Size(); }

protected:
    tbInputManager();
    ~tbInputManager() override;

    // Initialize's common part: the statistics page, the creators and the records.
    void InitializeCommon();
    // One poll of the devices into record 0.
    virtual int Poll() = 0;
    // Puts the pointer in the middle of the window's display and makes that
    // the last pointer position.
    virtual void CentrePointer() = 0;
    // Shutdown's device part.
    virtual void CloseDevices() = 0;
    void ResetRecords();

    tbInputState& Record0() { return m_States[0]; }

    std::int32_t m_JoystickPresent = 0;
    std::int32_t m_KeyboardScheme = 1;
    std::uint8_t m_InvertY = 0;
    std::uint8_t m_MouseLook = 0;
    std::array<tbInputState, kRecordCount> m_States{};

private:
    void ApplyStateUpdate(const tbControllerStateUpdate& update);
    void ApplyQueuedStateUpdates();
    // Destroys the controllers stamped with `context` (all when it is
    // empty), now or through the root's deferred deletion.
    void PurgeControllers(std::wstring_view context, bool deferred);
    tbIController* CreateController(std::wstring_view type, const tbIParameters& desc, bool deferred,
                                    tbIEventManager* eventManager);

    std::wstring m_Name = L"InputManager";
    tbProcessList m_Controllers;
    std::deque<tbControllerStateUpdate> m_StateUpdates;
};

}  // namespace Tamber::Input
