#pragma once

#include <cstdint>
#include <string>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/material/Shader/IShader.h"

namespace Tamber {
class tbIParameters;
}

namespace Tamber::Material {

// The portable shader: name, file name, resource id and module. Apply fires
// 4 on its own event manager; loading and setting belong to tbShaderPlatform.
class tbShader : public tbIShader, public tbProcess, public tbEventManager {
public:
    // A null Desc (or one of another kind) is fatal: "Shader constructor error".
    explicit tbShader(const tbIParameters* desc);
    // Fires Events::kShutdown on the shader's own event manager.
    ~tbShader() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int Apply(std::uintptr_t argument) override;
    const std::wstring& GetFileName() const { return m_FileName; }
    int GetResourceId() const { return m_ResourceId; }
    std::uintptr_t GetResourceModule() const { return m_ResourceModule; }

private:
    std::wstring m_FileName;
    int m_ResourceId = -1;
    std::uintptr_t m_ResourceModule = 0;
};

}  // namespace Tamber::Material
