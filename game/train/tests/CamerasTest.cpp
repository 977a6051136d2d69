/*
 * Checks which camera and chase distance the game chooses as the camera key is pressed, on a
 * session started in the first campaign level. The tests set the game's fields directly, step the
 * camera through CycleCamera or the pause menu, and compare the mode and distance that result.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Root/Tamber.h"
#include "engine/input/Controller/IController.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/input/InputManager/InputState.h"
#include "game/core/Game.h"
#include "game/core/tests/GameSession.h"

namespace {

using Tamber::tbGame;

class CamerasTest : public ::testing::Test {
protected:
    // The camera mode and chase distance after each of `steps` presses.
    std::vector<std::pair<int, float>> Cycle(bool backward, int steps) const {
        // The presses build on the game's present state, so a second call goes on from where the
        // first one ended.
        std::vector<std::pair<int, float>> seen;
        for (int i = 0; i < steps; ++i) {
            game->CycleCamera(backward);
            seen.emplace_back(game->m_CameraMode, game->m_ChaseDistance);
        }
        return seen;
    }

    // The session must be declared before the game pointer, whose initializer uses it.
    Tamber::Testing::tbGameSession session;
    tbGame* game = session.StartGame(L"Level1", L"Campaign");
};

TEST_F(CamerasTest, TheFourControllersAreMadeWithTheRunBehindTheTrain) {
    // Asserted, not expected, because the next lines index the list.
    ASSERT_EQ(game->m_CameraControllerList.size(), 4u);
    EXPECT_EQ(game->m_CameraControllerList[0]->GetName(), L"Ziruzur Controller Locked Camera");
    EXPECT_EQ(game->m_CameraControllerList[3]->GetName(), L"Editor Controller Locked Target");
    EXPECT_EQ(game->m_CameraMode, 2);
    EXPECT_EQ(Tamber::tbICameraManager::GetInstance()->GetActiveCamera(), game->m_RideCamera);
}

TEST_F(CamerasTest, DuringARunTheKeyCyclesTheLockedCameraAndTheNearAndFarChase) {
    // The presses count from mode 0: forward goes to mode 2 at 50, mode 2 at 100, then back to 0;
    // backward takes the same ring in reverse. Mode 0 leaves the distance as it was.
    game->m_DefaultCameraMode = 0;
    game->m_ChaseDistance = 100.0f;
    EXPECT_EQ(Cycle(false, 3), (std::vector<std::pair<int, float>>{{2, 50.0f}, {2, 100.0f}, {0, 100.0f}}));
    EXPECT_EQ(Cycle(true, 3), (std::vector<std::pair<int, float>>{{2, 100.0f}, {2, 50.0f}, {0, 50.0f}}));
    EXPECT_EQ(Tamber::tbICameraManager::GetInstance()->GetActiveCamera(), game->m_RideCamera);
}

TEST_F(CamerasTest, OutsideARunTheKeyAlternatesTheEditorOrbitAndTheFlyThrough) {
    game->m_RideActive = false;
    // The chase distance stays at 100 throughout, and an odd number of presses ends on mode 4, the
    // free camera.
    EXPECT_EQ(Cycle(false, 3), (std::vector<std::pair<int, float>>{{4, 100.0f}, {3, 100.0f}, {4, 100.0f}}));
    EXPECT_EQ(Tamber::tbICameraManager::GetInstance()->GetActiveCamera(), game->m_FreeCamera);
}

TEST_F(CamerasTest, ButtonFiveInThePauseStepStepsTheCameraBackward) {
    game->m_DefaultCameraMode = 0;
    game->m_ChaseDistance = 100.0f;
    Tamber::Input::tbInputState& state = *Tamber::Input::tbIInputManager::GetInstance()->GetState(0);
    state.Buttons[5] = 1;
    state.PreviousButtons[5] = 0;
    game->UpdatePauseMenu();
    EXPECT_EQ(game->m_CameraMode, 2);
    EXPECT_EQ(game->m_ChaseDistance, 100.0f) << "backward: mode 2 at 100 after mode 0";
    // Previous and present state now agree, so this is a held button. A second backward step would
    // have brought the distance to 50.
    state.PreviousButtons[5] = 1;
    game->UpdatePauseMenu();
    EXPECT_EQ(game->m_ChaseDistance, 100.0f) << "a held button is no new press";
}

}  // namespace
