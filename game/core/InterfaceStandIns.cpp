// The interface steps of the frame and the results' restart, in the small
// form the game needs until its ride interface is built.

#include <algorithm>
#include <array>

#include "engine/core/Root/Tamber.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/input/InputManager/InputState.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"

namespace Tamber {
namespace {

// Buttons of the input record: the select buttons.
constexpr int kSelectButton = 0;
constexpr int kPointerButton = 19;
// Return held, which selects when no game controller is present.
constexpr int kEnterButton = 20;

const Input::tbInputState* InputRecord() {
    Input::tbIInputManager* input = Input::tbIInputManager::PeekInstance();
    return input != nullptr ? input->GetState(0) : nullptr;
}

}  // namespace

int tbGame::UpdateResultsStep(std::uintptr_t /*argument*/) {
    const Input::tbInputState* state = InputRecord();
    if (state == nullptr || m_TrainList.empty()) {
        return 1;
    }
    // A new press is one this step did not see held in its previous frame:
    // the flow's wait after a crash polls the input twice more a frame.
    Input::tbIInputManager* input = Input::tbIInputManager::PeekInstance();
    const std::array<bool, 3> held{state->Buttons[kSelectButton] != 0, state->Buttons[kPointerButton] != 0,
                                   input->IsJoystickPresent() == 0 && state->Buttons[kEnterButton] != 0};
    // The three count as one: the pause moves the mouse's left button from
    // button 19 to the select button, and a held click is still no new press.
    const auto any = [](const std::array<bool, 3>& buttons) {
        return std::find(buttons.begin(), buttons.end(), true) != buttons.end();
    };
    const bool pressed = any(held) && !any(m_ResultsButtonsHeld);
    m_ResultsButtonsHeld = held;
    const bool crashed = m_TrainList.front()->state == kTrainAfterCrash;
    const bool results = Tamber::GetInstance()->IsPaused() && m_ReportOpened;
    if ((crashed || results) && pressed) {
        OnCongratulationsExit(0);
    }
    return 1;
}

}  // namespace Tamber
