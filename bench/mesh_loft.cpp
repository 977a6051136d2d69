#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Root/TamberPlatform.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/mesh/Loft/ILoft.h"
#include "engine/mesh/Loft/LoftDescs.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineManager/SplineManager.h"
#include "engine/testing/TestManagers.h"
#include "platform/gfx/NullDevice.h"
#include "platform/math/Vector.h"

namespace {

using Tamber::Vec3;
using Tamber::Mesh::tbLoftDesc;
using Tamber::Mesh::tbLoftLODDesc;
using Tamber::Spline::tbCrossSectionDesc;

// One row of the richest track look: a closed profile of `seed` segments
// around (x, y), its window along the piece and its material.
struct LookRow {
    int seed;
    float halfHeight;
    float x;
    float y;
    float start;
    float end;
    const wchar_t* material;
};

// The 26 rows of the lift-hill look: spine, rails, walkways, handrails, the
// chain, its stairs, ends, pans and rails.
const std::vector<LookRow> kLiftLook = {
    {8, 0.8f, 0, -3.04f, 0, 100, L"Track"},      {8, 0.24f, 2.2f, 0, 0, 100, L"Track"},
    {8, 0.24f, -2.2f, 0, 0, 100, L"Track"},      {4, 0.8f, 3.6f, -1.04f, 0, 100, L"Track"},
    {4, 0.8f, 7.6f, -1.04f, 0, 100, L"Track"},   {4, 0.8f, -3.6f, -1.04f, 0, 100, L"Track"},
    {4, 0.8f, -7.6f, -1.04f, 0, 100, L"Track"},  {4, 0.088f, 7.6f, 0.08f, 0, 100, L"Track"},
    {4, 0.088f, 7.6f, 0.8f, 0, 100, L"Track"},   {4, 0.088f, 7.6f, 1.52f, 0, 100, L"Track"},
    {4, 0.088f, -7.6f, 0.08f, 0, 100, L"Track"}, {4, 0.088f, -7.6f, 0.8f, 0, 100, L"Track"},
    {4, 0.088f, -7.6f, 1.52f, 0, 100, L"Track"}, {4, 0.16f, -0.4f, -0.84f, 8, 95, L"Chain 2"},
    {2, 0.16f, 0.4f, -0.84f, 9, 94, L"Chain"},   {4, 0.16f, 0, -1.24f, 0, 9, L"Stair"},
    {4, 0.16f, 5.6f, -1.24f, 0, 7, L"Stair"},    {4, 0.16f, -5.6f, -1.24f, 0, 7, L"Stair"},
    {4, 0.32f, 0.4f, -0.84f, 5, 10, L"Track"},   {4, 0.32f, 0.4f, -0.84f, 90, 95, L"Track"},
    {4, 0.08f, 1.36f, -0.84f, 8, 91, L"Pan"},    {4, 0.08f, -1.36f, -0.84f, 8, 91, L"Pan"},
    {4, 0.16f, 0.72f, -0.84f, 8, 92, L"Track"},  {4, 0.16f, 0.08f, -0.84f, 8, 92, L"Track"},
    {4, 0.32f, 0.4f, -0.84f, 5, 10, L"Track"},   {4, 0.32f, 0.4f, -0.84f, 90, 95, L"Track"},
};

// A root on the null device with the managers a loft needs and the look's
// descriptions, for one benchmark; the piece paths are made as asked.
class PieceWorld {
public:
    PieceWorld() {
        m_Managers.WithRenderingCore();
        Tamber::TamberInitDirectX(&m_Device, nullptr, 640, 480, 0);
        m_Managers.Create<Tamber::Material::tbMaterialManager>()->Initialize();
        m_Managers.Create<Tamber::tbSplineManager>()->Initialize();
        m_Managers.Create<Tamber::Mesh::tbMeshManager>()->Initialize();
        for (const wchar_t* name : {L"Track", L"Chain", L"Chain 2", L"Stair", L"Pan"}) {
            Tamber::Material::tbMaterialManager::GetInstance()->CreateSimpleMaterial(
                name, L"Textures/White.tga", L"Media\\Shaders\\UnOptVertexAtributes\\Tx1_Unlit_STM.vsh",
                L"Media\\Shaders\\UnOptVertexAtributes\\Tx1_Unlit.psh", 0, 0, 0, nullptr);
        }
        const float factors[] = {1, 2, 3, 4};
        for (int i = 0; i < 4; ++i) {
            m_Levels.push_back(std::make_unique<tbLoftLODDesc>(L"Track LOD Desc " + std::to_wstring(i + 1),
                                                               100.0f * static_cast<float>(i), factors[i]));
        }
        std::vector<const tbLoftLODDesc*> levels;
        for (const auto& level : m_Levels) {
            levels.push_back(level.get());
        }
        for (std::size_t r = 0; r < kLiftLook.size(); ++r) {
            const LookRow& row = kLiftLook[r];
            Tamber::tbISpline* profile =
                Splines().CreateSpline(L"Profile " + std::to_wstring(r), {}, {}, 0, nullptr);
            for (int n = 0; n <= row.seed; ++n) {
                const float angle =
                    2.0f * std::numbers::pi_v<float> * static_cast<float>(n) / static_cast<float>(row.seed);
                profile->AddNode(
                    std::to_wstring(n),
                    {row.x + row.halfHeight * std::cos(angle), row.y + row.halfHeight * std::sin(angle), 0},
                    {angle + std::numbers::pi_v<float> / 2.0f, 0, 0}, 3, 0.1f, 0.1f, 0, 0, 0, nullptr);
            }
            profile->ComputeBounds();
            m_Sections.push_back(std::make_unique<tbCrossSectionDesc>(L"Section", profile, 0.0f));
            m_Descs.push_back(std::make_unique<tbLoftDesc>(
                L"Row " + std::to_wstring(r), std::vector<const tbCrossSectionDesc*>{m_Sections.back().get()},
                levels, row.material, 2, row.start / 100.0f, row.end / 100.0f, 1.0f, 1.0f, 0.5f, 0.0f, 1));
            m_DescList.push_back(m_Descs.back().get());
        }
    }
    ~PieceWorld() {
        Tamber::Mesh::tbMeshManager::GetInstance()->Shutdown();
        Splines().Shutdown();
        Tamber::Material::tbMaterialManager::GetInstance()->Shutdown();
        Tamber::Tamber::GetInstance()->Shutdown();
    }
    PieceWorld(const PieceWorld&) = delete;
    PieceWorld& operator=(const PieceWorld&) = delete;

