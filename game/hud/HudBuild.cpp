// The ride HUD's objects: the number materials and displays bound to the
// report, the stars, the two bars and the out-of-energy warning on the HUD
// page, the popups on their goal pages, and the material of the objectives'
// score popups.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/Number/INumber.h"
#include "engine/gui/Page/IPage.h"
#include "engine/gui/Picture/IPicture.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/Billboard/IBillboard.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/level/LevelSetUp.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber {
namespace {

namespace pm = platform::math;

// Default shaders for MakeMaterial, used unless a call names another pair.
constexpr std::wstring_view kScreenVertex = L"Billboard Vertex Shader Screen Space";
constexpr std::wstring_view kScreenPixel = L"Billboard Pixel Shader Screen Space";
constexpr std::wstring_view kDigits = L"Digital Large Numbers Material";
constexpr std::wstring_view kDigitsBlack = L"Digital Large Numbers Black Material";
constexpr std::wstring_view kDigitsReport = L"Digital Large Numbers Material2";
constexpr float kPopupSpacing = 0.6f;

// Chooses what MakeMaterial sets beyond the common blending. Full adds an alpha function and
// reference, NoAlphaReference leaves both as the material came, and NoDepthWrites also leaves them
// but turns depth writes off.
enum class tbBlend { Full, NoAlphaReference, NoDepthWrites };

// A single-texture material, alpha blended by the source alpha.
Material::tbIMaterial* MakeMaterial(std::wstring_view name, std::wstring_view texture, tbBlend blend,
                                    std::wstring_view vertex = kScreenVertex,
                                    std::wstring_view pixel = kScreenPixel) {
    Material::tbIMaterial* material = Material::tbIMaterialManager::GetInstance()->CreateSimpleMaterial(
        std::wstring(name), std::wstring(texture), std::wstring(vertex), std::wstring(pixel), 0, 1, 0,
        nullptr);
    // A failed material is skipped without stopping the build. BuildHud ignores the result, since
    // its numbers and pictures refer to materials by name.
    if (material == nullptr) {
        return nullptr;
    }
    material->SetAlphaBlendEnable(1);
    material->SetSrcBlend(5);
    material->SetDestBlend(6);
    material->SetAlphaTestEnable(0);
    if (blend == tbBlend::Full) {
        material->SetAlphaFunc(7);
        material->SetAlphaRef(50);
    }
    if (blend == tbBlend::NoDepthWrites) {
        material->SetZWriteEnable(0);
    }
    return material;
}

tbEventManager* EventsOf(GUI::tbIPage* page) {
    // A null page gives null here, as does a page that is no event manager. A missing page can
    // thus be passed on through the helpers below, which build nothing for it.
    return dynamic_cast<tbEventManager*>(page);
}

// The page of the game menu, or null (named once in the log) when the menu
// lacks it.
GUI::tbIPage* FindPage(const tbGame& game, std::wstring_view path) {
    // Without a game menu there is no page to name, so this case returns without a log line.
    if (game.m_GameMenu == nullptr) {
        return nullptr;
    }
    // Paths are relative to the game's menu folder, which is put in front as it stands, with no
    // separator added.
    const std::wstring name = game.m_MenuFolder + std::wstring(path);
    GUI::tbIPage* page = game.m_GameMenu->GetPage(name);
    if (page == nullptr) {
        const std::string text = platform::os::ToUtf8(name);
        // The key holds the page's full name, so each missing page is reported once even when the
        // HUD is built again.
        platform::os::LogWarningOnce(
            "hud page " + text, "The game menu has no page " + text + ": the HUD objects on it are left out");
    }
    return page;
}

// Describes one number display. The source is a raw pointer that the display keeps, so it has to
// point at storage that outlives the number, such as the global report or a member of the game,
// never at a local.
struct tbNumberRow {
    std::wstring_view name;
    std::wstring_view material;
    std::int32_t* source;
    float spacing;
    pm::Vec3 position;
    pm::Vec3 scale;
};

// A number bound by address to `row.source`, drawn as a picture, with its
// one instance queued on `page`; none without the page.
void MakeNumber(const tbNumberRow& row, GUI::tbIPage* page) {
    // Checked before anything is created, so a missing page leaves no number behind without an
    // owner page.
    tbEventManager* events = EventsOf(page);
    if (events == nullptr) {
        return;
    }
    GUI::tbINumber* number =
        GUI::tbIGUIManager::GetInstance()->CreateIntNumber(row.name, row.material, row.source, 1, 0, nullptr);
    if (number == nullptr) {
        return;
    }
    number->SetSpacing(row.spacing);
    tbInstance* instance =
        number->CreateInstance(std::wstring(row.name) + L" Instance", row.position, row.scale, {}, 0);
    if (instance != nullptr) {
        // The instance is only queued here. It joins the page when kApplyQueued is fired, which
        // MakePopup does itself and BuildHud does once at its end for the ride page.
        events->QueueRegisterEvents(instance);
    }
}

// A number on a popup page, whose queued changes apply at once.
void MakePopup(const tbNumberRow& row, GUI::tbIPage* page) {
    MakeNumber(row, page);
    if (tbEventManager* events = EventsOf(page)) {
        // BuildHud's closing event goes to the ride page alone, so each popup page has to be told
        // separately or its number would stay queued.
        events->Fire(Events::kApplyQueued);
    }
}

// A picture of the material `<stem> Material` and its one instance on the HUD page.
tbInstance* MakePicture(std::wstring_view stem, std::wstring_view material, std::wstring_view instanceName,
                        const pm::Vec3& position, const pm::Vec3& scale, GUI::tbIPage* page) {
    tbEventManager* events = EventsOf(page);
    if (events == nullptr) {
        return nullptr;
    }
    GUI::tbIPicture* picture = GUI::tbIGUIManager::GetInstance()->CreatePicture(
        std::wstring(stem) + L" Picture", material, 0, nullptr);
    if (picture == nullptr) {
        return nullptr;
    }
    tbInstance* instance = picture->CreateInstance(instanceName, position, scale, {}, 0);
    if (instance != nullptr) {
        events->QueueRegisterEvents(instance);
    }
    return instance;
}

void Disable(tbInstance* instance) {
    // Pictures are null when their page is missing, so callers can pass the result of MakePicture
    // straight in.
    if (instance != nullptr) {
        instance->SetEnabled(0);
    }
}

// The editor builds from an empty park: the launch station's models stand
// hidden, also across resets of the scene.
void HideLaunchStation() {
    static constexpr std::wstring_view kStationMeshes[] = {L"TSLauncharch", L"TSLaunchasph", L"TSLaunchbrk",
                                                           L"TSLaunchlb",   L"TSLaunchmtl",  L"TSLaunchrail",
                                                           L"TSLaunchstco"};
    tbIMeshManager* meshes = tbIMeshManager::GetInstance();
    std::vector<tbInstance*> hidden;
    for (std::wstring_view name : kStationMeshes) {
        tbIStaticMesh* mesh = meshes->FindStaticMesh(name);
        // A level may lack some of these meshes or hold them without instances, and the count has
        // to be checked before instance 0 is taken. Only the first instance of a mesh is hidden,
        // while the billboard below loses all of its instances.
        if (mesh != nullptr && mesh->GetInstanceCount() > 0) {
            hidden.push_back(mesh->GetInstance(0));
        }
    }
    if (tbIBillboard* flare = meshes->FindBillboard(L"TSLaunchLF")) {
        for (int i = 0; i < flare->GetInstanceCount(); ++i) {
            hidden.push_back(flare->GetInstance(i));
        }
    }
    for (tbInstance* instance : hidden) {
        instance->SetEnabled(0);
    }
    // Disabling alone lasts until the scene is reset. The rest state is cleared as well, so that a
    // reset brings the models back hidden.
    for (tbInstance* instance : hidden) {
        instance->SetRestEnabled(0);
    }
}

}  // namespace

