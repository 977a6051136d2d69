/*
 * Fills a material description from texture and shader names, taking the strings by value and
 * moving them into the fields. The three forms differ in where the textures go; all leave the
 * seven numbers at their defaults.
 */
#include "engine/material/MaterialDescription/MaterialDescription.h"

#include <utility>

namespace Tamber::Material {

tbMaterialDescription::tbMaterialDescription(std::wstring texture, std::wstring vertexShaderName,
                                             std::wstring pixelShaderName)
    : textures{std::move(texture)},
      vertexShader(std::move(vertexShaderName)),
      pixelShader(std::move(pixelShaderName)) {}

// The two names take slots 0 and 1, and slots 2 and 3 stay empty, which CreateLayer skips.
tbMaterialDescription::tbMaterialDescription(std::wstring texture, std::wstring secondTexture,
                                             std::wstring vertexShaderName, std::wstring pixelShaderName)
    : textures{std::move(texture), std::move(secondTexture)},
      vertexShader(std::move(vertexShaderName)),
      pixelShader(std::move(pixelShaderName)) {}

tbMaterialDescription::tbMaterialDescription(std::vector<std::wstring> textureList,
                                             std::wstring vertexShaderName, std::wstring pixelShaderName)
    : vertexShader(std::move(vertexShaderName)),
      pixelShader(std::move(pixelShaderName)),
      furtherTextures(std::move(textureList)) {}

}  // namespace Tamber::Material
