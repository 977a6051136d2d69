#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/material/Texture/Texture.h"

namespace platform::gfx {
class Texture;
}

namespace Tamber::Material {

// The texture on the graphics device, made by the "tbTexture" creator: a
// 2-D, cube or volume texture loaded from a TGA, BMP, PNG or DDS file (its
// lower-cased ".dds" form first) or from a "Textures" resource. Without a
// device nothing is loaded or bound.
class tbTexturePlatform : public tbTexture {
public:
    // The portable construction, then Load with the first file name and the
    // resource id; an empty file list loads nothing and leaves it empty.
    explicit tbTexturePlatform(const tbIParameters* desc);
    ~tbTexturePlatform() override;

    // Subscribes Apply to Events::kRender and Events::kShadowCasterPass of
    // `eventManager`.
    int RegisterEvents(tbIEventManager* eventManager) override;
    // Binds to the material manager's next free texture stage and advances
    // it; in the shadow pass only stage 0 binds. At stage 0 the constant goes
    // to vertex constant c3. Sets the mip, min and mag filters of the stage.
    int Apply(std::uintptr_t argument) override;
    int Load(std::wstring_view fileName, int resourceId) override;
    int Lock(void*& bits, int& pitch, int level) override;
    int Unlock() override;
    int SetMipFilter(int filter) override;
    int SetMinFilter(int filter) override;
    int SetMagFilter(int filter) override;

    int GetMipFilter() const { return m_MipFilter; }
    int GetMinFilter() const { return m_MinFilter; }
    int GetMagFilter() const { return m_MagFilter; }
    // The device texture (null until loaded); owned by this texture.
    platform::gfx::Texture* GetDeviceTexture() const { return m_Texture.get(); }
    // Replaces what was loaded with a texture made elsewhere (the imposters'
    // volume), which this texture then owns; size and depth become its own,
    // and a volume samples without mip maps. Null leaves it empty.
    void SetDeviceTexture(std::unique_ptr<platform::gfx::Texture> texture);
    // The data name the texture was loaded from; empty until loaded.
    const std::wstring& GetLoadedFrom() const { return m_LoadedFrom; }

private:
    std::unique_ptr<platform::gfx::Texture> m_Texture;
    int m_MipFilter = 2;
    int m_MinFilter = 2;
    int m_MagFilter = 2;
    std::wstring m_LoadedFrom;
};

}  // namespace Tamber::Material
