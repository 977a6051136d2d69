/*
 * Runs the device-independent half of input handling: it applies queued changes to record 0, fires
 * events and keeps the list of controllers. Each Update applies queued changes first, then fires
 * the update event, then calls the derived class's Poll, so handlers of that event work with
 * device values from an earlier poll plus the changes just applied. Controllers are created, found
 * and deleted through the root, which is handed the manager's own list each time. InitializeCommon
 * must run before the create methods, because it registers the creators they ask for by name.
 */
#include "engine/input/InputManager/InputManager.h"

#include <memory>
#include <utility>

#include "engine/core/Process/Creator.h"
#include "engine/core/Root/Tamber.h"
#include "engine/core/Statistics/IStatisticsManager.h"
#include "engine/input/Controller/ControllerDescs.h"
#include "engine/input/Controller/IController.h"
#include "engine/input/ControllerCar/ControllerCar.h"
#include "engine/input/ControllerGlider/ControllerGlider.h"
#include "engine/input/ControllerHoverTank/ControllerHoverTank.h"
#include "engine/input/ControllerLinkedNode/ControllerLinkedNode.h"
#include "engine/input/InputManager/InputManagerPlatform.h"

namespace Tamber::Input {
namespace {

constexpr int kButton11Value = 11;
// The two cursor indexes must stay adjacent, x first, because QueueStateUpdate subtracts this one
// to get the axis: 21 - 20 = 1, which is y. It is also the threshold that ends a frame's batch in
// ApplyQueuedStateUpdates.
constexpr int kCursorXValue = 20;
constexpr int kCursorYValue = 21;

// The record of a car or hover tank.
void FillVehicle(tbDescController& desc, int record, Physics::tbIPhysics* body, Terrain::tbITerrain* terrain,
                 tbIControllerElement* cursorElement, tbIControllerElement* aimCursorElement) {
    desc.inputRecord = record;
    desc.controlledBody = body;
    desc.terrain = terrain;
    desc.cursorElement = cursorElement;
    desc.aimCursorElement = aimCursorElement;
}

}  // namespace

tbIInputManager* tbIInputManager::PeekInstance() {
    // The class name selects the singleton's function, which tbInputManager brings in with a using
    // declaration. An unqualified call here would find this same function and recurse without end.
    return tbInputManager::PeekInstance();
}

tbInputManager::tbInputStatistics::tbInputStatistics()
    : tbHeadingStatistics(L"******************** Input Statistics ********************") {}

tbInputManager::tbInputManager() = default;

tbInputManager::~tbInputManager() {
    // Runs before any member or base class is destroyed, so the event manager base still exists
    // while the list is emptied.
    m_Controllers.Clear();
}

void tbInputManager::InitializeCommon() {
    Statistics::tbIStatisticsManager::GetInstance()->AddStatistics(std::make_unique<tbInputStatistics>());
    ::Tamber::Tamber* root = ::Tamber::Tamber::GetInstance();
    // Each name registered here is the key that the matching create method passes to
    // CreateController, so the two strings must change together.
    root->RegisterCreator(L"tbControllerHoverTank",
                          std::make_unique<tbProcessCreator<tbControllerHoverTank>>());
    root->RegisterCreator(L"tbControllerLinkedNode",
                          std::make_unique<tbProcessCreator<tbControllerLinkedNode>>());
    root->RegisterCreator(L"tbControllerGlider", std::make_unique<tbProcessCreator<tbControllerGlider>>());
    root->RegisterCreator(L"tbControllerCar", std::make_unique<tbProcessCreator<tbControllerCar>>());
    ResetRecords();
}

void tbInputManager::ResetRecords() {
    for (tbInputState& state : m_States) {
        state.Reset();
    }
}

int tbInputManager::Update(std::uintptr_t) {
    // Must come before the event, so that its handlers see the queued changes in the same frame.
    ApplyQueuedStateUpdates();
    Fire(Events::kApplyQueuedAndUpdate);
    // The result of Update is the poll's alone; by the time a device failure is reported, the
    // queued changes and the event have already been handled.
    return Poll();
}

int tbInputManager::Render(std::uintptr_t) {
    Fire(Events::kRender);
    return 1;
}

int tbInputManager::UnloadContext(std::uintptr_t) {
    Fire(Events::kUnloadContext);
    // Deferred, so the controllers are not deleted during this call but at the root's next update.
    PurgeControllers(::Tamber::Tamber::GetInstance()->GetContext(), true);
    return 1;
}

int tbInputManager::Reset(std::uintptr_t) {
    // Fired while the handlers are still registered; after the Clear below there would be nobody
    // left to receive it.
    Fire(Events::kReset);
    PurgeControllers({}, false);
    tbEventManager::Clear();
    ReleaseEvents();
    ResetRecords();
    return 1;
}

int tbInputManager::Shutdown() {
    Fire(Events::kShutdown);
    // The controllers go first, while the devices are still open.
    PurgeControllers({}, false);
    CloseDevices();
    return 1;
}

tbInputState* tbInputManager::GetState(int record) {
    // Tested while still signed: cast to size_t, a record of -1 would become a huge index.
    if (record < 0 || record >= kRecordCount) {
        return nullptr;
    }
    return &m_States[static_cast<std::size_t>(record)];
}

void tbInputManager::ApplyStateUpdate(const tbControllerStateUpdate& update) {
    tbInputState& state = Record0();
    switch (update.valueIndex) {
        case kButton11Value:
            state.Buttons[11] = update.value != 0.0f ? 1 : 0;
            break;
        case kCursorXValue:
            state.Cursor[0] = update.value;
            break;
        case kCursorYValue:
            state.Cursor[1] = update.value;
            break;
        default:
            break;
    }
}

void tbInputManager::ApplyQueuedStateUpdates() {
    // One change below index 20 a frame; cursor changes behind it come along.
    while (!m_StateUpdates.empty()) {
        // Given button 11 = 1, x = 100, y = 50, button 11 = 0, the first frame applies the first
        // three and stops; the release waits for the next frame. Handlers therefore see the press
        // for one update instead of having both cancel out at once. A cursor change at the front
        // also ends the batch when a button change follows it.
        ApplyStateUpdate(m_StateUpdates.front());
        m_StateUpdates.pop_front();
        // The empty test must come first, since front() on an empty deque is undefined.
        if (m_StateUpdates.empty() || m_StateUpdates.front().valueIndex < kCursorXValue) {
            break;
        }
    }
}

int tbInputManager::QueueStateUpdate(int record, int valueIndex, float value, bool queued) {
    const tbControllerStateUpdate update{record, valueIndex, value};
    // A change that is not queued overtakes those still waiting, so an older queued change to the
    // same value can overwrite it in a later frame.
    if (queued) {
        m_StateUpdates.push_back(update);
        return 1;
    }
    if (valueIndex == kCursorXValue || valueIndex == kCursorYValue) {
        tbInputState& state = Record0();
        const int axis = valueIndex - kCursorXValue;
        // Saved before ApplyStateUpdate overwrites it: with x at 100 and a change to 130, the
        // previous x becomes 100 and the cursor 130. The queued path leaves PreviousCursor alone.
        state.PreviousCursor[axis] = state.Cursor[axis];
    }
    ApplyStateUpdate(update);
    return 1;
}

int tbInputManager::SetInvertY(bool invert) {
    m_InvertY = invert ? 1 : 0;
    return 1;
}

int tbInputManager::SetMouseLook(bool mouseLook) {
    m_MouseLook = mouseLook ? 1 : 0;
    // Every call with true centres the pointer again, even when mouse look was already on.
    if (mouseLook) {
        CentrePointer();
    }
    return 1;
}

int tbInputManager::SetKeyboardScheme(int scheme) {
    m_KeyboardScheme = scheme;
    return 1;
}

void tbInputManager::PurgeControllers(std::wstring_view context, bool deferred) {
    ::Tamber::Tamber* root = ::Tamber::Tamber::GetInstance();
    // Loops over a snapshot because an immediate delete can take entries out of m_Controllers
    // during the loop.
    for (tbIProcess* process : m_Controllers.Snapshot()) {
        // An empty context matches every controller, which is how Reset and Shutdown remove them
        // all.
        if (!context.empty() && context != process->GetContext()) {
            continue;
        }
        root->DeleteProcess(process, deferred ? 1 : 0, &m_Controllers);
    }
}

tbIController* tbInputManager::FindController(std::wstring_view name) const {
    // The cast passes a null result through, and also gives null for a process that is not a
    // controller.
    return dynamic_cast<tbIController*>(::Tamber::Tamber::GetInstance()->FindProcess(name, &m_Controllers));
}

tbIController* tbInputManager::CreateController(std::wstring_view type, const tbIParameters& desc,
                                                bool deferred, tbIEventManager* eventManager) {
    // A null return does not by itself mean failure, since a deferred creation has no controller
    // to return yet.
    return dynamic_cast<tbIController*>(::Tamber::Tamber::GetInstance()->CreateProcess(
        type, desc, deferred ? 1 : 0, eventManager, &m_Controllers));
}

tbIController* tbInputManager::CreateControllerHoverTank(std::wstring name, int record,
                                                         Physics::tbIPhysics* body,
                                                         Terrain::tbITerrain* terrain,
                                                         tbIControllerElement* cursorElement,
                                                         tbIControllerElement* aimCursorElement,
                                                         bool deferred, tbIEventManager* eventManager) {
    tbDescControllerHoverTank desc(std::move(name));
    FillVehicle(desc, record, body, terrain, cursorElement, aimCursorElement);
    return CreateController(L"tbControllerHoverTank", desc, deferred, eventManager);
}

tbIController* tbInputManager::CreateControllerLinkedNode(std::wstring name, int record, int mode,
                                                          tbINode* linkedNode,
                                                          const platform::math::Vec3& offset,
                                                          const platform::math::Vec3& angles,
                                                          Terrain::tbITerrain* terrain, bool deferred,
                                                          tbIEventManager* eventManager) {
    tbDescControllerLinkedNode desc(std::move(name));
    // Filled in field by field, because FillVehicle would also want a body and cursor elements,
    // which this kind does not take.
    desc.inputRecord = record;
    desc.terrain = terrain;
    desc.mode = mode;
    desc.linkedNode = linkedNode;
    desc.offset = offset;
    desc.angles = angles;
    return CreateController(L"tbControllerLinkedNode", desc, deferred, eventManager);
}

tbIController* tbInputManager::CreateControllerGlider(std::wstring name, int record, tbINode* flyingNode,
                                                      Terrain::tbITerrain* terrain, bool deferred,
                                                      tbIEventManager* eventManager) {
    tbDescControllerGlider desc(std::move(name));
    desc.inputRecord = record;
    desc.terrain = terrain;
    desc.flyingNode = flyingNode;
    return CreateController(L"tbControllerGlider", desc, deferred, eventManager);
}

tbIController* tbInputManager::CreateControllerCar(std::wstring name, int record, Physics::tbIPhysics* body,
                                                   Terrain::tbITerrain* terrain,
                                                   tbIControllerElement* cursorElement,
                                                   tbIControllerElement* aimCursorElement, bool deferred,
                                                   tbIEventManager* eventManager) {
    tbDescControllerCar desc(std::move(name));
    FillVehicle(desc, record, body, terrain, cursorElement, aimCursorElement);
    return CreateController(L"tbControllerCar", desc, deferred, eventManager);
}

int tbInputManager::DeleteController(tbIController* controller, bool deferred) {
    // The root works with processes, so the controller is cast first; a null controller, or one
    // that is not a process, reaches DeleteProcess as null.
    return ::Tamber::Tamber::GetInstance()->DeleteProcess(dynamic_cast<tbIProcess*>(controller),
                                                          deferred ? 1 : 0, &m_Controllers);
}

tbIInputManager* tbIInputManager::GetInstance() {
    return tbInputManager::GetInstance();
}

}  // namespace Tamber::Input
