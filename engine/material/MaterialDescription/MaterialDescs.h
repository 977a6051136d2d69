#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Parameters/IParameters.h"
#include "engine/material/MaterialDescription/MaterialDescription.h"

namespace Tamber::Material {

// What a material is made from: its name, one description (a plain
// material) or one per frame (an animated one; at least one, which the caller
// keeps to), and the shadow-light and shadow-receiver switches (non-zero on).
struct tbDescMaterial : tbDesc<tbDescMaterial> {
    tbDescMaterial() = default;
    tbDescMaterial(std::wstring materialName, const tbMaterialDescription& description, int shadowLight,
                   int shadowReceiver)
        : tbDesc(std::move(materialName)),
          descriptions{description},
          shadowLightFlag(shadowLight),
          shadowReceiverFlag(shadowReceiver) {}
    tbDescMaterial(std::wstring materialName, std::vector<tbMaterialDescription> list, int shadowLight,
                   int shadowReceiver)
        : tbDesc(std::move(materialName)),
          descriptions(std::move(list)),
          shadowLightFlag(shadowLight),
          shadowReceiverFlag(shadowReceiver) {}
    tbDescMaterial(std::wstring materialName, std::wstring texture, std::wstring vertexShader,
                   std::wstring pixelShader, int shadowLight, int shadowReceiver)
        : tbDescMaterial(
              std::move(materialName),
              tbMaterialDescription(std::move(texture), std::move(vertexShader), std::move(pixelShader)),
              shadowLight, shadowReceiver) {}
    tbDescMaterial(std::wstring materialName, std::vector<std::wstring> textures, std::wstring vertexShader,
                   std::wstring pixelShader, int shadowLight, int shadowReceiver)
        : tbDescMaterial(
              std::move(materialName),
              tbMaterialDescription(std::move(textures), std::move(vertexShader), std::move(pixelShader)),
              shadowLight, shadowReceiver) {}

    std::vector<tbMaterialDescription> descriptions;
    int shadowLightFlag = 0;
    int shadowReceiverFlag = 0;
};

// A waterfall material: a direction switch and two scroll speeds per frame.
struct tbDescWaterFallMaterialPlatform : tbDesc<tbDescWaterFallMaterialPlatform, tbDescMaterial> {
    using tbDesc::tbDesc;
    std::uint8_t directionFlag = 0;
    float firstSpeed = 0.0f;
    float secondSpeed = 0.0f;
};

// A mist material: nothing beyond the material.
struct tbDescMistMaterialPlatform : tbDesc<tbDescMistMaterialPlatform, tbDescMaterial> {
    using tbDesc::tbDesc;
};

}  // namespace Tamber::Material
