#pragma once

#include <cstdint>
#include <memory>

#include "engine/proceduralgardens/MeshDataBranch/MeshDataBranch.h"
#include "platform/gfx/Resources.h"

namespace Tamber::ProceduralGardens {

// The wood on the graphics device: stream 0 holds each ring vertex's shape
// and texture coordinates (written once), stream 1 the frame of its ring's
// curve sample (rewritten whenever the tree sways); 32-bit indices.
class tbMeshDataBranchPlatform : public tbMeshDataBranch {
public:
    // Grows the parts, then Build(0). Without a device the fatal
    // "d3dDevice not initialized - Please call TamberInitDirectX".
    explicit tbMeshDataBranchPlatform(const tbIParameters* desc);
    ~tbMeshDataBranchPlatform() override;

    // The arrays, the buffers of one copy and the first ring frames; a
    // mismatch leaves the data undrawable. Returns 1.
    int Build(int flags) override;
    // The declaration, both streams and the indices; the camera at c8 (view
    // x projection) and c12 (view), c7 = (4, 0, 0, 0), the camera position
    // at c6, the lighting and fog colours at pixel c0 to c3, the
    // view-to-light matrix at c96 and c124 = 0. Returns 1.
    int Render(std::uintptr_t argument) override;
    // Subscribes Render on Events::kRender and kShadowCasterPass. Returns 1.
    int RegisterEvents(tbIEventManager* eventManager) override;
    // Writes stream 1 in the order of stream 0 and unlocks it whatever
    // happens. A member whose rings do not match its vertices stops the
    // write: the data then draws nothing, and one warning names it.
    // Returns 1, or 0 on that mismatch.
    int WriteFrames() override;

    // For tests: the buffers as made (null before Build or when refused).
    platform::gfx::VertexBuffer* GetRingBuffer() const { return m_Rings.get(); }
    platform::gfx::VertexBuffer* GetFrameBuffer() const { return m_Frames.get(); }
    platform::gfx::IndexBuffer* GetIndexBuffer() const { return m_Indices.get(); }

protected:
    bool CreateIndexBuffer(int copies) override;
    tbBranchVertex* CreateVertexBuffers(int copies) override;
    void UnlockVertices() override;

private:
    void ReleaseBuffers();

    std::unique_ptr<platform::gfx::VertexBuffer> m_Rings;
    std::unique_ptr<platform::gfx::VertexBuffer> m_Frames;
    std::unique_ptr<platform::gfx::IndexBuffer> m_Indices;
    std::unique_ptr<platform::gfx::VertexDeclaration> m_Declaration;
    int m_Copies = 1;
};

// One vertex of stream 1: its ring's sample position, up and forward.
struct tbRingFrameVertex {
    float position[3];
    float up[3];
    float forward[3];
};
static_assert(sizeof(tbRingFrameVertex) == 36);
static_assert(sizeof(tbBranchVertex) == 32);

}  // namespace Tamber::ProceduralGardens
