#pragma once

#include <cstdint>

#include "engine/light/Directional/Directional.h"
#include "engine/light/LiSPSM/ShadowScene.h"

namespace Tamber {
class tbICamera;
}

namespace Tamber::Light {

// The directional light made by the "tbDirectional" creator: its event
// Events::kRender is the shadow pass (cull mode 3, the render states, the
// casters drawn from the light, the lit elements counted).
class tbDirectionalPlatform : public tbDirectional {
public:
    // The portable construction, then the shadow-pass subscriptions on its
    // own event manager and the shadow entry on the light manager's.
    explicit tbDirectionalPlatform(const tbIParameters* desc);
    ~tbDirectionalPlatform() override;

    int FlushLightBatch() override { return 1; }

    // The shadow camera (LiSPSM): saves and clears the fog enable, saves the
    // active camera's view and projection and puts the light's in their
    // place. False (nothing changed) without an active camera or a shadow
    // scene.
    bool SetShadowCamera(tbICamera& camera);
    // Puts the camera's matrices back, publishes the view-to-light matrix
    // (unless the saved view cannot be inverted) and restores the fog enable.
    void RestoreCamera(tbICamera& camera);

protected:
    // Flags the shadow pass to the root and, from the light's camera, has the
    // casters drawn once for every enabled lit instance: the light manager
    // fires Events::kShadowCasterPass on its own event manager, where the
    // casters' renderers subscribe. Returns 1.
    int RenderShadowCasters(std::uintptr_t argument) override;
    int CountLitElements(std::uintptr_t argument) override;

private:
    int SetCullMode(std::uintptr_t argument);

    LiSPSM::ShadowCamera m_ShadowCamera;
};

}  // namespace Tamber::Light
