#pragma once

#include <array>
#include <string>
#include <vector>

namespace Tamber::Material {

// What one material layer consists of: up to four named textures, further
// textures, and a vertex and a pixel shader by name (empty: none). A texture
// or shader name is also the file it loads from when it is not known yet.
// The seven numbers travel with the description to the shader fragment;
// nothing else reads them.
class tbMaterialDescription {
public:
    static constexpr std::array<float, 7> kDefaultValues = {0.0f, 0.56f, 16.0f, 0.88f, 0.88f, 0.88f, 0.88f};

    tbMaterialDescription() = default;
    tbMaterialDescription(std::wstring texture, std::wstring vertexShader, std::wstring pixelShader);
    tbMaterialDescription(std::wstring texture, std::wstring secondTexture, std::wstring vertexShader,
                          std::wstring pixelShader);
    // The list goes to the further textures; the four fixed names stay empty.
    tbMaterialDescription(std::vector<std::wstring> textures, std::wstring vertexShader,
                          std::wstring pixelShader);
    virtual ~tbMaterialDescription() = default;
    tbMaterialDescription(const tbMaterialDescription&) = default;
    tbMaterialDescription& operator=(const tbMaterialDescription&) = default;

    std::array<std::wstring, 4> textures;
    std::wstring vertexShader;
    std::wstring pixelShader;
    std::vector<std::wstring> furtherTextures;
    std::array<float, 7> values = kDefaultValues;
};

}  // namespace Tamber::Material
