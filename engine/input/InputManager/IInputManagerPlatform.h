#pragma once

namespace platform::input {
class GamePad;
class Pointer;
}  // namespace platform::input

namespace Tamber::Input {

// The devices the platform class reads.
class tbIInputManagerPlatform {
public:
    virtual ~tbIInputManagerPlatform() = default;
    // Null before Initialize and after Shutdown.
    virtual platform::input::Pointer* GetPointer() const = 0;
    // Null while no game controller is open.
    virtual platform::input::GamePad* GetGamePad() const = 0;
};

}  // namespace Tamber::Input
