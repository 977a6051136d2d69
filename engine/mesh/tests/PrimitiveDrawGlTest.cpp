#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/Primitive/Primitive.h"
#include "engine/mesh/tests/MeshFixture.h"
#include "engine/mesh/tests/MeshGlFixture.h"
#include "engine/mesh/tests/PrimitiveTestSupport.h"
#include "platform/gfx_testing/GLTestContext.h"

namespace primitive_test {
namespace {

using platform::gfx::Color32;
using Tamber::tbInstance;
using Tamber::Mesh::tbPrimitive;

// Supports on the real GL device, seen from the side by an orthographic
// camera at z = -50 looking along +z: one world unit per pixel, world x to
// the right and y up, pixel (i, j) centred over world (i - 32, 32 - j).
class PrimitiveDrawGlTest : public mesh_test::OrthographicGlTest<mesh_test::MeshSession> {
protected:
    PrimitiveDrawGlTest() : OrthographicGlTest({0, 0, -50}) {}

    void SetUp() override {
        OrthographicGlTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        mesh_test::CreateWhiteMaterial(L"White");
    }

    PrimitiveRecords m_Records;
};

// A leg of radius 5.5 from y = -19.5 to y = 20.5 (its 32-sided rings reach
// x = -5.5 and 5.5 exactly): columns 27 to 37 and rows 12 to 51, edges
// between pixel centres.
TEST_F(PrimitiveDrawGlTest, ASupportCylinderCoversItsPixelsAndAPickRayHitsIt) {
    const tbPrimitiveDesc leg = m_Records.Desc(L"Support Primitive Desc - 1",
                                               {m_Records.Cylinder({0, -19.5f, 0}, {0, 20.5f, 0}, 5.5f, 32)});
    auto* support = dynamic_cast<tbPrimitive*>(
        m_Session->Meshes()->CreatePrimitiveFromDescs(L" Support 1", {}, {}, {&leg}, nullptr, 0, nullptr));
    ASSERT_NE(support, nullptr);
    tbInstance* instance = support->CreateInstance(L"I", {0, 0, 0}, {1, 1, 1}, {}, 0);
    DrawFrame({instance});
    EXPECT_EQ(CountWhite(), 11 * 40);
    EXPECT_EQ(m_Context->PixelAt(27, 12), kWhite);
    EXPECT_EQ(m_Context->PixelAt(37, 51), kWhite);
    EXPECT_EQ(m_Context->PixelAt(26, 30), kBlack);
    EXPECT_EQ(m_Context->PixelAt(38, 30), kBlack);
    EXPECT_EQ(m_Context->PixelAt(32, 11), kBlack);
    EXPECT_EQ(m_Context->PixelAt(32, 52), kBlack);

    // Straight through the leg from the camera's side: the ray meets the far
    // wall from inside, near z = 5.5.
    Tamber::Tamber* root = Tamber::Tamber::GetInstance();
    root->SetPickResult({});
    root->SetPickFilter(Tamber::kPickAnyKind);
    root->SetPickRay({0.3f, 2.0f, -50.0f}, {0.3f, 2.0f, 50.0f});
    instance->Fire(Tamber::Events::kPick);
    const Tamber::tbPickResult& result = root->GetPickResult();
    ASSERT_EQ(result.hit, 1);
    EXPECT_NEAR(result.point.x, 0.3f, 1e-4f);
    EXPECT_NEAR(result.point.y, 2.0f, 1e-4f);
    EXPECT_NEAR(result.point.z, std::sqrt(5.5f * 5.5f - 0.09f), 0.05f);
    EXPECT_NEAR(result.distance, 50.0f + result.point.z, 1e-3f);
    EXPECT_EQ(result.instance, instance);

    // A second instance moved 20 to the left draws the same leg there.
    tbInstance* moved = support->CreateInstance(L"Moved", {-20, 0, 0}, {1, 1, 1}, {}, 0);
    DrawFrame({moved});
    EXPECT_EQ(CountWhite(), 11 * 40);
    EXPECT_EQ(m_Context->PixelAt(7, 30), kWhite);
    EXPECT_EQ(m_Context->PixelAt(32, 30), kBlack);
}

}  // namespace
}  // namespace primitive_test
