#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/material/Texture/ITexture.h"
#include "platform/math/Types.h"

namespace Tamber {
class tbIParameters;
}

namespace Tamber::Material {

// The portable texture: its name, file names, resource id, size and constant.
// Apply fires Events::kRender on the texture's own event manager; loading and
// binding belong to tbTexturePlatform.
class tbTexture : public tbITexture, public tbProcess, public tbEventManager {
public:
    // A null Desc (or one of another kind) is fatal: "Texture constructor error".
    explicit tbTexture(const tbIParameters* desc);
    // Fires Events::kShutdown on the texture's own event manager.
    ~tbTexture() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int Apply(std::uintptr_t argument) override;
    int GetWidth() const override { return m_Width; }
    int GetHeight() const override { return m_Height; }
    int GetDepth() const { return m_Depth; }
    const platform::math::Vec4& GetConstant() const override { return m_Constant; }
    int SetConstant(const platform::math::Vec4& constant) override;
    const std::vector<std::wstring>& GetFileNames() const { return m_FileNames; }
    int GetResourceId() const { return m_ResourceId; }

protected:
    void SetSize(int width, int height, int depth);

private:
    std::vector<std::wstring> m_FileNames;
    int m_ResourceId = -1;
    int m_Width = 0;
    int m_Height = 0;
    int m_Depth = 0;
    platform::math::Vec4 m_Constant{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace Tamber::Material
