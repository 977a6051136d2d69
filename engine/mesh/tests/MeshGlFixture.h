#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Element/Instance.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "platform/gfx/Device.h"
#include "platform/gfx_testing/GLTestContext.h"
#include "platform/math/Types.h"

namespace mesh_test {

// The mesh drawing tests' GL target: 64 x 64 pixels on a real device, a
// `Session` built on that device (MeshSession, or a loft world) and the
// active camera "Eye", orthographic with one world unit a pixel, near 1 and
// far 100, standing at the eye position the test gives, turned by its yaw,
// pitch and roll. After every test no draw fell back to the fixed-function
// stand-in.
template <class Session>
class OrthographicGlTest : public ::testing::Test {
protected:
    static constexpr int kSize = 64;

    explicit OrthographicGlTest(const platform::math::Vec3& eye, const platform::math::Vec3& rotation = {})
        : m_Eye(eye), m_Rotation(rotation) {}

    void SetUp() override {
        m_Context = platform::gfx::testing::GLTestContext::Create(kSize, kSize);
        ASSERT_NE(m_Context, nullptr);
        m_Session = std::make_unique<Session>(&m_Context->GetDevice());
        Tamber::tbICamera* camera = Tamber::Camera::tbCameraManager::GetInstance()->CreateCamera(
            L"Eye", m_Eye, m_Rotation, 1.0f, 100.0f, 1.0f, 1.0f, 0, nullptr);
        camera->SetOrthographic(static_cast<float>(kSize), static_cast<float>(kSize), 1.0f, 100.0f);
    }
    void TearDown() override {
        if (m_Context != nullptr) {
            EXPECT_EQ(m_Context->GetDevice().FallbackDrawCount(), 0);
        }
        m_Session.reset();
        m_Context.reset();
    }

    // One frame on a black target: the render-state manager's scene
    // constants, the instances queued as the quad tree queues visible ones,
    // then the mesh manager's passes.
    void DrawFrame(const std::vector<Tamber::tbInstance*>& instances) {
        platform::gfx::Device& device = m_Context->GetDevice();
        device.Clear(platform::gfx::kClearTarget | platform::gfx::kClearDepth, kBlack, 1.0f, 0);
        device.BeginScene();
        Tamber::RenderState::tbRenderStateManager::GetInstance()->Render(0);
        for (Tamber::tbInstance* instance : instances) {
            instance->Fire(Tamber::Events::kRender);
        }
        Tamber::Mesh::tbMeshManager::GetInstance()->Render(0);
        device.EndScene();
    }
    // The number of white pixels of the target.
    int CountWhite() {
        int count = 0;
        for (platform::gfx::Color32 pixel : m_Context->ReadTarget()) {
            count += pixel == kWhite ? 1 : 0;
        }
        return count;
    }

    static constexpr platform::gfx::Color32 kBlack = 0xFF000000u;
    static constexpr platform::gfx::Color32 kWhite = 0xFFFFFFFFu;

    std::unique_ptr<platform::gfx::testing::GLTestContext> m_Context;
    std::unique_ptr<Session> m_Session;

private:
    platform::math::Vec3 m_Eye;
    platform::math::Vec3 m_Rotation;
};

}  // namespace mesh_test
