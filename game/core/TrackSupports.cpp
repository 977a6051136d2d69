// The supports the player's track gets while it is laid: under the growing
// piece behind the glider, and along a bridge when a link is made.

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Root/Tamber.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineStep/SplineStep.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "platform/math/Math.h"

namespace Tamber {
namespace {

namespace pm = platform::math;

// In feet. Growth measures it in a straight line from the last support, while a bridge measures it
// along its spline.
constexpr float kSupportSpacing = 30.0f;
constexpr int kGrowthSteps = 100;
// The Racing level whose stadium keeps supports away from five points.
constexpr int kRacingStadiumLevel = 8;
constexpr float kStadiumClearance = 100.0f;
// Each pair is an x and a z, so the Vec2's y is compared with a world z. They are the four corners
// of a 100-foot square and its centre.
constexpr std::array<pm::Vec2, 5> kStadiumPoints = {{
    {-200.0f, 48.016f},
    {-300.0f, 48.016f},
    {-200.0f, -51.984f},
    {-300.0f, -51.984f},
    {-250.0f, -1.984f},
}};

bool InStadiumClearance(const pm::Vec3& at) {
    if (g_GameMode != kModeRacing || g_LevelIndex != kRacingStadiumLevel) {
        return false;
    }
    for (const pm::Vec2& point : kStadiumPoints) {
        // Height plays no part, and a point exactly 100 feet away is outside the clearance.
        if (std::hypot(at.x - point.x, at.z - point.y) < kStadiumClearance) {
            return true;
        }
    }
    return false;
}

// A follow spline moves speed x 22/15 / 30 feet an update at frame scale 1:
// the speed that moves it `distance` feet in one update now.
float SpeedCovering(float distance) {
    constexpr float kFeetPerSecondPerMph = 1.4666667f;
    constexpr float kUpdatesPerSecond = 30.0f;
    const float scale = Tamber::GetInstance()->GetFrameScale();
    // 30 feet at scale 1 gives 30 / 1.4666667 * 30, about 613.6, and scale 2 halves that. A scale
    // of zero or less counts as 1, which avoids dividing by zero. The result holds only for the
    // frame scale of this moment.
    return distance / kFeetPerSecondPerMph * kUpdatesPerSecond / (scale > 0.0f ? scale : 1.0f);
}

}  // namespace

// More than a query: at the limit in the editor it also opens the MaxSupport page. Callers
// therefore test it last, so that a place refused for another reason does not bring the page up.
bool tbGame::SupportLimitReached() {
    if (static_cast<std::int64_t>(m_SupportPieceList.size()) < g_MaxSupportPieces) {
        return false;
    }
    if (g_GameMode == kModeEditor && m_GameMenu != nullptr) {
        if (GUI::tbIPage* page = m_GameMenu->GetPage(m_MenuFolder + L"MaxSupport/MaxSupport.xml")) {
            m_GameMenu->SetPage(page, 0.0f);
        }
    }
    return true;
}

// Returns 1 when no support is due or the place is refused, otherwise what AddSupportPiece
// returns.
int tbGame::PlaceGrowthSupport() {
    if (IsGliderInStraightFlight()) {
        return 1;
    }
    const pm::Vec3 head = m_GliderNode->GetPosition();
    if (pm::Length(head - m_LastSupportPoint) <= kSupportSpacing) {
        return 1;
    }
    // Moved on before the refusal checks, so a refused spot is not tried again the next time; the
    // next attempt comes more than 30 feet from here.
    m_LastSupportPoint = head;
    tbISpline& spline = *m_TrackPieceList.back()->spline;
    int type = 0;
    // The type comes from a step and the one two before it. Steps 0 and 1 have no such partner and
    // keep type 0, as does a growth that stands at kGrowthSteps.
    if (m_GrowthStep > 1 && m_GrowthStep != kGrowthSteps) {
        type = ChooseSupportType(*spline.GetStep(m_GrowthStep), *spline.GetStep(m_GrowthStep - 2));
    }
    m_SupportPlacementFollower->SetSplineIndex(static_cast<int>(m_TrackPieceList.size()) - 1);
    pm::Vec3 rotation;
    VectorsToAngles(rotation, m_GliderNode->GetDirection(), m_GliderNode->GetUp());
    const tbPlacement placement(head, rotation, {1.0f, 1.0f, 1.0f});
    // Counted before the checks, so a refused support uses up its number and the names can skip.
    ++m_SupportPieceCounter;
    if (InStadiumClearance(head) || SupportLimitReached()) {
        return 1;
    }
    return AddSupportPiece(L"Support Piece " + std::to_wstring(m_SupportPieceCounter), type, &placement,
                           nullptr, true);
}

// Walks the placement follower along one bridge and adds a support at each stop. The index must
// name a laid piece, since at() throws on a bad one.
void tbGame::PlaceBridgeSupports(int bridge, const pm::Vec3& frozenAt) {
    tbIFollowSpline& cursor = *m_SupportPlacementFollower;
    tbISpline& spline = *m_TrackPieceList.at(static_cast<std::size_t>(bridge))->spline;
    cursor.SetSplineIndex(bridge);
    cursor.SetDistance(0.0f);
    cursor.SetStepIndex(0);
    cursor.SetSpeed(SpeedCovering(kSupportSpacing));
    // The first move comes before the loop, so supports start 30 feet in. On a 100-foot bridge
    // they stand at 30, 60 and 90 feet, within a cap of ceil(3.33) + 1 = 5 rounds.
    cursor.Update();
    // A bridge ending the track leaves the cursor at its end for good.
    const int most = static_cast<int>(std::ceil(spline.GetLength() / kSupportSpacing)) + 1;
    // Decided once from this single point, so the bridge is refused or accepted as a whole with
    // regard to the stadium.
    const bool refused = InStadiumClearance(frozenAt);
    for (int placed = 0; placed < most && cursor.GetSplineIndex() == bridge && !cursor.HasReachedEnd();
         ++placed) {
        int type = 0;
        if (const int step = cursor.GetStepIndex(); step > 1) {
            type = ChooseSupportType(*spline.GetStep(step), *spline.GetStep(step - 2));
        }
        ++m_SupportPieceCounter;
        if (!refused && !SupportLimitReached()) {
            AddSupportPiece(L"Support Piece " + std::to_wstring(m_SupportPieceCounter), type, nullptr,
                            nullptr, true);
        }
        cursor.Update();
    }
}

}  // namespace Tamber
