#pragma once

#include <cstdint>
#include <memory>

#include "engine/material/Shader/Shader.h"
#include "engine/material/Shader/ShaderKind.h"

namespace platform::gfx {
class VertexShader;
class PixelShader;
}  // namespace platform::gfx

namespace Tamber::Material {

// The shader on the graphics device, made by the "tbShader" creator. Its
// kind follows from its file name (ShaderKindOf); it loads the GLSL source
// from the file (resource id below 0) or from the resource of its kind's type
// and that id. A source that is missing or does not compile gives the
// device's fallback shader and one logged warning; a name of no kind loads
// nothing and applies as a pixel shader with none.
class tbShaderPlatform : public tbShader {
public:
    explicit tbShaderPlatform(const tbIParameters* desc);
    ~tbShaderPlatform() override;

    // Subscribes Apply to mask Events::kRender of `eventManager`.
    int RegisterEvents(tbIEventManager* eventManager) override;
    // Sets the vertex shader (file names with "vsh", "vso" or "xvu") or the
    // pixel shader. The "LightMap Vertex Shader" also sends the shadow
    // light's matrix, transposed, to c21-c24 when there is a shadow light.
    int Apply(std::uintptr_t argument) override;

    tbShaderKind GetKind() const { return m_Kind; }
    // Owned by this shader; null when the kind is not of that stage.
    platform::gfx::VertexShader* GetVertexShader() const { return m_VertexShader.get(); }
    platform::gfx::PixelShader* GetPixelShader() const { return m_PixelShader.get(); }
    // True when the shader fell back to the fixed-function stand-in.
    bool IsFallback() const;

private:
    void LoadShader();

    tbShaderKind m_Kind = tbShaderKind::None;
    std::unique_ptr<platform::gfx::VertexShader> m_VertexShader;
    std::unique_ptr<platform::gfx::PixelShader> m_PixelShader;
};

}  // namespace Tamber::Material
