/*
 * Puts the wood on the graphics device as two parallel vertex streams and one index buffer. Build
 * has the base class prepare the parts, then makes the buffers and vertex declaration and fills in
 * the ring frames; Render binds the result. CreateIndexBuffer and WriteFrames walk copies, parts
 * and nodes in the same order and skip the same nodes, because a vertex is found in both streams
 * by one index. WriteFrames can run again later without touching the ring stream or the indices.
 */
#include "engine/proceduralgardens/MeshDataBranch/MeshDataBranchPlatform.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/EventManager/Delegate.h"
#include "engine/mesh/MeshData/MeshDevice.h"
#include "engine/mesh/MeshData/MeshShaderConstants.h"
#include "engine/proceduralgardens/MeshDataBranch/FrameSamples.h"
#include "platform/gfx/Device.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber::ProceduralGardens {
namespace {

namespace gfx = platform::gfx;

// Each stride must equal the end of its stream in kLayout: stream 0 ends at 20 + 12 = 32 bytes,
// stream 1 at 24 + 12 = 36.
constexpr std::uint32_t kRingStride = sizeof(tbBranchVertex);
constexpr std::uint32_t kFrameStride = sizeof(tbRingFrameVertex);

// The sample's up goes in BINORMAL0: the shader contract gives no attribute
// to a second NORMAL.
constexpr gfx::VertexElement kLayout[] = {
    {0, 0, gfx::DeclType::Float3, gfx::DeclUsage::Normal, 0},
    {0, 12, gfx::DeclType::Float2, gfx::DeclUsage::TexCoord, 0},
    {0, 20, gfx::DeclType::Float3, gfx::DeclUsage::Position, 0},
    {1, 0, gfx::DeclType::Float3, gfx::DeclUsage::Position, 1},
    {1, 12, gfx::DeclType::Float3, gfx::DeclUsage::Binormal, 0},
    {1, 24, gfx::DeclType::Float3, gfx::DeclUsage::Tangent, 0},
};

// CreateIndexBuffer and WriteFrames both use this test. If they chose nodes differently, the
// frames would slide against the vertices that the indices refer to.
bool HasRings(const tbBranchNode& node) {
    return node.endFlag == 0 && node.hasWood != 0;
}

tbRingFrameVertex FrameOf(const tbCurveSample& sample) {
    const platform::math::Vec3& p = sample.position;
    const platform::math::Vec3& u = sample.frame.up;
    const platform::math::Vec3& f = sample.frame.forward;
    return {{p.x, p.y, p.z}, {u.x, u.y, u.z}, {f.x, f.y, f.z}};
}

}  // namespace

// Build runs in this constructor because virtual calls made from the base constructor would not
// reach this class's buffer overrides.
tbMeshDataBranchPlatform::tbMeshDataBranchPlatform(const tbIParameters* desc) : tbMeshDataBranch(desc) {
    Build(0);
}

tbMeshDataBranchPlatform::~tbMeshDataBranchPlatform() {
    ReleaseBuffers();
}

void tbMeshDataBranchPlatform::ReleaseBuffers() {
    m_Declaration.reset();
    m_Indices.reset();
    m_Rings.reset();
    m_Frames.reset();
}

// A base Build that returns 0 still gives 1 here, so callers must look at the drawable state, not
// the result, to learn whether there is anything to draw.
int tbMeshDataBranchPlatform::Build(int flags) {
    Mesh::RequireDevice();
    if (tbMeshDataBranch::Build(flags) == 0) {
        SetDrawable(0);
        return 1;
    }
    // The buffers have to exist before WriteFrames, which locks m_Frames and gives up when it is
    // null.
    AssembleCopies(m_Copies);
    m_Declaration = Mesh::RequireDevice().CreateVertexDeclaration(kLayout);
    WriteFrames();
    return 1;
}

// Returns false when the buffer is refused or cannot be locked. The factors are widened to
// std::size_t before multiplying, so a large copy count does not overflow int.
bool tbMeshDataBranchPlatform::CreateIndexBuffer(int copies) {
    const std::size_t indexCount =
        static_cast<std::size_t>(copies) * static_cast<std::size_t>(GetTotalTriangleCount()) * 3;
    m_Indices = Mesh::RequireDevice().CreateIndexBuffer(indexCount * sizeof(std::uint32_t),
                                                        gfx::IndexFormat::Index32, gfx::BufferUsage::Static);
    auto* out = m_Indices != nullptr ? static_cast<std::uint32_t*>(m_Indices->Lock()) : nullptr;
    if (out == nullptr) {
        return false;
    }
    std::uint32_t offset = 0;
    for (int c = 0; c < copies; ++c) {
        for (int i = 0; i < GetPartCount(); ++i) {
            const tbPart& part = GetPart(i);
            // The last node of a part is never drawn itself; WriteFrames stops at the same place
            // because it looks one node ahead.
            for (std::size_t s = 0; s + 1 < part.nodes.size(); ++s) {
                const tbBranchNode& node = part.nodes[s];
                if (!HasRings(node)) {
                    continue;
                }
                const std::size_t count = 3 * static_cast<std::size_t>(node.triangleCount);
                // The second bound keeps the read inside node.indices if triangleCount asks for
                // more than is there.
                for (std::size_t k = 0; k < count && k < node.indices.size(); ++k) {
                    *out++ = node.indices[k] + offset;
                }
            }
            // Node indices count from the first vertex of their part, so the offset moves on per
            // part, not per node. With parts of 100 and 60 vertices, index 5 of the second part
            // becomes 105, and the second copy starts at 160.
            offset += static_cast<std::uint32_t>(part.vertexCount);
        }
    }
    m_Indices->Unlock();
    return true;
}

