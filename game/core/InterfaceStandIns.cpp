// The two interface steps of the frame, in the small form the game needs
// until its ride interface is built.

#include <cmath>

#include "engine/core/Root/Tamber.h"
#include "engine/spline/Spline/ISpline.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/track/TrackRecords/TrackRecords.h"

namespace Tamber {

int tbGame::UpdateTutorialPrompts() {
    float length = 0.0f;
    for (const tbTrackPiece* piece : m_TrackPieceList) {
        length += piece->spline->GetLength();
    }
    g_Report.TrackLength = static_cast<std::int32_t>(std::trunc(length));
    m_RideTime += Tamber::GetInstance()->GetFrameDelta();
    return 1;
}

int tbGame::UpdateIntroPages() {
    // No intro pages and no fly-over yet: the level opens at once.
    m_IntroPagesUp = false;
    m_OpeningCameraRunning = false;
    return 1;
}

}  // namespace Tamber
