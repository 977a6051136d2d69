#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Root/TamberPlatform.h"
#include "engine/testing/TestManagers.h"
#include "platform/gfx/Device.h"
#include "platform/gfx_testing/GLTestContext.h"

namespace light_test {

// A root on the real GL device (hidden window, W x H back buffer) with the
// render-state and camera managers as its core managers; all destroyed
// before the context.
class LightGLTest : public ::testing::Test {
protected:
    LightGLTest(int width = 128, int height = 128) : m_Width(width), m_Height(height) {}

    void SetUp() override {
        m_Context = platform::gfx::testing::GLTestContext::Create(m_Width, m_Height);
        ASSERT_NE(m_Context, nullptr);
        m_Managers.WithRenderingCore();
        Tamber::TamberInitDirectX(&device(), &m_Context->GetWindow(), m_Width, m_Height, 0);
    }
    void TearDown() override {
        if (m_Context != nullptr) {
            EXPECT_EQ(device().FallbackDrawCount(), 0);
        }
        ReleaseBeforeRoot();
        Tamber::Tamber::GetInstance()->Shutdown();
        m_Managers.Clear();
        m_Context.reset();
    }
    // Objects of the test that hold device resources go here.
    virtual void ReleaseBeforeRoot() {}

    platform::gfx::Device& device() { return m_Context->GetDevice(); }
    platform::gfx::Color32 PixelAt(int x, int y) { return m_Context->PixelAt(x, y); }

    Tamber::Testing::tbTestManagers m_Managers;
    int m_Width;
    int m_Height;
    std::unique_ptr<platform::gfx::testing::GLTestContext> m_Context;
};

// The channels of 0xAARRGGBB.
inline int Red(platform::gfx::Color32 c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
inline int Green(platform::gfx::Color32 c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
inline int Blue(platform::gfx::Color32 c) {
    return static_cast<int>(c & 0xFF);
}

// Pre-transformed, coloured vertices: flat rectangles in pixels.
struct FlatVertex {
    float x, y, z, rhw;
    std::uint32_t colour;
};
inline constexpr platform::gfx::VertexElement kFlatElements[] = {
    {0, 0, platform::gfx::DeclType::Float4, platform::gfx::DeclUsage::PositionTransformed, 0},
    {0, 16, platform::gfx::DeclType::Color, platform::gfx::DeclUsage::Color, 0},
};

// Draws the pixel rectangle [left, right) x [top, bottom) in `colour` with the
// device's stand-in stages, or with `pixel` after the stand-in vertex stage,
// z test off.
inline void DrawFlatRectangle(platform::gfx::Device& device, platform::gfx::VertexDeclaration& declaration,
                              float left, float top, float right, float bottom, std::uint32_t colour,
                              platform::gfx::PixelShader* pixel = nullptr) {
    const FlatVertex v[6] = {{left, top, 0.5f, 1.0f, colour},     {right, top, 0.5f, 1.0f, colour},
                             {right, bottom, 0.5f, 1.0f, colour}, {left, top, 0.5f, 1.0f, colour},
                             {right, bottom, 0.5f, 1.0f, colour}, {left, bottom, 0.5f, 1.0f, colour}};
    device.SetVertexShader(nullptr);
    device.SetPixelShader(pixel);
    device.SetTexture(0, nullptr);
    device.SetRenderState(platform::gfx::RenderState::ZEnable, 0);
    device.SetRenderState(platform::gfx::RenderState::CullMode, 1);
    device.SetVertexDeclaration(&declaration);
    device.DrawPrimitiveFromMemory(platform::gfx::PrimitiveType::TriangleList, 2, v, sizeof(FlatVertex));
}

}  // namespace light_test
