/*
 * Holds the state that controllers share and links them to the event system. The constructor
 * copies what the descriptor gives, setters store new values, and a change of forward or up
 * recomputes the angles. RegisterEvents hooks Update to a manager's kUpdate, and Update passes the
 * tick on to listeners of the controller's own event manager. Derived controllers read input
 * through InputState and find the floor through GroundHeight.
 */
#include "engine/input/Controller/Controller.h"

#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Node/RequireDesc.h"
#include "engine/core/Root/Tamber.h"
#include "engine/input/InputManager/InputManager.h"
#include "engine/terrain/interfaces/ITerrain.h"

namespace Tamber::Input {
namespace {

constexpr float kGroundClearance = 5.0f;
constexpr float kPickReach = 1000.0f;
constexpr const wchar_t* kConstructorError = L"Controller constructor error";

}  // namespace

// The base class needs a checked descriptor before the body runs, so the check is made twice. The
// pointers are borrowed: nothing here deletes them, so they must stay valid while the controller
// uses them.
tbController::tbController(const tbIParameters* desc)
    : tbProcess(&RequireDesc<tbDescController>(desc, kConstructorError)) {
    const auto& controller = RequireDesc<tbDescController>(desc, kConstructorError);
    m_ControlledBody = controller.controlledBody;
    m_Terrain = controller.terrain;
    m_CursorElement = controller.cursorElement;
    m_AimCursorElement = controller.aimCursorElement;
    DeriveAngles();
}

// Derived parts are already destroyed at this point, so a kShutdown listener can rely only on the
// base state.
tbController::~tbController() {
    Fire(Events::kShutdown);
}

int tbController::Update(std::uintptr_t) {
    Fire(Events::kApplyQueuedAndUpdate);
    return 1;
}

int tbController::RegisterEvents(tbIEventManager* eventManager) {
    // Update is virtual, so a derived controller's override is what runs. The cast names the
    // tbProcess base as the subscriber.
    eventManager->Subscribe(Events::kUpdate, MakeDelegate(this, &tbController::Update),
                            static_cast<tbProcess*>(this));
    return 1;
}

int tbController::SetEnabled(bool enabled) {
    m_Enabled = enabled ? 1 : 0;
    return 1;
}

int tbController::SetSpeed(float speed) {
    m_Speed = speed;
    return 1;
}

int tbController::SetPosition(float x, float y, float z) {
    m_Position = {x, y, z};
    return 1;
}

// The vector is stored as given, without normalising. Angles are derived at once, so between a
// SetForward and a SetUp they mix the new forward with the old up.
int tbController::SetForward(float x, float y, float z) {
    m_Forward = {x, y, z};
    DeriveAngles();
    return 1;
}

int tbController::SetUp(float x, float y, float z) {
    m_Up = {x, y, z};
    DeriveAngles();
    return 1;
}

int tbController::SetAttachedEventManager(tbIEventManager* eventManager) {
    m_AttachedEventManager = eventManager;
    return 1;
}

int tbController::SetSpeedScale(float scale) {
    m_SpeedScale = scale;
    return 1;
}

// The new element stays where it is until the next SetCursor. Null is allowed and means there is
// no element to move.
int tbController::SetCursorElement(tbIControllerElement* element) {
    m_CursorElement = element;
    return 1;
}

int tbController::SetAimCursorElement(tbIControllerElement* element) {
    m_AimCursorElement = element;
    return 1;
}

int tbController::SetCursor(float x, float y) {
    m_Cursor = {x, y};
    if (m_CursorElement != nullptr) {
        // Only the element is snapped to whole pixels: x = 300.9 puts it at 300 - 128 = 172, while
        // GetCursor still returns 300.9.
        m_CursorElement->SetPosition(static_cast<float>(static_cast<int>(x) - 128),
                                     static_cast<float>(static_cast<int>(y) - 128), 0.0f);
    }
    return 1;
}

int tbController::GetCursor(float& x, float& y) const {
    x = m_Cursor.x;
    y = m_Cursor.y;
    return 1;
}

int tbController::SetTuningFlag(std::uint8_t flag) {
    m_TuningFlag = flag;
    return 1;
}

int tbController::SetTuningValueA(float value) {
    m_TuningValues[0] = value;
    return 1;
}

int tbController::SetTuningValueB(float value) {
    m_TuningValues[1] = value;
    return 1;
}

int tbController::SetTuningValueC(float value) {
    m_TuningValues[2] = value;
    return 1;
}

int tbController::SetTuningValueD(float value) {
    m_TuningValues[3] = value;
    return 1;
}

int tbController::SetTuningValueE(float value) {
    m_TuningValues[4] = value;
    return 1;
}

int tbController::SetTuningMode(int mode) {
    m_TuningMode = mode;
    return 1;
}

int tbController::SetAimEnabled(int enabled) {
    m_AimEnabled = enabled;
    return 1;
}

int tbController::SetTuningVector(float x, float y, float z) {
    m_TuningVector = {x, y, z};
    return 1;
}

// The const covers the controller only; the caller gets the input manager's own state, not a copy.
tbInputState& tbController::InputState() const {
    return *tbInputManager::GetInstance()->GetState(m_InputRecord);
}

float tbController::GroundHeight(float x, float y, float z) const {
    if (m_Terrain != nullptr) {
        float height = 0.0f;
        float slope = 0.0f;
        // With a terrain set its answer is final: if it has no height at (x, z) the result is -1
        // and no pick is tried.
        return m_Terrain->GetHeight(height, slope, x, z) == 1 ? height + kGroundClearance : -1.0f;
    }
    if (m_AttachedEventManager == nullptr) {
        return -1.0f;
    }
    ::Tamber::Tamber* root = ::Tamber::Tamber::GetInstance();
    // The pick works through shared state on the root, so the old result is cleared first;
    // otherwise a miss would return the previous hit.
    root->SetPickResult({});
    root->SetPickFilter(0);
    // From y = 20 the ray runs from 1020 down to -980, so ground above the point is found too. A
    // hit at height 12 returns 17.
    root->SetPickRay({x, y + kPickReach, z}, {x, y - kPickReach, z});
    m_AttachedEventManager->Fire(Events::kPick);
    const tbPickResult& result = root->GetPickResult();
    return result.hit != 0 ? result.point.y + kGroundClearance : -1.0f;
}

void tbController::DeriveAngles() {
    VectorsToAngles(m_Angles, m_Forward, m_Up);
}

}  // namespace Tamber::Input
