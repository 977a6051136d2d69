#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/Types.h"

namespace Tamber::Material {

// A texture of the material manager, shared by name. When a material that
// uses it applies, it binds itself to the next free texture stage. Operations
// return 1 unless stated.
class tbITexture {
public:
    virtual ~tbITexture() = default;
    virtual const std::wstring& GetName() const = 0;
    // Binds the texture (a delegate of its materials' Events::kRender
    // and Events::kShadowCasterPass; the argument is ignored).
    virtual int Apply(std::uintptr_t argument) = 0;
    // 0 until loaded.
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // Sent to vertex constant c3 when the texture binds at stage 0; (1, 1, 1,
    // 1) by default.
    virtual const platform::math::Vec4& GetConstant() const = 0;
    virtual int SetConstant(const platform::math::Vec4& constant) = 0;
    // Releases what was loaded and loads the file (resource id below 0) or the
    // "Textures" resource of that id. A file that loads neither as its ".dds"
    // form nor as itself is fatal ("Texture did not load: %s\n"); a missing
    // resource returns 0 and leaves the texture empty.
    virtual int Load(std::wstring_view fileName, int resourceId) = 0;
    // Locks a level of a 2-D texture: 1 with `bits` and `pitch` set, 0 when
    // there is no 2-D texture or the lock fails.
    virtual int Lock(void*& bits, int& pitch, int level) = 0;
    // Unlocks what Lock locked.
    virtual int Unlock() = 0;
    // Filter values as the device's TextureFilter numbers (2: linear, the
    // default; 0: no mip maps).
    virtual int SetMipFilter(int filter) = 0;
    virtual int SetMinFilter(int filter) = 0;
    virtual int SetMagFilter(int filter) = 0;
};

}  // namespace Tamber::Material
