// The null backend and the recording fake built on it.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/gfx/DeviceFactory.h"
#include "platform/gfx/NullDevice.h"
#include "platform/gfx/tests/DrawSupport.h"
#include "platform/gfx_testing/RecordingDevice.h"

namespace platform::gfx::testing {
namespace {

TEST(NullDeviceTest, SucceedsKeepsBytesAndAnswersGetters) {
    auto device = CreateNullDevice(320, 200);
    EXPECT_TRUE(device->IsNull());
    EXPECT_EQ(device->GetViewport(), (Viewport{0, 0, 320, 200, 0.0f, 1.0f}));
    auto buffer = device->CreateVertexBuffer(16, BufferUsage::Static);
    std::memset(buffer->Lock(), 7, 16);
    buffer->Unlock();
    // Checking the last of the 16 bytes after a second Lock shows that the whole buffer kept its
    // contents across Unlock.
    EXPECT_EQ(static_cast<std::uint8_t*>(buffer->Lock())[15], 7);
    buffer->Unlock();
    // Zero levels asks for the full chain: 8, 4, 2 and 1 pixels wide, four levels. DXT1 stores
    // each 4x4 block in 8 bytes, so a row of two blocks has a pitch of 16.
    auto texture = device->CreateTexture(8, 8, 0, Format::DXT1, Usage::Default);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Levels(), 4);
    EXPECT_EQ(texture->Lock(0).rowPitch, 16);
    texture->Unlock();
    device->SetRenderState(RenderState::CullMode, 1);
    EXPECT_EQ(device->GetRenderState(RenderState::CullMode), 1u);
    // This state was never set, so the getter must answer with a default.
    EXPECT_EQ(device->GetRenderState(RenderState::ZFunction), 4u);
    const float values[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    device->SetVertexShaderConstants(254, values, 2);
    // This call runs one register past the last, 255. The part that fits is written and the rest
    // dropped: back[4], the x of register 255, becomes 1; it would still be 5 had the whole call
    // been refused.
    device->SetVertexShaderConstants(255, values, 2);
    float back[8] = {};
    device->GetVertexShaderConstants(254, back, 2);
    EXPECT_EQ(back[0], 1.0f);
    EXPECT_EQ(back[4], 1.0f);
    auto declaration = device->CreateVertexDeclaration(kColourElements);
    device->SetVertexDeclaration(declaration.get());
    EXPECT_TRUE(device->DrawPrimitive(PrimitiveType::TriangleList, 0, 1));
    std::vector<Color32> pixels;
    EXPECT_TRUE(device->ReadPixels(device->BackBuffer(), Rect{0, 0, 2, 2}, pixels));
    EXPECT_EQ(pixels.size(), 4u);
    auto fallback = device->CreateFallbackPixelShader("missing");
    device->SetPixelShader(fallback.get());
    device->DrawPrimitive(PrimitiveType::TriangleList, 0, 1);
    // The earlier draw had no pixel shader and is not counted; only the draw with the fallback
    // bound is.
    EXPECT_EQ(device->FallbackDrawCount(), 1);
    // Destroying a bound shader must unbind it, or the device would be left with a dangling
    // pointer.
    fallback.reset();
    EXPECT_EQ(device->GetPixelShader(), nullptr);
}

TEST(NullDeviceTest, CreateDeviceFallsBackToTheNullDeviceWhenGlCannotStart) {
    std::string error;
    GlDeviceDesc desc;
    // A zero width makes GL creation fail on any machine, with or without a display. The "0x10"
    // looked for in the error is the size, width by height, not a hexadecimal number.
    desc.backBufferWidth = 0;
    desc.backBufferHeight = 10;
    EXPECT_EQ(CreateGlDevice(desc, error), nullptr);
    EXPECT_NE(error.find("0x10"), std::string::npos);
    // The same description that gave null above must still yield a usable device here, so callers
    // of CreateDevice need not test for null.
    auto device = CreateDevice(desc);
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->IsNull());
}

TEST(RecordingDeviceTest, WritesDownPipelineCallsInOrder) {
    RecordingDevice device;
    auto texture = device.CreateTexture(4, 4, 1, Format::A8R8G8B8, Usage::Default);
    device.Label(texture.get(), "grass");
    auto shader = device.CreateVertexShader("Mesh.vso", "");
    device.SetRenderState(RenderState::CullMode, 3);
    device.SetTexture(1, texture.get());
    device.SetVertexShader(shader.get());
    device.SetVertexShaderConstants(8, nullptr, 4);
    device.DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 24, 0, 12);
    // Creating and labelling objects leaves no entry. Textures appear by their label, shaders by
    // the name they were created with, and vertex register 8 by its name in the register map.
    const std::vector<std::string> expected = {
        "SetRenderState 22 3", "SetTexture 1 grass", "SetVertexShader Mesh.vso",
        "SetVertexShaderConstants g_matWorldViewProj 4", "DrawIndexedPrimitive 4 0 0 24 0 12"};
    EXPECT_EQ(device.Calls(), expected);
    EXPECT_EQ(device.CallsStartingWith("SetTexture"), std::vector<std::string>{"SetTexture 1 grass"});
    // Recording a call does not replace its effect: the state is still set and can be read back.
    EXPECT_EQ(device.GetTexture(1), texture.get());
}

}  // namespace
}  // namespace platform::gfx::testing
