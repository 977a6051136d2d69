/*
 * These tests hold keys and move the camera in a started game, then call its stereo steps directly
 * instead of running whole frames. The key step reads the shared key state, changes the eye
 * separation and convergence, and passes them to the root and to a global options callback. The
 * eye step rewrites the active camera's view for one eye per call. Key state and callback outlive
 * a test, so both are reset after each one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Root/Tamber.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/tests/GameSession.h"
#include "platform/input/KeyState.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

namespace {

namespace pm = platform::math;
using Tamber::tbGame;

class StereoTest : public ::testing::Test {
protected:
    // The callback captures locals of the test body by reference, so it must not stay installed
    // once that body has returned.
    void TearDown() override {
        platform::input::Keys().ReleaseAll();
        Tamber::g_StoreStereoOptions = nullptr;
    }
    // `passes` stereo-key steps with `key` held.
    void Hold(int key, int passes) const {
        // One press covers all the passes, so the value must move on every step while the key is
        // down.
        platform::input::Keys().OnKey(key, true);
        for (int i = 0; i < passes; ++i) {
            game->UpdateStereoKeys();
        }
        platform::input::Keys().OnKey(key, false);
    }

    // The session is declared first because the game is started from it, and members are
    // initialised in order.
    Tamber::Testing::tbGameSession session;
    tbGame* game = session.StartGame(L"Level1", L"Campaign");
};

TEST_F(StereoTest, TheKeysTuneTheEyesWithinTheirLimitsAndTellTheRootAndTheOptions) {
    float storedEye = -1.0f;
    float storedConvergence = -1.0f;
    Tamber::g_StoreStereoOptions = [&](float eye, float convergence) {
        storedEye = eye;
        storedConvergence = convergence;
    };
    // Far more passes than the range needs, so the result shows the clamp and not the step size.
    Hold('0', 600);
    EXPECT_FLOAT_EQ(game->m_StereoEyeSeparation, 0.5f);
    // The shown figure is a share of the 0.5 maximum in percent; convergence is shown as it is.
    EXPECT_EQ(game->m_StereoEyeSeparationShown, 100);
    EXPECT_FLOAT_EQ(session.Root()->GetStereoParamB(), 0.5f);
    EXPECT_FLOAT_EQ(storedEye, 0.5f);
    Hold(0xBB, 1200);
    EXPECT_FLOAT_EQ(game->m_StereoConvergence, 100.0f);
    EXPECT_EQ(game->m_StereoConvergenceShown, 100);
    EXPECT_FLOAT_EQ(session.Root()->GetStereoParamA(), 100.0f);
    EXPECT_FLOAT_EQ(storedConvergence, 100.0f);
    Hold('9', 600);
    EXPECT_FLOAT_EQ(game->m_StereoEyeSeparation, 0.0f);
    Hold(0xBD, 1200);
    EXPECT_FLOAT_EQ(game->m_StereoConvergence, 1.0f);
    EXPECT_EQ(game->m_StereoConvergenceShown, 1);
}

TEST_F(StereoTest, TheTwoEyesStandTwiceTheSeparationApartAndLookAtOneTarget) {
    game->m_StereoEyeSeparation = 0.25f;
    game->m_StereoConvergence = 20.0f;
    Tamber::tbICamera& camera = *Tamber::tbICameraManager::GetInstance()->GetActiveCamera();
    camera.SetPosition({10.0f, 100.0f, 5.0f});
    camera.SetDirection({0.0f, 0.0f, 1.0f});
    camera.SetUp({0.0f, 1.0f, 0.0f});
    pm::Vec3 eyes[2];
    // The camera's position plus its direction times the convergence: 5 + 20 = 25 along z.
    const pm::Vec3 target{10.0f, 100.0f, 25.0f};
    for (pm::Vec3& eye : eyes) {
        // Each call switches to the other eye, so two calls in a row give the pair.
        game->ApplyStereoEyeView();
        pm::Matrix inverse;
        ASSERT_TRUE(pm::Inverse(camera.GetViewMatrix(), inverse));
        // The view matrix takes the eye to the origin, so its inverse takes the origin back to the
        // eye's world position.
        eye = pm::TransformCoord({}, inverse);
        const pm::Vec3 seen = pm::TransformCoord(target, camera.GetViewMatrix());
        EXPECT_NEAR(seen.x, 0.0f, 1e-4f);
        EXPECT_NEAR(seen.y, 0.0f, 1e-4f);
        EXPECT_GT(seen.z, 0.0f);
    }
    EXPECT_NEAR(pm::Length(eyes[0] - eyes[1]), 0.5f, 1e-4f);
    EXPECT_NEAR(eyes[0].x + eyes[1].x, 20.0f, 1e-4f) << "one each side of the camera";
}

}  // namespace
