#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/material/Material/IMaterial.h"

namespace Tamber {
class tbIParameters;
}

namespace Tamber::Material {

class tbITexture;
class tbIShader;
class tbMaterialDescription;
struct tbDescMaterial;

// The material, made by the "tbMaterial" creator from a tbDescMaterial. It
// carries its own event manager, on which its textures and shaders (or the
// frames of an animated material) and its render-value and shadow handlers
// hang; a user attaches it by queueing it on the user's event manager
// (RegisterEvents then subscribes the render and shadow steps there).
class tbMaterial : public tbIMaterial, public tbProcess, public tbEventManager {
public:
    // One frame of an animated material. Textures and shaders belong to the
    // material manager.
    struct tbAnimation {
        std::array<tbITexture*, 4> textures{};
        tbIShader* vertexShader = nullptr;
        tbIShader* pixelShader = nullptr;
        std::vector<tbITexture*> furtherTextures;
        tbIShader* fragment = nullptr;
    };

    // Builds from the Desc's descriptions (one: plain; more: animated; none:
    // render values only). A null Desc (or one of another kind) is fatal:
    // "Material constructor error".
    explicit tbMaterial(const tbIParameters* desc);
    // Fires Events::kShutdown on its own event manager, then deletes the
    // frames.
    ~tbMaterial() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int SetAlphaBlendEnable(int value) override { return Store(m_AlphaBlendEnable, value); }
    int GetAlphaBlendEnable() const override { return m_AlphaBlendEnable; }
    int SetSrcBlend(int value) override { return Store(m_SrcBlend, value); }
    int GetSrcBlend() const override { return m_SrcBlend; }
    int SetDestBlend(int value) override { return Store(m_DestBlend, value); }
    int GetDestBlend() const override { return m_DestBlend; }
    int SetAlphaTestEnable(int value) override { return Store(m_AlphaTestEnable, value); }
    int GetAlphaTestEnable() const override { return m_AlphaTestEnable; }
    int SetAlphaRef(int value) override { return Store(m_AlphaRef, value); }
    int GetAlphaRef() const override { return m_AlphaRef; }
    int SetAlphaFunc(int value) override { return Store(m_AlphaFunc, value); }
    int GetAlphaFunc() const override { return m_AlphaFunc; }
    int SetShaderOptionX(int value) override { return Store(m_ShaderOptionX, value); }
    int GetShaderOptionX() const override { return m_ShaderOptionX; }
    int SetShaderOptionY(int value) override { return Store(m_ShaderOptionY, value); }
    int GetShaderOptionY() const override { return m_ShaderOptionY; }
    int SetZWriteEnable(int value) override { return Store(m_ZWriteEnable, value); }
    int GetZWriteEnable() const override { return m_ZWriteEnable; }
    int SetZEnable(int value) override { return Store(m_ZEnable, value); }
    int GetZEnable() const override { return m_ZEnable; }
    int SetVertexShader(std::wstring_view name) override;
    int SetPixelShader(std::wstring_view name) override;

    // Subscribes the render step on mask Events::kRender and the shadow step
    // on mask Events::kShadowCasterPass of the user's event manager.
    int RegisterEvents(tbIEventManager* eventManager) override;

    // The user's Events::kRender: advances an animated material by 0.1
    // of a frame, resets the next free texture stage to 0 and fires
    // Events::kRender on its own event manager. Returns 1.
    int RenderStep(std::uintptr_t argument);
    // The user's Events::kShadowCasterPass: resets the next free texture
    // stage and fires Events::kShadowCasterPass on its own event manager.
    // Returns 1.
    int ShadowStep(std::uintptr_t argument);

    const std::vector<std::unique_ptr<tbAnimation>>& GetFrames() const { return m_Frames; }
    float GetFramePosition() const { return m_FramePosition; }

protected:
    // The shadow-light and shadow-receiver switches of the Desc.
    int GetShadowLightFlag() const { return m_ShadowLight; }
    int GetShadowReceiverFlag() const { return m_ShadowReceiver; }

private:
    static int Store(int& field, int value) {
        field = value;
        return 1;
    }
    void Build(const tbDescMaterial& desc);
    // The shaders (or the fragment) and textures of one description.
    tbAnimation CreateLayer(const tbMaterialDescription& description);
    int ReplaceShaderHandler(std::wstring_view name, std::size_t handler);
    // Frame handlers of an animated material.
    int ApplyFrame(std::uintptr_t argument);
    int ApplyFrameShadow(std::uintptr_t argument);
    // Hands the ten render values to the render-state manager.
    int ApplyRenderValues(std::uintptr_t argument);
    const tbAnimation& CurrentFrame() const;

    int m_AlphaBlendEnable = 0;
    int m_SrcBlend = 2;
    int m_DestBlend = 1;
    int m_AlphaTestEnable = 0;
    int m_AlphaFunc = 7;
    int m_AlphaRef = 0;
    int m_ShaderOptionY = 1;
    int m_ShaderOptionX = 0;
    int m_ZWriteEnable = 1;
    int m_ZEnable = 1;
    std::vector<std::unique_ptr<tbAnimation>> m_Frames;
    float m_FramePosition = 0.0f;
    int m_ShadowLight = 0;
    int m_ShadowReceiver = 0;
};

}  // namespace Tamber::Material
