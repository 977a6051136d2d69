#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/Types.h"

namespace Tamber {
class tbIEventManager;
class tbINode;
}  // namespace Tamber
namespace Tamber::Physics {
class tbIPhysics;
}
namespace Tamber::Terrain {
class tbITerrain;
}

namespace Tamber::Input {

class tbIController;
class tbIControllerElement;
struct tbInputState;

// What Initialize and Update answer when a device could not be set up or read.
inline constexpr int kInputFailed = static_cast<int>(0x80004005u);

// The input manager, "InputManager": it turns the keyboard, the mouse and one
// game controller into input record 0 once per frame, and owns the
// controllers that steer scene nodes from it. Operations return 1 unless a
// result is named. Main thread only.
class tbIInputManager {
public:
    // The registered input manager, or null while there is none.
    static tbIInputManager* PeekInstance();

    virtual ~tbIInputManager() = default;
    // The registered input manager, for other modules; a fatal error naming
    // it when none is registered.
    static tbIInputManager* GetInstance();
    virtual const std::wstring& GetName() const = 0;
    // Registers the statistics page and the controller creators, resets the
    // records and opens the devices: 1, or kInputFailed when a device could
    // not be set up (keyboard and mouse are read then).
    virtual int Initialize() = 0;
    // Applies queued record changes, fires Events::kApplyQueuedAndUpdate on
    // the manager's own event manager (the controllers step), then polls the
    // game controller when one is present, else keyboard and mouse.
    virtual int Update(std::uintptr_t argument) = 0;
    // Fires Events::kRender on the manager's own event manager.
    virtual int Render(std::uintptr_t argument) = 0;
    // Fires Events::kUnloadContext, then queues the deletion of the
    // controllers of the root's current context.
    virtual int UnloadContext(std::uintptr_t argument) = 0;
    // Fires Events::kReset, destroys every controller, clears the manager's
    // handlers and resets the records.
    virtual int Reset(std::uintptr_t argument) = 0;
    // Fires Events::kShutdown, destroys every controller, closes the devices,
    // shows the cursor; the owner destroys the manager.
    virtual int Shutdown() = 0;

    // Record 0 .. 3, valid for the manager's lifetime and writable in place;
    // null for any other number.
    virtual tbInputState* GetState(int record) = 0;
    // A change of one value of record 0 (whatever `record` says): index 11
    // sets button 11 (to 1 when `value` is not 0), 20 and 21 the cursor's x
    // and y; other indexes change nothing. Queued, one button change is
    // applied per frame and cursor changes ride along with the change before
    // them; at once, a cursor change first keeps the old value as the
    // previous cursor.
    virtual int QueueStateUpdate(int record, int valueIndex, float value, bool queued) = 0;
    // 1 when a game controller was opened at Initialize.
    virtual int IsJoystickPresent() const = 0;
    virtual int SetInvertY(bool invert) = 0;
    virtual bool GetInvertY() const = 0;
    // Switching it on puts the pointer in the middle of the window's display.
    virtual int SetMouseLook(bool mouseLook) = 0;
    virtual bool GetMouseLook() const = 0;
    // 0 (keyboard and mouse look) or 1 (keyboard and pointer, the default).
    virtual int SetKeyboardScheme(int scheme) = 0;
    virtual int GetKeyboardScheme() const = 0;

    // The controller of that name in the manager's list, or null.
    virtual tbIController* FindController(std::wstring_view name) const = 0;
    // Each create operation makes its kind by type name through the root,
    // into the manager's list (an existing one of the name is returned);
    // `deferred` makes it at the root's next update and returns null;
    // `eventManager` is where it updates (null lets the root choose).
    virtual tbIController* CreateControllerHoverTank(std::wstring name, int record, Physics::tbIPhysics* body,
                                                     Terrain::tbITerrain* terrain,
                                                     tbIControllerElement* cursorElement,
                                                     tbIControllerElement* aimCursorElement, bool deferred,
                                                     tbIEventManager* eventManager) = 0;
    virtual tbIController* CreateControllerLinkedNode(std::wstring name, int record, int mode,
                                                      tbINode* linkedNode, const platform::math::Vec3& offset,
                                                      const platform::math::Vec3& angles,
                                                      Terrain::tbITerrain* terrain, bool deferred,
                                                      tbIEventManager* eventManager) = 0;
    virtual tbIController* CreateControllerGlider(std::wstring name, int record, tbINode* flyingNode,
                                                  Terrain::tbITerrain* terrain, bool deferred,
                                                  tbIEventManager* eventManager) = 0;
    virtual tbIController* CreateControllerCar(std::wstring name, int record, Physics::tbIPhysics* body,
                                               Terrain::tbITerrain* terrain,
                                               tbIControllerElement* cursorElement,
                                               tbIControllerElement* aimCursorElement, bool deferred,
                                               tbIEventManager* eventManager) = 0;
    // Deletes the controller from the manager's list, now or at the root's next update.
    virtual int DeleteController(tbIController* controller, bool deferred) = 0;
};

}  // namespace Tamber::Input
