/*
 * Implements the fragment in two layers: the portable base stores the description and fires
 * events, while the platform class overrides Apply to clear both shaders on the device when the
 * event it subscribed to fires.
 */
#include "engine/material/Shader/ShaderFragment.h"

#include "engine/core/Node/RequireDesc.h"
#include "engine/core/Root/ITamberPlatform.h"
#include "engine/material/Shader/ShaderDescs.h"
#include "platform/gfx/Device.h"

namespace Tamber::Material {
namespace {

constexpr wchar_t kConstructorError[] = L"ShaderFragment constructor error";

}  // namespace

tbShaderFragment::tbShaderFragment(const tbIParameters* desc)
    : tbProcess(&RequireDesc<tbDescShaderFragment>(desc, kConstructorError)),
      m_Description(RequireDesc<tbDescShaderFragment>(desc, kConstructorError).description) {}

tbShaderFragment::~tbShaderFragment() {
    Fire(Events::kShutdown);
}

int tbShaderFragment::Apply(std::uintptr_t) {
    Fire(Events::kRender);
    return 1;
}

int tbShaderFragmentPlatform::RegisterEvents(tbIEventManager* eventManager) {
    eventManager->Subscribe(Events::kRender, MakeDelegate(this, &tbShaderFragmentPlatform::Apply),
                            static_cast<tbProcess*>(this));
    return 1;
}

// Replaces the base Apply without calling it, so kRender is not fired on the fragment's own event
// manager.
int tbShaderFragmentPlatform::Apply(std::uintptr_t) {
    // Without a device nothing is set, yet the result is still 1.
    if (platform::gfx::Device* device = ITamberPlatform::GetInstance()->GetDevice()) {
        device->SetVertexShader(nullptr);
        device->SetPixelShader(nullptr);
    }
    return 1;
}

}  // namespace Tamber::Material
