#pragma once

#include <cstdint>

namespace Tamber::Light {

// The HDR post-processing object: the scene is drawn into a floating-point
// target between BeginScene and Render, and Render turns it into the back
// buffer through the luminance, bright-pass, bloom, star and final passes.
// Update, BeginScene, Render and Reset are event delegates (the argument is
// ignored). Operations return 1 unless stated. Main thread only.
class tbIHDR {
public:
    virtual ~tbIHDR() = default;
    // Fires Events::kApplyQueuedAndUpdate on the object's own event manager,
    // then marks the adaptation as pending and refreshes the effect's camera
    // parameters.
    virtual int Update(std::uintptr_t argument) = 0;
    // Fires Events::kHdrSceneBegin, then, when the chain is in use (IsActive),
    // redirects drawing into the scene target.
    virtual int BeginScene(std::uintptr_t argument) = 0;
    // Fires Events::kRender, then, when the chain is in use, runs it into the
    // back buffer and makes the back buffer the render target again. 0 when a
    // debug dump could not be written.
    virtual int Render(std::uintptr_t argument) = 0;
    // Fires Events::kReset.
    virtual int Reset(std::uintptr_t argument) = 0;
    // Only the low byte is kept: 0 stops measuring the scene's luminance
    // (the adaptation then goes on towards the last measured value).
    virtual int SetMeasureLuminance(int measure) = 0;
    virtual int SetMiddleGray(float middleGray) = 0;
    // Releases every device object (device loss).
    virtual int ReleaseDeviceObjects() = 0;
    // Makes the targets for the current back buffer (device reset). 0, with
    // everything released and the chain unavailable, when a target cannot be
    // made.
    virtual int CreateDeviceObjects() = 0;

    // Whether Render runs the chain: the chain is switched on (SetEnabled),
    // the effect loaded and every target made. When it is not, BeginScene
    // and Render leave the scene in the back buffer.
    virtual bool IsActive() const = 0;
    // The start-up setting; may also be changed between frames.
    virtual int SetEnabled(int enabled) = 0;
    virtual int GetEnabled() const = 0;
};

}  // namespace Tamber::Light
