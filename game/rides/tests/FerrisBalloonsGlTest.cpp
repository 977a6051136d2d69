/*
 * Runs the ferris wheel's update and draws its balloons into a 64 by 64 target, then judges
 * movement by comparing the pixels read back. SetUp brings up a device, the managers, a camera and
 * the ride, with one white box for each part, and TearDown takes them down in the reverse sense,
 * the ride first. The two tests differ only in the global start flag, which is cleared before and
 * after each of them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "engine/testing/TestManagers.h"
#include "game/core/GameGlobals.h"
#include "game/rides/RideKinds.h"
#include "platform/gfx_testing/GLTestContext.h"
#include "platform/os/Clock.h"

namespace rides_test {
namespace {

using Tamber::tbGame;

// The ferris-wheel ride drawn on a real device: its eight balloons as white
// boxes of 4, seen face on by an orthographic camera of one unit a pixel
// centred on the wheel's hub (17.349 up, 15 back).
class FerrisBalloonsGlTest : public ::testing::Test {
protected:
    static constexpr int kSize = 64;

    void SetUp() override {
        // Without a context the assertion ends SetUp here, with no clock source set and no manager
        // created; TearDown relies on that when it returns early.
        m_Context = platform::gfx::testing::GLTestContext::Create(kSize, kSize);
        ASSERT_NE(m_Context, nullptr);
        // Time comes from a counter that gains 1,000,000 at each reading, so the result does not
        // depend on the machine's speed. The lambda holds `this`, so TearDown must remove it
        // before the fixture goes.
        platform::os::SetPerformanceCounterSource([this] { return m_Counter += 1'000'000; });
        m_Managers.WithRenderingCore();
        Tamber::TamberInitDirectX(&m_Context->GetDevice(), nullptr, kSize, kSize, 0);
        m_Managers.Create<Tamber::Material::tbMaterialManager>()->Initialize();
        m_Managers.Create<Tamber::Mesh::tbMeshManager>()->Initialize();
        Tamber::Material::tbMaterialManager::GetInstance()->CreateSimpleMaterial(
            L"White", L"Textures\\White.tga", L"Unlit Vertex Shader", L"Unlit Pixel Shader", 0, 0, 0,
            nullptr);
        Tamber::tbICamera* camera = Tamber::Camera::tbCameraManager::GetInstance()->CreateCamera(
            L"Eye", {0.0f, 17.349f, -60.0f}, {}, 1.0f, 100.0f, 1.0f, 1.0f, 0, nullptr);
        // 64 units over 64 pixels, so a box scaled to 4 covers 4 * 4 = 16 pixels whatever its
        // depth.
        camera->SetOrthographic(static_cast<float>(kSize), static_cast<float>(kSize), 1.0f, 100.0f);
        std::vector<Tamber::tbIEntity*> parts;
        // The order matters: the wheel comes first, then the star, then the balloons from index 2
        // on.
        for (const wchar_t* name :
             {L"FW", L"FWStar01", L"FWBalloon01", L"FWBalloon02", L"FWBalloon03", L"FWBalloon04",
              L"FWBalloon05", L"FWBalloon06", L"FWBalloon07", L"FWBalloon08"}) {
            Tamber::tbIStaticMesh* mesh =
                Tamber::Mesh::tbMeshManager::GetInstance()->CreateStaticMeshFromFiles(
                    name, {L"Models\\BoxUnit.stm"}, L"White", nullptr, 0, nullptr);
            Tamber::tbInstance* instance =
                mesh->CreateInstance(std::wstring(name) + L" #0", {}, {4.0f, 4.0f, 4.0f}, {}, 0);
            // Tested before the mesh is added, so the wheel (size 0) and the star (size 1) are
            // passed over and eight balloons are kept.
            if (parts.size() >= 2) {
                m_Balloons.push_back(instance);
            }
            parts.push_back(mesh);
        }
        m_Ride = std::make_unique<tbGame::tbFerrisWheel>(
            parts.front()->GetInstance(0), std::vector<Tamber::Physics::tbIPhysics*>{}, nullptr, parts,
            std::vector<std::unique_ptr<tbGame::tbPhysicsCollisionData>>{});
        m_Ride->placement = Tamber::tbPlacement({}, {}, {1.0f, 1.0f, 1.0f});
        Tamber::g_RideStarted.fill(0);
    }
    void TearDown() override {
        Tamber::g_RideStarted.fill(0);
        // The ride holds pointers to meshes and instances of the mesh manager, so it goes before
        // that manager is shut down.
        m_Ride.reset();
        if (m_Context == nullptr) {
            return;
        }
        Tamber::Mesh::tbMeshManager::GetInstance()->Shutdown();
        Tamber::Material::tbMaterialManager::GetInstance()->Shutdown();
        Tamber::Tamber::GetInstance()->Shutdown();
        platform::os::SetPerformanceCounterSource({});
    }

    // The balloons drawn once on black after `frames` updates of the ride.
    std::vector<platform::gfx::Color32> DrawAfter(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            m_Ride->Update(0);
        }
        platform::gfx::Device& device = m_Context->GetDevice();
        device.Clear(platform::gfx::kClearTarget | platform::gfx::kClearDepth, 0xFF000000u, 1.0f, 0);
        device.BeginScene();
        Tamber::RenderState::tbRenderStateManager::GetInstance()->Render(0);
        // The wheel and the star are left out, as their boxes would add white pixels and could
        // hide a balloon.
        for (Tamber::tbInstance* balloon : m_Balloons) {
            balloon->Fire(Tamber::Events::kRender);
        }
        Tamber::Mesh::tbMeshManager::GetInstance()->Render(0);
        device.EndScene();
        return m_Context->ReadTarget();
    }
    static int White(const std::vector<platform::gfx::Color32>& pixels) {
        int count = 0;
        for (platform::gfx::Color32 pixel : pixels) {
            // Counts pure white alone; a pixel blended with the background at an edge would not
            // count.
            count += pixel == 0xFFFFFFFFu ? 1 : 0;
        }
        return count;
    }

    std::int64_t m_Counter = 0;
    std::unique_ptr<platform::gfx::testing::GLTestContext> m_Context;
    Tamber::Testing::tbTestManagers m_Managers;
    std::vector<Tamber::tbInstance*> m_Balloons;
    std::unique_ptr<tbGame::tbFerrisWheel> m_Ride;
};

// With the ride's start flag the balloons move between two read-backs.
TEST_F(FerrisBalloonsGlTest, StartedTheBalloonsMoveBetweenFrames) {
    const std::vector<platform::gfx::Color32> before = DrawAfter(1);
    // Eight boxes of 4 by 4, none hidden behind another.
    EXPECT_EQ(White(before), 8 * 16);
    Tamber::g_RideStarted[Tamber::kRideStartFerrisWheelRide] = 1;
    const std::vector<platform::gfx::Color32> after = DrawAfter(20);
    // The same 128 pixels as before show that no balloon left the view or slid behind another, so
    // the difference below comes from movement.
    EXPECT_EQ(White(after), 8 * 16);
    EXPECT_NE(before, after);
}

// Without it they stand where they are.
TEST_F(FerrisBalloonsGlTest, UnstartedTheBalloonsStandStill) {
    const std::vector<platform::gfx::Color32> before = DrawAfter(1);
    // Two black pictures would also be equal, so something must have been drawn first.
    EXPECT_GT(White(before), 0);
    const std::vector<platform::gfx::Color32> after = DrawAfter(20);
    EXPECT_EQ(before, after);
}

}  // namespace
}  // namespace rides_test
