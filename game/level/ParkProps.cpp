/*
 * Records where the park's trees, lamps and flares rest, puts trees and lamps back there, and
 * shows or hides scenery. PrepareParkScenery has to run first: it fills the position lists and
 * m_RecordedInstanceCounts that RestoreVegetationPositions reads, and the tree table that
 * HideLevelTrees reads. Several entities can share one flat position list, so recording and
 * restoring must walk the same names in the same order. Scenery is looked up by name at the time
 * of use and may be absent; the helpers then skip it, and HideLevelTrees logs a missing trunk.
 */
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/mesh/Billboard/IBillboard.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/proceduralgardens/Branch/IBranch.h"
#include "engine/proceduralgardens/interfaces/IProceduralGardensManager.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/level/LevelTreeTable.h"
#include "game/level/ParkSceneryParts.h"
#include "game/level/ParkSceneryTables.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber {

tbIEntity* FindParkStaticMesh(std::wstring_view name) {
    tbIMeshManager* meshes = tbIMeshManager::PeekInstance();
    return meshes != nullptr ? meshes->FindStaticMesh(name) : nullptr;
}

tbIEntity* FindParkBillboard(std::wstring_view name) {
    tbIMeshManager* meshes = tbIMeshManager::PeekInstance();
    return meshes != nullptr ? meshes->FindBillboard(name) : nullptr;
}

tbIEntity* FindGardenTree(std::wstring_view name) {
    auto* gardens = ProceduralGardens::tbIProceduralGardensManager::PeekInstance();
    return gardens != nullptr ? gardens->FindBranch(name) : nullptr;
}

// The name is part of the log key, so each missing piece is reported once and not just the first
// one.
void WarnMissingScenery(std::wstring_view name) {
    const std::string text = platform::os::ToUtf8(name);
    platform::os::LogWarningOnce("park scenery " + text, "park scenery: the level has no \"" + text + "\"");
}

void SetInstanceShown(tbInstance& instance, int shown) {
    instance.SetEnabled(shown);
    instance.SetRestEnabled(shown);
}

namespace {

constexpr std::array<std::wstring_view, 2> kLampMeshes = {L"Lamp", L"Trunk1"};
constexpr std::wstring_view kLampFlares = L"LampLF";

std::wstring RecordKey(std::wstring_view list, std::wstring_view entity) {
    return std::wstring(list) + L"/" + std::wstring(entity);
}

// Appends one position per instance, so the place of an entity's block in the list follows from
// the entities recorded before it. A missing entity adds neither positions nor a count, and
// restoring then takes its count as 0.
void RecordRestPositions(tbGame& game, std::wstring_view list, std::wstring_view name,
                         const tbIEntity* entity, std::vector<platform::math::Vec3>& positions) {
    if (entity == nullptr) {
        return;
    }
    for (int i = 0; i < entity->GetInstanceCount(); ++i) {
        positions.push_back(entity->GetInstance(i)->GetRestPosition());
    }
    game.m_RecordedInstanceCounts.emplace_back(RecordKey(list, name), entity->GetInstanceCount());
}

// Hands `entity` the positions recorded for it, from `next` on, one per
// instance; `next` then moves past all it had. An entity recorded with
// none gets none.
void RestoreRestPositions(const tbGame& game, std::wstring_view list, std::wstring_view name,
                          const tbIEntity* entity, const std::vector<platform::math::Vec3>& positions,
                          std::size_t& next) {
    int recorded = 0;
    const std::wstring key = RecordKey(list, name);
    for (const auto& [recordedKey, count] : game.m_RecordedInstanceCounts) {
        if (recordedKey == key) {
            recorded = count;
            break;
        }
    }
    if (entity != nullptr) {
        // Stops at the smaller of the two counts: if 4 instances were recorded and there are now
        // 6, instances 4 and 5 keep the rest position they have.
        for (int i = 0; i < entity->GetInstanceCount() && i < recorded &&
                        next + static_cast<std::size_t>(i) < positions.size();
             ++i) {
            entity->GetInstance(i)->SetRestPosition(positions[next + static_cast<std::size_t>(i)]);
        }
    }
    // Moves on by the recorded count even when the entity is gone. With 3 Lamp and 5 Trunk1
    // positions recorded, Trunk1 still starts at 3 when Lamp is missing, and next ends at 8.
    next += static_cast<std::size_t>(recorded);
}

// Instances 0, 2, 4 ... (`step` 2) or all (`step` 1).
void ShowInstances(const tbIEntity* entity, int shown, int step) {
    if (entity == nullptr) {
        return;
    }
    for (int i = 0; i < entity->GetInstanceCount(); i += step) {
        SetInstanceShown(*entity->GetInstance(i), shown);
    }
}

template <class Visit>
void ForEachGardenTree(const Visit& visit) {
    auto* gardens = ProceduralGardens::tbIProceduralGardensManager::PeekInstance();
    if (gardens == nullptr) {
        return;
    }
    for (int i = 0; i < gardens->GetBranchCount(); ++i) {
        visit(gardens->GetBranch(i));
    }
}

// Folder names are compared exactly, and one that is neither Kids nor Boardwalk gets the common
// station list.
void FillStationMeshNames(tbGame& game) {
    if (!game.stationMaterialNames.empty()) {
        return;
    }
    if (game.m_LevelFolder == L"Kids") {
        game.stationMaterialNames.assign(kKidsStationMeshNames.begin(), kKidsStationMeshNames.end());
    } else if (game.m_LevelFolder == L"Boardwalk") {
        game.stationMaterialNames = {L"Station"};
    } else {
        game.stationMaterialNames.assign(kStationMeshNames.begin(), kStationMeshNames.end());
    }
}

}  // namespace

