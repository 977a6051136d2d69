#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "engine/mesh/LoftMeshData/LoftMeshDataPlatform.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/tests/LoftTestSupport.h"
#include "platform/gfx/NullDevice.h"

namespace loft_test {
namespace {

using Tamber::Mesh::tbLoftMeshDataPlatform;

// FNV-1a over the bytes of the values given in order: every bit of every
// float counts, so any change to a swept value or its order shows.
class Digest {
public:
    template <class Value>
    Digest& Add(std::span<const Value> values) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
        for (std::size_t i = 0; i < values.size_bytes(); ++i) {
            m_Value = (m_Value ^ bytes[i]) * 0x100000001b3ull;
        }
        return *this;
    }
    template <class Value>
    Digest& Add(const Value& value) {
        return Add(std::span<const Value>(&value, 1));
    }
    std::uint64_t Value() const { return m_Value; }

private:
    std::uint64_t m_Value = 0xcbf29ce484222325ull;
};

// One part's vertices, every level's index list and its box.
std::uint64_t PartDigest(const tbLoftMeshDataPlatform& data, int part) {
    Digest digest;
    const auto* vertices = data.GetPartVertices(part);
    digest.Add(std::span(vertices, static_cast<std::size_t>(data.GetPartVertexCount(part))));
    for (int level = 0; level < data.GetLODCount(); ++level) {
        const int count = 3 * data.GetPartTriangleCount(part, level);
        digest.Add(count);
        if (count > 0) {
            digest.Add(std::span(data.GetPartIndices(part, level), static_cast<std::size_t>(count)));
        }
    }
    digest.Add(*data.GetPartBoundingBox(part));
    return digest.Value();
}

// The bytes of a locked device buffer.
template <class Buffer>
void AddBuffer(Digest& digest, Buffer* buffer) {
    ASSERT_NE(buffer, nullptr);
    const auto* bytes = static_cast<const unsigned char*>(buffer->Lock());
    ASSERT_NE(bytes, nullptr);
    digest.Add(std::span(bytes, buffer->ByteSize()));
    buffer->Unlock();
}

// The vertex buffer, every level's index buffer and the data's box.
std::uint64_t BufferDigest(tbLoftMeshDataPlatform& data) {
    Digest digest;
    AddBuffer(digest, data.GetVertexBuffer());
    for (int level = 0; level < data.GetLODCount(); ++level) {
        AddBuffer(digest, data.GetIndexBuffer(level));
    }
    digest.Add(data.GetBoundingBox());
    return digest.Value();
}

// One surface of the pinned looks: a closed profile of `seed` segments of
// three steps about (x, y) with radius `radius`, blending towards radius
// `radius` x `grow` at each further section position, and how it is swept.
struct Surface {
    int seed;
    float radius;
    float x;
    float y;
    std::vector<float> sectionPositions;
    float grow;
    float start;
    float end;
    int mode;
    std::uint8_t orient;
    std::vector<float> factors;
};

class LoftSweepDigestTest : public ::testing::Test {
protected:
    Tamber::tbISpline* MakeRing(const std::wstring& name, const Surface& surface, float radius) {
        Tamber::tbISpline* profile = Splines().CreateSpline(name, {}, {}, 0, nullptr);
        for (int n = 0; n <= surface.seed; ++n) {
            const float angle =
                2.0f * std::numbers::pi_v<float> * static_cast<float>(n) / static_cast<float>(surface.seed);
            profile->AddNode(
                std::to_wstring(n),
                {surface.x + radius * std::cos(angle), surface.y + radius * std::sin(angle), 0.0f},
                {angle + std::numbers::pi_v<float> / 2.0f, 0.0f, 0.0f}, 3, 0.1f, 0.1f, 0.0f, 0.0f, 0,
                nullptr);
        }
        profile->ComputeBounds();
        return profile;
    }

    tbLoftDesc MakeSurface(const Surface& surface) {
        const std::wstring name = L"Surface " + std::to_wstring(m_Surfaces++);
        std::vector<const tbCrossSectionDesc*> sections;
        float radius = surface.radius;
        for (float position : surface.sectionPositions) {
            sections.push_back(m_Records.Section(
                MakeRing(name + L" " + std::to_wstring(sections.size()), surface, radius), position));
            radius *= surface.grow;
        }
        return tbLoftDesc(name, sections, m_Records.Levels(surface.factors), L"M", surface.mode,
                          surface.start, surface.end, 1.5f, 0.75f, 0.25f, -0.5f, surface.orient);
    }

    tbLoftMeshDataPlatform* Make(const std::wstring& name, Tamber::tbISpline* path,
                                 const std::vector<Surface>& surfaces, const Tamber::tbProjectModel* model) {
        std::vector<tbLoftDesc> descs;
        descs.reserve(surfaces.size());
        for (const Surface& surface : surfaces) {
            descs.push_back(MakeSurface(surface));
        }
        std::vector<const tbLoftDesc*> list;
        list.reserve(descs.size());
        for (const tbLoftDesc& desc : descs) {
            list.push_back(&desc);
        }
        return dynamic_cast<tbLoftMeshDataPlatform*>(
            m_World.Meshes().CreateLoftMeshData(name, path, list, model, 0, nullptr));
    }

    static Tamber::tbSplineManager& Splines() { return *Tamber::tbSplineManager::GetInstance(); }

