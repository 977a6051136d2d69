#include <vector>

#include "game/core/TrackObjective.h"
#include "game/objectives/ObjectiveKinds.h"
#include "game/objectives/ObjectiveModel.h"
#include "game/track/TrackRecords/TrackRecords.h"

namespace Tamber {

// The help arrow's objective first, then the groups with their objectives
// and placements, then every instance with its popup.
// A section's pieces are its own: they leave the built track and go with it.
int tbGame::DeleteObjectives() {
    for (const auto& instance : m_ObjectiveInstanceList) {
        if (auto* track = dynamic_cast<tbTrack*>(instance.get())) {
            for (tbTrackPiece* piece : track->pieces) {
                std::erase(m_TrackPieceList, piece);
                std::erase(m_SelectTrackPieceList, piece);
                std::erase(m_UnselectTrackPieceList, piece);
                delete piece;
            }
            track->pieces.clear();
        }
    }
    m_HelpArrow.reset();
    m_ObjectiveGroupList.clear();
    m_ObjectiveInstanceList.clear();
    m_ScorePopupList.clear();
    return 1;
}

int tbGame::ClearObjectiveHits() {
    for (const auto& group : m_ObjectiveGroupList) {
        for (const auto& objective : group->objectives) {
            for (tbObjectiveInstance* instance : objective->instances) {
                instance->hit = 0;
            }
        }
    }
    return 1;
}

}  // namespace Tamber
