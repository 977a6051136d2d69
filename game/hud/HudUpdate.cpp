// The HUD's half of the frame's tutorial step: track statistics, the run
// clock, the multiplier and its bar, energy, the out-of-energy warning, the
// stars and the rank; then the tutorial prompts and the stunts.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/Root/Tamber.h"
#include "engine/framework/FrameworkManager/IFrameworkManager.h"
#include "engine/framework/Steam/SteamTables.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/Page/IPage.h"
#include "engine/input/Controller/IController.h"
#include "engine/input/ControllerGlider/IControllerGlider.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/input/InputManager/InputState.h"
#include "engine/spline/Spline/ISpline.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/hud/HudValues.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "game/train/TrainRecords.h"

namespace Tamber {
namespace {

// Buttons of input record 0.
constexpr int kAccelerateButton = 0;
constexpr int kBrakeButton = 1;
// "16xMultiplierAchieved", and "ACH_HIGHSCORER" once it counts 16.
constexpr std::size_t kMultiplierStat = 16;
// Compared with the stat after its increment, so the sixteenth doubling is the first to ask for
// the achievement.
constexpr float kHighScorerDoublings = 16.0f;
constexpr int kHighScorerAchievement = 11;
constexpr int kGoldStarAchievement = 4;

// Accepts a null instance and does nothing, so a HUD without one of the star instances still runs.
void SetEnabled(tbInstance* instance, bool enabled) {
    if (instance != nullptr) {
        instance->SetEnabled(enabled ? 1 : 0);
    }
}

// Adds one to the stat entry in memory first and only then looks for the platform manager, so the
// count grows even when there is none to report to. The table needs at least 17 entries for index
// 16 to exist. From 16 on, each further doubling asks for the unlock again.
void CountDoubling() {
    if (g_SteamStats == nullptr || g_SteamStats->size() <= kMultiplierStat) {
        return;
    }
    float& value = (*g_SteamStats)[kMultiplierStat].value;
    value += 1.0f;
    Framework::tbIFrameworkManagerPlatform* service = Framework::tbIFrameworkManagerPlatform::PeekInstance();
    if (service == nullptr) {
        return;
    }
    service->SetStat(static_cast<int>(kMultiplierStat), value);
    if (value >= kHighScorerDoublings) {
        service->UnlockAchievement(kHighScorerAchievement);
    }
}

void Unlock(int achievement) {
    if (Framework::tbIFrameworkManagerPlatform* service =
            Framework::tbIFrameworkManagerPlatform::PeekInstance()) {
        service->UnlockAchievement(achievement);
    }
}

}  // namespace

// Returns 1 on every path. The track figures and the run clock come first because they are kept up
// even when scoring is suppressed; the early returns below leave the multiplier, energy, warning,
// bars and stars as they were.
int tbGame::UpdateTutorialPrompts() {
    Tamber* root = Tamber::GetInstance();
    const float delta = root->GetFrameDelta();
    const float frameScale = root->GetFrameScale();

    float length = 0.0f;
    // The sum is truncated once, after the loop, so fractions of the pieces add up: two pieces of
    // 10.6 give 21, not 20.
    for (const tbTrackPiece* piece : m_TrackPieceList) {
        length += piece->spline->GetLength();
    }
    g_Report.TrackLength = static_cast<std::int32_t>(std::trunc(length));
    g_Report.SupportCount = static_cast<std::int32_t>(m_SupportPieceList.size());

    // Without a train the state counts as 0, below the running state, so the clock is shown but
    // does not advance.
    const int runState = m_TrainList.empty() ? 0 : m_TrainList.front()->state;
    Hud::StepRunClock(g_Report, m_RideTime, g_GameMode, runState, delta, m_TimeLimit);

    if (g_SuppressScoring != 0) {
        return 1;
    }
    // FreeRide leaves here with stunts detected but without multiplier, energy, star or prompt
    // steps.
    if (g_GameMode == kModeFreeRide) {
        DetectStunts();
        return 1;
    }

    // The cast gives null for a missing controller or one of another type; straight is then false
    // and m_TrainFlying alone decides steering.
    const auto* glider = dynamic_cast<const Input::tbIControllerGlider*>(m_GliderController);
    const bool straight = glider != nullptr && glider->IsStraightFlight();
    const bool steering = !straight && m_TrainFlying;
    // A step reports one doubling at most, so a single count per frame is enough.
    if (Hud::StepMultiplier(g_Report, delta, steering).doublings > 0) {
        CountDoubling();
    }
    // Must follow StepMultiplier, which sets a new target and, on a doubling or halving, also
    // moves the shown bar to the end it restarts from.
    Hud::StepShownBar(g_Report, frameScale);

    Input::tbIInputManager* input = Input::tbIInputManager::PeekInstance();
    const Input::tbInputState* state = input != nullptr ? input->GetState(0) : nullptr;
    const bool held =
        state != nullptr && (state->Buttons[kAccelerateButton] != 0 || state->Buttons[kBrakeButton] != 0);
    // Energy is spent only when a button is held and the steering condition holds; holding
    // accelerate in straight flight costs nothing.
    Hud::StepEnergy(g_Report, delta, held && steering);

    if (m_OutOfEnergy != nullptr) {
        // The instance's enabled flag is the blink's only memory: it is read, passed through the
        // step and written back, so other code that changes it also shifts the blink.
        const bool shown = Hud::StepOutOfEnergyWarning(m_OutOfEnergy->GetEnabled() != 0, m_OutOfEnergyTimer,
                                                       m_OutOfEnergyBlink, delta);
        m_OutOfEnergy->SetEnabled(shown ? 1 : 0);
    }

    // Layout numbers below are on a 1280 by 1024 virtual screen. A 1920 by 1080 back buffer gives
    // sx 1.5 and sy about 1.055, so the two axes scale separately.
    const float sx = static_cast<float>(root->GetScreenWidth()) / 1280.0f;
    const float sy = static_cast<float>(root->GetScreenHeight()) / 1024.0f;
    if (m_ScoreBar != nullptr) {
        const Hud::tbBarGeometry bar =
            Hud::BarGeometry(g_Report.MultiplierBarShown, 10.0f, 100.0f, 40.0f, 512.0f, 48.0f, sx, sy);
        m_ScoreBar->SetPosition(bar.position);
        m_ScoreBar->SetScale(bar.scale);
    }
    if (m_EnergyBar != nullptr) {
        // Drawn from Energy itself, with no smoothing as the multiplier bar has. At 0.5 the bar
        // starts at 282 + 100 = 382 and is 410.5 units wide before scaling.
        const Hud::tbBarGeometry bar =
            Hud::BarGeometry(g_Report.Energy, 282.0f, 200.0f, 918.0f, 820.0f, 64.0f, sx, sy);
        m_EnergyBar->SetPosition(bar.position);
        m_EnergyBar->SetScale(bar.scale);
    }

    // Copied before StepStars changes the report; comparing afterwards limits the instance updates
    // and the unlock to frames in which the count changes.
    const int starsBefore = g_Report.Stars;
    const int stars = Hud::StepStars(g_Report, m_StarScores);
    if (stars != starsBefore) {
        SetEnabled(m_BronzeStar, stars >= 1);
        SetEnabled(m_SilverStar, stars >= 2);
        SetEnabled(m_GoldStar, stars >= 3);
        // Tests the count reached, so a score that jumps from no star to gold in one frame unlocks
        // it too.
        if (stars == 3) {
            Unlock(kGoldStarAchievement);
        }
    }

    if (m_GameMenu != nullptr) {
        if (g_LevelIndex != 1 && m_RacingGoal3Page != nullptr) {
            m_RacingGoal3Page->SetAlwaysRender(0);
        }
        if (GUI::tbIPage* target = m_GameMenu->GetPage(m_MenuFolder + L"RacingGoal/RacingGoal8.xml")) {
            target->SetAlwaysTick(0);
            target->SetAlwaysRender(0);
        }
    }
    UpdateLevelPrompts();
    DetectStunts();
    return 1;
}

}  // namespace Tamber
