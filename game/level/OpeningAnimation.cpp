/*
 * Creates the level's two cameras and starts the flight that opens the level. CreateCameras must
 * run before StartOpeningAnimation, which binds the animation instance to one of the cameras
 * stored in the game, and the world must exist by then, as it is used without a null test. The
 * game mode picks the row of kOpeningFlights that sets key file, camera and first key.
 */
#include "game/level/OpeningAnimation.h"

#include <numbers>
#include <string>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraFlyThrough/ICameraFlyThrough.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Animation/AnimationInstance.h"
#include "engine/core/Animation/IAnimation.h"
#include "engine/core/Root/Tamber.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"

namespace Tamber {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kCameraFieldOfView = kPi / 3.0f;
constexpr float kCameraAspect = 4.0f / 3.0f;

}  // namespace

const tbOpeningFlight& OpeningFlightOf(int mode) {
    if (mode < 0 || static_cast<std::size_t>(mode) >= kOpeningFlights.size()) {
        // Relies on the editor's row being the last: modes -1 and 4 both get index 3.
        return kOpeningFlights.back();
    }
    return kOpeningFlights[static_cast<std::size_t>(mode)];
}

void CreateCameras(tbGame& game) {
    tbICameraManager* cameras = tbICameraManager::GetInstance();
    game.m_FreeCamera = cameras->CreateCameraFlyThrough(L"Camera 1", {-150.0f, 100.0f, -40.0f},
                                                        {kPi / 2.0f, kPi / 8.0f, 0.0f}, 1.0f, 3400.0f,
                                                        kCameraFieldOfView, kCameraAspect, 0, nullptr);
    game.m_RideCamera = cameras->CreateCamera(L"Camera 2", {0.0f, 20.0f, -100.0f}, {}, 1.0f, 11400.0f,
                                              kCameraFieldOfView, kCameraAspect, 0, nullptr);
    cameras->SetActiveCamera(game.m_FreeCamera);
    if (auto* flyThrough = dynamic_cast<tbICameraFlyThrough*>(game.m_FreeCamera)) {
        flyThrough->SetEnabled(0);
    }
}

void StartOpeningAnimation(tbGame& game) {
    const tbOpeningFlight& flight = OpeningFlightOf(g_GameMode);
    Tamber* root = Tamber::GetInstance();
    tbIAnimation* animation = root->CreateAnimationFromFile(
        L"Opening Camera Animation", game.m_LevelFolder + std::wstring(flight.keyFile), 0, nullptr);
    tbICamera* camera = flight.rideCamera ? game.m_RideCamera : game.m_FreeCamera;
    game.m_OpeningAnimation = animation->CreateInstance(L"Opening Camera Animation Instance", camera, 0);
    // The editor's flight needs no switch, since CreateCameras has already made its camera the
    // active one.
    if (flight.rideCamera) {
        tbICameraManager::GetInstance()->SetActiveCamera(game.m_RideCamera);
    }
    game.m_World->QueueRegisterEvents(game.m_OpeningAnimation);
    // Set before Play so the flight begins at the mode's own key, 16 for Campaign and 20 for
    // Racing.
    game.m_OpeningAnimation->SetFrameIndex(flight.firstKey);
    game.m_OpeningAnimation->Play();
}

}  // namespace Tamber
