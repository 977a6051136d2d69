#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/input/InputManager/IInputManagerPlatform.h"
#include "engine/input/InputManager/InputManager.h"
#include "platform/input/GamePad.h"
#include "platform/input/Pointer.h"
#include "platform/math/Types.h"

namespace Tamber::Input {

// The input manager over platform/input: the key state the framework keeps,
// the desktop pointer and the first game pad.
class tbInputManagerPlatform : public tbInputManager, public tbIInputManagerPlatform {
public:
    using GamePadOpener = std::function<platform::input::GamePadOpening()>;

    tbInputManagerPlatform();
    ~tbInputManagerPlatform() override;

    // The common part, then the devices: the first game pad (counted present
    // only once its whole set-up succeeded) or else keyboard and mouse.
    // kInputFailed when the pad's set-up failed.
    int Initialize() override;

    platform::input::Pointer* GetPointer() const override { return m_Pointer.get(); }
    platform::input::GamePad* GetGamePad() const override { return m_GamePad.get(); }

    // What Initialize uses instead of the desktop pointer and the SDL game
    // pad; for tests, before Initialize.
    void UsePointer(std::unique_ptr<platform::input::Pointer> pointer);
    void UseGamePadOpener(GamePadOpener opener);

private:
    int Poll() override;
    void CentrePointer() override;
    void CloseDevices() override;

    void SetUpKeyboardAndMouse();
    void PollGamePad();
    void PollKeyboardAndMouse();
    // Scheme 0's mouse step: the pointer's motion since the last frame,
    // smoothed, turns the look axes and moves the cursor; the pointer goes
    // back to the middle of the display.
    void PollMouseLook(tbInputState& state, const std::optional<platform::input::PointerPoint>& pointer,
                       bool leftButton, bool rightButton);

    std::unique_ptr<platform::input::Pointer> m_Pointer;
    std::unique_ptr<platform::input::GamePad> m_GamePad;
    GamePadOpener m_OpenGamePad;
    // Desktop pixels.
    platform::input::PointerPoint m_LastPointer;
    // Pixels per frame.
    platform::math::Vec2 m_SmoothedMotion;
    float m_SmoothingDivisor = 2.0f;
};

}  // namespace Tamber::Input
