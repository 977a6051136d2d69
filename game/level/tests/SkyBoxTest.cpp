#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Element/Instance.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/material/Texture/TexturePlatform.h"
#include "engine/mesh/Mesh/IMeshGroup.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/mesh/StaticMesh/StaticMesh.h"
#include "engine/spt/QuadTree/QuadTree.h"
#include "game/core/Game.h"
#include "game/core/tests/GameSession.h"
#include "game/level/SkyBox.h"
#include "platform/os/Log.h"

namespace {

using Tamber::tbGame;

class SkyBoxTest : public ::testing::Test {
protected:
    Tamber::Testing::tbGameSession session;
};

// Every part: its texture sampled with point filters, an unlit material of
// it, the mesh drawn up to 100000 feet and into the lake's reflection, one
// instance at y -25000 and scale 50000 that draws through the world's render
// and is not filed in the quad tree.
TEST_F(SkyBoxTest, EveryPartIsPointSampledMirroredAndDrawnWithTheWorldOnly) {
    tbGame* game = session.StartGame(L"Level1", L"Campaign");
    auto* materials = Tamber::Material::tbMaterialManager::GetInstance();
    auto* meshes = Tamber::Mesh::tbMeshManager::GetInstance();
    const auto* tree = dynamic_cast<const Tamber::SPT::tbQuadTree*>(game->m_QuadTree);
    ASSERT_NE(tree, nullptr);
    // Registrations queued on the world take effect at its next update.
    session.Root()->Update();
    game->m_World->Fire(Tamber::Events::kRender);
    for (const Tamber::tbSkyPart& part : Tamber::kSkyParts) {
        SCOPED_TRACE(std::wstring(part.mesh));
        const auto* texture =
            dynamic_cast<const Tamber::Material::tbTexturePlatform*>(materials->FindTexture(part.texture));
        ASSERT_NE(texture, nullptr);
        EXPECT_GT(texture->GetHeight(), 0) << "made from the data set's file";
        EXPECT_EQ(texture->GetMipFilter(), 1);
        EXPECT_EQ(texture->GetMinFilter(), 1);
        EXPECT_EQ(texture->GetMagFilter(), 1);
        ASSERT_NE(materials->FindMaterial(part.material), nullptr);

        auto* mesh = dynamic_cast<Tamber::Mesh::tbStaticMesh*>(meshes->FindStaticMesh(part.mesh));
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->GetDrawDistance(), 100000.0f);
        const auto* group = dynamic_cast<const Tamber::tbIStaticGroup*>(mesh->GetMeshGroup(0));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->GetGroupValueB(), 1);
        EXPECT_EQ(group->GetGroupValueC(), 0);
        EXPECT_EQ(group->GetMaterial(), materials->FindMaterial(part.material));
        ASSERT_EQ(mesh->GetInstanceCount(), 1);
        Tamber::tbInstance* instance = mesh->GetInstance(0);
        EXPECT_EQ(instance->GetName(), part.instance);
        EXPECT_EQ(instance->GetPosition().x, 0.0f);
        EXPECT_EQ(instance->GetPosition().y, -25000.0f);
        EXPECT_EQ(instance->GetPosition().z, 0.0f);
        EXPECT_EQ(instance->GetScale().x, 50000.0f);
        EXPECT_EQ(instance->GetScale().y, 50000.0f);
        EXPECT_EQ(instance->GetScale().z, 50000.0f);
        const std::vector<Tamber::tbInstance*>& queue = mesh->GetDrawQueue();
        EXPECT_NE(std::find(queue.begin(), queue.end(), instance), queue.end())
            << "queued by the world's render";
        EXPECT_EQ(tree->GetItemCell(instance), nullptr);
    }
}

// A sky material that already exists under its name makes no texture of the
// part's file: the set-up leaves that texture's filters out, says so once,
// and still builds the part.
TEST_F(SkyBoxTest, ASkyTextureTheMaterialManagerLacksIsLoggedOnceAndThePartStillStands) {
    auto* materials = Tamber::Material::tbMaterialManager::GetInstance();
    materials->CreateSimpleMaterial(L"Sky Top Material", L"Textures\\Checker.dds", L"Unlit Vertex Shader",
                                    L"Unlit Pixel Shader", 0, 1, 0, nullptr);
    platform::os::ResetWarningsForTests();
    ::testing::internal::CaptureStderr();
    session.StartGame(L"Level1", L"Campaign");
    const std::string log = ::testing::internal::GetCapturedStderr();
    platform::os::ResetWarningsForTests();
    EXPECT_EQ(materials->FindTexture(L"Textures\\skies\\dusko1_up.tga"), nullptr);
    const std::string message = "The level has no texture \"Textures\\skies\\dusko1_up.tga\"";
    const std::size_t first = log.find(message);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(message, first + 1), std::string::npos) << log;
    Tamber::tbIStaticMesh* top = Tamber::Mesh::tbMeshManager::GetInstance()->FindStaticMesh(L"Sky Top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetInstanceCount(), 1);
    // The other parts keep their point filters.
    const auto* side = dynamic_cast<const Tamber::Material::tbTexturePlatform*>(
        materials->FindTexture(L"Textures\\skies\\dusko1_rt.tga"));
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->GetMagFilter(), 1);
}

}  // namespace
