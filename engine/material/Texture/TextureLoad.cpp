/*
 * Turns a file name or a resource id into a device texture. The name is first exchanged for its
 * keyboard picture if no controller is present, then either the file candidates or the resource
 * are read, and the texture, its size and its origin are stored together at the end. A missing
 * resource is an ordinary failure that returns 0, while an unreadable file or undecodable resource
 * data goes to the fatal error.
 */
#include <fmt/format.h>
#include <fmt/xchar.h>

#include <array>
#include <string>

#include "engine/core/Helpers/AssetName.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/material/Texture/ControllerPresence.h"
#include "engine/material/Texture/KeyboardPictures.h"
#include "engine/material/Texture/TexturePlatform.h"
#include "engine/renderstate/Device/DeviceAccess.h"
#include "platform/gfx/Device.h"
#include "platform/image/TextureFiles.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"

namespace Tamber::Material {
namespace {

// The keyboard form of a controller picture when no controller is present.
std::wstring PictureForInput(std::wstring_view name) {
    if (!IsControllerPresent()) {
        for (const tbKeyboardPicture& picture : kKeyboardPictures) {
            if (name == picture.controller) {
                return std::wstring(picture.keyboard);
            }
        }
    }
    return std::wstring(name);
}

}  // namespace

int tbTexturePlatform::Load(std::wstring_view fileName, int resourceId) {
    // The old texture is released before anything can fail, so an early return never leaves the
    // previous picture bound under the new name.
    m_Texture.reset();
    m_LoadedFrom.clear();
    const std::wstring name = PictureForInput(fileName);
    // The extension is changed after the picture was chosen, so the keyboard picture's own .dds
    // form is the one looked for.
    std::wstring ddsName = name;
    ChangeAssetExtension(ddsName, L".dds");

    platform::gfx::Device* device = RenderState::GetDeviceOrReport();
    if (device == nullptr) {
        return 0;
    }
    platform::image::TextureInfo info;
    std::unique_ptr<platform::gfx::Texture> texture;
    std::string error;
    if (resourceId < 0) {
        // The .dds form comes first and wins when both files exist; the loop stops at the first
        // candidate that loads.
        for (const std::wstring* candidate : std::array<const std::wstring*, 2>{&ddsName, &name}) {
            texture = platform::image::LoadTextureFile(*device, *candidate, &info, error);
            if (texture != nullptr) {
                m_LoadedFrom = *candidate;
                break;
            }
        }
        if (texture == nullptr) {
            platform::os::DebugOutput(error);
            ShowFatalError(fmt::format(L"Texture did not load: {}\n", name));
        }
    } else {
        const platform::os::PathResult resource =
            platform::os::ResolveResource(L"Textures", std::to_wstring(resourceId));
        const auto bytes = resource.ok ? platform::os::ReadWholeFile(resource.path, error) : std::nullopt;
        if (!bytes) {
            return 0;
        }
        texture =
            platform::image::LoadTextureFromMemory(*device, *bytes, platform::os::ToUtf8(name), &info, error);
        if (texture == nullptr) {
            platform::os::DebugOutput(error);
            ShowFatalError(fmt::format(L"Texture did not load from memory: {}\n", name));
        }
        // No file name applies here, so the origin is built from the id: 12 gives
        // "Resources/Textures/12".
        m_LoadedFrom = fmt::format(L"Resources/Textures/{}", resourceId);
    }
    // A cube or volume file already made a texture of its own kind, so
    // nothing is read twice: what binds is exactly what loaded.
    if (info.type == platform::gfx::TextureType::Volume) {
        m_MipFilter = 0;
    }
    m_Texture = std::move(texture);
    SetSize(info.width, info.height, info.depth);
    return 1;
}

}  // namespace Tamber::Material
