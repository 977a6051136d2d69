// The campaign's radar: the disc and its two blip materials, the radar
// itself (published in g_Radar for the objectives' blips) and its instance,
// which updates and draws with the world.

#include <string>
#include <string_view>

#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/gui/Radar/IRadar.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/level/LevelSetUp.h"

namespace Tamber {
namespace {

constexpr std::wstring_view kRadarMaterial = L"Radar Material";
constexpr std::wstring_view kBlipMaterial = L"Radar Blip Material";
constexpr std::wstring_view kFriendlyBlipMaterial = L"Radar Blip 2 Material";

// An unlit material of one texture, blended by its alpha over everything
// drawn before it.
void MakeRadarMaterial(Material::tbIMaterialManager& materials, std::wstring_view name,
                       std::wstring_view texture) {
    Material::tbIMaterial* material =
        materials.CreateMaterial(std::wstring(name), {std::wstring(texture)}, L"Unlit Vertex Shader",
                                 L"Unlit Pixel Shader", 0, 1, 0, nullptr);
    if (material == nullptr) {
        return;
    }
    material->SetAlphaBlendEnable(1);
    material->SetSrcBlend(5);
    material->SetDestBlend(6);
    material->SetZEnable(0);
}

}  // namespace

int tbGame::BuildRadar() {
    NotifyLevelSetUp(L"BuildRadar");
    if (g_GameMode != kModeCampaign) {
        return 1;
    }
    GUI::tbIGUIManager* gui = GUI::tbIGUIManager::PeekInstance();
    Material::tbIMaterialManager* materials = Material::tbIMaterialManager::PeekInstance();
    if (gui == nullptr || materials == nullptr) {
        return 1;
    }
    MakeRadarMaterial(*materials, kRadarMaterial, L"HUD/Textures/radar.tga");
    MakeRadarMaterial(*materials, kBlipMaterial, L"Common\\Textures\\hud_radar_enemy_1.tga");
    MakeRadarMaterial(*materials, kFriendlyBlipMaterial, L"Common\\Textures\\hud_radar_friendly_1.tga");
    g_Radar = gui->CreateRadar(L"Radar", kRadarMaterial, kBlipMaterial, kFriendlyBlipMaterial, 0, nullptr);
    if (g_Radar == nullptr) {
        return 1;
    }
    m_Radar = g_Radar->CreateInstance(L"Radar Instance", {}, {30.0f, 30.0f, 30.0f}, {}, 0);
    if (m_Radar != nullptr && m_World != nullptr) {
        m_World->QueueRegisterEvents(m_Radar);
    }
    return 1;
}

}  // namespace Tamber
