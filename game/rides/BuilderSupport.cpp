/*
 * Helpers for the builders that turn level rows into rides and set pieces. A ride builder counts
 * the slot's earlier objectives of the same name, uses that count as an instance index when
 * checking its meshes, and reports the row if one is missing. Otherwise it wraps its instances in
 * a new objective. The helpers keep no state of their own.
 */
#include "game/rides/BuilderSupport.h"

#include <utility>

#include "engine/core/Element/Instance.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "platform/os/Log.h"

namespace Tamber {

namespace {

constexpr std::int32_t kSetPieceValue = 1500;
constexpr std::int32_t kSetPieceTrackAllowance = 500;
constexpr std::int32_t kSetPieceSupportAllowance = 50;

// Characters from 128 up become '?', so the log text stays plain ASCII: L"Café" gives "Caf?".
std::string Narrow(std::wstring_view text) {
    std::string narrow;
    for (wchar_t c : text) {
        narrow.push_back(c < 128 ? static_cast<char>(c) : '?');
    }
    return narrow;
}

}  // namespace

tbIStaticMesh* FindSceneMesh(std::wstring_view name) {
    tbIMeshManager* meshes = tbIMeshManager::PeekInstance();
    return meshes != nullptr ? meshes->FindStaticMesh(name) : nullptr;
}

int CountNamed(const std::vector<tbGame::tbObjective*>& objectives, std::wstring_view name) {
    int count = 0;
    for (const tbGame::tbObjective* objective : objectives) {
        // The total doubles as a zero-based index: two earlier objectives of this name give 2,
        // which is the third instance.
        count += objective->name == name ? 1 : 0;
    }
    return count;
}

tbGame::tbObjective* MakeSetPieceObjective(std::wstring name,
                                           const std::vector<tbGame::tbObjectiveInstance*>& instances,
                                           bool hidden, int levelSlot) {
    auto* objective =
        new tbGame::tbObjective(std::move(name), instances, hidden ? 1 : 0, kSetPieceValue,
                                kSetPieceTrackAllowance, kSetPieceSupportAllowance, 0, levelSlot);
    // An instance that is reused already points at an older objective; this moves it to the new
    // one.
    for (tbGame::tbObjectiveInstance* instance : instances) {
        instance->objective = objective;
    }
    return objective;
}

void ReportMissingSetPieceMesh(int levelSlot, std::wstring_view row, std::wstring_view mesh) {
    const std::string slot = std::to_string(levelSlot);
    // The first string is the key of the warning, so slot, row and mesh together tell one report
    // from another.
    platform::os::LogWarningOnce("set piece " + slot + " " + Narrow(row) + " " + Narrow(mesh),
                                 "Level slot " + slot + ", row \"" + Narrow(row) + "\": no mesh \"" +
                                     Narrow(mesh) + "\" in the park, the row is left out");
}

std::wstring FirstMissingMesh(const std::vector<std::wstring>& names, int index) {
    for (const std::wstring& name : names) {
        const tbIStaticMesh* mesh = FindSceneMesh(name);
        // A count equal to the index already fails: index 1 needs at least two instances.
        if (mesh == nullptr || mesh->GetInstanceCount() <= index) {
            return name;
        }
    }
    return {};
}

void MakeSetPiecePicture(const std::wstring& name) {
    Material::tbIMaterialManager* materials = Material::tbIMaterialManager::PeekInstance();
    GUI::tbIGUIManager* gui = GUI::tbIGUIManager::PeekInstance();
    if (materials == nullptr || gui == nullptr) {
        return;
    }
    // The material is made first because the picture refers to it by this name.
    const std::wstring material = name + L" Material";
    materials->CreateSimpleMaterial(material, L"Common\\Textures\\500Points.tga",
                                    L"Billboard Vertex Shader Screen Space",
                                    L"Billboard Pixel Shader Screen Space", 0, 1, 0, nullptr);
    gui->CreatePicture(name, material, 0, nullptr);
}

}  // namespace Tamber
