/*
 * Puts the swept geometry on the graphics device. BuildLODs runs the portable sweep and then
 * BuildBuffers, which remakes the device objects on a full build and otherwise refills them. For
 * drawing, Render binds the shared state on each subscribed pass, while SelectLOD and
 * SetCellStream choose the index buffer and the scatter cell.
 */
#include "engine/mesh/LoftMeshData/LoftMeshDataPlatform.h"

#include "engine/core/EventManager/IEventManager.h"
#include "engine/mesh/MeshData/MeshDevice.h"
#include "platform/gfx/Device.h"

namespace Tamber::Mesh {

namespace gfx = platform::gfx;

namespace {

// Source name and line given in the fatal message for the scatter cells. They are fixed text and
// do not follow edits to this code.
constexpr char kSourceName[] = "mesh/source/../Source/LoftMeshData/Win32/LoftMeshData_Win32";
constexpr int kCellAllocationLine = 61;

// The loft vertex with a colour per vertex from stream 1.
constexpr gfx::VertexElement kLoftColourVertexLayout[] = {
    {0, 0, gfx::DeclType::Float4, gfx::DeclUsage::Position, 0},
    {0, 16, gfx::DeclType::Float3, gfx::DeclUsage::Normal, 0},
    {0, 28, gfx::DeclType::Float2, gfx::DeclUsage::TexCoord, 0},
    {0, 36, gfx::DeclType::Float3, gfx::DeclUsage::Tangent, 0},
    {0, 48, gfx::DeclType::Float3, gfx::DeclUsage::Binormal, 0},
    {1, 0, gfx::DeclType::Float4, gfx::DeclUsage::Color, 0},
};

}  // namespace

tbLoftMeshDataPlatform::tbLoftMeshDataPlatform(const tbIParameters* desc) : tbLoftMeshData(desc) {
    // The cells must be laid out before the build, which fills a vertex buffer for each of them.
    AllocateScatterCells(kMaxIndexedVertices, kSourceName, kCellAllocationLine);
    // A virtual call in a constructor reaches this class's own override, so the buffers are made
    // here as well.
    BuildLODs(0, -1);
}

tbLoftMeshDataPlatform::~tbLoftMeshDataPlatform() {
    ReleaseResources();
}

int tbLoftMeshDataPlatform::BuildLODs(int flags, int step) {
    tbLoftMeshData::BuildLODs(flags, step);
    // Bit 0 means the same in both steps: the sweep kept its arrays, so the buffers are kept too.
    BuildBuffers(flags & 1);
    return 1;
}

int tbLoftMeshDataPlatform::BuildBuffers(int keep) {
    if (keep == 0) {
        ReleaseResources();
    }
    // Needed on a refill as well, since the sweep may have moved vertices and so changed the
    // boxes.
    CentreParts();
    WriteLevelBuffers(m_Buffers, keep);
    if (keep == 0) {
        m_ColourDeclaration = RequireDevice().CreateVertexDeclaration(kLoftColourVertexLayout);
    }
    return 1;
}

int tbLoftMeshDataPlatform::ReleaseResources() {
    m_Buffers.Release();
    m_ColourDeclaration.reset();
    return 1;
}

int tbLoftMeshDataPlatform::SelectLOD(int index) {
    m_Buffers.SelectLevel(index);
    return 1;
}

int tbLoftMeshDataPlatform::SetCellStream(int cell) {
    m_Buffers.BindCell(cell);
    return 1;
}

int tbLoftMeshDataPlatform::RegisterEvents(tbIEventManager* eventManager) {
    // A null event manager is accepted and simply leaves Render unsubscribed.
    if (eventManager == nullptr) {
        return 1;
    }
    const tbDelegate render = MakeDelegate(this, &tbLoftMeshDataPlatform::Render);
    eventManager->Subscribe(Events::kRender, render, this);
    eventManager->Subscribe(Events::kShadowCasterPass, render, this);
    return 1;
}

int tbLoftMeshDataPlatform::Render(std::uintptr_t) {
    m_Buffers.Bind();
    return 1;
}

}  // namespace Tamber::Mesh
