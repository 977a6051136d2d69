#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Helpers/Random.h"
#include "engine/gui/Font/IFont.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/physics/PhysicsManager/IPhysicsManager.h"
#include "game/core/GameGlobals.h"
#include "game/core/TrackObjective.h"
#include "game/objectives/BodyCollection.h"
#include "game/objectives/ObjectiveKinds.h"
#include "game/objectives/ObjectiveModel.h"
#include "platform/os/Log.h"

namespace Tamber {

namespace pm = platform::math;

namespace {

constexpr std::int32_t kObjectiveValue = 500;
constexpr std::int32_t kTrackAllowance = 1000;
constexpr std::int32_t kSupportAllowance = 50;
// The train's bodies touch category 3 bodies that collide with 4.
constexpr std::uint32_t kObjectCategory = 3;
constexpr std::uint32_t kObjectCollide = 4;

struct tbTokenMeshes {
    const wchar_t* mesh;
    const wchar_t* glow;
};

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

const wchar_t* ArrowMeshOf(const std::wstring& rowName) {
    if (rowName == L"HelpArrow") {
        return L"ArrowObjective";
    }
    return rowName == L"SupportBlocker" ? L"SupportBlocker" : L"DestructibleObjective";
}

tbIStaticMesh* FindMesh(std::wstring_view name) {
    tbIMeshManager* meshes = tbIMeshManager::PeekInstance();
    return meshes != nullptr ? meshes->FindStaticMesh(name) : nullptr;
}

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

int CountNamed(const std::vector<tbGame::tbObjective*>& objectives, std::wstring_view name) {
    int count = 0;
    for (const tbGame::tbObjective* objective : objectives) {
        count += objective->name == name ? 1 : 0;
    }
    return count;
}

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
    text->AddEvent(Events::kUpdate, MakeDelegate(popup.get(), &tbGame::tbObjectiveHUD::Rise), popup.get(), 0,
                   kForever, 0.0f, kAppend, 1);
    game.m_ScorePopupList.push_back(popup.get());
    return popup;
}

tbGame::tbObjective* tbGame::BuildTrackObjective(bool hidden, const std::wstring& name, int preset, int style,
                                                 int supportConfig) {
    auto track = std::make_unique<tbTrack>(MakeScorePopup(*this), name, preset, style, supportConfig);
    tbObjectiveInstance* instance = track.get();
    m_ObjectiveInstanceList.push_back(std::move(track));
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
        m_World->Subscribe(Events::kUpdate, MakeDelegate(arrow.get(), &tbArrow::UpdateHelpArrow),
                           arrow.get());
    }
    tbObjectiveInstance* instance = arrow.get();
    m_ObjectiveInstanceList.push_back(std::move(arrow));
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
    for (int i = 0; i < count; ++i) {
        auto generic = std::make_unique<tbGeneric>(nullptr, std::vector<Physics::tbIPhysics*>{}, mesh,
                                                   pattern, staticBodies);
        made.push_back(generic.get());
        m_ObjectiveInstanceList.push_back(std::move(generic));
    }
    return MakeObjective(name, made, hidden, false, 0);
}

namespace {

void Classify(Physics::tbIPhysics* body) {
    body->SetCategoryBits(kObjectCategory);
    body->SetCollideBits(kObjectCollide);
}

// The collision instances of `collision` that object instance `index` of
// `objectMesh` owns: an even share, in order.
void CollectCollision(tbIStaticMesh* collision, tbIStaticMesh* objectMesh, int index, const wchar_t* shape,
                      std::vector<tbInstance*>& parts, tbCollectedBodies& out) {
    const int share = collision->GetInstanceCount() / objectMesh->GetInstanceCount();
    Physics::tbIPhysicsManager* physics = Physics::tbIPhysicsManager::GetInstance();
    for (int k = index * share; k < index * share + share; ++k) {
        tbInstance* part = collision->GetInstance(k);
        const std::wstring bodyName = part->GetName() + shape;
        Physics::tbIPhysics* body = nullptr;
        if (std::wstring_view(shape) == L" PhysicsBox 0 0") {
            body = physics->FindBox(bodyName);
        } else if (std::wstring_view(shape) == L" PhysicsCylinder 0 0") {
            body = physics->FindCylinder(bodyName);
        } else {
            body = physics->FindMesh(bodyName);
        }
        if (body != nullptr) {
            Classify(body);
            out.bodies.push_back(body);
        }
        tbElement* element = part->GetGroupCount() > 0 && part->GetGroup(0)->GetElementCount() > 0
                                 ? part->GetGroup(0)->GetElement(0)
                                 : nullptr;
        parts.push_back(part);
        out.partBodies.push_back(body);
        out.offsets.push_back(part->GetPosition());
        out.elementOffsets.push_back(element != nullptr ? element->GetRestOffset() : pm::Vec3{});
        pm::Vec3 angles;
        VectorsToAngles(angles, part->GetDirection(), part->GetUp());
        out.rotations.push_back(angles);
        out.scales.push_back(part->GetScale());
        if (element != nullptr) {
            const pm::Vec3& turn = element->GetRestRotation();
            if (turn.x != 0.0f || turn.y != 0.0f || turn.z != 0.0f) {
                ShowFatalError(L"Euler error");
            }
            const pm::Vec3& scale = element->GetRestScale();
            if (scale.x != 1.0f || scale.y != 1.0f || scale.z != 1.0f) {
                ShowFatalError(L"Sclae error");
            }
            element->SetRestOffset({});
        }
        part->SetEnabled(0);
        part->SetRestEnabled(0);
        part->SetRestPosition({});
        part->UpdateTransform();
    }
}

std::wstring MeshCollisionName(const std::wstring& name, int k) {
    return name + (k < 10 ? L"MeshCollision0" : L"MeshCollision") + std::to_wstring(k);
}

}  // namespace

