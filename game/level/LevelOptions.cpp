/*
 * Carries the current option values into the running game: track and support colours, glider
 * sensitivity, sound volumes, Y inversion, and the wind and tree switches. The textures, the
 * glider controller and the managers may each be absent, and the option that needs one is then
 * skipped. The level set-up calls it right after loading the profile, when the glider controller
 * and the track already exist.
 */
#include "engine/audio/AudioManager/IAudioManager.h"
#include "engine/input/Controller/IController.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/material/Texture/ITexture.h"
#include "engine/proceduralgardens/interfaces/IProceduralGardensManager.h"
#include "game/core/Game.h"

namespace Tamber {
namespace {

void Tint(Material::tbITexture* texture, const platform::math::Vec3& colour) {
    if (texture != nullptr) {
        texture->SetConstant({colour.x, colour.y, colour.z, 1.0f});
    }
}

void SetVegetationBuilds(int enabled) {
    if (auto* gardens = ProceduralGardens::tbIProceduralGardensManager::PeekInstance()) {
        gardens->SetBuildEnabled(enabled);
    }
}

}  // namespace

int tbGame::ApplyOptions() {
    Tint(m_RailTexture, m_Options.RailColour);
    Tint(m_RailBridgeTexture, m_Options.RailColour);
    Tint(m_SupportTexture, m_Options.SupportColour);
    Tint(m_TieTexture, m_Options.TieColour);
    Tint(m_TieBridgeTexture, m_Options.TieColour);
    // The editor flies no glider.
    if (m_GliderController != nullptr) {
        m_GliderController->SetSpeedScale(m_Options.ControlSensitivity);
    }
    if (Audio::tbIAudioManager* audio = Audio::tbIAudioManager::PeekInstance()) {
        audio->SetMasterVolume(m_Options.SfxVolume);
        audio->SetMusicVolume(m_Options.MusicVolume);
    }
    if (Input::tbIInputManager* input = Input::tbIInputManager::PeekInstance()) {
        input->SetInvertY(m_Options.InvertYAxis != 0);
    }
    const int wind = m_Options.WindOn != 0 ? 1 : 0;
    SetVegetationBuilds(wind);
    SetStreetFurnitureEnabled(wind);
    // The wind value has already reached the gardens here, so the off branch can override it. With
    // WindOn set and TreesOn clear the calls are 1, then 0, and the last one counts.
    if (m_Options.TreesOn != 0) {
        ShowTrees();
    } else {
        HideTrees();
        // Without trees nothing sways, whatever the wind says.
        SetVegetationBuilds(0);
    }
    HideLevelTrees();
    return 1;
}

}  // namespace Tamber
