/*
 * Runs the game's work for each frame and its return from a pause. An update goes through game
 * steps such as the track placement first, then fires the world's events and last the game's own,
 * so world handlers run on what those steps left in the same frame. Rendering also fires the
 * world's event before the game's. Resuming consumes the flags for the shown cursor, changed
 * options and opened report, clearing each before acting on it.
 */
#include "engine/core/Root/Tamber.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/gui/Page/IPage.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/input/InputManager/IInputManagerPlatform.h"
#include "engine/physics/PhysicsManager/IPhysicsManager.h"
#include "game/core/FrameRate.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "platform/input/Pointer.h"

namespace Tamber {

int tbGame::OnFrame(std::uintptr_t /*argument*/) {
    ++m_FrameCount;
    Tamber* root = Tamber::GetInstance();
    Physics::tbIPhysicsManager* physics = Physics::tbIPhysicsManager::GetInstance();
    UpdateWorkshopRequests();
    // A paused frame has already been counted and has served the workshop requests, but it returns
    // before m_FramesPerSecond is refreshed, which keeps its last running value.
    if (root->IsPaused()) {
        // Nothing moves, but subscriptions made meanwhile still take effect.
        physics->SetPaused(true);
        Fire(Events::kApplyQueuedAndUpdate);
        m_World->Fire(Events::kApplyQueued);
        return 1;
    }
    // Without an active ride the physics keeps whatever pause state it already had.
    if (m_RideActive) {
        physics->SetPaused(false);
    }
    // The car contacts of the last physics step, outside it.
    RunTrainHits();
    UpdatePauseMenu();
    UpdateGlider();
    UpdateTrackSelection();
    AppendTrackPiece();
    UpdateGuidance();
    UpdateSupportSelection();
    UpdateFlow();
    UpdateTutorialPrompts();
    // A step above may have asked for the pause: the world then stands still
    // from this frame on.
    if (!root->IsPauseRequested()) {
        m_World->Fire(Events::kApplyQueuedAndUpdate);
        m_World->Fire(Events::kApplyQueued);
    }
    UpdateIntroPages();
    UpdateCameraControllers();
    Fire(Events::kApplyQueuedAndUpdate);
    m_FramesPerSecond = FramesPerSecondOf(root->GetFrameDelta());
    return 1;
}

int tbGame::OnRender(std::uintptr_t /*argument*/) {
    for (GUI::tbIPage* popup : {m_ConvergencePopupPage, m_EyePopupPage}) {
        if (popup != nullptr) {
            popup->SetAlwaysTick(0);
            popup->SetAlwaysRender(0);
        }
    }
    if (Tamber::GetInstance()->IsStereoEnabled()) {
        UpdateStereoKeys();
        ApplyStereoEyeView();
    }
    m_World->Fire(Events::kRender);
    Fire(Events::kRender);
    return 1;
}

int tbGame::OnResume(std::uintptr_t /*argument*/) {
    Fire(Events::kPauseCleared);
    if (m_GameMenu != nullptr) {
        // In the editor, mode 3, the ride page is set only while a ride is active; otherwise the
        // menu gets a null page.
        const bool riding = IsRidingMode(g_GameMode) || m_RideActive;
        m_GameMenu->SetPage(riding ? m_RidePage : nullptr, 0.0f);
    }
    Input::tbIInputManager::GetInstance()->SetMouseLook(true);
    if (m_CursorShown) {
        m_CursorShown = false;
        // The cast gives null when the input manager lacks the platform interface; the cursor call
        // is then skipped.
        if (const auto* devices =
                dynamic_cast<const Input::tbIInputManagerPlatform*>(Input::tbIInputManager::GetInstance())) {
            if (platform::input::Pointer* pointer = devices->GetPointer()) {
                pointer->ShowCursor(false);
            }
        }
    }
    if (m_OptionsChanged) {
        m_OptionsChanged = false;
        RestoreLevelExposure();
        SaveProfile();
        ApplyOptions();
    }
    if (m_ReportOpened) {
        m_ReportOpened = false;
        RestoreLevelExposure();
    }
    return 1;
}

}  // namespace Tamber
