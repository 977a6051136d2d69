/*
 * Checks the mesh manager through its public calls: the order of its render passes, its animation
 * sequence table, the built-in shaders, and how static meshes are created, counted, unloaded and
 * deleted. Each test gets a fresh session on a recording device, and tests that need geometry
 * write a quad part file into the scratch data root first. Creations and deletions either act at
 * once or wait for the root's update, so several tests look at the manager before and after that
 * update.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Statistics/StatisticsManager.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/mesh/MeshManager/BuiltInShaders.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/mesh/StaticMeshData/IStaticMeshData.h"
#include "engine/mesh/tests/MeshFixture.h"
#include "platform/gfx_testing/RecordingDevice.h"
#include "platform/os/Text.h"

namespace mesh_test {
namespace {

using Tamber::Events::kAfterRender;
using Tamber::Events::kRender;
using Tamber::Events::kSecondRenderPass;

// Writes down the masks it is called for.
class PassRecorder : public Tamber::tbProcess {
public:
    int Record(std::uintptr_t mask) {
        fired.push_back(static_cast<std::uint32_t>(mask));
        return 1;
    }
    void Subscribe(Tamber::tbEventManager& events, std::uint32_t mask) {
        // The mask is given twice: as the events to listen for and as the argument handed back to
        // Record, which is how one method can tell the passes apart.
        events.Subscribe(mask, Tamber::MakeDelegate(this, &PassRecorder::Record), this, mask);
    }
    std::vector<std::uint32_t> fired;
};

// The order of the members matters: the session takes the device's address when it is built, and
// its destructor shuts the managers down while the device and the scratch data still exist.
class MeshManagerTest : public ::testing::Test {
protected:
    MeshManagerTest() : m_Session(&m_Device) {}

    tbMeshManager& Manager() { return *m_Session.Meshes(); }

    ScratchData m_Data;
    platform::gfx::testing::RecordingDevice m_Device;
    MeshSession m_Session;
};

TEST_F(MeshManagerTest, RenderFiresTheThreePassesInOrderAndThePassOperationsTheirOwn) {
    PassRecorder recorder;
    // Subscribed in the opposite order: the fires, not the list, set the order.
    for (std::uint32_t mask : {4096u, 2048u, 1024u, kAfterRender, kSecondRenderPass, kRender}) {
        recorder.Subscribe(Manager(), mask);
    }
    // Applies the queued subscriptions before the first render, so the recorder is in the lists
    // when the passes fire.
    Manager().Fire(Tamber::Events::kApplyQueued);

    Manager().Render(0);
    // kRender is 4, kSecondRenderPass is 8 and kAfterRender is 0x80000; the three masks of the
    // other operations must not appear here.
    EXPECT_EQ(recorder.fired, (std::vector<std::uint32_t>{4, 8, 0x80000}));
    recorder.fired.clear();
    Manager().RenderShadowCasters(0);
    Manager().RenderReflection(0);
    Manager().RenderRefraction(0);
    EXPECT_EQ(recorder.fired, (std::vector<std::uint32_t>{1024, 2048, 4096}));
}

TEST_F(MeshManagerTest, TheSequenceTableHoldsItsRowsAndTheEdgesOfThePlusThreeRanges) {
    struct Row {
        int sequence;
        std::vector<int> clips;
        int loopPosition;
        float loopTime;
        int transition;
    };
    // Each row gives the sequence, its clips, loop position, loop time and transition. Sequences
    // 35, 36, 92, 93 and 112 play the clip numbered three higher, for example 92 plays 95. The
    // rows sit at the ends of those ranges, where the transition changes from 0 to 2 to 8, and 113
    // breaks the pattern with clip 23.
    const Row rows[] = {
        {0, {0}, 0, 0.0f, 0},       {7, {7}, 0, 1.0f, 6},        {8, {8, 0}, 1, 1.0f, 0},
        {12, {12, 9}, 1, 0.5f, 0},  {20, {20, 23}, 1, 0.25f, 4}, {26, {27, 30}, 1, 0.25f, 5},
        {34, {36, 37}, 1, 1.0f, 7}, {35, {38}, 0, 1.0f, 0},      {36, {39}, 0, 1.0f, 2},
        {92, {95}, 0, 1.0f, 2},     {93, {96}, 0, 1.0f, 8},      {112, {115}, 0, 1.0f, 8},
        {113, {23}, 0, 0.25f, 4},
    };
    const int* clips = Manager().GetClipIndices();
    for (const Row& row : rows) {
        const Tamber::tbAnimationSequence* sequence = Manager().GetAnimationSequence(row.sequence);
        // Asserted rather than expected, because the loop below reads as many clips as the row
        // lists.
        ASSERT_EQ(sequence->clipCount, static_cast<int>(row.clips.size())) << row.sequence;
        for (std::size_t c = 0; c < row.clips.size(); ++c) {
            // A sequence holds no clips itself: its clips field is the offset of its first entry
            // in the index array shared by all sequences.
            EXPECT_EQ(clips[sequence->clips + static_cast<int>(c)], row.clips[c]) << row.sequence;
        }
        EXPECT_EQ(sequence->loopPosition, row.loopPosition) << row.sequence;
        EXPECT_EQ(sequence->loopTime, row.loopTime) << row.sequence;
        EXPECT_EQ(sequence->transition, row.transition) << row.sequence;
    }
    // The unfilled records stay cleared.
    EXPECT_EQ(Manager().GetAnimationSequence(114)->clipCount, 0);
}

TEST_F(MeshManagerTest, AllFortyBuiltInShadersAreRegisteredAndRegisteredAgainAfterReset) {
    auto* materials = Tamber::Material::tbMaterialManager::GetInstance();
    for (const auto& shader : Tamber::Mesh::kBuiltInShaders) {
        EXPECT_NE(materials->FindShader(shader.name), nullptr) << platform::os::ToUtf8(shader.name);
    }
    materials->Reset();
    // Shows that the material manager's reset really dropped the shaders; otherwise the second
    // loop would pass even if the mesh manager registered nothing again.
    EXPECT_EQ(materials->FindShader(L"Unlit Vertex Shader"), nullptr);
    Manager().Reset();
    for (const auto& shader : Tamber::Mesh::kBuiltInShaders) {
        EXPECT_NE(materials->FindShader(shader.name), nullptr) << platform::os::ToUtf8(shader.name);
    }
}

// A mesh belongs to the context that was current when it was created, and the context current at
// the time of UnloadContext picks the meshes to go.
TEST_F(MeshManagerTest, UnloadContextQueuesOnlyTheCurrentContextsMeshes) {
    m_Data.WritePart("Models/Quad.stm", Quad(0, 0, 1, 1));
    CreateWhiteMaterial(L"White");
    Tamber::Tamber* root = m_Session.Root();
    root->SetContext(L"Level");
    Tamber::tbIStaticMesh* level =
        Manager().CreateStaticMesh(L"Level Mesh", L"Models\\Quad.stm", L"White", nullptr, 0, nullptr);
    root->SetContext(L"Menu");
    Tamber::tbIStaticMesh* menu =
        Manager().CreateStaticMesh(L"Menu Mesh", L"Models\\Quad.stm", L"White", nullptr, 0, nullptr);
    ASSERT_NE(level, nullptr);
    ASSERT_NE(menu, nullptr);
    // Switches back, so that the mesh to unload is the older one and not simply the last one
    // created.
    root->SetContext(L"Level");

    Manager().UnloadContext();
    // Queued only: both meshes and both mesh data stay until the root's update.
    EXPECT_EQ(Manager().GetStaticMeshCount(), 2);
    // The mesh data is named after its mesh: "Level Mesh" gives "Level Mesh0 MD".
    EXPECT_NE(Manager().FindStaticMeshData(L"Level Mesh0 MD"), nullptr);

    root->Update();
    EXPECT_EQ(Manager().FindStaticMesh(L"Level Mesh"), nullptr);
    EXPECT_EQ(Manager().FindStaticMesh(L"Menu Mesh"), menu);
    EXPECT_EQ(Manager().FindStaticMeshData(L"Level Mesh0 MD"), nullptr);
    EXPECT_NE(Manager().FindStaticMeshData(L"Menu Mesh0 MD"), nullptr);
    // The total drops from 2 to 1 with the deletion, so it follows the meshes that exist.
    EXPECT_EQ(Manager().GetStatistics()->Block(Tamber::Mesh::tbMeshStatistics::kStatic).total, 1);
}

TEST_F(MeshManagerTest, ResetDeletesEveryMeshAtOnceWithItsMeshData) {
    m_Data.WritePart("Models/Quad.stm", Quad(0, 0, 1, 1));
    CreateWhiteMaterial(L"White");
    Manager().CreateStaticMesh(L"A", L"Models\\Quad.stm", L"White", nullptr, 0, nullptr);
    Manager().CreateStaticMesh(L"B", L"Models\\Quad.stm", L"White", nullptr, 0, nullptr);
    ASSERT_EQ(Manager().GetStaticMeshCount(), 2);
    // No root update follows, so the count and both lists must already be empty when Reset
    // returns.
    Manager().Reset();
    EXPECT_EQ(Manager().GetStaticMeshCount(), 0);
    EXPECT_EQ(Manager().GetStaticMeshList().Size(), 0u);
    EXPECT_EQ(Manager().GetStaticMeshDataList().Size(), 0u);
}

TEST_F(MeshManagerTest, CreatingAMeshWhoseNameExistsReturnsItAndCountsItOnce) {
    m_Data.WritePart("Models/Quad.stm", Quad(0, 0, 1, 1));
    CreateWhiteMaterial(L"White");
    Tamber::tbIStaticMesh* first =
        Manager().CreateStaticMesh(L"A", L"Models\\Quad.stm", L"White", nullptr, 0, nullptr);
    Tamber::tbIStaticMesh* again =
        Manager().CreateStaticMesh(L"A", L"Models\\Quad.stm", L"White", nullptr, 0, nullptr);
    EXPECT_EQ(first, again);
    EXPECT_EQ(Manager().GetStatistics()->Block(Tamber::Mesh::tbMeshStatistics::kStatic).total, 1);
    // With 0 as the second argument the mesh is deleted at once. One deletion brings the total to
    // 0 although the mesh was asked for twice, so repeated creation adds no reference to release.
    Manager().DeleteStaticMesh(first, 0);
    EXPECT_EQ(Manager().GetStatistics()->Block(Tamber::Mesh::tbMeshStatistics::kStatic).total, 0);
}

TEST_F(MeshManagerTest, ADeferredCreationIsMadeAtTheNextUpdateAndCountedThen) {
    m_Data.WritePart("Models/Quad.stm", Quad(0, 0, 1, 1));
    CreateWhiteMaterial(L"White");
    // The 1 before the last argument defers the creation. Null here means only that there is no
    // mesh yet, so a caller has to find it by name after the update.
    EXPECT_EQ(Manager().CreateStaticMesh(L"Later", L"Models\\Quad.stm", L"White", nullptr, 1, nullptr),
              nullptr);
    EXPECT_EQ(Manager().GetStatistics()->Block(Tamber::Mesh::tbMeshStatistics::kStatic).total, 0);
    m_Session.Root()->Update();
    EXPECT_NE(Manager().FindStaticMesh(L"Later"), nullptr);
    EXPECT_EQ(Manager().GetStatistics()->Block(Tamber::Mesh::tbMeshStatistics::kStatic).total, 1);
}

TEST_F(MeshManagerTest, TheStatisticsPageIsAddedToTheStatisticsManager) {
    auto* statistics = Tamber::Statistics::tbStatisticsManager::GetInstance();
    bool found = false;
    for (std::size_t i = 0; i < statistics->GetPageCount(); ++i) {
        // Compares addresses: the manager's own statistics object must be the page, not one like
        // it.
        found = found || statistics->GetPage(i) == Manager().GetStatistics();
    }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace mesh_test