int tbGame::SetMeshVisible(tbIEntity* mesh, int visible) {
    ShowInstances(mesh, visible, 1);
    return 1;
}

int tbGame::PrepareParkScenery() {
    for (const std::wstring_view tree : kRecordedGardenTrees) {
        RecordRestPositions(*this, L"tree", tree, FindGardenTree(tree), vegetationRestPositions);
    }
    for (const std::wstring_view lamp : kLampMeshes) {
        RecordRestPositions(*this, L"lamp", lamp, FindParkStaticMesh(lamp), lampRestPositions);
    }
    RecordRestPositions(*this, L"flare", kLampFlares, FindParkBillboard(kLampFlares), lampFlareRestPositions);
    if (g_GameMode == kModeRacing || g_GameMode == kModeEditor) {
        CreateLightmappedStationMaterials();
    }
    RecordRestPositions(*this, L"flare", kStationFlares[0], FindParkBillboard(kStationFlares[0]),
                        launchFlareRestPositions);
    RecordRestPositions(*this, L"flare", kStationFlares[1], FindParkBillboard(kStationFlares[1]),
                        launchFlare1RestPositions);
    RecordRestPositions(*this, L"flare", kStationFlares[2], FindParkBillboard(kStationFlares[2]),
                        launchFlare2RestPositions);
    // The set-up names the station's meshes; a set-up that has not is given
    // the folder's list, so the launch area still turns.
    FillStationMeshNames(*this);
    LoadLevelTreeTable(m_LevelFolder, m_LevelTreeTable);
    return 1;
}

// Each list has its own run of next from 0, and the names follow the order PrepareParkScenery
// recorded them in; a different order would hand one entity's positions to another.
int tbGame::RestoreVegetationPositions() {
    std::size_t next = 0;
    for (const std::wstring_view tree : kRecordedGardenTrees) {
        RestoreRestPositions(*this, L"tree", tree, FindGardenTree(tree), vegetationRestPositions, next);
    }
    next = 0;
    for (const std::wstring_view lamp : kLampMeshes) {
        RestoreRestPositions(*this, L"lamp", lamp, FindParkStaticMesh(lamp), lampRestPositions, next);
    }
    next = 0;
    RestoreRestPositions(*this, L"flare", kLampFlares, FindParkBillboard(kLampFlares), lampFlareRestPositions,
                         next);
    return 1;
}

// Thins the park rather than clearing it: trunks and garden trees lose instances 0, 2, 4 and so
// on, while the grass goes entirely. The counting starts anew for each entity.
int tbGame::HideTrees() {
    constexpr int kEveryOther = 2;
    ShowInstances(FindParkStaticMesh(L"Trunk1"), 0, kEveryOther);
    ForEachGardenTree([](const tbIEntity* tree) { ShowInstances(tree, 0, kEveryOther); });
    ShowInstances(FindParkBillboard(L"Grass"), 0, 1);
    return 1;
}

// Brings back all instances, including those HideLevelTrees has hidden, so that one has to run
// after this for the level's trees to stay hidden. With the trees option off nothing changes.
int tbGame::ShowTrees() {
    if (m_Options.TreesOn == 0) {
        return 1;
    }
    ShowInstances(FindParkStaticMesh(L"Trunk1"), 1, 1);
    ForEachGardenTree([](const tbIEntity* tree) { ShowInstances(tree, 1, 1); });
    ShowInstances(FindParkBillboard(L"Grass"), 1, 1);
    return 1;
}

int tbGame::HideLevelTrees() {
    // The table has 31 rows once loaded, so levels 0 to 30 pass; it is empty when the park has no
    // valid file, and then no index passes.
    if (g_GameMode != kModeCampaign || g_LevelIndex < 0 ||
        static_cast<std::size_t>(g_LevelIndex) >= m_LevelTreeTable.size()) {
        return 1;
    }
    const tbIEntity* trunks = FindParkStaticMesh(L"Trunk1");
    std::array<const tbIEntity*, kLevelTreeLookup.size()> trees{};
    for (std::size_t i = 0; i < trees.size(); ++i) {
        trees[i] = FindGardenTree(kLevelTreeLookup[i]);
    }
    for (const std::wstring& name : m_LevelTreeTable[static_cast<std::size_t>(g_LevelIndex)]) {
        // "smalltree #309" stands on the trunk "smalltree #309 Child"; for perimeter trees no
        // trunk is looked up, so none is reported missing.
        if (name.find(L"perimeter") == std::wstring::npos) {
            // Trees stand on trunks of their own, named after the tree.
            const std::wstring trunk = name + L" Child";
            if (tbInstance* child = trunks != nullptr ? trunks->FindInstance(trunk) : nullptr) {
                SetInstanceShown(*child, 0);
            } else {
                WarnMissingScenery(trunk);
            }
        }
        // The table doesn't say which entity holds the instance, so they are tried in order and
        // the first match ends the search. A name found in none is passed over without a log
        // entry.
        for (const tbIEntity* tree : trees) {
            if (tbInstance* instance = tree != nullptr ? tree->FindInstance(name) : nullptr) {
                SetInstanceShown(*instance, 0);
                break;
            }
        }
    }
    return 1;
}

// Meshes the level doesn't have are skipped without a warning.
int tbGame::SetStreetFurnitureEnabled(int enabled) {
    for (const std::wstring_view name : kStreetFurniture) {
        const tbIEntity* mesh = FindParkStaticMesh(name);
        if (mesh == nullptr) {
            continue;
        }
        for (int i = 0; i < mesh->GetInstanceCount(); ++i) {
            tbInstance* instance = mesh->GetInstance(i);
            instance->SetRestEnabled(enabled);
            instance->SetEnabled(enabled);
        }
    }
    return 1;
}

}  // namespace Tamber
