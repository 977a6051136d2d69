// Every mesh render sends the render-state manager's shader options to
// pixel c4, whatever options the mesh data's own model asks for.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/mesh/BonesMeshData/BonesPartFile.h"
#include "engine/mesh/BonesMeshData/IBonesMeshData.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/StaticMeshData/IStaticMeshData.h"
#include "engine/mesh/tests/BonesTestSupport.h"
#include "engine/mesh/tests/MeshFixture.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "platform/gfx/ShaderRegisters.h"
#include "platform/gfx_testing/RecordingDevice.h"

namespace mesh_test {
namespace {

using Tamber::tbMeshPartDesc;
using Tamber::tbProjectModel;

class MeshDataOptionsTest : public ::testing::Test {
public:
    // The part list of one file, kept by the fixture.
    std::vector<const tbMeshPartDesc*> Parts(const std::wstring& file) {
        m_Parts = {{file, {}, -1}};
        return {&m_Parts.front()};
    }

protected:
    MeshDataOptionsTest() : m_Session(&m_Device) {}

    ScratchData m_Data;
    platform::gfx::testing::RecordingDevice m_Device;
    MeshSession m_Session;
    std::vector<tbMeshPartDesc> m_Parts;
};

struct MeshDataKind {
    const char* name;
    // Writes the kind's part file, creates its mesh data with `model` and
    // returns its render (empty when nothing was created).
    std::function<std::function<int()>(MeshDataOptionsTest&, ScratchData&, MeshSession&,
                                       const tbProjectModel&)>
        create;
};

TEST_F(MeshDataOptionsTest, EveryKindSendsTheManagersOptionsNotItsModels) {
    const MeshDataKind kinds[] = {
        {"static",
         [](MeshDataOptionsTest& test, ScratchData& data, MeshSession& session, const tbProjectModel& model) {
             data.WritePart("Models/Quad.stm", Quad(0, 0, 1, 1));
             Tamber::tbIStaticMeshData* made = session.Meshes()->CreateStaticMeshData(
                 L"Static MD", test.Parts(L"Models\\Quad.stm"), &model, 0.0f, 0, nullptr);
             return made != nullptr ? std::function<int()>([made] { return made->Render(0); }) : nullptr;
         }},
        {"skinned",
         [](MeshDataOptionsTest& test, ScratchData& data, MeshSession& session, const tbProjectModel& model) {
             data.WriteBytes("Skins/Arm.skn", Tamber::Mesh::WriteBonesPartFile(bones_test::TwoBoneSkin()));
             Tamber::tbIBonesMeshData* made = session.Meshes()->CreateBonesMeshData(
                 L"Skinned MD", test.Parts(L"Skins\\Arm.skn"), &model, 0.0f, 0, nullptr);
             return made != nullptr ? std::function<int()>([made] { return made->Render(0); }) : nullptr;
         }},
    };
    // Shader type 11 asks for option X and not Y; the manager has Y and not X.
    tbProjectModel model;
    model.layers.push_back({11, 0, 0, 0, 0, 0});
    auto* states = Tamber::RenderState::tbRenderStateManager::GetInstance();
    states->SetShaderOptionX(0);
    states->SetShaderOptionY(1);
    states->ApplyStates(0);
    for (const MeshDataKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const std::function<int()> render = kind.create(*this, m_Data, m_Session, model);
        ASSERT_TRUE(render);
        const float unset[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
        m_Device.SetPixelShaderConstants(platform::gfx::registers::kOptions.first, unset, 1);
        render();
        float options[4] = {};
        m_Device.GetPixelShaderConstants(platform::gfx::registers::kOptions.first, options, 1);
        EXPECT_EQ(std::vector<float>(options, options + 4), (std::vector<float>{0.0f, 1.0f, 0.0f, 0.0f}));
    }
}

}  // namespace
}  // namespace mesh_test
