/*
 * Turns leaf clusters into quads of four vertices and two triangles, leaving the buffers
 * themselves to a derived class. The constructor copies each part's description, and
 * AssembleCopies later counts, calls the buffer hooks and writes the corner stream while growing
 * the boxes. RebuildIfReady has only the cluster positions rewritten, since the corner data stays
 * as it was.
 */
#include "engine/proceduralgardens/MeshDataLeaf/MeshDataLeaf.h"

#include <array>

#include "engine/core/Node/RequireDesc.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/proceduralgardens/MeshDataLeaf/MeshDataLeafDescs.h"
#include "engine/proceduralgardens/ProceduralGardensManager/ProceduralGardensManager.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"
#include "platform/math/Vector.h"

namespace Tamber::ProceduralGardens {
namespace {

namespace pm = platform::math;

constexpr float kNoBound = 1000000.0f;
constexpr pm::Box kEmptyBox{{kNoBound, kNoBound, kNoBound}, {-kNoBound, -kNoBound, -kNoBound}};
// A cluster's corners in vertex order, in halves of its size.
constexpr std::array<pm::Vec2, 4> kCorners = {{{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}}};

const tbDescMeshDataLeaf& RequireLeafDesc(const tbIParameters* desc) {
    return RequireDesc<tbDescMeshDataLeaf>(desc, L"MeshDataLeaf constructor error");
}

void Grow(pm::Box& box, const pm::Vec3& point) {
    box.min = pm::Minimize(box.min, point);
    box.max = pm::Maximize(box.max, point);
}

}  // namespace

// RequireLeafDesc runs before the base class is built, so a wrong desc is caught before its fields
// are read.
tbMeshDataLeaf::tbMeshDataLeaf(const tbIParameters* desc)
    : tbTreeMeshData(&RequireLeafDesc(desc), RequireLeafDesc(desc).lodLevel,
                     RequireLeafDesc(desc).lodDistance) {
    for (const tbLeafPartDesc& partDesc : RequireLeafDesc(desc).parts) {
        auto part = std::make_unique<tbPart>();
        part->name = partDesc.name;
        part->tree = partDesc.tree;
        part->model = partDesc.model;
        part->clusters = partDesc.clusters;
        // A null cluster list counts as zero, which keeps the loops over clusterCount from
        // dereferencing it.
        part->clusterCount = partDesc.clusters != nullptr ? static_cast<int>(partDesc.clusters->size()) : 0;
        part->animated = partDesc.model != nullptr ? partDesc.model->windFlag : 0;
        AddPart(std::move(part));
    }
}

tbMeshDataLeaf::~tbMeshDataLeaf() {
    // Fired while the parts still exist, so handlers can still query them.
    Fire(Events::kShutdown);
    ClearParts();
}

void tbMeshDataLeaf::AssembleCopies() {
    for (const std::unique_ptr<tbPart>& part : Parts()) {
        part->vertexCount = 4 * part->clusterCount;
        part->triangleCount = 2 * part->clusterCount;
        m_TotalVertices += part->vertexCount;
        m_TotalTriangles += part->triangleCount;
    }
    // Needs the totals from the loop above, from which the buffers are sized.
    CreateIndexBuffer();
    m_Box = kEmptyBox;
    for (const std::unique_ptr<tbPart>& part : Parts()) {
        part->box = kEmptyBox;
        part->centre = {};
    }
    // On refusal the boxes stay inside out, but the counts are already set.
    float* out = CreateVertexBuffers();
    if (out == nullptr) {
        return;
    }
    const RenderState::tbIRenderStateManager* states = RenderState::tbIRenderStateManager::GetInstance();
    for (const std::unique_ptr<tbPart>& part : Parts()) {
        for (int k = 0; k < part->clusterCount; ++k) {
            const tbLeafCluster& cluster = (*part->clusters)[static_cast<std::size_t>(k)];
            // Holds at least eight floats, one texture coordinate pair per corner in kCorners
            // order.
            const float* uv = states->GetParameterBlock(cluster.textureVariant);
            for (std::size_t c = 0; c < kCorners.size(); ++c) {
                const float x = cluster.size * kCorners[c].x;
                const float y = cluster.size * kCorners[c].y;
                // Six floats per vertex, which the device form's corner stride and layout must
                // match.
                const float corner[] = {uv[2 * c], uv[2 * c + 1], cluster.thinningDistance, 1.0f, x, y};
                out = std::copy(std::begin(corner), std::end(corner), out);
                // Reusing x as z gives the flat quad depth: a cluster of size 2 at the origin
                // grows the box from -1 to 1 on all three axes.
                const pm::Vec3 reach = cluster.position + pm::Vec3{x, y, x};
                Grow(m_Box, reach);
                Grow(part->box, reach);
            }
        }
    }
    UnlockAttributes();
}

int tbMeshDataLeaf::Render(std::uintptr_t) {
    Fire(Events::kRender);
    return 1;
}

int tbMeshDataLeaf::RebuildIfReady() {
    if (!tbProceduralGardensManager::GetInstance()->IsBuildEnabled()) {
        return 1;
    }
    // One part that is not animated holds back the rewrite for all, because WritePositions covers
    // the whole stream.
    for (const std::unique_ptr<tbPart>& part : Parts()) {
        if (part->animated == 0) {
            return 1;
        }
    }
    WritePositions();
    return 1;
}

// A bad index falls back to the first part; null means there are no parts.
const pm::Vec3* tbMeshDataLeaf::GetPartCentre(int part) const {
    return Parts().empty() ? nullptr : &GetPart(IsPart(part) ? part : 0).centre;
}

int tbMeshDataLeaf::GetPartOffset(pm::Vec3& out, int) const {
    out = {};
    return 1;
}

}  // namespace Tamber::ProceduralGardens
