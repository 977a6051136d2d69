#pragma once

#include <array>
#include <cstdint>

#include "engine/material/Material/Material.h"

namespace Tamber::Material {

// The mist material, made by the "tbMistMaterial" creator from a
// tbDescMistMaterialPlatform: three offsets drift at 1/180, 1/60 and 1/120 a
// frame. It subscribes only its own step on mask Events::kRender.
class tbMistMaterialPlatform : public tbMaterial {
public:
    explicit tbMistMaterialPlatform(const tbIParameters* desc);

    int RegisterEvents(tbIEventManager* eventManager) override;
    // The render step; then the offsets move and keep their fractional
    // parts; c16 = (first, -second, 0, 0), c17 = (-22.1, -54, 1/44.2, 1/108)
    // and the pixel constants c5, c6 carry the third offset's cross-fade
    // weights in w. Returns 1.
    int MistStep(std::uintptr_t argument);

    const std::array<float, 3>& GetOffsets() const { return m_Offsets; }

private:
    std::array<float, 3> m_Offsets{};
};

}  // namespace Tamber::Material
