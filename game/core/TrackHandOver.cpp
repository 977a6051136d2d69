#include <memory>
#include <vector>

#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "game/core/Game.h"
#include "game/track/Supports/SupportPiece.h"
#include "game/track/TrackRecords/TrackRecords.h"

namespace Tamber {

int tbGame::HandOverTrackSplines() {
    auto list = std::make_shared<std::vector<tbISpline*>>();
    list->reserve(m_TrackPieceList.size());
    for (const tbTrackPiece* piece : m_TrackPieceList) {
        list->push_back(piece->spline);
    }
    // One list shared by every follow spline: a long track carries many
    // supports, and a copy each would grow as pieces times supports.
    const std::shared_ptr<const std::vector<tbISpline*>> splines = std::move(list);
    if (m_SupportPlacementFollower != nullptr) {
        m_SupportPlacementFollower->ShareSplines(splines);
    }
    for (const std::unique_ptr<tbSupportPiece>& support : m_SupportPieceList) {
        support->followSpline->ShareSplines(splines);
    }
    for (const std::unique_ptr<tbTrain>& train : m_TrainList) {
        train->follower->ShareSplines(splines);
    }
    return 1;
}

}  // namespace Tamber
