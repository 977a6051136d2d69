#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Node/Node.h"
#include "engine/core/Parameters/CoreDescs.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/mesh/Mesh/ProjectObject.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/mesh/tests/MeshFixture.h"
#include "engine/mesh/tests/MeshGlFixture.h"
#include "engine/particle/ParticleEmitter/ParticleEmitter.h"
#include "engine/particle/ParticleManager/ParticleManager.h"
#include "platform/image/ImageFiles.h"

namespace particle_test {
namespace {

using platform::gfx::Color32;
using Tamber::Particle::tbParticleEmitter;
using Tamber::Particle::tbParticleManager;

// The sheet's colour of column c, row r (Textures/ParticleSheet.txt).
Color32 SheetCell(int column, int row) {
    return 0xFF000080u | static_cast<Color32>(0x20 + 0x30 * column) << 16 |
           static_cast<Color32>(0x20 + 0x30 * row) << 8;
}

// The unit box of the data set with the particle sheet, on the real GL
// device, seen by the fixture's orthographic camera (one unit a pixel).
class ParticleDrawGlTest : public mesh_test::OrthographicGlTest<mesh_test::MeshSession> {
protected:
    ParticleDrawGlTest() : OrthographicGlTest({0.0f, 0.0f, -10.0f}) {}

    void SetUp() override {
        OrthographicGlTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        m_Managers.Create<tbParticleManager>()->Initialize();
        Tamber::Material::tbMaterialManager::GetInstance()->CreateSimpleMaterial(
            L"Sheet", L"Textures\\ParticleSheet.dds", L"Unlit Vertex Shader", L"Unlit Pixel Shader", 0, 0, 0,
            nullptr);
        m_Box = m_Session->Meshes()->CreateStaticMesh(L"Particle Box", L"Models\\BoxUnit.stm", L"Sheet",
                                                      nullptr, 0, nullptr);
        Tamber::tbDescNode node(L"Host");
        m_Host = std::make_unique<Tamber::tbNode>(&node);
        m_Host->SetPosition({-12.0f, 8.0f, 0.0f});
        m_Host->SetDirection({0.0f, 0.0f, 1.0f});
        m_Host->SetUp({0.0f, 1.0f, 0.0f});
    }
    void TearDown() override {
        if (tbParticleManager* particles = tbParticleManager::PeekInstance()) {
            particles->Shutdown();
        }
        m_Managers.Clear();
        OrthographicGlTest::TearDown();
    }

    int CountLit() {
        int lit = 0;
        for (Color32 pixel : m_Context->ReadTarget()) {
            lit += pixel != kBlack ? 1 : 0;
        }
        return lit;
    }
    Color32 PixelAt(int x, int y) {
        return m_Context->ReadTarget()[static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)];
    }

    Tamber::tbManagerOwner m_Managers;
    mesh_test::ScratchData m_Data;
    Tamber::tbIStaticMesh* m_Box = nullptr;
    std::unique_ptr<Tamber::tbNode> m_Host;
};

TEST_F(ParticleDrawGlTest, AnEmitterDrawsItsLiveParticlesNotItsParkedOnesAndTheCellMovesAcrossTheSheet) {
    // One still particle, 16 units wide, whose cell moves one column a frame.
    Tamber::tbProjectObject definition;
    definition.name = L"Sheet Walk";
    definition.poolSize = 4;
    definition.spawnLimit = 1;
    definition.persistent = 1;
    definition.particlesPerSpawn = 1;
    definition.shape = 4;
    definition.scale = {16.0f, 16.0f};
    definition.animationMode = 1;
    definition.animationSpeed = 30.0f;
    definition.placementDirection = {0.0f, 0.0f, 1.0f};
    definition.placementUp = {0.0f, 1.0f, 0.0f};
    auto* emitter = dynamic_cast<tbParticleEmitter*>(tbParticleManager::GetInstance()->CreateParticleEmitter(
        L"Walk", &definition, m_Box, m_Host.get(), 0, -1, 1, false, nullptr));
    ASSERT_NE(emitter, nullptr);
    ASSERT_EQ(emitter->GetPoolSize(), 4);
    // The box's faces show one cell of the sheet: the texture scale the
    // mesh drawing applies with the cell offsets.
    for (int slot = 0; slot < emitter->GetPoolSize(); ++slot) {
        emitter->GetParticle(slot)->SetParam3(0.2f);
    }

    emitter->Step();
    DrawFrame({emitter->GetParticleInstance()});
    // The host at (-12, 8) is pixel (20, 24); the box covers 16 x 16 pixels
    // around it and the three parked slots draw nothing.
    EXPECT_EQ(CountLit(), 16 * 16);
    EXPECT_EQ(PixelAt(5, 10), kBlack);
    // The face shows the sheet's first cell.
    EXPECT_EQ(PixelAt(20, 24), SheetCell(0, 0));

    std::string error;
    const std::vector<Color32> pixels = m_Context->ReadTarget();
    EXPECT_TRUE(platform::image::WritePng("ParticlesDrawn.png", kSize, kSize, pixels, error)) << error;

    emitter->Step();
    DrawFrame({emitter->GetParticleInstance()});
    EXPECT_EQ(CountLit(), 16 * 16);
    EXPECT_EQ(PixelAt(20, 24), SheetCell(1, 0));
    EXPECT_EQ(PixelAt(13, 17), SheetCell(1, 0));
}

}  // namespace
}  // namespace particle_test