void CollectObjectBodies(const std::wstring& name, tbIStaticMesh* objectMesh, int index,
                         tbCollectedBodies& out) {
    tbInstance* object = objectMesh->GetInstance(index);
    Physics::tbIPhysicsManager* physics = Physics::tbIPhysicsManager::GetInstance();
    const int elements = object->GetGroupCount() > 0 ? object->GetGroup(0)->GetElementCount() : 0;
    for (int j = 0; j < elements; ++j) {
        if (Physics::tbIPhysicsBox* box =
                physics->FindBox(object->GetName() + L" PhysicsBox 0 " + std::to_wstring(j))) {
            Classify(box);
            out.bodies.push_back(box);
            out.boxes.push_back(box);
            out.sizes.push_back(box->GetSize());
        }
        if (Physics::tbIPhysicsCylinder* cylinder =
                physics->FindCylinder(object->GetName() + L" PhysicsCylinder 0 " + std::to_wstring(j))) {
            Classify(cylinder);
            out.bodies.push_back(cylinder);
            out.cylinders.push_back(cylinder);
            const auto size = cylinder->GetSize();
            out.sizes.push_back({size.radius, size.length, 0.0f});
        }
    }
    object->SetEnabled(0);
    if (tbIStaticMesh* boxes = FindMesh(name + L"BoxCollision01")) {
        CollectCollision(boxes, objectMesh, index, L" PhysicsBox 0 0", out.boxParts, out);
    }
    if (tbIStaticMesh* cylinders = FindMesh(name + L"CylCollision01")) {
        CollectCollision(cylinders, objectMesh, index, L" PhysicsCylinder 0 0", out.cylinderParts, out);
    }
    for (int k = 1; tbIStaticMesh* parts = FindMesh(MeshCollisionName(name, k)); ++k) {
        CollectCollision(parts, objectMesh, index, L" PhysicsMesh 0 0", out.meshParts, out);
    }
}

tbGame::tbObjective* tbGame::BuildPhysicsObjectives(const std::wstring& name, bool hidden, int levelSlot,
                                                    const std::vector<tbObjective*>& slotObjectives) {
    const int n = CountNamed(slotObjectives, name);
    tbIStaticMesh* mesh = FindMesh(name);
    if (mesh == nullptr || n >= mesh->GetInstanceCount()) {
        ReportMissingMesh(name, name);
        return nullptr;
    }
    tbInstance* object = mesh->GetInstance(n);
    for (const auto& instance : m_ObjectiveInstanceList) {
        if (instance->mesh == object) {
            return MakeObjective(name, {instance.get()}, hidden, false, levelSlot);
        }
    }
    tbCollectedBodies collected;
    CollectObjectBodies(name, mesh, n, collected);
    for (Physics::tbIPhysics* body : collected.bodies) {
        body->SetEnabled(0);
    }
    auto generic = std::make_unique<tbGeneric>(object, collected.bodies, mesh, -1, -1);
    generic->boxes = std::move(collected.boxes);
    generic->cylinders = std::move(collected.cylinders);
    generic->sizes = std::move(collected.sizes);
    generic->boxParts = std::move(collected.boxParts);
    generic->cylinderParts = std::move(collected.cylinderParts);
    generic->meshParts = std::move(collected.meshParts);
    generic->partBodies = std::move(collected.partBodies);
    generic->offsets = std::move(collected.offsets);
    generic->rotations = std::move(collected.rotations);
    generic->scales = std::move(collected.scales);
    generic->elementOffsets = std::move(collected.elementOffsets);
    tbObjectiveInstance* instance = generic.get();
    m_ObjectiveInstanceList.push_back(std::move(generic));
    return MakeObjective(name, {instance}, hidden, false, levelSlot);
}

}  // namespace Tamber
