/*
 * Reads controller state record 0 anew for each query, so when the manager has no such record
 * every input reads 0 and counts as neither down nor pressed.
 */
#include "engine/gui/MenuProcess/MenuInput.h"

#include "engine/input/InputManager/IInputManager.h"
#include "engine/input/InputManager/InputState.h"

namespace Tamber::GUI::MenuInput {

float Value(int index) {
    const Input::tbInputState* state = Input::tbIInputManager::GetInstance()->GetState(0);
    return state != nullptr ? state->GetValue(index) : 0.0f;
}

bool Down(int code) {
    return Value(kFirstButtonValue + code) != 0.0f;
}

bool Pressed(int code) {
    return Down(code) && Value(kFirstPreviousValue + code) == 0.0f;
}

}  // namespace Tamber::GUI::MenuInput
