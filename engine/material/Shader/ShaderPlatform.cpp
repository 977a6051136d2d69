/*
 * Loads one shader, vertex or pixel, while the object is constructed, and sets it on the device
 * whenever a render event reaches Apply. LoadShader picks the loader from the kind and the source
 * from the resource id, and fills at most one of the two owned pointers. Apply then chooses the
 * stage from the file name and passes on whatever that pointer holds, null included.
 */
#include "engine/material/Shader/ShaderPlatform.h"

#include "engine/core/Root/ITamberPlatform.h"
#include "engine/material/ShadowMapSource/IShadowMapSource.h"
#include "engine/renderstate/Device/DeviceAccess.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/ShaderFiles.h"
#include "platform/gfx/ShaderRegisters.h"
#include "platform/math/Matrix.h"

namespace Tamber::Material {
namespace {

constexpr wchar_t kLightMapVertexShader[] = L"LightMap Vertex Shader";

}  // namespace

tbShaderPlatform::tbShaderPlatform(const tbIParameters* desc) : tbShader(desc) {
    LoadShader();
}

// The header only forward-declares the two device shader classes, and unique_ptr needs their full
// definitions to delete them, so the destructor is defined here.
tbShaderPlatform::~tbShaderPlatform() = default;

void tbShaderPlatform::LoadShader() {
    m_Kind = ShaderKindOf(GetFileName());
    if (m_Kind == tbShaderKind::None) {
        return;
    }
    platform::gfx::Device* device = RenderState::GetDeviceOrReport();
    if (device == nullptr) {
        return;
    }
    // Id 0 already selects a resource; only a negative id reads the file.
    const bool fromFile = GetResourceId() < 0;
    const std::wstring_view type = ResourceTypeOf(m_Kind);
    if (m_Kind == tbShaderKind::CompiledVertex || m_Kind == tbShaderKind::AssemblyVertex) {
        m_VertexShader = fromFile ? platform::gfx::LoadVertexShader(*device, GetFileName())
                                  : platform::gfx::LoadVertexShaderResource(*device, type, GetResourceId());
    } else {
        m_PixelShader = fromFile ? platform::gfx::LoadPixelShader(*device, GetFileName())
                                 : platform::gfx::LoadPixelShaderResource(*device, type, GetResourceId());
    }
}

bool tbShaderPlatform::IsFallback() const {
    return (m_VertexShader != nullptr && m_VertexShader->IsFallback()) ||
           (m_PixelShader != nullptr && m_PixelShader->IsFallback());
}

int tbShaderPlatform::RegisterEvents(tbIEventManager* eventManager) {
    eventManager->Subscribe(Events::kRender, MakeDelegate(this, &tbShaderPlatform::Apply),
                            static_cast<tbProcess*>(this));
    return 1;
}

int tbShaderPlatform::Apply(std::uintptr_t) {
    platform::gfx::Device* device = ITamberPlatform::GetInstance()->GetDevice();
    if (device == nullptr) {
        return 1;
    }
    if (AppliesAsVertexShader(GetFileName())) {
        device->SetVertexShader(m_VertexShader.get());
    } else {
        device->SetPixelShader(m_PixelShader.get());
    }
    // The match is on the shader's whole name, not on its file, so a shader registered under
    // another name does not receive the matrix.
    if (GetName() == kLightMapVertexShader) {
        // The source is never null, only the light may be; without a light no constants are sent.
        if (const tbIShadowLight* light = GetShadowMapSource()->GetShadowLight()) {
            const platform::math::Matrix transposed = platform::math::Transpose(light->GetMatrix());
            device->SetVertexShaderConstants(platform::gfx::registers::kLightMapMatrix.first,
                                             &transposed.m[0][0], 4);
        }
    }
    return 1;
}

}  // namespace Tamber::Material
