#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EventManager/IEventManager.h"
#include "game/core/Game.h"
#include "game/objectives/ObjectiveModel.h"

namespace Tamber {

class tbIStaticMesh;

// What the set-piece and ride builders share.

// The loaded scene's static mesh of that name, or null.
tbIStaticMesh* FindSceneMesh(std::wstring_view name);
// The objectives of the list named `name`.
int CountNamed(const std::vector<tbGame::tbObjective*>& objectives, std::wstring_view name);
// A set piece's or ride's objective over `instances` (1500 points, not
// counted), made each instance's objective.
tbGame::tbObjective* MakeSetPieceObjective(std::wstring name,
                                           const std::vector<tbGame::tbObjectiveInstance*>& instances,
                                           bool hidden, int levelSlot);
// The one warning of a row left out for a mesh the park lacks (or has too
// few instances of).
void ReportMissingSetPieceMesh(int levelSlot, std::wstring_view row, std::wstring_view mesh);
// The first of `names` that the scene lacks or holds no more than `index`
// instances of; empty when all are there.
std::wstring FirstMissingMesh(const std::vector<std::wstring>& names, int index);
// The picture `name` on its "... Material" of the 500-points texture; none
// without the GUI.
void MakeSetPiecePicture(const std::wstring& name);

// Subscribes `instance`'s frame update on event 2 of the world with
// `argument`, forever, appended, deleted with the entry; appends it to the
// game's instances.
template <typename Kind>
Kind* SubscribeUpdate(tbGame& game, std::unique_ptr<Kind> instance, std::uintptr_t argument) {
    Kind* made = instance.get();
    if (game.m_World != nullptr) {
        game.m_World->AddEvent(Events::kUpdate, MakeDelegate(made, &Kind::Update), made, argument, kForever,
                               0.0f, kAppend, 1);
    }
    game.m_ObjectiveInstanceList.push_back(std::move(instance));
    return made;
}

}  // namespace Tamber
