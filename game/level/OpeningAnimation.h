#pragma once

#include <array>
#include <string_view>

namespace Tamber {

class tbGame;

// The opening camera flight of a game mode: its key file after the level
// folder, whether it flies the ride camera ("Camera 2", else the editor's
// "Camera 1"), and the key it starts from.
struct tbOpeningFlight {
    std::wstring_view keyFile;
    bool rideCamera;
    int firstKey;
};

// By game mode: Campaign, Racing, FreeRide, the editor.
inline constexpr std::array<tbOpeningFlight, 4> kOpeningFlights{{
    {.keyFile = L"/Animations/Opening3.sta", .rideCamera = true, .firstKey = 16},
    {.keyFile = L"/Animations/Opening2.sta", .rideCamera = true, .firstKey = 20},
    {.keyFile = L"/Animations/Opening3.sta", .rideCamera = true, .firstKey = 16},
    {.keyFile = L"/Animations/Opening3.sta", .rideCamera = false, .firstKey = 20},
}};

// The flight of `mode` (anything outside 0 to 3 counts as the editor).
const tbOpeningFlight& OpeningFlightOf(int mode);

// The cameras: "Camera 1", the fly-through camera, active with its own
// movement off, and "Camera 2", the ride camera.
void CreateCameras(tbGame& game);

// "Opening Camera Animation" from the mode's key file, its instance
// "Opening Camera Animation Instance" flying the mode's camera from its first
// key on the world's update, and, in the riding modes, "Camera 2" active.
void StartOpeningAnimation(tbGame& game);

}  // namespace Tamber
