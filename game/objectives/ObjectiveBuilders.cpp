/*
 * Turns layout rows into objectives. A builder looks up the mesh it needs, makes or reuses the
 * instance objects that react in play, and wraps them in a new tbObjective through MakeObjective.
 * m_ObjectiveInstanceList owns the instances, while the tbObjective goes back as a plain pointer
 * for the caller to keep. The mesh-based builders return null before creating anything when their
 * mesh is missing. The token and physics builders count the same-named entries in slotObjectives
 * to pick the next instance, so a result has to be added to that list before the next row of the
 * slot is built.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/Random.h"
#include "engine/gui/Font/IFont.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/physics/Physics/IPhysics.h"
#include "game/core/GameGlobals.h"
#include "game/core/TrackObjective.h"
#include "game/objectives/BodyCollection.h"
#include "game/objectives/ObjectiveKinds.h"
#include "game/objectives/ObjectiveModel.h"
#include "platform/os/Log.h"

namespace Tamber {

namespace {

// MakeObjective hands these three amounts to all the kinds built here, so changing one changes
// tracks, tokens, arrows and generics together.
constexpr std::int32_t kObjectiveValue = 500;
constexpr std::int32_t kTrackAllowance = 1000;
constexpr std::int32_t kSupportAllowance = 50;

// Both pointers refer to string literals, so the pair can be copied freely and nothing has to be
// released.
struct tbTokenMeshes {
    const wchar_t* mesh;
    const wchar_t* glow;
};

// Kinds without a case of their own share the plain gem: 0, 3 and 7 all give TokenGem with
// TokenGemGlow.
tbTokenMeshes TokenMeshesOf(int tokenKind) {
    switch (tokenKind) {
        case 1:
            return {L"TokenTicket", L"TokenTicketGlow"};
        case 2:
            return {L"TokenBalloon", L"TokenBalloonGlow"};
        case 4:
            return {L"TokenGemBronze", L"TokenGemBronzeGlow"};
        case 5:
            return {L"TokenGemSilver", L"TokenGemSilverGlow"};
        case 6:
            return {L"TokenGemGold", L"TokenGemGoldGlow"};
        default:
            return {L"TokenGem", L"TokenGemGlow"};
    }
}

// Any row name other than HelpArrow and SupportBlocker ends up with the destructible mesh, so a
// misspelt name still builds an arrow, with that mesh.
const wchar_t* ArrowMeshOf(const std::wstring& rowName) {
    if (rowName == L"HelpArrow") {
        return L"ArrowObjective";
    }
    return rowName == L"SupportBlocker" ? L"SupportBlocker" : L"DestructibleObjective";
}

// Null also covers an absent mesh manager, so the builders need a single check before they leave a
// row out.
tbIStaticMesh* FindMesh(std::wstring_view name) {
    tbIMeshManager* meshes = tbIMeshManager::PeekInstance();
    return meshes != nullptr ? meshes->FindStaticMesh(name) : nullptr;
}

// Characters from 128 up become one question mark per wchar_t, which keeps the log text plain
// ASCII and as long as the name.
std::string Narrow(std::wstring_view text) {
    std::string narrow;
    for (wchar_t c : text) {
        narrow.push_back(c < 128 ? static_cast<char>(c) : '?');
    }
    return narrow;
}

// A row whose mesh the loaded scene lacks is left out, once reported per mesh.
void ReportMissingMesh(std::wstring_view mesh, std::wstring_view row) {
    platform::os::LogWarningOnce("objective mesh " + Narrow(mesh),
                                 "No mesh \"" + Narrow(mesh) + "\" in the loaded scene: the layout row \"" +
                                     Narrow(row) + "\" is left out");
}

// Matches the objective's name exactly. For tokens that name is the mesh name, not the layout
// row's, so the token builder has to pass the mesh name here.
int CountNamed(const std::vector<tbGame::tbObjective*>& objectives, std::wstring_view name) {
    int count = 0;
    for (const tbGame::tbObjective* objective : objectives) {
        count += objective->name == name ? 1 : 0;
    }
    return count;
}

// Allocates the objective with new and points its instances back at it. An instance reused from an
// earlier objective therefore reports to the one made last, and the instances must already exist
// in the owning list or be kept alive otherwise.
tbGame::tbObjective* MakeObjective(std::wstring name,
                                   const std::vector<tbGame::tbObjectiveInstance*>& instances, bool hidden,
                                   bool counted, int levelSlot) {
    auto* objective = new tbGame::tbObjective(std::move(name), instances, hidden ? 1 : 0, kObjectiveValue,
                                              kTrackAllowance, kSupportAllowance, counted ? 1 : 0, levelSlot);
    for (tbGame::tbObjectiveInstance* instance : instances) {
        instance->objective = objective;
    }
    return objective;
}

// The capacity is given to swprintf in wide characters, not bytes; the finished text and its
// terminator have to fit in 64 of them.
std::wstring Numbered(const wchar_t* format, int number) {
    wchar_t text[64];
    std::swprintf(text, sizeof text / sizeof text[0], format, number);
    return text;
}

}  // namespace

// The popup of a new track or token instance: "Popup Points n", n counting
// every popup made so far; none without the GUI.
std::unique_ptr<tbGame::tbObjectiveHUD> MakeScorePopup(tbGame& game) {
    GUI::tbIGUIManager* gui = GUI::tbIGUIManager::PeekInstance();
    if (gui == nullptr || game.m_World == nullptr) {
        return nullptr;
    }
    // The number is the list's size before this popup joins it, so the first is "Popup Points 0".
    // A popup that fails below is not added, and the next attempt uses the same number again.
    const std::wstring name = Numbered(L"Popup Points %d", static_cast<int>(game.m_ScorePopupList.size()));
    GUI::tbIFont* font = gui->CreateFont(name, L"TBD", L"Popup Points Material",
                                         L"Common/Textures/TrebuchetData.dat", 1, 1, 20, 1, 0, nullptr);
    if (font == nullptr) {
        return nullptr;
    }
    const float x = PopupStartX(Rand());
    tbInstance* text =
        font->CreateInstance(name + L" Instance", {x, 512.0f, 0.0f}, {20.0f, 30.0f, 1.0f}, {}, 0);
    if (text == nullptr) {
        return nullptr;
    }
    // Level-up sound 0 rises with the popup.
    auto popup = std::make_unique<tbGame::tbObjectiveHUD>(text, game.m_World, font, 0);
    // The handler keeps a bare pointer to the popup. It stays valid when the unique_ptr is moved
    // into a track or token, because the move leaves the object itself where it is.
    text->AddEvent(Events::kUpdate, MakeDelegate(popup.get(), &tbGame::tbObjectiveHUD::Rise), popup.get(), 0,
                   kForever, 0.0f, kAppend, 1);
    game.m_ScorePopupList.push_back(popup.get());
    return popup;
}

tbGame::tbObjective* tbGame::BuildTrackObjective(bool hidden, const std::wstring& name, int preset, int style,
                                                 int supportConfig) {
    auto track = std::make_unique<tbTrack>(MakeScorePopup(*this), name, preset, style, supportConfig);
    // The plain pointer is taken before the move, since the unique_ptr is empty afterwards; the
    // other builders do the same.
    tbObjectiveInstance* instance = track.get();
    m_ObjectiveInstanceList.push_back(std::move(track));
    // In campaign mode these three presets give an objective that is not counted; in the other
    // modes they count like any section.
    const bool startOrBuffer = preset == 0 || preset == 48 || preset == 53;
    return MakeObjective(name, {instance}, hidden, !(g_GameMode == kModeCampaign && startOrBuffer), 0);
}

tbGame::tbObjective* tbGame::BuildArrowObjectives(const std::wstring& name, bool hidden, int arrowKind) {
    const wchar_t* meshName = ArrowMeshOf(name);
    tbIStaticMesh* mesh = FindMesh(meshName);
    if (mesh == nullptr) {
        ReportMissingMesh(meshName, name);
        return nullptr;
    }
    auto arrow = std::make_unique<tbArrow>(mesh, arrowKind);
    if (m_World != nullptr) {
        // All arrow kinds subscribe, but UpdateHelpArrow returns at once for kinds it does not
        // spin.
        m_World->Subscribe(Events::kUpdate, MakeDelegate(arrow.get(), &tbArrow::UpdateHelpArrow),
                           arrow.get());
    }
    tbObjectiveInstance* instance = arrow.get();
    m_ObjectiveInstanceList.push_back(std::move(arrow));
    // The objective is named after its mesh and keeps the layout's name in rowName, which
    // tbArrow::Reset later checks for HelpArrow.
    tbObjective* objective = MakeObjective(meshName, {instance}, hidden, true, 0);
    objective->rowName = name;
    return objective;
}

tbGame::tbObjective* tbGame::BuildTokenObjectives(const std::wstring& name, bool hidden,
                                                  const std::vector<tbObjective*>& slotObjectives, int stunt,
                                                  int tokenKind) {
    const tbTokenMeshes names = TokenMeshesOf(tokenKind);
    const int n = CountNamed(slotObjectives, names.mesh);
    tbIStaticMesh* mesh = FindMesh(names.mesh);
    if (mesh == nullptr) {
        ReportMissingMesh(names.mesh, name);
        return nullptr;
    }
    tbIStaticMesh* glow = FindMesh(names.glow);
    tbObjectiveInstance* chosen = nullptr;
    int seen = 0;
    for (const auto& instance : m_ObjectiveInstanceList) {
        auto* token = dynamic_cast<tbToken*>(instance.get());
        // The nth matching token in the pool is reused, and seen advances only past tokens with
        // the same mesh and formation. If the slot already holds two objectives of this mesh, n is
        // 2 and the third match is taken; with only two matches in the pool a new token is made.
        if (token != nullptr && token->tokenEntity == mesh && token->formation == stunt && seen++ == n) {
            chosen = token;
            break;
        }
    }
    if (chosen == nullptr) {
        auto token = std::make_unique<tbToken>(MakeScorePopup(*this), mesh, stunt, tokenKind, glow);
        if (m_World != nullptr) {
            m_World->Subscribe(Events::kUpdate, MakeDelegate(token.get(), &tbToken::Update), token.get());
        }
        chosen = token.get();
        m_ObjectiveInstanceList.push_back(std::move(token));
    }
    tbObjective* objective = MakeObjective(names.mesh, {chosen}, hidden, true, 0);
    objective->rowName = name;
    return objective;
}

tbGame::tbObjective* tbGame::BuildGenericObjectives(const std::wstring& name, bool hidden, int count,
                                                    int pattern, int staticBodies) {
    tbIStaticMesh* mesh = FindMesh(name);
    if (mesh == nullptr) {
        ReportMissingMesh(name, name);
        return nullptr;
    }
    std::vector<tbObjectiveInstance*> made;
    // These instances have neither a scene instance nor bodies yet; tbGeneric::SpawnParts creates
    // their copies later. They all belong to one objective, and a count of zero gives an objective
    // with no instances.
    for (int i = 0; i < count; ++i) {
        auto generic = std::make_unique<tbGeneric>(nullptr, std::vector<Physics::tbIPhysics*>{}, mesh,
                                                   pattern, staticBodies);
        made.push_back(generic.get());
        m_ObjectiveInstanceList.push_back(std::move(generic));
    }
    return MakeObjective(name, made, hidden, false, 0);
}

tbGame::tbObjective* tbGame::BuildPhysicsObjectives(const std::wstring& name, bool hidden, int levelSlot,
                                                    const std::vector<tbObjective*>& slotObjectives) {
    const int n = CountNamed(slotObjectives, name);
    tbIStaticMesh* mesh = FindMesh(name);
    // The nth row of a name stands for the mesh's nth scene instance. With three instances, n may
    // be 0 to 2; a fourth row is reported and left out.
    if (mesh == nullptr || n >= mesh->GetInstanceCount()) {
        ReportMissingMesh(name, name);
        return nullptr;
    }
    tbInstance* object = mesh->GetInstance(n);
    // A scene object gets one tbGeneric at most: when another objective already wrapped it, that
    // wrapper is shared and its bodies are not collected twice.
    for (const auto& instance : m_ObjectiveInstanceList) {
        if (instance->mesh == object) {
            return MakeObjective(name, {instance.get()}, hidden, false, levelSlot);
        }
    }
    tbCollectedBodies collected;
    CollectObjectBodies(name, mesh, n, collected);
    // The collected bodies start switched off.
    for (Physics::tbIPhysics* body : collected.bodies) {
        body->SetEnabled(0);
    }
    auto generic = std::make_unique<tbGeneric>(object, collected.bodies, mesh, -1, -1);
    // Moved only after the constructor above has received collected.bodies, because the move may
    // empty the source's lists.
    static_cast<tbCollisionPartSet&>(*generic) = std::move(collected);
    tbObjectiveInstance* instance = generic.get();
    m_ObjectiveInstanceList.push_back(std::move(generic));
    return MakeObjective(name, {instance}, hidden, false, levelSlot);
}

}  // namespace Tamber
