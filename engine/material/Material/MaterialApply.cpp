/*
 * Passes the user's render and shadow events on to the material's own event manager, where its
 * textures, shaders and render values are subscribed. An animated material answers there through
 * ApplyFrame or ApplyFrameShadow, which pick a frame from the shared frame position. RenderStep
 * moves that position and ShadowStep does not, so a shadow pass uses the frame the last render
 * left.
 */
#include <cmath>

#include "engine/material/Material/Material.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/material/Shader/IShader.h"
#include "engine/material/Texture/ITexture.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"

namespace Tamber::Material {

int tbMaterial::RegisterEvents(tbIEventManager* eventManager) {
    eventManager->Subscribe(Events::kRender, MakeDelegate(this, &tbMaterial::RenderStep), this);
    eventManager->Subscribe(Events::kShadowCasterPass, MakeDelegate(this, &tbMaterial::ShadowStep), this);
    return 1;
}

int tbMaterial::RenderStep(std::uintptr_t) {
    if (!m_Frames.empty()) {
        // The whole part of the position is the frame index, so a frame lasts about ten renders.
        // With 3 frames, 2.95 + 0.1 gives 3.05, which wraps to 0.05 and frame 0.
        m_FramePosition = std::fmod(m_FramePosition + 0.1f, static_cast<float>(m_Frames.size()));
    }
    // Has to precede the event: the textures take consecutive stages from this number and would
    // otherwise continue after those of the previous material.
    tbMaterialManager::GetInstance()->SetNextTextureStage(0);
    Fire(Events::kRender);
    return 1;
}

int tbMaterial::ShadowStep(std::uintptr_t) {
    tbMaterialManager::GetInstance()->SetNextTextureStage(0);
    Fire(Events::kShadowCasterPass);
    return 1;
}

const tbMaterial::tbAnimation& tbMaterial::CurrentFrame() const {
    const auto index = static_cast<std::size_t>(m_FramePosition);
    // An index past the end falls back to frame 0, but the list must not be empty. Build
    // subscribes the callers only for two or more descriptions.
    return *m_Frames[index < m_Frames.size() ? index : 0];
}

int tbMaterial::ApplyFrameShadow(std::uintptr_t) {
    const tbAnimation& frame = CurrentFrame();
    for (tbITexture* texture : frame.textures) {
        if (texture != nullptr) {
            texture->Apply(0);
        }
    }
    for (tbITexture* texture : frame.furtherTextures) {
        if (texture != nullptr) {
            texture->Apply(0);
        }
    }
    return 1;
}

int tbMaterial::ApplyFrame(std::uintptr_t argument) {
    ApplyFrameShadow(argument);
    const tbAnimation& frame = CurrentFrame();
    for (tbIShader* shader : {frame.vertexShader, frame.pixelShader, frame.fragment}) {
        if (shader != nullptr) {
            shader->Apply(0);
        }
    }
    return 1;
}

int tbMaterial::ApplyRenderValues(std::uintptr_t) {
    RenderState::tbIRenderStateManager* states = RenderState::tbIRenderStateManager::GetInstance();
    states->SetAlphaBlendEnable(m_AlphaBlendEnable);
    states->SetSrcBlend(m_SrcBlend);
    states->SetDestBlend(m_DestBlend);
    states->SetAlphaTestEnable(m_AlphaTestEnable);
    states->SetAlphaFunc(m_AlphaFunc);
    states->SetAlphaRef(m_AlphaRef);
    states->SetShaderOptionY(m_ShaderOptionY);
    states->SetShaderOptionX(m_ShaderOptionX);
    states->SetZWriteEnable(m_ZWriteEnable);
    states->SetZEnable(m_ZEnable);
    return 1;
}

}  // namespace Tamber::Material
