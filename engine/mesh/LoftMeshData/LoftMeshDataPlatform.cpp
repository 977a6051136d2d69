#include "engine/mesh/LoftMeshData/LoftMeshDataPlatform.h"

#include <cstring>

#include "engine/core/EventManager/IEventManager.h"
#include "engine/mesh/MeshData/LevelMeshBuffers.h"
#include "engine/mesh/MeshData/MeshDevice.h"
#include "platform/gfx/Device.h"

namespace Tamber::Mesh {

namespace gfx = platform::gfx;

namespace {

constexpr gfx::VertexElement kLoftVertexLayout[] = {
    {0, 0, gfx::DeclType::Float4, gfx::DeclUsage::Position, 0},
    {0, 16, gfx::DeclType::Float3, gfx::DeclUsage::Normal, 0},
    {0, 28, gfx::DeclType::Float2, gfx::DeclUsage::TexCoord, 0},
    {0, 36, gfx::DeclType::Float3, gfx::DeclUsage::Tangent, 0},
    {0, 48, gfx::DeclType::Float3, gfx::DeclUsage::Binormal, 0},
};

// The same vertex with a colour per vertex from stream 1.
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
    BuildLODs(0, -1);
}

tbLoftMeshDataPlatform::~tbLoftMeshDataPlatform() {
    ReleaseResources();
}

int tbLoftMeshDataPlatform::BuildLODs(int flags, int step) {
    tbLoftMeshData::BuildLODs(flags, step);
    BuildBuffers(flags & 1);
    return 1;
}

int tbLoftMeshDataPlatform::BuildBuffers(int keep) {
    if (keep == 0) {
        ReleaseResources();
    }
    AssembleBuffers(keep);
    if (keep == 0) {
        gfx::Device& device = RequireDevice();
        m_Declaration = device.CreateVertexDeclaration(kLoftVertexLayout);
        m_ColourDeclaration = device.CreateVertexDeclaration(kLoftColourVertexLayout);
    }
    return 1;
}

int tbLoftMeshDataPlatform::ReleaseResources() {
    m_Declaration.reset();
    m_ColourDeclaration.reset();
    m_LODPlatforms.clear();
    m_VertexBuffer.reset();
    return 1;
}

gfx::IndexBuffer* tbLoftMeshDataPlatform::GetIndexBuffer(int level) const {
    if (level < 0 || level >= static_cast<int>(m_LODPlatforms.size())) {
        return nullptr;
    }
    return m_LODPlatforms[static_cast<std::size_t>(level)].indices.get();
}

int tbLoftMeshDataPlatform::CreateIndexBuffers(int copies) {
    gfx::Device& device = RequireDevice();
    m_LODPlatforms.clear();
    for (int level = 0; level < GetLODCount(); ++level) {
        tbLODPlatform& platformLevel = m_LODPlatforms.emplace_back();
        const std::size_t bytes = static_cast<std::size_t>(copies) *
                                  static_cast<std::size_t>(GetLOD(level)->triangleCount) * 3 *
                                  sizeof(std::uint16_t);
        platformLevel.indices =
            device.CreateIndexBuffer(bytes, gfx::IndexFormat::Index16, gfx::BufferUsage::Static);
        if (platformLevel.indices == nullptr) {
            continue;
        }
        auto* out = static_cast<std::uint16_t*>(platformLevel.indices->Lock());
        if (out == nullptr) {
            platformLevel.indices.reset();
            continue;
        }
        int base = 0;
        for (int copy = 0; copy < copies; ++copy) {
            for (const auto& part : Parts()) {
                if (static_cast<std::size_t>(level) < part->levels.size()) {
                    const tbLODPart& levelPart = *part->levels[static_cast<std::size_t>(level)];
                    for (std::uint16_t index : levelPart.indices) {
                        *out++ = static_cast<std::uint16_t>(index + base);
                    }
                }
                base += part->vertexCount;
            }
        }
        platformLevel.indices->Unlock();
    }
    return 1;
}

void* tbLoftMeshDataPlatform::CreateVertexBuffer(int copies, int) {
    gfx::Device& device = RequireDevice();
    const std::size_t bytes = static_cast<std::size_t>(copies) *
                              static_cast<std::size_t>(GetTotalVertexCount()) * sizeof(tbStaticMeshVertex);
    m_VertexBuffer = device.CreateVertexBuffer(bytes, gfx::BufferUsage::Static);
    return m_VertexBuffer != nullptr ? m_VertexBuffer->Lock() : nullptr;
}

void* tbLoftMeshDataPlatform::LockVertexBuffer(int) {
    return m_VertexBuffer != nullptr ? m_VertexBuffer->Lock() : nullptr;
}

int tbLoftMeshDataPlatform::UnlockVertexBuffer(int) {
    if (m_VertexBuffer != nullptr) {
        m_VertexBuffer->Unlock();
    }
    return 1;
}

int tbLoftMeshDataPlatform::SelectLOD(int index) {
    RequireDevice().SetIndices(GetIndexBuffer(index));
    return 1;
}

int tbLoftMeshDataPlatform::RegisterEvents(tbIEventManager* eventManager) {
    if (eventManager == nullptr) {
        return 1;
    }
    const tbDelegate render = MakeDelegate(this, &tbLoftMeshDataPlatform::Render);
    eventManager->AddEvent(Events::kRender, render, this, 0, kForever, 0.0f, kAppend, 1);
    eventManager->AddEvent(Events::kShadowCasterPass, render, this, 0, kForever, 0.0f, kAppend, 1);
    return 1;
}

int tbLoftMeshDataPlatform::Render(std::uintptr_t) {
    gfx::Device& device = RequireDevice();
    BindMeshStreams(device, m_Declaration.get(), m_VertexBuffer.get(), sizeof(tbStaticMeshVertex));

    SetLevelMeshDrawConstants(device);
    return 1;
}

}  // namespace Tamber::Mesh
