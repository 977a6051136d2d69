#pragma once

#include <cstdint>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/light/HDR/IHDR.h"

namespace Tamber::Light {

// The portable HDR object: the process "HDR" and its events. The light
// manager owns the one tbHDRPlatform (made at its Initialize, not through
// the root's factory). Each delegate fires its mask on the object's own
// event manager; the platform class adds the device work.
class tbHDR : public tbIHDR, public tbProcess, public tbEventManager {
public:
    tbHDR();
    ~tbHDR() override;

    int Update(std::uintptr_t argument) override;
    int BeginScene(std::uintptr_t argument) override;
    int Render(std::uintptr_t argument) override;
    int Reset(std::uintptr_t argument) override;
    // Loads the effect and makes the targets; the portable object has no
    // device and returns 1.
    virtual int LoadEffect();

    // Subscribes Update to Events::kUpdate, BeginScene to
    // Events::kHdrSceneBegin, Render to Events::kRender and Reset to 64 of
    // `eventManager` (target this process, forever, appended, auto-delete).
    int RegisterEvents(tbIEventManager* eventManager) override;
};

}  // namespace Tamber::Light