// Returns the ring stream still locked, so UnlockVertices must follow once it is filled. The frame
// stream is only created here; a refusal of it shows up later in WriteFrames.
tbBranchVertex* tbMeshDataBranchPlatform::CreateVertexBuffers(int copies) {
    gfx::Device& device = Mesh::RequireDevice();
    const std::size_t vertices =
        static_cast<std::size_t>(copies) * static_cast<std::size_t>(GetTotalVertexCount());
    // Kept so that WriteFrames repeats the frames for as many copies as the buffers were sized
    // for.
    m_Copies = copies;
    m_Rings = device.CreateVertexBuffer(vertices * kRingStride, gfx::BufferUsage::Dynamic);
    m_Frames = device.CreateVertexBuffer(vertices * kFrameStride, gfx::BufferUsage::Dynamic);
    return m_Rings != nullptr ? static_cast<tbBranchVertex*>(m_Rings->Lock()) : nullptr;
}

void tbMeshDataBranchPlatform::UnlockVertices() {
    if (m_Rings != nullptr) {
        m_Rings->Unlock();
    }
}

int tbMeshDataBranchPlatform::WriteFrames() {
    auto* out = m_Frames != nullptr ? static_cast<tbRingFrameVertex*>(m_Frames->Lock()) : nullptr;
    if (out == nullptr) {
        return 0;
    }
    bool matched = true;
    for (int c = 0; c < m_Copies && matched; ++c) {
        for (int i = 0; i < GetPartCount() && matched; ++i) {
            const tbPart& part = GetPart(i);
            for (std::size_t s = 0; s + 1 < part.nodes.size(); ++s) {
                const tbBranchNode& node = part.nodes[s];
                if (!HasRings(node)) {
                    continue;
                }
                const int samples = static_cast<int>(node.samples.size());
                // The larger stride wins: a node stride of 2 under a mesh stride of 4 steps by 4.
                const int step = std::max(node.sampleStride, GetSampleStride());
                // When the next node carries on the branch, this node's last sample gets no ring
                // of its own.
                const bool continued = part.nodes[s + 1].endFlag == 0;
                // One vertex more than the sides, so a ring of 6 sides takes 7 vertices, all
                // sharing one frame.
                const int ringSize = node.sides + 1;
                const auto written = [&](int a) { return a != samples - 1 || !continued; };
                // Counted before writing, so a mismatch never writes past the buffer.
                int rings = 0;
                ForEachFrameSample(samples, step, [&](int a) { rings += written(a) ? 1 : 0; });
                // For example, three visited samples on a continued node leave two rings if the
                // last sample is among them; with 6 sides the node must then have 14 vertices.
                if (rings * ringSize != node.vertexCount) {
                    matched = false;
                    break;
                }
                ForEachFrameSample(samples, step, [&](int a) {
                    if (!written(a)) {
                        return;
                    }
                    const tbRingFrameVertex frame = FrameOf(node.samples[static_cast<std::size_t>(a)]);
                    for (int k = 0; k < ringSize; ++k) {
                        *out++ = frame;
                    }
                });
            }
        }
    }
    // Unlocked before the mismatch is handled, so both outcomes leave the buffer usable by the
    // device.
    m_Frames->Unlock();
    if (!matched) {
        const std::string name = platform::os::ToUtf8(GetName());
        platform::os::LogWarningOnce(
            "branch frames " + name,
            fmt::format("{}: ring frames do not match its vertices; not drawn", name));
        SetDrawable(0);
        return 0;
    }
    return 1;
}

// Ignores its argument. The strides passed here must match the declaration, and both streams start
// at byte 0 so that one index addresses the same vertex in each.
int tbMeshDataBranchPlatform::Render(std::uintptr_t) {
    gfx::Device& device = Mesh::RequireDevice();
    device.SetVertexDeclaration(m_Declaration.get());
    device.SetStreamSource(0, m_Rings.get(), 0, kRingStride);
    device.SetStreamSource(1, m_Frames.get(), 0, kFrameStride);
    device.SetIndices(m_Indices.get());
    const Mesh::tbCameraFrame camera = Mesh::ActiveCameraFrame();
    Mesh::SetMeshDrawConstants(device, camera.view, camera);
    return 1;
}

// The cast gives the delegate an object of the interface type that declares Render; the virtual
// call still lands in this class.
int tbMeshDataBranchPlatform::RegisterEvents(tbIEventManager* eventManager) {
    eventManager->Subscribe(Events::kRender | Events::kShadowCasterPass,
                            MakeDelegate(static_cast<tbIMeshDataBranch*>(this), &tbIMeshDataBranch::Render),
                            this);
    return 1;
}

}  // namespace Tamber::ProceduralGardens
