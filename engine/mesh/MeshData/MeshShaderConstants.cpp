/*
 * Uploads the shader constants of a mesh draw through two small register setters. The caller gets
 * the camera frame first and passes it in, while colours, the light matrix and shader options are
 * read from the render-state manager on each call, so a change there shows in the next draw that
 * sets its constants.
 */
#include "engine/mesh/MeshData/MeshShaderConstants.h"

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/ShaderRegisters.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace gfx = platform::gfx;
namespace pm = platform::math;

namespace reg = gfx::registers;

void SetRegisterMatrix(gfx::Device& device, const gfx::ShaderRegister& reg, const pm::Matrix& matrix) {
    const pm::Matrix transposed = pm::Transpose(matrix);
    // The last argument counts registers of four floats, not floats, so 4 covers the whole matrix.
    // The matrix must stay contiguous in memory, because only the address of its first element is
    // passed.
    device.SetVertexShaderConstants(reg.first, &transposed.m[0][0], 4);
}

void SetRegisterVector(gfx::Device& device, const gfx::ShaderRegister& reg, const pm::Vec4& value) {
    const float values[4] = {value.x, value.y, value.z, value.w};
    // Pixel and vertex registers are numbered separately, so the file must be checked; any file
    // other than Pixel goes to the vertex stage.
    if (reg.file == gfx::RegisterFile::Pixel) {
        device.SetPixelShaderConstants(reg.first, values, 1);
    } else {
        device.SetVertexShaderConstants(reg.first, values, 1);
    }
}

tbCameraFrame ActiveCameraFrame() {
    tbCameraFrame frame{pm::Identity(), pm::Identity(), {}};
    // Only the camera may be absent here; the manager itself must already exist.
    if (const tbICamera* camera = tbICameraManager::GetInstance()->GetActiveCamera()) {
        frame.view = camera->GetViewMatrix();
        frame.projection = camera->GetProjectionMatrix();
        frame.position = camera->GetPosition();
    }
    return frame;
}

pm::Vec4 ShaderOptionFlags() {
    const RenderState::tbIRenderStateManager* states = RenderState::tbIRenderStateManager::GetInstance();
    // Only the exact value 1 switches an option on; a value of 2 gives 0.
    return {states->GetShaderOptionX() == 1 ? 1.0f : 0.0f, states->GetShaderOptionY() == 1 ? 1.0f : 0.0f,
            0.0f, 0.0f};
}

void SetMeshDrawConstants(gfx::Device& device, const pm::Matrix& worldView, const tbCameraFrame& camera) {
    // camera.view is not applied here, so worldView must already include it. The order of the
    // operands matters, as matrix products do not commute.
    SetRegisterMatrix(device, reg::kWorldViewProjection, pm::Multiply(worldView, camera.projection));
    SetRegisterMatrix(device, reg::kWorldView, worldView);
    SetRegisterVector(device, reg::kBatchControl, {4.0f, 0.0f, 0.0f, 0.0f});
    SetRegisterVector(device, reg::kCameraPosition,
                      {camera.position.x, camera.position.y, camera.position.z, 1.0f});
    const RenderState::tbIRenderStateManager* states = RenderState::tbIRenderStateManager::GetInstance();
    SetRegisterVector(device, reg::kAmbientLight, states->GetAmbientColor());
    SetRegisterVector(device, reg::kDirectionalLight, states->GetLightColor());
    SetRegisterVector(device, reg::kFogColor, states->GetFogColor());
    SetRegisterVector(device, reg::kLightingCoefficient, kLightingCoefficient);
    SetRegisterMatrix(device, reg::kViewToLight, states->GetViewToLightMatrix());
    SetRegisterVector(device, reg::kLightCount, {});
    SetRegisterVector(device, reg::kOptions, ShaderOptionFlags());
    SetRegisterVector(device, reg::kTextureScale, {16.0f, 32.0f, 128.0f, 0.0f});
}

}  // namespace Tamber::Mesh
