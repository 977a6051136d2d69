#pragma once

#include <cstdint>

#include "engine/material/Material/Material.h"

namespace Tamber::Material {

// The waterfall material, made by the "tbWaterFallMaterial" creator from a
// tbDescWaterFallMaterialPlatform: a material whose two offsets scroll with
// its speeds every render. It subscribes only its own step on mask
// Events::kRender (in the shadow pass it binds nothing).
class tbWaterFallMaterialPlatform : public tbMaterial {
public:
    explicit tbWaterFallMaterialPlatform(const tbIParameters* desc);

    int RegisterEvents(tbIEventManager* eventManager) override;
    // The render step; then each offset grows by its speed times the frame
    // scale and keeps its fractional part; then c16 = (-first, 0, 0, 0), or
    // (0, -first, 0, 0) without the direction flag, and the pixel constants
    // c5-c7 carry the second offset's cross-fade weights in w. Returns 1.
    int WaterFallStep(std::uintptr_t argument);

    float GetFirstOffset() const { return m_FirstOffset; }
    float GetSecondOffset() const { return m_SecondOffset; }
    // Sets the offsets (tests start them where they need).
    void SetOffsets(float first, float second);

private:
    float m_FirstOffset = 0.0f;
    float m_SecondOffset = 0.0f;
    std::uint8_t m_DirectionFlag = 0;
    float m_FirstSpeed = 0.0f;
    float m_SecondSpeed = 0.0f;
};

}  // namespace Tamber::Material
