/*
 * Reads a game controller through SDL and reduces each reading to plain integers and flags.
 * OpenFirstGamePad starts the subsystem, opens a controller and hands both to an SdlGamePad, whose
 * destructor gives them back. Read polls the controller and fills the state while it is attached.
 * Once Read returns false, the caller can try Reacquire, which replaces the handle but leaves the
 * subsystem running.
 */
#include "platform/input/GamePad.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

namespace platform::input {
namespace {

// Position in this table is the index into GamePadState::buttons, so reordering a row changes
// which button the engine sees.
constexpr SDL_GameControllerButton kButtonOrder[GamePadState::kButtonCount] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
};

// The first recognised controller that opens, or null.
SDL_GameController* OpenFirstController() {
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_IsGameController(index) == SDL_FALSE) {
            continue;
        }
        if (SDL_GameController* controller = SDL_GameControllerOpen(index)) {
            return controller;
        }
    }
    return nullptr;
}

// The d-pad's direction as a hat angle, opposite directions cancelling.
int HatFromDirections(bool up, bool right, bool down, bool left) {
    const int vertical = (up ? 1 : 0) - (down ? 1 : 0);
    const int horizontal = (right ? 1 : 0) - (left ? 1 : 0);
    if (vertical == 0 && horizontal == 0) {
        return GamePadState::kHatCentred;
    }
    // Clockwise from up, in eighths of a turn.
    constexpr int kOctants[3][3] = {
        {5, 4, 3},   // down: down-left, down, down-right
        {6, -1, 2},  // level: left, -, right
        {7, 0, 1},   // up: up-left, up, up-right
    };
    // Down and right give vertical -1 and horizontal 1, so row 0, column 2: 3 * 4500 = 13500. The
    // centre entry is not reached, because the check above has already returned.
    return kOctants[vertical + 1][horizontal + 1] * 4500;
}

class SdlGamePad final : public GamePad {
public:
    explicit SdlGamePad(SDL_GameController* controller) : m_controller(controller) {}
    ~SdlGamePad() override {
        // The handle has to be closed while the subsystem that issued it is still running.
        Close();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    SdlGamePad(const SdlGamePad&) = delete;
    SdlGamePad& operator=(const SdlGamePad&) = delete;

    bool Read(GamePadState& state) override {
        // Polls the devices here, so a reading does not depend on when the event loop last ran.
        SDL_GameControllerUpdate();
        if (m_controller == nullptr || SDL_GameControllerGetAttached(m_controller) == SDL_FALSE) {
            return false;
        }
        state.x = Axis(SDL_CONTROLLER_AXIS_LEFTX);
        state.y = Axis(SDL_CONTROLLER_AXIS_LEFTY);
        // SDL triggers rest at 0 and go up to 32767, so each scales to 0 .. 1000 and the
        // difference stays within -1000 .. 1000. Equal pulls cancel to 0.
        state.z = Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) - Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
        state.rx = Axis(SDL_CONTROLLER_AXIS_RIGHTX);
        state.ry = Axis(SDL_CONTROLLER_AXIS_RIGHTY);
        state.hat = HatFromDirections(
            Button(SDL_CONTROLLER_BUTTON_DPAD_UP), Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
            Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN), Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
        for (int button = 0; button < GamePadState::kButtonCount; ++button) {
            state.buttons[static_cast<std::size_t>(button)] = Button(kButtonOrder[button]);
        }
        return true;
    }

    bool Reacquire() override {
        SDL_GameControllerUpdate();
        if (m_controller != nullptr && SDL_GameControllerGetAttached(m_controller) == SDL_TRUE) {
            return true;
        }
        // Drops the handle of the detached controller before looking for another. If none opens,
        // m_controller stays null and Read keeps returning false.
        Close();
        m_controller = OpenFirstController();
        return m_controller != nullptr;
    }

private:
    int Axis(SDL_GameControllerAxis axis) const {
        return ScaleGamePadAxis(SDL_GameControllerGetAxis(m_controller, axis));
    }
    bool Button(SDL_GameControllerButton button) const {
        return SDL_GameControllerGetButton(m_controller, button) != 0;
    }
    void Close() {
        if (m_controller != nullptr) {
            SDL_GameControllerClose(m_controller);
            m_controller = nullptr;
        }
    }

    SDL_GameController* m_controller;
};

}  // namespace

int ScaleGamePadAxis(int raw) {
    // Multiplying first keeps the precision: 7865 * 1000 / 32767 gives 240, while dividing first
    // would give 0. The largest product, about 32.8 million, fits an int.
    return std::clamp(raw * 1000 / 32767, -1000, 1000);
}

GamePadOpening OpenFirstGamePad() {
    GamePadOpening opening;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        opening.error = std::string("The game-controller subsystem could not start: ") + SDL_GetError();
        return opening;
    }
    SDL_GameController* controller = OpenFirstController();
    if (controller == nullptr) {
        // Balances the successful start above, since no pad exists whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        return opening;
    }
    opening.pad = std::make_unique<SdlGamePad>(controller);
    return opening;
}

}  // namespace platform::input
