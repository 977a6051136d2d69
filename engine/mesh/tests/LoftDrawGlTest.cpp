#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/Loft/Loft.h"
#include "engine/mesh/tests/LoftTestSupport.h"
#include "engine/mesh/tests/MeshGlFixture.h"
#include "platform/gfx_testing/GLTestContext.h"

namespace loft_test {
namespace {

using platform::gfx::Color32;
using Tamber::tbInstance;
using Tamber::Mesh::tbLoft;

// Lofts on the real GL device, seen from above by an orthographic camera at
// y = 50: one world unit per pixel, world x to the right, world z up the
// target, the origin at pixel (32, 32).
class LoftDrawGlTest : public mesh_test::OrthographicGlTest<LoftWorld> {
protected:
    LoftDrawGlTest() : OrthographicGlTest({0, 50, 0}, {0, std::numbers::pi_v<float> / 2.0f, 0}) {}

    void SetUp() override {
        OrthographicGlTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        m_Session->MakeMaterial(L"White");
    }

    tbLoft* MakeLoft(const std::wstring& name, const std::wstring& path, Tamber::tbISpline* profile) {
        const tbLoftDesc desc =
            MakeDesc(name, {m_Records.Section(profile, 0.0f)}, m_Records.Levels({1.0f, 2.0f}), L"White");
        return dynamic_cast<tbLoft*>(m_Session->Meshes().CreateLoft(name, path, desc, 0, nullptr));
    }
    // The pixel whose centre lies over world (x, z).
    Color32 Over(float x, float z) {
        return m_Context->PixelAt(static_cast<int>(std::floor(x + 32.0f + 0.5f)),
                                  static_cast<int>(std::floor(32.0f - z + 0.5f)));
    }

    LoftRecords m_Records;
};

// A strip 11 wide from z = -19.5 to 20.5, its edges between pixel centres:
// columns 27 to 37 and rows 12 to 51. Limited to five visible steps it ends
// at the fifth ring after the first, z = 0.5.
TEST_F(LoftDrawGlTest, AStraightLoftCoversItsStripAndGrowsByTheVisibleSteps) {
    m_Session->MakeStraightPath(L"Path", {0, 0, -19.5f}, {0, 0, 20.5f}, 1, 11);
    tbLoft* loft = MakeLoft(L"Strip", L"Path", m_Session->MakeFlatProfile(L"Profile", 2, 3, 5.5f));
    tbInstance* instance = loft->CreateInstance(L"I", {0, 0, 0}, {1, 1, 1}, {}, 0);
    DrawFrame({instance});
    EXPECT_EQ(CountWhite(), 11 * 40);
    EXPECT_EQ(m_Context->PixelAt(27, 12), kWhite);
    EXPECT_EQ(m_Context->PixelAt(37, 51), kWhite);
    EXPECT_EQ(m_Context->PixelAt(26, 30), kBlack);
    EXPECT_EQ(m_Context->PixelAt(38, 30), kBlack);
    EXPECT_EQ(m_Context->PixelAt(32, 11), kBlack);
    EXPECT_EQ(m_Context->PixelAt(32, 52), kBlack);

    loft->SetVisibleSteps(5);
    DrawFrame({instance});
    EXPECT_EQ(CountWhite(), 11 * 20);
    EXPECT_EQ(m_Context->PixelAt(32, 32), kWhite);
    EXPECT_EQ(m_Context->PixelAt(32, 31), kBlack);

    // The instance moves the whole strip.
    loft->SetVisibleSteps(10);
    tbInstance* moved = loft->CreateInstance(L"Moved", {-20, 0, 0}, {1, 1, 1}, {}, 0);
    DrawFrame({moved});
    EXPECT_EQ(CountWhite(), 11 * 40);
    EXPECT_EQ(m_Context->PixelAt(7, 30), kWhite);
    EXPECT_EQ(m_Context->PixelAt(32, 30), kBlack);
}

// A quarter turn from (-16, -16) heading +z to (16, 16) heading +x, about
// (16, -16) with a radius near 32, swept 6 wide.
TEST_F(LoftDrawGlTest, ACurvedLoftCoversItsArcAndAPickRayMeetsItAtItsDistance) {
    auto* path = dynamic_cast<Tamber::tbSpline*>(
        Tamber::tbSplineManager::GetInstance()->CreateSpline(L"Arc", {}, {}, 0, nullptr));
    const float tangent = 32.0f * 0.5523f;
    path->AddNode(L"0", {-16, 0, -16}, {0, 0, 0}, 30, tangent, tangent, 0, 0, 0, nullptr);
    path->AddNode(L"1", {16, 0, 16}, {std::numbers::pi_v<float> / 2.0f, 0, 0}, 30, tangent, tangent, 0, 0, 0,
                  nullptr);
    path->ComputeBounds();
    tbLoft* loft = MakeLoft(L"Curve", L"Arc", m_Session->MakeFlatProfile(L"Profile", 2, 4, 3.0f));
    tbInstance* instance = loft->CreateInstance(L"I", {0, 0, 0}, {1, 1, 1}, {}, 0);
    DrawFrame({instance});
    // Every path step between the ends (which lie on the strip's edges) is
    // covered; the arc's centre and the far corner are not.
    for (int j = 1; j + 1 < 30; ++j) {
        const pm::Vec3 at = path->GetNode(0)->GetStep(j)->position;
        EXPECT_EQ(Over(at.x, at.z), kWhite) << j;
    }
    EXPECT_EQ(Over(16.0f, -16.0f), kBlack);
    EXPECT_EQ(Over(-16.0f, 16.0f), kBlack);
    EXPECT_EQ(Over(0.0f, 0.0f), kBlack);
    // About a quarter of a circle of radius 32, 6 wide.
    const float area = std::numbers::pi_v<float> / 2.0f * 32.0f * 6.0f;
    EXPECT_NEAR(static_cast<float>(CountWhite()), area, 0.1f * area);

    // Straight down onto the middle of the arc: 40 from y = 40.
    const pm::Vec3 middle = path->GetNode(0)->GetStep(15)->position;
    Tamber::Tamber* root = Tamber::Tamber::GetInstance();
    root->SetPickResult({});
    root->SetPickFilter(Tamber::kPickAnyKind);
    root->SetPickRay(middle + pm::Vec3{0, 40, 0}, middle + pm::Vec3{0, -40, 0});
    instance->Fire(Tamber::Events::kPick);
    const Tamber::tbPickResult& result = root->GetPickResult();
    ASSERT_EQ(result.hit, 1);
    EXPECT_NEAR(result.distance, 40.0f, 1e-3f);
    EXPECT_NEAR(result.point.x, middle.x, 1e-3f);
    EXPECT_NEAR(result.point.z, middle.z, 1e-3f);
    EXPECT_EQ(result.instance, instance);
}

}  // namespace
}  // namespace loft_test
