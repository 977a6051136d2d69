#include "engine/mesh/MeshData/MeshDevice.h"

#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Root/ITamberPlatform.h"
#include "platform/gfx/Device.h"

namespace Tamber::Mesh {

platform::gfx::Device& RequireDevice() {
    platform::gfx::Device* device = ITamberPlatform::GetInstance()->GetDevice();
    if (device == nullptr) {
        ShowFatalError(L"d3dDevice not initialized - Please call TamberInitDirectX");
    }
    return *device;
}

}  // namespace Tamber::Mesh
