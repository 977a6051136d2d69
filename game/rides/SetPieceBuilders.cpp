/*
 * Builds set-piece objectives out of meshes and physics boxes already in the scene. Each builder
 * first checks that the required meshes have enough instances; if one is lacking it reports it and
 * returns null before disabling anything. It then collects the instances and boxes, disables them,
 * constructs the piece and moves it into SubscribeUpdate together with the integer its updates
 * receive. The plain pointers that come back are grouped by MakeSetPieceObjective.
 * BuildOnInstances and BuildSet reuse a piece already made on the main mesh's instance 0, while
 * the castle is assembled by its own builder.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/physics/PhysicsManager/IPhysicsManager.h"
#include "game/rides/BuilderSupport.h"
#include "game/rides/RidePartNames.h"
#include "game/rides/SetPieceKinds.h"
#include "game/train/TrainRecords.h"
#include "platform/os/Log.h"

namespace Tamber {

namespace {

constexpr int kTowersPerMesh = 8;

template <std::size_t N>
std::vector<std::wstring> Names(const std::array<const wchar_t*, N>& table) {
    // Copies the table into owning strings, the form in which the builders take their part lists.
    return {table.begin(), table.end()};
}

// The instance already made on `main`, or null.
tbGame::tbObjectiveInstance* MadeOn(const tbGame& game, const tbInstance* main) {
    for (const auto& instance : game.m_ObjectiveInstanceList) {
        // Pieces are matched by the address of their main instance, not by name. The game's list
        // keeps ownership; the caller gets a plain pointer.
        if (instance->mesh == main) {
            return instance.get();
        }
    }
    return nullptr;
}

std::uintptr_t GliderOf(const tbGame& game) {
    // The update argument is an integer, so the address is passed as one. It is read when the
    // piece is built; a glider node set later does not reach that piece.
    return reinterpret_cast<std::uintptr_t>(game.m_GliderNode);
}

std::uintptr_t RideTrainOf(const tbGame& game) {
    // The first train at build time, or 0 while the list is empty.
    return game.m_TrainList.empty() ? 0 : reinterpret_cast<std::uintptr_t>(game.m_TrainList.front().get());
}

std::wstring BoxName(const tbInstance& instance, int element) {
    // Lookups depend on this exact spelling: element 2 of an instance named X is "X PhysicsBox 0
    // 2".
    return instance.GetName() + L" PhysicsBox 0 " + std::to_wstring(element);
}

std::string Narrow(std::wstring_view text) {
    std::string narrow;
    for (wchar_t c : text) {
        // Characters outside ASCII become '?', so the result suits log text but must not be used
        // to look a body up.
        narrow.push_back(c < 128 ? static_cast<char>(c) : '?');
    }
    return narrow;
}

// A castle body the scene lacks: that body is left out, once reported.
Physics::tbIPhysicsBox* FindCastleBox(const tbInstance& instance) {
    const std::wstring name = BoxName(instance, 0);
    Physics::tbIPhysicsBox* box = Physics::tbIPhysicsManager::GetInstance()->FindBox(name);
    if (box == nullptr) {
        // The box name is part of the first argument, so each missing box gets its own report,
        // while the repeated lookups for further castles stay quiet.
        platform::os::LogWarningOnce(
            "castle box " + Narrow(name),
            "No body \"" + Narrow(name) + "\" in the park: the castle stands without it");
    }
    return box;
}

// The set piece of `Kind` for every instance i of `main`, from instance i
// of each part mesh, all disabled: the reused one when `main`'s instance 0
// is already an objective's.
template <typename Kind, typename Make>
tbGame::tbObjective* BuildOnInstances(tbGame& game, const wchar_t* row, const wchar_t* objectiveName,
                                      const wchar_t* picture, bool hidden, int levelSlot,
                                      const std::vector<std::wstring>& parts, std::uintptr_t argument,
                                      Make make) {
    // Only instance 0 is checked at first, because the main mesh must exist before its instance
    // count can be asked for.
    const std::wstring missing = FirstMissingMesh(parts, 0);
    if (!missing.empty()) {
        ReportMissingSetPieceMesh(levelSlot, row, missing);
        return nullptr;
    }
    if (picture != nullptr) {
        MakeSetPiecePicture(picture);
    }
    tbIStaticMesh* main = FindSceneMesh(parts.front());
    std::vector<tbGame::tbObjectiveInstance*> instances;
    // This return comes before any part is disabled, so a reused piece keeps its current state,
    // and the new objective holds that single piece.
    if (tbGame::tbObjectiveInstance* made = MadeOn(game, main->GetInstance(0))) {
        instances.push_back(made);
        return MakeSetPieceObjective(objectiveName, instances, hidden, levelSlot);
    }
    // Every part mesh needs as many instances as the main one: with three biplanes, index 2 must
    // exist in each mesh. The loop below relies on this and uses the instances without a null
    // check.
    const std::wstring few = FirstMissingMesh(parts, main->GetInstanceCount() - 1);
    if (!few.empty()) {
        ReportMissingSetPieceMesh(levelSlot, row, few);
        return nullptr;
    }
    for (int i = 0; i < main->GetInstanceCount(); ++i) {
        std::vector<tbInstance*> taken;
        for (const std::wstring& name : parts) {
            // Instances are paired by index, so instance i of every mesh must belong to the same
            // piece. `taken` keeps the order of `parts`, which the indices in `make` depend on.
            tbInstance* part = FindSceneMesh(name)->GetInstance(i);
            part->SetEnabled(0);
            taken.push_back(part);
        }
        std::unique_ptr<Kind> piece = make(taken);
        // A null result from `make` leaves that instance out of the objective.
        if (piece != nullptr) {
            instances.push_back(SubscribeUpdate(game, std::move(piece), argument));
        }
    }
    return MakeSetPieceObjective(objectiveName, instances, hidden, levelSlot);
}

// The day or night set of the day/night ride: every instance of every part,
// with the boxes of their elements where the scene has them.
template <typename Kind>
tbGame::tbObjective* BuildSet(tbGame& game, const wchar_t* row, const wchar_t* picture, bool hidden,
                              int levelSlot, const std::vector<std::wstring>& parts) {
    const std::wstring missing = FirstMissingMesh(parts, 0);
    if (!missing.empty()) {
        ReportMissingSetPieceMesh(levelSlot, row, missing);
        return nullptr;
    }
    if (picture != nullptr) {
        MakeSetPiecePicture(picture);
    }
    // Instance 0 of the first part stands for the whole set and identifies it when the objective
    // is built again.
    tbInstance* main = FindSceneMesh(parts.front())->GetInstance(0);
    if (tbGame::tbObjectiveInstance* made = MadeOn(game, main)) {
        return MakeSetPieceObjective(row, {made}, hidden, levelSlot);
    }
    Physics::tbIPhysicsManager* physics = Physics::tbIPhysicsManager::GetInstance();
    std::vector<tbIEntity*> meshes;
    std::vector<Physics::tbIPhysics*> boxes;
    for (const std::wstring& name : parts) {
        tbIStaticMesh* mesh = FindSceneMesh(name);
        meshes.push_back(mesh);
        for (int i = 0; i < mesh->GetInstanceCount(); ++i) {
            tbInstance* instance = mesh->GetInstance(i);
            // Only the first group's elements are searched for boxes; an instance without groups
            // contributes none.
            const int elements = instance->GetGroupCount() > 0 ? instance->GetGroup(0)->GetElementCount() : 0;
            for (int j = 0; j < elements; ++j) {
                // An element without a box is passed over silently, so positions in `boxes` do not
                // correspond to element numbers.
                if (Physics::tbIPhysicsBox* box = physics->FindBox(BoxName(*instance, j))) {
                    boxes.push_back(box);
                }
            }
            instance->SetEnabled(0);
            // `boxes` grows over the whole set, so this pass also goes over those found for
            // earlier instances; disabling them again changes nothing.
            for (Physics::tbIPhysics* box : boxes) {
                box->SetEnabled(0);
            }
        }
    }
    auto set = std::make_unique<Kind>(main, std::move(boxes), std::move(meshes));
    // Ownership moves into the call, and the returned pointer is what the objective refers to.
    tbGame::tbObjectiveInstance* made = SubscribeUpdate(game, std::move(set), GliderOf(game));
    return MakeSetPieceObjective(row, {made}, hidden, levelSlot);
}

}  // namespace

tbGame::tbObjective* tbGame::BuildBiplaneObjective(bool hidden, int levelSlot) {
    // The constructor arguments follow the mesh list by position, so reordering one means
    // reordering the other. The biplane's updates receive the first train, where the other pieces
    // here receive the glider node.
    return BuildOnInstances<tbBiplane>(
        *this, L"Biplane", L"Biplane", L"BiplaneObjectivePicture", hidden, levelSlot,
        {L"Biplane", L"BiplaneE", L"BiplaneTower2", L"BiplaneGround", L"BiplaneTower"}, RideTrainOf(*this),
        [](const std::vector<tbInstance*>& p) {
            return std::make_unique<tbBiplane>(p[0], p[1], p[2], p[3], p[4]);
        });
}

tbGame::tbObjective* tbGame::BuildShuttleObjective(bool hidden, int levelSlot) {
    // The row name is used when reporting a missing mesh; the parts have their own SR names, with
    // the shuttle first because the first part becomes the main mesh.
    return BuildOnInstances<tbSpaceShuttle>(
        *this, L"SpaceShuttle", L"SpaceShuttle", L"SpaceShuttleObjectivePicture", hidden, levelSlot,
        {L"SRShuttle", L"SRArm", L"SRGround", L"SRSupport"}, GliderOf(*this),
        [](const std::vector<tbInstance*>& p) {
            return std::make_unique<tbSpaceShuttle>(p[0], p[1], p[2], p[3]);
        });
}

tbGame::tbObjective* tbGame::BuildFerrisWheelObjective(bool hidden, int levelSlot) {
    // No picture is made for this one, and the objective's name differs from the row name used in
    // reports.
    return BuildOnInstances<tbFerris>(
        *this, L"FerrisWheel", L"FerrisMover", nullptr, hidden, levelSlot,
        {L"FerrisWheel", L"FerrisWheelL", L"FerrisBaseL"}, GliderOf(*this),
        [](const std::vector<tbInstance*>& p) {
            tbInstance* wheel = p[0];
            std::vector<Physics::tbIPhysics*> cabins;
            const int elements = wheel->GetGroupCount() > 0 ? wheel->GetGroup(0)->GetElementCount() : 0;
            // Element 0 is skipped, so a wheel with nine elements yields eight cabins, and cabin n
            // in the list belongs to element n + 1.
            for (int j = 1; j < elements; ++j) {
                Physics::tbIPhysicsBox* box =
                    Physics::tbIPhysicsManager::GetInstance()->FindBox(BoxName(*wheel, j));
                // A missing cabin box is raised as a fatal error, whereas a missing castle box is
                // only logged and left out.
                if (box == nullptr) {
                    ShowFatalError(L"Physics not found");
                }
                box->SetEnabled(0);
                cabins.push_back(box);
            }
            return std::make_unique<tbFerris>(wheel, std::move(cabins), p[1], p[2]);
        });
}

tbGame::tbObjective* tbGame::BuildDayRide(bool hidden, int levelSlot) {
    // The day set asks for no picture, while the night set does; both use their row name as the
    // objective's name.
    return BuildSet<tbDayNightDay>(*this, L"DayNightDay", nullptr, hidden, levelSlot, Names(kDayParts));
}

tbGame::tbObjective* tbGame::BuildNightRide(bool hidden, int levelSlot) {
    return BuildSet<tbDayNightNight>(*this, L"DayNightNight", L"500 Points Picture", hidden, levelSlot,
                                     Names(kNightParts));
}

tbGame::tbObjective* tbGame::BuildCastleObjective(bool hidden, int levelSlot) {
    tbIStaticMesh* grounds = FindSceneMesh(L"CastleGround");
    const int castles = grounds != nullptr ? grounds->GetInstanceCount() : 0;
    // Each later check runs only while `missing` is still empty, so the first gap found is the one
    // reported. Towers need index 7 in every mesh, whatever the number of castles.
    std::wstring missing =
        grounds == nullptr ? L"CastleGround" : FirstMissingMesh(Names(kCastleTowers), kTowersPerMesh - 1);
    if (missing.empty()) {
        // Decorations are needed once per castle: two grounds require index 1 in each decoration
        // mesh.
        missing = FirstMissingMesh(Names(kCastleDecorations), castles - 1);
    }
    if (missing.empty() && FindSceneMesh(L"CastleCollision") == nullptr) {
        missing = L"CastleCollision";
    }
    if (!missing.empty()) {
        ReportMissingSetPieceMesh(levelSlot, L"TropicalCastle", missing);
        return nullptr;
    }
    MakeSetPiecePicture(L"CastleObjectivePicture");
    std::vector<tbObjectiveInstance*> instances;
    // Only the ground and decorations are chosen by k. Every castle receives the same tower and
    // collision instances and the same boxes, so a change made to them through one castle shows in
    // all.
    for (int k = 0; k < castles; ++k) {
        tbInstance* ground = grounds->GetInstance(k);
        ground->SetEnabled(0);
        std::vector<tbInstance*> towers;
        std::vector<Physics::tbIPhysicsBox*> towerBoxes;
        for (const wchar_t* name : kCastleTowers) {
            tbIStaticMesh* mesh = FindSceneMesh(name);
            for (int u = 0; u < kTowersPerMesh; ++u) {
                tbInstance* tower = mesh->GetInstance(u);
                // Holds 5 x 8 = 40 towers, mesh by mesh: instance 2 of CastleTowerB is entry 10.
                // `towerBoxes` leaves out missing boxes, so its entries may not line up with
                // these.
                towers.push_back(tower);
                if (Physics::tbIPhysicsBox* box = FindCastleBox(*tower)) {
                    towerBoxes.push_back(box);
                }
                tower->SetEnabled(0);
            }
        }
        for (Physics::tbIPhysicsBox* box : towerBoxes) {
            box->SetEnabled(0);
        }
        std::vector<tbInstance*> decorations;
        for (const wchar_t* name : kCastleDecorations) {
            // Decoration k goes with ground k, so both meshes must list the castles in the same
            // order.
            tbInstance* decoration = FindSceneMesh(name)->GetInstance(k);
            decorations.push_back(decoration);
            decoration->SetEnabled(0);
        }
        std::vector<Physics::tbIPhysics*> collision;
        tbIStaticMesh* collisionMesh = FindSceneMesh(L"CastleCollision");
        for (int c = 0; c < collisionMesh->GetInstanceCount(); ++c) {
            tbInstance* part = collisionMesh->GetInstance(c);
            if (Physics::tbIPhysicsBox* box = FindCastleBox(*part)) {
                collision.push_back(box);
            }
            part->SetEnabled(0);
            part->SetRestEnabled(0);
            // The first castle moves the box's place into its element; a
            // second would find it moved already and zero it.
            if (k == 0 && part->GetGroupCount() > 0 && part->GetGroup(0)->GetElementCount() > 0) {
                part->GetGroup(0)->GetElement(0)->SetRestOffset(part->GetPosition());
                part->SetRestPosition({});
            }
            part->UpdateTransform();
        }
        for (Physics::tbIPhysics* box : collision) {
            box->SetEnabled(0);
        }
        // The lists are moved into the castle and declared afresh on each pass, so nothing carries
        // over to the next one except the shared instances and boxes themselves.
        instances.push_back(
            SubscribeUpdate(*this,
                            std::make_unique<tbCastle>(ground, std::move(decorations), std::move(towers),
                                                       std::move(towerBoxes), std::move(collision)),
                            GliderOf(*this)));
    }
    // One objective covers all the castles.
    return MakeSetPieceObjective(L"Castle", instances, hidden, levelSlot);
}

}  // namespace Tamber