    platform::gfx::NullDevice m_Device{640, 480};
    LoftWorld m_World{&m_Device};
    LoftRecords m_Records;
    int m_Surfaces = 0;
};

// A curved, banked piece of 100 steps with the track's windows, and a
// three-segment path whose surfaces blend across several cross sections
// (two at one position), both texture placements and both orientations:
// every vertex, index, box and buffer byte stays what the sweep gave when
// these values were taken, after the build and after rebuilds of the moved
// path from its middle step and whole.
TEST_F(LoftSweepDigestTest, EverySweptValueStaysAsPinned) {
    Tamber::tbISpline* piece = Splines().CreateSpline(L"Piece", {}, {}, 0, nullptr);
    piece->AddNode(L"0", {0, 0, 0}, {0, 0, 0.2f}, 100, 30.0f, 30.0f, 0, 0, 0, nullptr);
    piece->AddNode(L"1", {40, 10, 80}, {0.8f, -0.2f, 0.3f}, 100, 30.0f, 30.0f, 0, 0, 0, nullptr);
    piece->ComputeBounds();
    const std::vector<Surface> pieceSurfaces = {
        {8, 0.8f, 0.0f, -3.04f, {0.0f}, 1.0f, 0.0f, 1.0f, 2, 1, {1, 2, 3, 4}},
        {4, 0.16f, -0.4f, -0.84f, {0.0f}, 1.0f, 0.08f, 0.95f, 2, 1, {1, 2, 3, 4}},
        {2, 0.16f, 0.4f, -0.84f, {0.0f}, 1.0f, 0.09f, 0.94f, 1, 1, {1, 2, 3, 4}},
        {4, 0.32f, 0.4f, -0.84f, {0.0f}, 1.0f, 0.05f, 0.1f, 0, 1, {1, 2, 3, 4}},
        {4, 0.08f, 1.36f, -0.84f, {0.0f, 1.0f}, 2.0f, 0.08f, 0.91f, 1, 0, {1, 2, 3, 4}},
    };
    tbLoftMeshDataPlatform* pieceData = Make(L"Piece Data", piece, pieceSurfaces, nullptr);
    ASSERT_NE(pieceData, nullptr);

    auto* winding = m_World.MakePolyline(L"Winding", {{0, 0, 0}, {10, 2, 20}, {-5, 4, 40}, {0, 0, 60}}, 12);
    const std::vector<Surface> windingSurfaces = {
        {4, 1.0f, 0.0f, 0.0f, {0.0f, 0.3f, 0.3f, 1.0f}, 1.5f, 0.0f, 1.0f, 1, 1, {1.0f, 1.5f, 2.5f}},
        {8, 0.5f, 2.0f, 1.0f, {0.0f, 0.5f}, 0.5f, 0.0f, 1.0f, 0, 0, {1.0f, 2.0f, 3.0f}},
        {2, 2.0f, -1.0f, 0.0f, {0.2f, 0.9f}, 3.0f, 0.0f, 1.0f, 2, 1, {1.0f, 3.0f, 7.0f}},
    };
    Tamber::tbProjectModel model;
    model.batchCopies = 3;
    tbLoftMeshDataPlatform* windingData = Make(L"Winding Data", winding, windingSurfaces, &model);
    ASSERT_NE(windingData, nullptr);

    const auto check = [](tbLoftMeshDataPlatform& data, const std::vector<std::uint64_t>& parts,
                          std::uint64_t buffers) {
        ASSERT_EQ(data.GetPartCount(), static_cast<int>(parts.size()));
        for (int part = 0; part < data.GetPartCount(); ++part) {
            EXPECT_EQ(PartDigest(data, part), parts[static_cast<std::size_t>(part)]) << "part " << part;
        }
        EXPECT_EQ(BufferDigest(data), buffers);
    };
    {
        SCOPED_TRACE("piece built");
        check(*pieceData,
              {0xd84ff9b8540f4a2full, 0x068672c73a225357ull, 0xfee225655452698bull, 0x4a22fefd6a0fc9fdull,
               0x14ffe7941dc0f42dull},
              0xb835513835886f11ull);
    }
    {
        SCOPED_TRACE("winding path built");
        check(*windingData, {0x64b2a7649befca7bull, 0xb33a41875551a580ull, 0xe2e73f403c7bd572ull},
              0xc2aab17615414b3bull);
    }

    // The piece's far end moves, as when the player drags it.
    Tamber::tbISplineNode* end = piece->GetNode(1);
    end->SetPosition(end->GetPosition() + platform::math::Vec3{3.0f, -2.0f, 1.0f});
    piece->ComputeBounds();
    pieceData->BuildLODs(1, 50);
    {
        SCOPED_TRACE("piece rebuilt from step 50");
        check(*pieceData,
              {0x2add8ad3ec2243bfull, 0x20faa8a19ff20443ull, 0x57037fcfed6e76f4ull, 0x4a22fefd6a0fc9fdull,
               0x3546ffbfac921f2dull},
              0x331f028da5dcee9aull);
    }
    pieceData->BuildLODs(1, -1);
    {
        SCOPED_TRACE("piece rebuilt whole");
        check(*pieceData,
              {0x9e25a0a630eabe46ull, 0xc79c583ba4b76d00ull, 0xcbc6b42c67a45529ull, 0xe12374fd2f260ee7ull,
               0x6afe6793518c8072ull},
              0xdfdb839e16176dd7ull);
    }
}

}  // namespace
}  // namespace loft_test
