/*
 * Sets up a scratch data root with the managers water needs and drives water through frames for
 * the tests. The constructor writes the texture and bump files before it initialises the managers,
 * and the destructor shuts these down in reverse order. CreateWater registers the water on the
 * session's scene events, and RunFrame fires those same events around the manager's own update and
 * render. An eye made by CreateEye becomes the active camera.
 */
#include "engine/water/tests/WaterTestSupport.h"

#include <gtest/gtest.h>

#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/water/WaterSurface/BumpFrames.h"
#include "platform/image/ImageFiles.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"

namespace water_test {

using Tamber::Water::tbWaterManager;

// Fields not set here, such as the sun pair and the last two bump values, keep the record's
// defaults.
Tamber::Water::tbWaterRecord ParkWaterRecord() {
    Tamber::Water::tbWaterRecord record;
    record.enabled = 1;
    record.height = 30.0f;
    record.bumpPeriod = 2.0f;
    record.bumpSpeed = 1.0f;
    record.reflectionOn = 1;
    record.reflectionBumpScale = 0.02f;
    record.refractionOn = 1;
    record.refractionBumpScale = 0.02f;
    record.fresnelBumpScale = 0.05f;
    // Fog is given as 128 per channel, whereas the refraction colour below uses fractions of 1.
    record.fogColour = {128.0f, 128.0f, 128.0f};
    record.refractionColour = {0.1f, 0.3f, 0.35f};
    record.bumpScale = 0.02f;
    return record;
}

WaterSession::WaterSession(platform::gfx::Device* device, const FresnelTexel& fresnel, int writtenBumpFrames)
    : m_Data("water", {"Media", "Resources"}) {
    platform::os::ResetWarningsForTests();
    // An empty std::function throws when called, so it is replaced by the grey default before the
    // loop.
    const FresnelTexel texel = fresnel ? fresnel : [](int, int) { return 0x80808080u; };
    std::vector<std::uint32_t> argb;
    // Texels are stored row by row: column 1 of row 2 becomes entry 2 * 4 + 1 = 9.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            argb.push_back(texel(column, row));
        }
    }
    std::string error;
    std::filesystem::create_directories(Data() / "Resources" / "Textures");
    EXPECT_TRUE(platform::image::WriteTga(Data() / "Resources" / "Textures" / "184", 4, 4, argb, error))
        << error;
    // Writes frames 0 to writtenBumpFrames - 1, so a smaller count leaves the later files absent.
    for (int frame = 0; frame < writtenBumpFrames; ++frame) {
        WriteBumpFrame(frame, Tamber::Water::kBumpFrameSize);
    }
    m_Managers.WithRenderingCore();
    Tamber::TamberInitDirectX(device, nullptr, 640, 480, 0);
    m_Managers.Create<Tamber::Material::tbMaterialManager>()->Initialize();
    m_Managers.Create<tbWaterManager>()->Initialize();
}

// The body runs before the members are destroyed, so the managers still exist while they shut
// down.
WaterSession::~WaterSession() {
    tbWaterManager::GetInstance()->Shutdown();
    Tamber::Material::tbMaterialManager::GetInstance()->Shutdown();
    Tamber::Tamber::GetInstance()->Shutdown();
}

void WaterSession::WriteBumpFrame(int frame, std::size_t bytes, std::int8_t u, std::int8_t v) const {
    std::vector<std::uint8_t> data(bytes);
    // Texels are (u, v) byte pairs. With an odd size the last byte stays 0: 5 bytes give pairs at
    // 0 and 2. Sizes 0 and 1 write no pair.
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
        data[i] = static_cast<std::uint8_t>(u);
        data[i + 1] = static_cast<std::uint8_t>(v);
    }
    const std::filesystem::path path = Data() / "Textures" / "BumpData" / (std::to_string(frame) + ".bum");
    std::filesystem::create_directories(path.parent_path());
    std::string error;
    EXPECT_TRUE(platform::os::WriteFileAtomically(path, data, error)) << error;
}

Tamber::Water::tbWaterPlatform* WaterSession::CreateWater(Tamber::Water::tbWaterRecord& record) {
    auto* water = dynamic_cast<Tamber::Water::tbWaterPlatform*>(
        Manager()->CreateWater(L"Water Level 1", &record, 0, nullptr));
    // A failed creation, or a water of another type, comes back as null and is never registered.
    if (water != nullptr) {
        water->RegisterEvents(&m_Scene);
        m_Scene.Fire(Tamber::Events::kApplyQueued);
    }
    return water;
}

void WaterSession::CreateEye(const platform::math::Vec3& position,
                             const platform::math::Vec3& rotation) const {
    Tamber::Camera::tbCameraManager* cameras = Tamber::Camera::tbCameraManager::GetInstance();
    cameras->SetActiveCamera(cameras->CreateCamera(L"Eye", position, rotation, 1.0f, 2000.0f, 1.0471976f,
                                                   4.0f / 3.0f, 0, nullptr));
}

void WaterSession::RunFrame() {
    // One call fires both event bits. The scene's handlers run before the manager's update, and
    // likewise before its render below.
    m_Scene.Fire(Tamber::Events::kApplyQueued | Tamber::Events::kUpdate);
    Manager()->Update(0);
    m_Scene.Fire(Tamber::Events::kRender);
    Manager()->Render(0);
}

}  // namespace water_test
