#pragma once

#include <cstdint>
#include <memory>

#include "engine/proceduralgardens/MeshDataLeaf/MeshDataLeaf.h"
#include "platform/gfx/Resources.h"

namespace Tamber::ProceduralGardens {

// The leaves on the graphics device: stream 0 holds each corner's cluster
// position and values (rewritten while the tree sways), stream 1 its corner
// offset, texture coordinates and thinning distance (written once); 32-bit
// indices, six a cluster.
class tbMeshDataLeafPlatform : public tbMeshDataLeaf {
public:
    // Builds at once. Without a device the fatal "d3dDevice not initialized
    // - Please call TamberInitDirectX".
    explicit tbMeshDataLeafPlatform(const tbIParameters* desc);
    ~tbMeshDataLeafPlatform() override;

    // The buffers and the declaration, then the positions. Returns 1.
    int Build(int value) override;
    // The declaration, both streams and the indices; c8 (view x projection)
    // and c12 (view) of the camera, pixel c0 to c3, the view-to-light matrix
    // at c96, c124 = 0, no wind (c18 to c35 = (0, 0, 0, 1)), the camera's
    // right at c16 and its backward at c6 (both turned round in the shadow
    // pass), its up at c17, and c7 = (leaf scale x, y, 4, 0). Returns 1.
    int Render(std::uintptr_t argument) override;
    // Subscribes Render on Events::kRender and kShadowCasterPass. Returns 1.
    int RegisterEvents(tbIEventManager* eventManager) override;

    // For tests: the buffers as made (null when refused).
    platform::gfx::VertexBuffer* GetPositionBuffer() const { return m_Positions.get(); }
    platform::gfx::VertexBuffer* GetCornerBuffer() const { return m_Corners.get(); }
    platform::gfx::IndexBuffer* GetIndexBuffer() const { return m_Indices.get(); }

protected:
    void CreateIndexBuffer() override;
    float* CreateVertexBuffers() override;
    void UnlockAttributes() override;
    void WritePositions() override;

private:
    std::unique_ptr<platform::gfx::VertexBuffer> m_Positions;
    std::unique_ptr<platform::gfx::VertexBuffer> m_Corners;
    std::unique_ptr<platform::gfx::IndexBuffer> m_Indices;
    std::unique_ptr<platform::gfx::VertexDeclaration> m_Declaration;
};

}  // namespace Tamber::ProceduralGardens
