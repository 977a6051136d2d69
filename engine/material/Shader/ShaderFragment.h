#pragma once

#include <cstdint>
#include <string>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/material/MaterialDescription/MaterialDescription.h"
#include "engine/material/Shader/IShader.h"

namespace Tamber {
class tbIParameters;
}

namespace Tamber::Material {

// The portable shader fragment: it stands in for the shaders of a material
// that names none, and carries that material's description. Apply fires
// Events::kRender on its own event manager.
class tbShaderFragment : public tbIShader, public tbProcess, public tbEventManager {
public:
    // A null Desc (or one of another kind) is fatal: "ShaderFragment
    // constructor error".
    explicit tbShaderFragment(const tbIParameters* desc);
    // Fires Events::kShutdown on the fragment's own event manager.
    ~tbShaderFragment() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int Apply(std::uintptr_t argument) override;
    const tbMaterialDescription& GetDescription() const { return m_Description; }

private:
    tbMaterialDescription m_Description;
};

// The fragment on the device, made by the "tbShaderFragment" creator: Apply
// sets no vertex and no pixel shader, so the material draws with the
// device's fixed-function stand-in (texture stage 0 times the vertex colour,
// positions through c8-c11).
class tbShaderFragmentPlatform : public tbShaderFragment {
public:
    explicit tbShaderFragmentPlatform(const tbIParameters* desc) : tbShaderFragment(desc) {}

    // Subscribes Apply to mask Events::kRender of `eventManager`.
    int RegisterEvents(tbIEventManager* eventManager) override;
    int Apply(std::uintptr_t argument) override;
};

}  // namespace Tamber::Material
