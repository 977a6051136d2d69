#pragma once

#include <cstdint>
#include <memory>

#include "engine/water/Water/Water.h"

namespace Tamber::Water {

class tbWaterRenderer;

// The water as the "tbWater" creator makes it: its renderer on the root's
// device and its two entries on the water manager. Without a device, or
// when the renderer's targets, buffers or shaders cannot be made (one
// warning logged), it has neither renderer nor entries and never draws.
class tbWaterPlatform : public tbWater {
public:
    explicit tbWaterPlatform(const tbIParameters* desc);
    ~tbWaterPlatform() override;

    // Checks that the device exists. Returns 1.
    int Update(std::uintptr_t argument);
    // The renderer's passes and surface between a push and a pop of the
    // render states, then the standard vertex registers (c0, c1, c2, c4, c5)
    // the water overwrote. Returns 1.
    int Render(std::uintptr_t argument);
    // Drops the renderer and its device objects. Returns 1.
    int Release();

    // Null when the water cannot draw.
    tbWaterRenderer* GetRenderer() const { return m_Renderer.get(); }

private:
    // 1, or the failure 0x80004005 when the renderer cannot be made.
    int Initialize();

    std::unique_ptr<tbWaterRenderer> m_Renderer;
};

}  // namespace Tamber::Water
