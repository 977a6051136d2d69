// The achievements pages' steps of the pause and results menus' handlers,
// on the game's own state.
#include "engine/input/InputManager/IInputManager.h"
#include "engine/input/InputManager/InputState.h"
#include "game/core/Game.h"
#include "game/menus/AchievementsSteps.h"

namespace Tamber {
namespace {

// The vertical control of input record 0 switches the leaderboard's view.
constexpr int kVerticalControlButton = 3;

bool VerticalControlNewlyPressed() {
    Input::tbIInputManager* input = Input::tbIInputManager::PeekInstance();
    const Input::tbInputState* state = input != nullptr ? input->GetState(0) : nullptr;
    return state != nullptr && state->Buttons[kVerticalControlButton] != 0 &&
           state->PreviousButtons[kVerticalControlButton] == 0;
}

}  // namespace

int tbGame::UpdateLeaderboardRows() {
    return ShowLeaderboardRows(*this, m_LeaderboardView, VerticalControlNewlyPressed(),
                               StoreLeaderboardSource());
}

int tbGame::UpdateHighlightedLevel() {
    return TrackHighlightedLevel(*this, m_HighlightedLevel);
}

int tbGame::UpdateMedals() {
    return ShowLevelMedals(*this);
}

int tbGame::UpdateResultsMedal() {
    return ShowResultsMedal(*this);
}

}  // namespace Tamber
