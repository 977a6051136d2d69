/*
 * Supplies the surroundings material tests run in: a scratch data folder with file writers, an
 * engine root with its managers on a device of the test's choice, a recording shadow-map source
 * and a small event source that plays the mesh. A test writes its files, opens a MaterialSession,
 * creates materials through the manager and fires their events with a MaterialUser. The managers
 * are reached through global instances, so the device and the data have to outlive the session.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/material/Material/Material.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/material/ShadowMapSource/IShadowMapSource.h"
#include "engine/material/Texture/ControllerPresence.h"
#include "engine/material/Texture/TexturePlatform.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "engine/testing/ScratchDataRoot.h"
#include "engine/testing/TestManagers.h"
#include "platform/gfx/Device.h"
#include "platform/image/ImageFiles.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/os/Paths.h"

namespace material_test {

namespace fs = std::filesystem;
using Tamber::Material::tbMaterialManager;
using Tamber::RenderState::tbRenderStateManager;

// A data root of the test's own, empty at the start.
class ScratchData : public Tamber::Testing::tbScratchDataRoot {
public:
    ScratchData() : tbScratchDataRoot("whirlcrest-material-tests") {}

    // Writes exactly the characters of text, with no closing zero. ASSERT returns from this
    // function alone, so after a failed write the caller carries on; the same goes for the writers
    // below.
    void WriteText(const std::string& name, const std::string& text) const {
        std::string error;
        ASSERT_TRUE(platform::os::WriteFileAtomically(
            Root() / name, std::vector<std::uint8_t>(text.begin(), text.end()), error))
            << error;
    }
    // A TGA of one colour (0xAARRGGBB), or of the given pixels.
    void WriteTga(const std::string& name, int width, int height, std::uint32_t argb) const {
        WriteTgaPixels(name, width, height,
                       std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), argb));
    }
    // Pixels run row by row from the top left: for a 2 by 2 image the order is top left, top
    // right, bottom left, bottom right.
    void WriteTgaPixels(const std::string& name, int width, int height,
                        const std::vector<std::uint32_t>& argb) const {
        std::string error;
        // The root starts empty, so a name such as Textures/A.tga needs its folder made first. A
        // folder that already exists is no error.
        fs::create_directories((Root() / name).parent_path());
        ASSERT_TRUE(platform::image::WriteTga(Root() / name, width, height, argb, error)) << error;
    }
    void WriteDds(const std::string& name, const platform::image::Image& image) const {
        std::string error;
        fs::create_directories((Root() / name).parent_path());
        ASSERT_TRUE(platform::image::WriteDds(Root() / name, image, error)) << error;
    }
};

// An A8R8G8B8 image of one colour: 2-D, a cube (six faces) or a volume.
inline platform::image::Image SolidImage(platform::gfx::TextureType type, int size, int depth,
                                         std::uint32_t argb) {
    // The depth is taken as given for each type; width and height are both size.
    platform::image::Image image;
    image.type = type;
    image.format = platform::gfx::Format::A8R8G8B8;
    image.width = size;
    image.height = size;
    image.depth = depth;
    image.levelCount = 1;
    // With one mip level per face, levels ends up with six entries for a cube and one otherwise.
    image.faceCount = type == platform::gfx::TextureType::Cube ? 6 : 1;
    for (int face = 0; face < image.faceCount; ++face) {
        platform::image::ImageLevel level = platform::image::MakeLevel(image.format, size, size, depth);
        // Testing i + 3 rather than subtracting from size() keeps the unsigned arithmetic from
        // wrapping when there are no bytes.
        for (std::size_t i = 0; i + 3 < level.bytes.size(); i += 4) {
            for (std::size_t b = 0; b < 4; ++b) {
                // The lowest byte goes first, so 0xFF804020 is stored as 20 40 80 FF: blue, green,
                // red, alpha.
                level.bytes[i + b] = static_cast<std::uint8_t>((argb >> (8 * b)) & 0xFF);
            }
        }
        image.levels.push_back(std::move(level));
    }
    return image;
}

// A stand-in shadow-map source that writes down what materials call on it.
class RecordingShadowMapSource : public Tamber::Material::tbIShadowMapSource,
                                 public Tamber::Material::tbIShadowLight {
public:
    // Notes the next free stage at the moment of the call, which shows how many stages were taken
    // before the shadow map's turn. It reads the stage without advancing it.
    int ApplyShadowMap(std::uintptr_t) override {
        shadowMapStages.push_back(tbMaterialManager::GetInstance()->GetNextTextureStage());
        return 1;
    }
    int RenderShadowLight(std::uintptr_t) override {
        ++shadowLightRenders;
        return 1;
    }
    // One object plays both the source and its light. Until a test sets hasShadowLight there is a
    // source but no light, which materials have to cope with.
    Tamber::Material::tbIShadowLight* GetShadowLight() override { return hasShadowLight ? this : nullptr; }
    // Hands out the public field itself, so a test can change matrix between two calls and the
    // next one sees the new value.
    const platform::math::Matrix& GetMatrix() const override { return matrix; }

    std::vector<int> shadowMapStages;
    int shadowLightRenders = 0;
    bool hasShadowLight = false;
    platform::math::Matrix matrix;
};

// A root on `device` with the render-state and camera managers as its core
// managers and an initialised material manager; all shut down afterwards.
class MaterialSession {
public:
    // The core managers come before the root, and the material manager last, since its Initialize
    // already creates the built-in shaders. Warnings are reset first, so those raised during this
    // set-up still count. The device is borrowed, not owned.
    explicit MaterialSession(platform::gfx::Device* device) {
        platform::os::ResetWarningsForTests();
        m_Managers.WithRenderingCore();
        m_Root = Tamber::TamberInitDirectX(device, nullptr, 640, 480, 0);
        m_Managers.Create<tbMaterialManager>()->Initialize();
    }
    // The material manager shuts down before the root it runs on; m_Managers is destroyed after
    // this body, so both instances are still there. The presence query and the shadow-map source
    // are global, and are cleared so that the next test does not meet this one's.
    ~MaterialSession() {
        tbMaterialManager::GetInstance()->Shutdown();
        Tamber::Tamber::GetInstance()->Shutdown();
        Tamber::Material::SetControllerPresenceQuery({});
        Tamber::Material::SetShadowMapSource(nullptr);
    }
    Tamber::Tamber* Root() const { return m_Root; }

private:
    Tamber::Testing::tbTestManagers m_Managers;
    Tamber::Tamber* m_Root = nullptr;
};

// What a mesh does with a material: queue it on its own event manager and fire
// its render (Events::kRender) or shadow (Events::kShadowCasterPass) event.
class MaterialUser {
public:
    // Registration is only queued by the first call. Firing kApplyQueued at once puts it into
    // effect, so Render or RenderShadow can follow directly.
    void Attach(Tamber::Material::tbIMaterial* material) {
        m_Events.QueueRegisterEvents(dynamic_cast<Tamber::tbIProcess*>(material));
        m_Events.Fire(Tamber::Events::kApplyQueued);
    }
    void Render() { m_Events.Fire(Tamber::Events::kRender); }
    void RenderShadow() { m_Events.Fire(Tamber::Events::kShadowCasterPass); }

private:
    Tamber::tbEventManager m_Events;
};

// Gives null for a null texture as well as for one of another class, so the result of FindTexture
// can be passed straight in and checked once.
inline Tamber::Material::tbTexturePlatform* AsTexture(Tamber::Material::tbITexture* texture) {
    return dynamic_cast<Tamber::Material::tbTexturePlatform*>(texture);
}

}  // namespace material_test
