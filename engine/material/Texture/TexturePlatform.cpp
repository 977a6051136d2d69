/*
 * Owns the device texture and binds it when a material renders. The stage is not stored here:
 * Apply reads it from the material manager and hands back the next one, so textures occupy stages
 * in the order in which their handlers run. The filters are kept as plain numbers and reach the
 * device only in Apply.
 */
#include "engine/material/Texture/TexturePlatform.h"

#include "engine/core/Root/ITamberPlatform.h"
#include "engine/core/Root/Tamber.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/material/Texture/TextureDesc.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/ShaderRegisters.h"

namespace Tamber::Material {

tbTexturePlatform::tbTexturePlatform(const tbIParameters* desc) : tbTexture(desc) {
    // An empty list (an imposter of no frames) names nothing to load.
    const std::vector<std::wstring>& files = GetFileNames();
    if (!files.empty()) {
        // A virtual call inside a constructor resolves to this class, so a class derived from it
        // would not get its own Load called here.
        Load(files.front(), GetResourceId());
    }
}

tbTexturePlatform::~tbTexturePlatform() = default;

int tbTexturePlatform::RegisterEvents(tbIEventManager* eventManager) {
    for (std::uint32_t mask : {Events::kRender, Events::kShadowCasterPass}) {
        eventManager->Subscribe(mask, MakeDelegate(this, &tbTexturePlatform::Apply),
                                static_cast<tbProcess*>(this));
    }
    return 1;
}

int tbTexturePlatform::Apply(std::uintptr_t) {
    tbMaterialManager* manager = tbMaterialManager::GetInstance();
    const int stage = manager->GetNextTextureStage();
    // This returns before the stage is advanced, so during the shadow pass the counter stays at 1
    // however many further textures follow.
    if (::Tamber::Tamber::GetInstance()->GetShadowFlag() == 1 && stage >= 1) {
        return 1;
    }
    platform::gfx::Device* device = ITamberPlatform::GetInstance()->GetDevice();
    // Stages outside 0 to kSamplerCount - 1 have no sampler, so nothing is sent for them.
    if (device != nullptr && stage >= 0 && stage < platform::gfx::kSamplerCount) {
        if (m_Texture != nullptr) {
            device->SetTexture(stage, m_Texture.get());
        }
        using platform::gfx::SamplerState;
        device->SetSamplerState(stage, SamplerState::MipFilter, static_cast<std::uint32_t>(m_MipFilter));
        device->SetSamplerState(stage, SamplerState::MinFilter, static_cast<std::uint32_t>(m_MinFilter));
        device->SetSamplerState(stage, SamplerState::MagFilter, static_cast<std::uint32_t>(m_MagFilter));
        if (stage == 0) {
            device->SetVertexShaderConstants(platform::gfx::registers::kTextureConstant.first,
                                             &GetConstant().x, 1);
        }
    }
    // The stage advances even when there was no device or no texture, so the textures after this
    // one keep their stage numbers.
    manager->SetNextTextureStage(stage + 1);
    return 1;
}

void tbTexturePlatform::SetDeviceTexture(std::unique_ptr<platform::gfx::Texture> texture) {
    m_Texture = std::move(texture);
    // The new texture did not come from a data file, so the old origin no longer holds.
    m_LoadedFrom.clear();
    if (m_Texture == nullptr) {
        SetSize(0, 0, 0);
        return;
    }
    if (m_Texture->Type() == platform::gfx::TextureType::Volume) {
        m_MipFilter = 0;
    }
    SetSize(m_Texture->Width(), m_Texture->Height(), m_Texture->Depth());
}

int tbTexturePlatform::Lock(void*& bits, int& pitch, int level) {
    if (m_Texture == nullptr || m_Texture->Type() != platform::gfx::TextureType::Texture2D) {
        return 0;
    }
    const platform::gfx::LockedRegion region = m_Texture->Lock(level);
    // The outputs are written only after this test, so a failed lock leaves the caller's variables
    // untouched.
    if (region.bits == nullptr) {
        return 0;
    }
    bits = region.bits;
    pitch = region.rowPitch;
    return 1;
}

int tbTexturePlatform::Unlock() {
    if (m_Texture != nullptr) {
        m_Texture->Unlock();
    }
    return 1;
}

int tbTexturePlatform::SetMipFilter(int filter) {
    m_MipFilter = filter;
    return 1;
}

int tbTexturePlatform::SetMinFilter(int filter) {
    m_MinFilter = filter;
    return 1;
}

int tbTexturePlatform::SetMagFilter(int filter) {
    m_MagFilter = filter;
    return 1;
}

}  // namespace Tamber::Material