    // The path of piece `number` of the track: a curved piece of 100 steps,
    // each piece starting where the one before ends.
    static Tamber::tbISpline* MakePiecePath(int number) {
        const Vec3 start = kPieceChord * static_cast<float>(number - 1);
        Tamber::tbISpline* path = Splines().CreateSpline(PieceName(number), {}, {}, 0, nullptr);
        path->AddNode(L"0", start, {0, 0, 0}, 100, 30.0f, 30.0f, 0, 0, 0, nullptr);
        path->AddNode(L"1", start + kPieceChord, {0.8f, -0.2f, 0.3f}, 100, 30.0f, 30.0f, 0, 0, 0, nullptr);
        path->ComputeBounds();
        return path;
    }

    // The loft of piece `number` along its path.
    Tamber::tbILoft* MakeLoft(int number = 1) const {
        return Tamber::Mesh::tbMeshManager::GetInstance()->CreateLoftFromDescs(
            PieceName(number) + L" Loft", PieceName(number), m_DescList, 0, nullptr);
    }
    static Tamber::tbSplineManager& Splines() { return *Tamber::tbSplineManager::GetInstance(); }

private:
    static constexpr Vec3 kPieceChord{40, 10, 80};

    static std::wstring PieceName(int number) { return L"Piece " + std::to_wstring(number); }

    platform::gfx::NullDevice m_Device{640, 480};
    Tamber::Testing::tbTestManagers m_Managers;
    std::vector<std::unique_ptr<tbLoftLODDesc>> m_Levels;
    std::vector<std::unique_ptr<tbCrossSectionDesc>> m_Sections;
    std::vector<std::unique_ptr<tbLoftDesc>> m_Descs;
    std::vector<const tbLoftDesc*> m_DescList;
};

// What the game pays each time a piece is laid: the piece's loft of 26
// surfaces in five groups, swept at four levels with its buffers, and gone
// again.
void BM_BuildTrackPieceLoft(benchmark::State& state) {
    PieceWorld world;
    PieceWorld::MakePiecePath(1);
    for (auto _ : state) {
        Tamber::tbILoft* loft = world.MakeLoft();
        benchmark::DoNotOptimize(loft);
        Tamber::Mesh::tbMeshManager::GetInstance()->DeleteLoft(loft, 0);
    }
}
BENCHMARK(BM_BuildTrackPieceLoft)->Unit(benchmark::kMicrosecond);

// The piece's loft swept again from its middle step (the growing piece's
// rebuild): one ring per part, and every vertex buffer refilled.
void BM_RebuildTrackPieceFromMiddleStep(benchmark::State& state) {
    PieceWorld world;
    PieceWorld::MakePiecePath(1);
    Tamber::tbILoft* loft = world.MakeLoft();
    for (auto _ : state) {
        loft->Rebuild(50);
    }
}
BENCHMARK(BM_RebuildTrackPieceFromMiddleStep)->Unit(benchmark::kMicrosecond);

// Every ring of the piece swept again, as the editor does after moving a node.
void BM_RebuildTrackPieceWhole(benchmark::State& state) {
    PieceWorld world;
    PieceWorld::MakePiecePath(1);
    Tamber::tbILoft* loft = world.MakeLoft();
    for (auto _ : state) {
        loft->Rebuild(-1);
    }
}
BENCHMARK(BM_RebuildTrackPieceWhole)->Unit(benchmark::kMicrosecond);

// One track with its first `state.range(0) - 1` pieces laid, each with its
// path and loft.
class LaidTrack : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State& state) override {
        m_World = std::make_unique<PieceWorld>();
        m_Next = static_cast<int>(state.range(0));
        for (int laid = 1; laid < m_Next; ++laid) {
            PieceWorld::MakePiecePath(laid);
            m_World->MakeLoft(laid);
        }
    }
    void TearDown(const benchmark::State&) override { m_World.reset(); }

protected:
    std::unique_ptr<PieceWorld> m_World;
    int m_Next = 1;
};

// Laying the track's next piece, its path and loft made and gone again.
// What a piece costs must not grow with the track: piece 200 costs what
// piece 1 does.
BENCHMARK_DEFINE_F(LaidTrack, LayTrackPiece)(benchmark::State& state) {
    Tamber::Mesh::tbMeshManager& meshes = *Tamber::Mesh::tbMeshManager::GetInstance();
    for (auto _ : state) {
        Tamber::tbISpline* path = PieceWorld::MakePiecePath(m_Next);
        Tamber::tbILoft* loft = m_World->MakeLoft(m_Next);
        benchmark::DoNotOptimize(loft);
        meshes.DeleteLoft(loft, 0);
        PieceWorld::Splines().DeleteSpline(path, 0);
    }
}
BENCHMARK_REGISTER_F(LaidTrack, LayTrackPiece)->Arg(1)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
