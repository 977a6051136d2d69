#include "engine/mesh/MeshData/MeshShaderConstants.h"

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "platform/gfx/Device.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace gfx = platform::gfx;
namespace pm = platform::math;

namespace {

void SetMatrix(gfx::Device& device, int first, const pm::Matrix& matrix) {
    const pm::Matrix transposed = pm::Transpose(matrix);
    device.SetVertexShaderConstants(first, &transposed.m[0][0], 4);
}

void SetVector(gfx::Device& device, int reg, const pm::Vec4& value, bool pixel) {
    const float values[4] = {value.x, value.y, value.z, value.w};
    if (pixel) {
        device.SetPixelShaderConstants(reg, values, 1);
    } else {
        device.SetVertexShaderConstants(reg, values, 1);
    }
}

}  // namespace

tbCameraFrame ActiveCameraFrame() {
    tbCameraFrame frame{pm::Identity(), pm::Identity(), {}};
    if (const tbICamera* camera = Camera::tbCameraManager::GetInstance()->GetActiveCamera()) {
        frame.view = camera->GetViewMatrix();
        frame.projection = camera->GetProjectionMatrix();
        frame.position = camera->GetPosition();
    }
    return frame;
}

void SetMeshDrawConstants(gfx::Device& device, const pm::Matrix& worldView, const tbCameraFrame& camera,
                          int shaderOptionX, int shaderOptionY) {
    SetMatrix(device, 8, pm::Multiply(worldView, camera.projection));
    SetMatrix(device, 12, worldView);
    SetVector(device, 7, {4.0f, 0.0f, 0.0f, 0.0f}, false);
    SetVector(device, 6, {camera.position.x, camera.position.y, camera.position.z, 1.0f}, false);
    const RenderState::tbRenderStateManager* states = RenderState::tbRenderStateManager::GetInstance();
    SetVector(device, 0, states->GetAmbientColor(), true);
    SetVector(device, 1, states->GetLightColor(), true);
    SetVector(device, 2, states->GetFogColor(), true);
    SetVector(device, 3, {0.5f, 0.25f, 5.0f, 0.0f}, true);
    SetMatrix(device, 96, states->GetViewToLightMatrix());
    SetVector(device, 124, {}, false);
    SetVector(device, 4, {shaderOptionX == 1 ? 1.0f : 0.0f, shaderOptionY == 1 ? 1.0f : 0.0f, 0.0f, 0.0f},
              true);
    SetVector(device, 20, {16.0f, 32.0f, 128.0f, 0.0f}, false);
}

}  // namespace Tamber::Mesh
