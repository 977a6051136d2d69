/*
 * Ties the portable cylinder build to the device buffers. Every build runs in one order: generate
 * the cylinders, recentre the parts, write the buffers.
 */
#include "engine/mesh/PrimitiveMeshData/PrimitiveMeshDataPlatform.h"

#include <vector>

#include "engine/core/EventManager/IEventManager.h"

namespace Tamber::Mesh {

namespace {

constexpr char kSourceName[] = "mesh/source/../Source/PrimitiveMeshData/Win32/PrimitiveMeshData_Win32";
constexpr int kCellAllocationLine = 61;

}  // namespace

tbPrimitiveMeshDataPlatform::tbPrimitiveMeshDataPlatform(const tbIParameters* desc)
    : tbPrimitiveMeshData(desc) {
    // The cells come before the build because the build ends by writing the buffers. The virtual
    // call below resolves to this class's override even during construction.
    AllocateScatterCells(kMaxIndexedVertices, kSourceName, kCellAllocationLine);
    BuildCylinders(0);
}

tbPrimitiveMeshDataPlatform::~tbPrimitiveMeshDataPlatform() {
    ReleaseResources();
}

int tbPrimitiveMeshDataPlatform::BuildCylinders(int flags) {
    tbPrimitiveMeshData::BuildCylinders(flags);
    // Bit 0 of the flags becomes `keep`: flags 0 make the buffers, flags 1 refill them.
    BuildBuffers(flags & 1);
    return 1;
}

// Expects freshly built vertices: recentring parts that are already centred would overwrite their
// centres with about zero.
int tbPrimitiveMeshDataPlatform::BuildBuffers(int keep) {
    CentreParts();
    WriteLevelBuffers(m_Buffers, keep);
    return 1;
}

int tbPrimitiveMeshDataPlatform::ReleaseResources() {
    m_Buffers.Release();
    return 1;
}

int tbPrimitiveMeshDataPlatform::SelectLOD(int index) {
    m_Buffers.SelectLevel(index);
    return 1;
}

int tbPrimitiveMeshDataPlatform::RegisterEvents(tbIEventManager* eventManager) {
    if (eventManager == nullptr) {
        return 1;
    }
    const tbDelegate render = MakeDelegate(this, &tbPrimitiveMeshDataPlatform::Render);
    eventManager->Subscribe(Events::kRender, render, this);
    eventManager->Subscribe(Events::kShadowCasterPass, render, this);
    return 1;
}

int tbPrimitiveMeshDataPlatform::SetCellStream(int cell) {
    m_Buffers.BindCell(cell);
    return 1;
}

int tbPrimitiveMeshDataPlatform::Render(std::uintptr_t) {
    m_Buffers.Bind();
    return 1;
}

}  // namespace Tamber::Mesh
