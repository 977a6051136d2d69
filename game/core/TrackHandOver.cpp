#include <vector>

#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "game/core/Game.h"
#include "game/track/Supports/SupportPiece.h"
#include "game/track/TrackRecords/TrackRecords.h"

namespace Tamber {

int tbGame::HandOverTrackSplines() {
    std::vector<tbISpline*> splines;
    splines.reserve(m_TrackPieceList.size());
    for (const tbTrackPiece* piece : m_TrackPieceList) {
        splines.push_back(piece->spline);
    }
    if (m_SupportPlacementFollower != nullptr) {
        m_SupportPlacementFollower->SetSplines(splines);
    }
    for (const std::unique_ptr<tbSupportPiece>& support : m_SupportPieceList) {
        support->followSpline->SetSplines(splines);
    }
    for (const std::unique_ptr<tbTrain>& train : m_TrainList) {
        train->follower->SetSplines(splines);
    }
    return 1;
}

}  // namespace Tamber
