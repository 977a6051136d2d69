/*
 * Renders static meshes through a GL test context and compares the finished target pixel by pixel
 * with the squares they should cover. The fixture writes small part files, and each test builds a
 * mesh from them, places elements or instances with CentreOf, draws a frame and hands the expected
 * squares to ExpectExactly. The statistics block is read as well, because the picture alone can't
 * tell how many draw calls produced it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/StaticMesh/StaticMesh.h"
#include "engine/mesh/tests/MeshFixture.h"
#include "engine/mesh/tests/MeshGlFixture.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "platform/gfx_testing/GLTestContext.h"

namespace mesh_test {
namespace {

using platform::gfx::Color32;
using Tamber::tbInstance;
using Tamber::Mesh::tbMeshStatistics;
using Tamber::Mesh::tbStaticMesh;

// A pixel rectangle: columns x to x + width - 1, rows y to y + height - 1.
struct Square {
    int x;
    int y;
    int width = 4;
    int height = 4;
};

// The world point at the centre of a 4 x 4 pixel square, for a camera that
// maps world x -32..32 and y 32..-32 onto the 64 x 64 target.
platform::math::Vec3 CentreOf(const Square& square) {
    // World y points up while pixel rows count downwards, hence the flipped sign. The square at
    // (4, 4) has its centre at pixel (6, 6), which gives x = 6 - 32 = -26 and y = 32 - 6 = 26.
    return {static_cast<float>(square.x) + 2.0f - 32.0f, 32.0f - (static_cast<float>(square.y) + 2.0f), 0.0f};
}

class StaticMeshGlTest : public OrthographicGlTest<MeshSession> {
protected:
    StaticMeshGlTest() : OrthographicGlTest({0.0f, 0.0f, -10.0f}) {}

    void SetUp() override {
        OrthographicGlTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so this one has to
        // stop by itself.
        if (HasFatalFailure()) {
            return;
        }
        CreateWhiteMaterial(L"White");
        // A 4 x 4 square centred on the origin.
        m_Data.WritePart("Models/Square.stm", Quad(-2, -2, 2, 2));
    }

    // Every pixel white inside one of the squares and black elsewhere.
    void ExpectExactly(const std::vector<Square>& squares) {
        // Reads back what the last frame left in the target, so the call has to follow DrawFrame.
        const std::vector<Color32> pixels = m_Context->ReadTarget();
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kSize * kSize));
        int wrong = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                bool inside = false;
                for (const Square& s : squares) {
                    // Squares may overlap or touch, since a pixel counts as inside as soon as one
                    // of them holds it.
                    inside = inside || (x >= s.x && x < s.x + s.width && y >= s.y && y < s.y + s.height);
                }
                const Color32 pixel = pixels[static_cast<std::size_t>(y) * kSize + x];
                // The increment runs only for a wrong pixel, so the first five are printed while
                // the total keeps counting.
                if (pixel != (inside ? kWhite : kBlack) && wrong++ < 5) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is 0x" << std::hex << pixel;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }

    tbMeshStatistics::tbBlock& Counters() {
        return m_Session->Meshes()->GetStatistics()->Block(tbMeshStatistics::kStatic);
    }

    // Holds the part files that the meshes load by name, so a part is written here before its mesh
    // is created.
    ScratchData m_Data;
};

TEST_F(StaticMeshGlTest, FifteenElementsOfAThreePartMeshInFiveCopiesDrawInTwoBatchesCoveringTheirSquares) {
    // Three shapes, so that a batch drawn from the wrong copies shows.
    m_Data.WritePart("Models/P0.stm", Quad(-2, -2, 2, 2));
    m_Data.WritePart("Models/P1.stm", Quad(-2, -1, 2, 1));
    m_Data.WritePart("Models/P2.stm", Quad(-1, -2, 1, 2));
    Tamber::tbProjectModel model;
    // Three parts in five copies give geometry for 15 elements, exactly as many as the instance
    // has.
    model.batchCopies = 5;
    auto* mesh = dynamic_cast<tbStaticMesh*>(m_Session->Meshes()->CreateStaticMeshFromFiles(
        L"Train", {L"Models\\P0.stm", L"Models\\P1.stm", L"Models\\P2.stm"}, L"White", &model, 0, nullptr));
    tbInstance* instance = mesh->CreateInstance(L"Cars", {}, {1, 1, 1}, {}, 15);
    std::vector<Square> squares;
    for (int i = 0; i < 15; ++i) {
        // Columns start at 4, 16, 28, 40 and 52 and rows at 4, 16 and 28, so black gaps separate
        // the cells.
        const Square cell{4 + 12 * (i % 5), 4 + 12 * (i / 5)};
        instance->GetGroup(0)->GetElement(i)->SetLocalOffset(CentreOf(cell));
        const int part = i % 3;
        // Part 1 is 4 wide and 2 high, so it starts one row lower in its cell. Part 2 is 2 wide
        // and 4 high, so it starts one column further right.
        squares.push_back(part == 0   ? cell
                          : part == 1 ? Square{cell.x, cell.y + 1, 4, 2}
                                      : Square{cell.x + 1, cell.y, 2, 4});
    }
    DrawFrame({instance});
    EXPECT_EQ(Counters().renderCalls, 2);
    // Two triangles for each of the 15 quads.
    EXPECT_EQ(Counters().trianglesRendered, 30);
    ExpectExactly(squares);
}

TEST_F(StaticMeshGlTest, ThirtyOnePartInstancesDrawThirtyCallsAndAHiddenOneIsLeftOut) {
    auto* mesh = dynamic_cast<tbStaticMesh*>(
        m_Session->Meshes()->CreateStaticMesh(L"Post", L"Models\\Square.stm", L"White", nullptr, 0, nullptr));
    std::vector<tbInstance*> instances;
    std::vector<Square> squares;
    for (int i = 0; i < 30; ++i) {
        squares.push_back({2 + 10 * (i % 6), 2 + 10 * (i / 6)});
        instances.push_back(
            mesh->CreateInstance(L"Post " + std::to_wstring(i), CentreOf(squares.back()), {1, 1, 1}, {}, 0));
    }
    DrawFrame(instances);
    EXPECT_EQ(Counters().renderCalls, 30);
    ExpectExactly(squares);

    // Far below the view, the instance is also left out of the draw calls, as the count of 29
    // shows.
    instances[7]->SetPosition({0.0f, -100000.0f, 0.0f});
    squares.erase(squares.begin() + 7);
    // Cleared by hand so that the next count covers the second frame alone.
    Counters().renderCalls = 0;
    DrawFrame(instances);
    EXPECT_EQ(Counters().renderCalls, 29);
    ExpectExactly(squares);
}

}  // namespace
}  // namespace mesh_test