// Builds in a fixed order: materials first, then the displays that name them, then the event that
// applies the queued instances. It returns 1 on each path, so the result does not tell whether
// anything was built.
int tbGame::BuildHud() {
    NotifyLevelSetUp(L"BuildHud");
    // Without a GUI manager the function leaves before touching the page and picture members,
    // which keep their earlier values.
    if (GUI::tbIGUIManager::PeekInstance() == nullptr) {
        return 1;
    }
    MakeMaterial(kDigits, L"HUD/Textures/DigitalNumbers.tga", tbBlend::Full);
    MakeMaterial(kDigitsBlack, L"HUD/Textures/DigitalNumbersBlack.tga", tbBlend::Full);
    MakeMaterial(kDigitsReport, L"HUD/Textures/TrebuchetNumbers.tga", tbBlend::Full, L"Unlit Vertex Shader",
                 L"Unlit Pixel Shader");

    // Free ride has a page of its own and the other modes share one. If the page is missing the
    // member becomes null, and the numbers and pictures meant for it are left out.
    m_RidePage = FindPage(*this, g_GameMode == kModeFreeRide ? L"RacingRide/FreerideRacingRide.xml"
                                                             : L"RacingRide/RacingRide.xml");
    GUI::tbIPage* hud = m_RidePage;
    tbGame::tbReport& report = g_Report;
    // Speed is the one ride page number shown in each mode; the others belong to the campaign.
    MakeNumber({L"HUD Speed", kDigits, &report.SpeedMph, 0.6f, {1000.0f, 895.0f, 0.0f}, {56.0f, 80.0f, 1.0f}},
               hud);
    if (g_GameMode == kModeCampaign) {
        MakeNumber({L"HUD Time Minutes",
                    kDigits,
                    &report.TimeMinutes,
                    0.6f,
                    {80.0f, 120.0f, 0.0f},
                    {35.0f, 50.0f, 1.0f}},
                   hud);
        // The clock is two separate numbers side by side, with the seconds 38 units right of the
        // minutes. Moving one means moving the other; the par time below works the same way with
        // 22 units.
        MakeNumber({L"HUD Time Seconds",
                    kDigits,
                    &report.TimeSeconds,
                    0.6f,
                    {118.0f, 120.0f, 0.0f},
                    {35.0f, 50.0f, 1.0f}},
                   hud);
        // Bound to the same report field as the HUD speed, so both show one value without any
        // copying.
        MakePopup({L"HUD Speed Popup",
                   kDigits,
                   &report.SpeedMph,
                   kPopupSpacing,
                   {773.0f, 449.0f, 0.0f},
                   {30.0f, 45.0f, 1.0f}},
                  FindPage(*this, L"RacingGoal/RacingGoal7.xml"));
        MakePopup({L"HUD MPH Popup",
                   kDigitsBlack,
                   &m_TargetSpeed,
                   kPopupSpacing,
                   {810.0f, 352.0f, 0.0f},
                   {30.0f, 45.0f, 1.0f}},
                  FindPage(*this, L"RacingGoal/RacingGoal8.xml"));
        MakeNumber({L"HUD Score", kDigits, &report.Score, 0.7f, {620.0f, 20.0f, 0.0f}, {56.0f, 80.0f, 1.0f}},
                   hud);
        // Digit sizes here are fractions of the score's 56 by 80: this one is 0.8 of it, 44.8 by
        // 64, the par time 0.4 and the next star's score 0.6. Scaling both sides alike keeps the
        // digits' proportions.
        MakeNumber({L"HUD Multiplier",
                    kDigits,
                    &report.Multiplier,
                    0.8f,
                    {25.0f, 78.0f, 0.0f},
                    {44.8f, 64.0f, 1.0f}},
                   hud);
        MakeNumber({L"HUD Par Minutes",
                    kDigits,
                    &report.ParMinutes,
                    0.6f,
                    {227.0f, 112.0f, 0.0f},
                    {22.4f, 32.0f, 1.0f}},
                   hud);
        MakeNumber({L"HUD Par Seconds",
                    kDigits,
                    &report.ParSeconds,
                    0.6f,
                    {249.0f, 112.0f, 0.0f},
                    {22.4f, 32.0f, 1.0f}},
                   hud);
        // Despite its name this display shows the score needed for the next star, not a rank.
        MakeNumber(
            {L"HUD Rank", kDigits, &report.NextStarScore, 0.7f, {1087.0f, 15.0f, 0.0f}, {33.6f, 48.0f, 1.0f}},
            hud);
    }
    // The two stereo popups are built in all modes. They share the speed popup's coordinates but
    // lie on different pages.
    MakePopup({L"Convergence Popup",
               kDigits,
               &m_StereoConvergenceShown,
               kPopupSpacing,
               {773.0f, 449.0f, 0.0f},
               {30.0f, 45.0f, 1.0f}},
              FindPage(*this, L"RacingGoal/RacingGoal9.xml"));
    MakePopup({L"Eye Popup",
               kDigits,
               &m_StereoEyeSeparationShown,
               kPopupSpacing,
               {773.0f, 449.0f, 0.0f},
               {30.0f, 45.0f, 1.0f}},
              FindPage(*this, L"RacingGoal/RacingGoal10.xml"));

    // Ties a star's texture and place to the game member that receives its instance. The three
    // instances share one name, so the members are what tells them apart.
    struct tbStar {
        std::wstring_view stem;
        std::wstring_view texture;
        float x;
        tbInstance** member;
    };
    const tbStar stars[] = {{L"Bronze Star", L"HUD/Textures/BronzeStar.tga", 1015.0f, &m_BronzeStar},
                            {L"Silver Star", L"HUD/Textures/SilverStar.tga", 1083.0f, &m_SilverStar},
                            {L"Gold Star", L"HUD/Textures/GoldStar.tga", 1150.0f, &m_GoldStar}};
    for (const tbStar& star : stars) {
        const std::wstring material = std::wstring(star.stem) + L" Material";
        // The material's name is built from the stem, for example "Bronze Star Material", and the
        // picture made next asks for exactly that name.
        MakeMaterial(material, star.texture, tbBlend::Full);
        *star.member = MakePicture(star.stem, material, L"Picture Instance", {star.x, 60.0f, 0.0f},
                                   {80.0f, 128.0f, 1.0f}, hud);
        // Disabled while still queued, so a star is already hidden when it joins the page.
        Disable(*star.member);
    }

    MakeMaterial(L"Score Bar Material", L"HUD/Textures/ScoreBar.tga", tbBlend::Full);
    m_ScoreBar = MakePicture(L"Score Bar", L"Score Bar Material", L"Score Bar Picture Instance",
                             {10.0f, 40.0f, 0.0f}, {512.0f, 48.0f, 1.0f}, hud);
    MakeMaterial(L"Energy Bar Material", L"HUD/Textures/EnergyBar.tga", tbBlend::Full);
    m_EnergyBar = MakePicture(L"Energy Bar", L"Energy Bar Material", L"Energy Bar Picture Instance",
                              {282.0f, 918.0f, 0.0f}, {820.0f, 64.0f, 1.0f}, hud);
    // Free ride still builds both bars and merely disables them, so the members point at real
    // instances there too whenever the page exists.
    if (g_GameMode == kModeFreeRide) {
        Disable(m_ScoreBar);
        Disable(m_EnergyBar);
    }
    MakeMaterial(L"OutOfEnergy Material", L"HUD/Textures/OutOfEnergy.tga", tbBlend::NoAlphaReference);
    m_OutOfEnergy = MakePicture(L"Out Of Energy", L"OutOfEnergy Material", L"Out Of Energy Picture Instance",
                                {512.0f, 850.0f, 0.0f}, {256.0f, 64.0f, 1.0f}, hud);
    // The warning starts hidden in each mode, like the stars.
    Disable(m_OutOfEnergy);

    // Only the material is made here; no picture or number in this function uses it.
    MakeMaterial(L"Popup Points Material", L"Common/Textures/TrebuchetFontGem.tga", tbBlend::NoDepthWrites);

    if (g_GameMode == kModeEditor) {
        HideLaunchStation();
    }
    // Has to come last, after each instance for the ride page has been queued. With no page there
    // is nothing queued and nothing to fire.
    if (tbEventManager* events = EventsOf(hud)) {
        events->Fire(Events::kApplyQueued);
    }
    return 1;
}

}  // namespace Tamber
