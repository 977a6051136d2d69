/*
 * Rebuilds the objectives of the current level: what the previous placement made is taken down,
 * then the chosen groups are laid out afresh. GroupsToPlace picks the groups from mode and level,
 * and ResetObjectives hands each visible instance a free placement and lets its kind build its
 * parts there. Track sections take a longer way through PlaceTrackObjective, which borrows the
 * game's ordinary piece and support builders and then moves their results into the section.
 * Takedown has to finish first, since both halves work on the same instances, quad tree and global
 * lists.
 */
#include "game/objectives/ObjectiveReset.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Helpers/Random.h"
#include "engine/gui/Radar/IRadar.h"
#include "game/core/GameGlobals.h"
#include "game/core/TrackObjective.h"
#include "game/objectives/ObjectiveKinds.h"
#include "game/objectives/ObjectiveModel.h"
#include "game/track/TrackRecords/TrackRecords.h"

namespace Tamber {

namespace {

// Serves both as a level index and as the index of the first group placed on that level.
constexpr std::int32_t kRacingFinalLevel = 11;
constexpr int kStationEntrancePreset = 60;
constexpr float kFreeRideLaunchSpeed = 80.0f;
constexpr float kFreeRideTime = 120.0f;
// The castle's floor section stands this far along z from the castle.
constexpr float kCastleFloorOffset = 1.75f;

// The main instance of the group's castle, which its floor section stands
// on; null when the group has none.
const tbInstance* CastleOf(const tbGame::tbObjectiveGroup& group) {
    // Only the first instance of a castle objective is looked at; if it has no mesh, the search
    // goes on to the next objective.
    for (const auto& objective : group.objectives) {
        if (objective->name == L"Castle" && !objective->instances.empty() &&
            objective->instances.front()->mesh != nullptr) {
            return objective->instances.front()->mesh;
        }
    }
    return nullptr;
}

}  // namespace

// When riding, this yields the shared group 0 and the level's own group: level 5 of 12 groups
// gives 0 and 5. Racing on level 11 starts at 11 and leaves group 0 out.
std::vector<int> GroupsToPlace(std::int32_t mode, std::int32_t level, int groups) {
    int first = 0;
    int last = groups;
    if (IsRidingMode(mode)) {
        first = mode == kModeRacing && level == kRacingFinalLevel ? kRacingFinalLevel : 0;
        last = level + 1;
    }
    // Clamping keeps every index inside the group list; with 10 groups, racing level 11 gives an
    // empty range and nothing is placed.
    first = std::clamp(first, 0, groups);
    last = std::clamp(last, 0, groups);
    std::vector<int> visited;
    for (int index = first; index < last; ++index) {
        if (index == 1) {
            index = level;
            // The jump may land past the end: riding level 5 with 3 groups has its range cut to 0
            // to 2, so only group 0 remains.
            if (index >= last) {
                break;
            }
        }
        visited.push_back(index);
    }
    return visited;
}

// An instance can be listed by several groups, so the takedown meets some of them more than once;
// the checks for empty piece and part lists make the later visits do nothing. The concrete class
// decides how an instance is cleared and placed, and the argument is not read.
int tbGame::ResetObjectives(int /*argument*/) {
    if (g_GameMode == kModeRacing && !m_ObjectiveGroupList.empty()) {
        for (const auto& objective : m_ObjectiveGroupList.front()->objectives) {
            objective->hidden = g_LevelIndex == kRacingFinalLevel ? 1 : 0;
        }
    }
    m_StationLinked = false;
    m_PrebuiltTrackLoaded = false;
    // Take everything the previous placement made down.
    for (const auto& group : m_ObjectiveGroupList) {
        for (const auto& objective : group->objectives) {
            for (tbObjectiveInstance* instance : objective->instances) {
                if (auto* track = dynamic_cast<tbTrack*>(instance)) {
                    if (track->pieces.empty()) {
                        continue;
                    }
                    track->Reset(m_QuadTree, nullptr);
                    if (g_Radar != nullptr) {
                        // The blip's key comes from the first piece, so it must be removed while
                        // the pieces still exist.
                        g_Radar->RemoveBlip(RadarKeyOf(*track));
                    }
                    // Each piece goes by the ordinary removal path, even on a
                    // track that holds nothing else.
                    for (tbTrackPiece* piece : track->pieces) {
                        piece->objectivePiece = false;
                        // Section pieces are normally kept out of this list; erasing first makes
                        // sure the push below leaves a single entry.
                        std::erase(m_TrackPieceList, piece);
                        if (m_TrackPieceList.empty()) {
                            std::erase(m_SelectTrackPieceList, piece);
                            std::erase(m_UnselectTrackPieceList, piece);
                            delete piece;
                            continue;
                        }
                        // The piece goes to the back so that it is the last one when
                        // RemoveLastTrackPiece runs.
                        m_TrackPieceList.push_back(piece);
                        RemoveLastTrackPiece();
                    }
                    track->pieces.clear();
                    for (const std::unique_ptr<tbSupportPiece>& support : track->supports) {
                        DeleteSupportPiece(support.get());
                    }
                    track->supports.clear();
                } else if (auto* token = dynamic_cast<tbToken*>(instance)) {
                    if (!token->tokenInstances.empty()) {
                        token->Reset(m_QuadTree, nullptr);
                        if (g_Radar != nullptr && objective->counted != 0) {
                            // The blip is keyed by the first token instance, which ClearSpawned
                            // deletes, so it has to go first.
                            g_Radar->RemoveBlip(token->tokenInstances.front());
                        }
                        token->ClearSpawned(m_QuadTree);
                    }
                } else if (auto* arrow = dynamic_cast<tbArrow*>(instance)) {
                    if (!arrow->arrowInstances.empty()) {
                        arrow->Reset(m_QuadTree, nullptr);
                        arrow->ClearSpawned(m_QuadTree);
                    }
                } else {
                    auto* generic = dynamic_cast<tbGeneric*>(instance);
                    if (generic != nullptr && !generic->spawnedInstances.empty()) {
                        generic->Reset(m_QuadTree, nullptr);
                        generic->ClearSpawned(m_QuadTree);
                    }
                    // Copies of a pattern were dealt with above; this branch is for instances that
                    // keep their own mesh, which are hidden instead of deleted. A mesh already
                    // disabled is skipped.
                    if ((generic == nullptr || generic->pattern == -1) && instance->mesh != nullptr &&
                        instance->mesh->GetEnabled() != 0) {
                        instance->Reset(m_QuadTree, nullptr);
                        instance->SetHidden(true);
                        if (g_Radar != nullptr && objective->counted != 0) {
                            g_Radar->RemoveBlip(instance->mesh);
                        }
                    }
                }
            }
        }
    }
    g_SupportBlockerList.clear();
    if (m_World != nullptr) {
        // Applies what is still queued on the world's events before the placement below queues new
        // bodies on the same manager.
        m_World->Fire(Events::kApplyQueued);
    }
    // Speed, time limit and star scores are overwritten by each group in turn, so those of the
    // last one visited stand: on riding level 5, group 5's and not group 0's.
    for (int index : GroupsToPlace(g_GameMode, g_LevelIndex, static_cast<int>(m_ObjectiveGroupList.size()))) {
        tbObjectiveGroup& group = *m_ObjectiveGroupList[static_cast<std::size_t>(index)];
        if (g_GameMode == kModeCampaign || g_GameMode == kModeRacing) {
            m_ParSpeed = static_cast<float>(group.launchSpeed);
        } else if (g_GameMode == kModeFreeRide) {
            m_ParSpeed = kFreeRideLaunchSpeed;
        }
        m_TimeLimit = g_GameMode == kModeFreeRide ? kFreeRideTime : static_cast<float>(group.timeLimit);
        m_StarScores = {group.starScores[0], group.starScores[1], group.starScores[2]};
        // Indices of the placements not yet used. Each placed instance takes one out, so no two
        // instances of a group share a placement within a pass.
        std::vector<int> free;
        free.reserve(group.placements.size());
        for (int i = 0; i < static_cast<int>(group.placements.size()); ++i) {
            free.push_back(i);
        }
        // Cleared on each pass, so that only a station entrance placed in this pass affects the
        // sections after it.
        group.stationSeen = 0;
        bool exhausted = free.empty();
        for (const auto& objective : group.objectives) {
            if (exhausted) {
                break;
            }
            // A hidden objective uses up no placement.
            if (objective->hidden != 0) {
                continue;
            }
            for (tbObjectiveInstance* instance : objective->instances) {
                // Position 0 takes the lowest index left, so without random placement the rows are
                // used in order. With 0, 1 and 2 free, a random draw of 32767 gives position 2 and
                // leaves 0 and 1.
                std::size_t position = 0;
                if (!m_IntroPagesUp && group.randomPlacement != 0) {
                    position = static_cast<std::size_t>(RandomPick(Rand(), static_cast<int>(free.size())));
                }
                if (position >= free.size()) {
                    ShowFatalError(L"Failed finding placement index");
                }
                const int number = free[position];
                // A copy, so the shift for the final racing level does not build up in the group's
                // own placement from one reset to the next.
                tbPlacement place = *group.placements[static_cast<std::size_t>(number)];
                if (g_GameMode == kModeRacing && g_LevelIndex == kRacingFinalLevel) {
                    place.position.y += 10.0f;
                    place.position.z -= 50.0f;
                }
                if (auto* track = dynamic_cast<tbTrack*>(instance)) {
                    PlaceTrackObjective(*track, group, place);
                } else if (auto* token = dynamic_cast<tbToken*>(instance)) {
                    // The placement is stored before the parts are spawned because SpawnParts
                    // takes no placement argument and works from this field.
                    token->placement = place;
                    token->SpawnParts(m_QuadTree);
                } else if (auto* arrow = dynamic_cast<tbArrow*>(instance)) {
                    arrow->placement = place;
                    UpdateArrowObjective(*arrow, m_QuadTree);
                } else if (auto* generic = dynamic_cast<tbGeneric*>(instance)) {
                    generic->placement = place;
                    generic->SpawnParts(m_QuadTree, m_World);
                }
                instance->SetHidden(false);
                instance->Reset(m_QuadTree, &place);
                free.erase(free.begin() + static_cast<std::ptrdiff_t>(position));
                if (free.empty()) {
                    // The break leaves just the instance loop; this flag stops the objective loop
                    // too, so the list is never empty when a position is picked.
                    exhausted = true;
                    break;
                }
            }
        }
    }
    return 1;
}

// Builds the section's pieces at `place` (the "CastleFloor" section on the
// group's castle when it has one); a station entrance becomes the
// ride's station unless the level starts at its own, and sections after it
// in the group are tinted. Supports stand under it at its configuration's
// spacing, kept by the section.
void tbGame::PlaceTrackObjective(tbTrack& track, tbObjectiveGroup& group, const tbPlacement& place) {
    tbPlacement at = place;
    // The castle's floor is laid on the castle of its own level; a level
    // without one keeps the row's place.
    if (track.trackName == L"CastleFloor") {
        // The castle's position is read as it stands now, so a castle listed earlier in the group
        // has already been placed.
        if (const tbInstance* castle = CastleOf(group)) {
            at.position = castle->GetPosition();
            at.position.z += kCastleFloorOffset;
        }
    }
    ++m_PieceCounter;
    // Marks where the new pieces start. With 40 pieces in the list and 3 added, entries 40 to 42
    // go to the section, the list shrinks back to 40 and the selection returns to 39, or to -1
    // when the list is empty.
    const std::size_t before = m_TrackPieceList.size();
    AddTrackPiece(track.trackName + std::to_wstring(m_PieceCounter), track.preset, track.style, false, &at,
                  true);
    track.placement = at;
    for (std::size_t i = before; i < m_TrackPieceList.size(); ++i) {
        track.pieces.push_back(m_TrackPieceList[i]);
    }
    // Shrinking drops the pointers without deleting the pieces, which now belong to the section.
    m_TrackPieceList.resize(before);
    m_SelectedTrackPiece = static_cast<int>(m_TrackPieceList.size()) - 1;
    // The station entrance becomes the ride's station (m_StationPiece) once
    // the guidance links sections; until then the ride keeps closing its
    // circuit at the opening pieces.
    track.recolour = 0;
    // Tested before the entrance sets the flag below, so the first entrance of a group is not
    // tinted by itself.
    if (group.stationSeen != 0) {
        track.recolour = 1;
    }
    if (track.preset == kStationEntrancePreset) {
        group.stationSeen = 1;
    }
    std::vector<tbISpline*> splines;
    for (const tbTrackPiece* piece : track.pieces) {
        splines.push_back(piece->spline);
    }
    // Supports are handed over like the pieces: those built from here on belong to the section.
    const auto supportsBefore = static_cast<std::ptrdiff_t>(m_SupportPieceList.size());
    BuildSupportsAlong(splines, track.supportConfig);
    std::move(m_SupportPieceList.begin() + supportsBefore, m_SupportPieceList.end(),
              std::back_inserter(track.supports));
    // Moving left null pointers at the tail, and erasing them restores the list to its earlier
    // length.
    m_SupportPieceList.erase(m_SupportPieceList.begin() + supportsBefore, m_SupportPieceList.end());
    m_SelectedSupportPiece = static_cast<int>(m_SupportPieceList.size()) - 1;
}

}  // namespace Tamber
