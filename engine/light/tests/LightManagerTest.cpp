// The light manager and its lights on a recording device: lists, creation
// and deletion through the root, the shadow entry's frame bookkeeping, the
// shadow-map binding of receivers and the failures the lights report.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/light/Directional/DirectionalPlatform.h"
#include "engine/light/HDR/IHDR.h"
#include "engine/light/Light/LightDescs.h"
#include "engine/light/LightManager/LightManagerPlatform.h"
#include "engine/light/Point/Point.h"
#include "engine/light/tests/LightTestSupport.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/material/Texture/ITexture.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "engine/testing/TestManagers.h"
#include "platform/gfx_testing/RecordingDevice.h"
#include "platform/os/Fatal.h"

namespace light_test {
namespace {

using Tamber::tbInstance;
using Tamber::Light::tbDirectional;
using Tamber::Light::tbIDirectional;
using Tamber::Light::tbIPoint;
using Tamber::Light::tbLightManager;
using Tamber::Light::tbLightManagerPlatform;
using Tamber::Material::tbMaterialManager;

// A recording device that can be told to refuse the shadow map's format.
class LightDevice : public platform::gfx::testing::RecordingDevice {
public:
    // A refused format returns null before the base class is reached, so a refusal leaves no
    // texture behind. Other formats still go through: with R32F refused, the light manager can
    // still build its white texture, which the missing-map test relies on.
    std::unique_ptr<platform::gfx::Texture> CreateTexture(int width, int height, int levels,
                                                          platform::gfx::Format format,
                                                          platform::gfx::Usage usage) override {
        if (refuseR32F && format == platform::gfx::Format::R32F) {
            return nullptr;
        }
        return RecordingDevice::CreateTexture(width, height, levels, format, usage);
    }
    // False at the start, so that SetUp gets a real shadow map. A test sets it between
    // ReleaseShadowTargets and CreateShadowTargets to make just the second creation fail.
    bool refuseR32F = false;
};

// A root on a recording device with an initialised light manager.
class LightManagerTest : public ::testing::Test {
protected:
    // The order matters: the root is given its device before the material and light managers are
    // created, and the light manager comes last because ApplyShadowMap works with the material
    // manager's texture stage. TearDown goes through the same managers in reverse.
    void SetUp() override {
        m_Managers.WithRenderingCore();
        Tamber::TamberInitDirectX(&m_Device, nullptr, 640, 480, 0);
        m_Managers.Create<tbMaterialManager>();
        CreateLightManager();
    }
    void TearDown() override {
        // A test may already have shut down and dropped the light manager itself. m_Manager is
        // then stale, so the optional, not the pointer, decides whether there is anything left to
        // close.
        if (m_Lights.has_value()) {
            m_Manager->Shutdown();
            m_Lights.reset();
        }
        tbMaterialManager::GetInstance()->Shutdown();
        Tamber::Tamber::GetInstance()->Shutdown();
    }
    // A new light manager, initialised, in place of the one there was.
    void CreateLightManager() {
        // Dropping the old manager does not call its Shutdown, so a test that replaces a running
        // manager calls Shutdown first. The reset also takes the old one out of the singleton slot
        // before the new one is built. Initialize reads the environment switches again.
        m_Lights.reset();
        m_Manager = m_Lights.emplace().Get();
        m_Manager->Initialize();
    }

    // The name is the key: a second call in the same test returns the light that already exists
    // instead of making another.
    tbIDirectional* Sun() { return m_Manager->CreateDirectional(L"Sun", 0.5f, 0.6f, 0.7f, 1.0f, 0, nullptr); }

    // Counts the shadow casters' pass (Events::kShadowCasterPass on the light
    // manager's caster events).
    struct CasterCounter : Tamber::tbProcess {
        // Drawing nothing keeps the device's call log limited to what the light manager itself
        // does; the count alone shows how often the pass reached its casters.
        int Draw(std::uintptr_t) {
            ++draws;
            return 1;
        }
        int draws = 0;
    };
    // The subscription keeps the counter's address, so the counter has to be alive for each
    // RenderShadowMap call that may draw casters. It belongs to the manager of the moment and is
    // not carried over by CreateLightManager.
    void Subscribe(CasterCounter& counter) {
        m_Manager->GetShadowCasterEvents().Subscribe(Tamber::Events::kShadowCasterPass,
                                                     Tamber::MakeDelegate(&counter, &CasterCounter::Draw),
                                                     &counter);
    }

    // Declared first and so destroyed last: the managers below hold textures made by this device
    // and go before it.
    LightDevice m_Device;
    Tamber::Testing::tbTestManagers m_Managers;
    // Owns the manager. m_Manager is a plain pointer taken from it and is only valid until the
    // next reset or emplace.
    std::optional<Tamber::tbOwnedManager<tbLightManager, tbLightManagerPlatform>> m_Lights;
    tbLightManagerPlatform* m_Manager = nullptr;
};

TEST_F(LightManagerTest, TheManagerInstallsItselfAsTheShadowMapSource) {
    EXPECT_EQ(Tamber::Material::GetShadowMapSource(), m_Manager);
    EXPECT_EQ(m_Manager->GetName(), L"LightManager");
    EXPECT_NE(m_Manager->GetHDR(), nullptr);
    m_Manager->Shutdown();
    m_Lights.reset();
    EXPECT_EQ(tbLightManager::PeekInstance(), nullptr);
    Tamber::Material::tbIShadowMapSource* standIn = Tamber::Material::GetShadowMapSource();
    EXPECT_EQ(standIn->GetShadowLight(), nullptr);
    EXPECT_EQ(standIn->ApplyShadowMap(0), 1);
}

// Indices follow the order of creation, and an index outside the list, on either side, gives null,
// as does an unknown name.
TEST_F(LightManagerTest, DirectionalLightsAreFoundByNameAndIndex) {
    tbIDirectional* sun = Sun();
    ASSERT_NE(sun, nullptr);
    tbIDirectional* moon = m_Manager->CreateDirectional(L"Moon", 0.1f, 0.1f, 0.2f, 1.0f, 0, nullptr);
    EXPECT_EQ(m_Manager->FindDirectional(L"Sun"), sun);
    EXPECT_EQ(m_Manager->GetDirectional(0), sun);
    EXPECT_EQ(m_Manager->GetDirectional(1), moon);
    EXPECT_EQ(m_Manager->GetDirectional(2), nullptr);
    EXPECT_EQ(m_Manager->GetDirectional(-1), nullptr);
    EXPECT_EQ(m_Manager->FindDirectional(L"Star"), nullptr);

    float colour[4] = {};
    sun->GetColor(colour);
    EXPECT_FLOAT_EQ(colour[1], 0.6f);
    // A second light of the same name is the first one, colour unchanged.
    EXPECT_EQ(m_Manager->CreateDirectional(L"Sun", 0.0f, 0.0f, 0.0f, 0.0f, 0, nullptr), sun);
    sun->GetColor(colour);
    EXPECT_FLOAT_EQ(colour[0], 0.5f);
    // CreateDirectional takes no position, so this reads the starting value, (1, 1, 1). Positions
    // are given to the instances.
    float position[3] = {};
    sun->GetPosition(position);
    EXPECT_EQ(std::vector<float>(position, position + 3), std::vector<float>({1.0f, 1.0f, 1.0f}));

    // Deletion takes effect at once and closes the gap: the moon moves from index 1 to index 0. An
    // index kept across a deletion can therefore name another light.
    m_Manager->DeleteDirectional(sun, 0);
    EXPECT_EQ(m_Manager->FindDirectional(L"Sun"), nullptr);
    EXPECT_EQ(m_Manager->GetDirectional(0), moon);
}

// A point light offers the same instance calls as a directional one but carries them out as
// no-ops: creation gives null, the count stays 0 and deletion reports 1. Its position is held by
// the light itself, unlike the directional light's.
TEST_F(LightManagerTest, PointLightsKeepColourAndPositionAndHaveNoInstances) {
    const float colour[4] = {0.2f, 0.3f, 0.4f, 1.0f};
    const float position[3] = {5.0f, 6.0f, 7.0f};
    tbIPoint* lamp = m_Manager->CreatePoint(L"Lamp", colour, position, 0, nullptr);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(m_Manager->FindPoint(L"Lamp"), lamp);
    float read[3] = {};
    lamp->GetPosition(read);
    EXPECT_FLOAT_EQ(read[2], 7.0f);
    EXPECT_EQ(lamp->CreateInstance(L"x", {}, {1, 1, 1}, {}, 0), nullptr);
    EXPECT_EQ(lamp->GetInstanceCount(), 0);
    EXPECT_EQ(lamp->DeleteInstance(nullptr), 1);
    m_Manager->DeletePoint(lamp, 0);
    EXPECT_EQ(m_Manager->FindPoint(L"Lamp"), nullptr);
}

// The instance sits at (100, 200, 300), yet its box reaches beyond 999000 on the sides tested, so
// a view test keeps it. This matters because the sun takes part in the shadow pass through its
// instance being drawn. The bounds are compared as inequalities, leaving room for the instance's
// own offset.
TEST_F(LightManagerTest, AnInstanceHasOneGroupWithOneElementThatIsNeverCulled) {
    tbInstance* instance = Sun()->CreateInstance(L"Sun Instance", {100.0f, 200.0f, 300.0f}, {1, 1, 1}, {}, 0);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetEnabled(), 1);
    ASSERT_EQ(instance->GetGroupCount(), 1);
    const Tamber::tbGroup* group = instance->GetGroup(0);
    EXPECT_EQ(group->GetName(), L"Sun Instance Group 0");
    ASSERT_EQ(group->GetElementCount(), 1);
    EXPECT_EQ(group->GetElement(0)->GetName(), L"Sun Instance Group 0 Element 0");
    EXPECT_LE(instance->GetBoundingBox().min.x, -999000.0f);
    EXPECT_GE(instance->GetBoundingBox().max.y, 999000.0f);
}

// Follows the shadow entry through three frames: armed by two enabled instances, left idle, then
// armed again. Arming happens when an instance fires kRender, and RenderShadowMap uses it up.
TEST_F(LightManagerTest, TwoDrawnInstancesArmTheShadowEntryOnceAndDrawTheCastersTwice) {
    CasterCounter casters;
    Subscribe(casters);
    Tamber::RenderState::tbRenderStateManager::GetInstance();
    Tamber::Camera::tbCameraManager::GetInstance()->CreateCamera(L"Eye", {0, 50, -50}, {0.0f, 0.7f, 0.0f},
                                                                 1.0f, 500.0f, 1.0f, 1.0f, 0, nullptr);
    // The frame flag and the list of lit instances are read through the concrete class, hence the
    // cast from the interface pointer that Sun() returns.
    auto* sun = static_cast<tbDirectional*>(Sun());
    tbInstance* a = sun->CreateInstance(L"A", {}, {1, 1, 1}, {}, 0);
    tbInstance* b = sun->CreateInstance(L"B", {}, {1, 1, 1}, {}, 0);
    tbInstance* off = sun->CreateInstance(L"Off", {}, {1, 1, 1}, {}, 0);
    // The disabled instance is fired like the others below. It shows up in the list of lit
    // instances, but the casters are not drawn for it.
    off->SetEnabled(0);

    // Taken as a base value, so the test checks the change in the list and does not depend on how
    // many entries the manager starts with.
    const std::size_t activeBefore = m_Manager->GetActiveEntries().size();
    a->Fire(Tamber::Events::kRender);
    b->Fire(Tamber::Events::kRender);
    off->Fire(Tamber::Events::kRender);
    EXPECT_EQ(sun->GetFrameFlag(), 1);
    // Three instances were fired and three are listed, the disabled one included, while the entry
    // was added to the active list just once. The frame flag is what tells that the light is
    // already armed.
    EXPECT_EQ(sun->GetLitInstances().size(), 3u);
    EXPECT_EQ(m_Manager->GetActiveEntries().size(), activeBefore + 1);

    m_Manager->RenderShadowMap(0);
    // One caster pass for each enabled instance: three listed less one disabled makes 2.
    EXPECT_EQ(casters.draws, 2);
    // The pass closes the frame: flag back to 0, list emptied, entry taken off the active list. If
    // one of these stayed behind, the next frame would draw for old instances or could not arm the
    // entry afresh.
    EXPECT_EQ(sun->GetFrameFlag(), 0);
    EXPECT_TRUE(sun->GetLitInstances().empty());
    EXPECT_EQ(m_Manager->GetActiveEntries().size(), activeBefore);

    // A frame in which no instance is drawn: the map is cleared, nothing drawn.
    m_Device.ClearCalls();
    m_Manager->RenderShadowMap(0);
    EXPECT_EQ(casters.draws, 2);
    const auto clears = m_Device.CallsStartingWith("Clear");
    ASSERT_EQ(clears.size(), 1u);
    // The colour FFFFFFFF leaves 1.0 in the map's red channel, the farthest depth, so a receiver
    // that compares against it is lit. Without this clear the shadows of the previous frame would
    // stay on screen.
    EXPECT_EQ(clears[0], "Clear 3 FFFFFFFF 1 0");

    // And the next frame arms it again.
    a->Fire(Tamber::Events::kRender);
    // One enabled instance fired, so the total goes from 2 to 3.
    m_Manager->RenderShadowMap(0);
    EXPECT_EQ(casters.draws, 3);
}

// The pass works through the shared camera and render states, so this test records both beforehand
// and checks that the scene drawn afterwards finds them as they were.
TEST_F(LightManagerTest, TheShadowPassRestoresTheCameraAndPublishesTheViewToLightMatrix) {
    CasterCounter casters;
    Subscribe(casters);
    Tamber::tbICamera* camera = Tamber::Camera::tbCameraManager::GetInstance()->CreateCamera(
        L"Eye", {10, 60, -40}, {0.3f, 0.6f, 0.0f}, 1.0f, 500.0f, 1.0f, 1.0f, 0, nullptr);
    auto* states = Tamber::RenderState::tbRenderStateManager::GetInstance();
    states->SetLightDirection(0.3f, 0.9f, 0.2f);
    // Fog is turned on and applied before the pass, then read after a further ApplyStates, so a
    // change the pass makes to it and fails to undo would show at the end.
    states->SetFogEnable(1);
    states->ApplyStates(0);
    // Held by value: a reference into the camera would be compared with itself after the pass and
    // could not fail.
    const platform::math::Matrix view = camera->GetViewMatrix();
    const platform::math::Matrix projection = camera->GetProjectionMatrix();

    Sun()->CreateInstance(L"Sun Instance", {}, {1, 1, 1}, {}, 0)->Fire(Tamber::Events::kRender);
    m_Manager->RenderShadowMap(0);
    EXPECT_EQ(casters.draws, 1);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Exact equality is meant. The pass has to put back the saved matrices, not compute
            // them again with rounding differences.
            EXPECT_EQ(camera->GetViewMatrix().m[r][c], view.m[r][c]);
            EXPECT_EQ(camera->GetProjectionMatrix().m[r][c], projection.m[r][c]);
        }
    }
    // Read after the pass, since the pass is what fills it. The test asks only that the matrix is
    // finite and not all zero: a degenerate light projection would show up as NaN or infinity.
    // That the values are right is tested by the drawn shadow in ShadowFrameTest.
    const platform::math::Matrix& viewToLight = states->GetViewToLightMatrix();
    bool anyNonZero = false;
    for (const auto& row : viewToLight.m) {
        for (float v : row) {
            EXPECT_TRUE(std::isfinite(v));
            anyNonZero = anyNonZero || v != 0.0f;
        }
    }
    EXPECT_TRUE(anyNonZero);
    states->ApplyStates(0);
    EXPECT_EQ(states->GetFogEnable(), 1);
    // The root's shadow flag must be down again, or later drawing would still be taken for the
    // shadow pass.
    EXPECT_EQ(Tamber::Tamber::GetInstance()->GetShadowFlag(), 0);
}

// Switching shadows off skips the drawing but not the bookkeeping. The instance still registers
// itself when it is fired, so the list has to be emptied here too or it would grow with each
// frame.
TEST_F(LightManagerTest, WithShadowsOffTheCastersAreNotDrawnAndTheFrameStillCloses) {
    CasterCounter casters;
    Subscribe(casters);
    Tamber::Camera::tbCameraManager::GetInstance()->CreateCamera(L"Eye", {0, 50, -50}, {0.0f, 0.7f, 0.0f},
                                                                 1.0f, 500.0f, 1.0f, 1.0f, 0, nullptr);
    m_Manager->SetShadowsEnabled(false);
    auto* sun = static_cast<tbDirectional*>(Sun());
    sun->CreateInstance(L"A", {}, {1, 1, 1}, {}, 0)->Fire(Tamber::Events::kRender);
    m_Device.ClearCalls();
    m_Manager->RenderShadowMap(0);
    EXPECT_EQ(casters.draws, 0);
    EXPECT_TRUE(sun->GetLitInstances().empty());
    EXPECT_TRUE(m_Device.CallsStartingWith("SetRenderTarget").empty());

    // Receivers then see the white texture: everything lit.
    m_Device.Label(m_Manager->GetWhiteTexture(), "white");
    // A stage other than 0 shows that the white texture goes to the current stage, as the shadow
    // map would. The shader's sampler layout then stays the same with shadows on or off.
    tbMaterialManager::GetInstance()->SetNextTextureStage(2);
    m_Device.ClearCalls();
    m_Manager->ApplyShadowMap(0);
    EXPECT_EQ(m_Device.CallsStartingWith("SetTexture"), std::vector<std::string>({"SetTexture 2 white"}));
}

// A static shadow map that records its binding.
class RecordingTexture : public Tamber::Material::tbITexture {
public:
    const std::wstring& GetName() const override { return m_Name; }
    // Follows the rule for binding textures in sequence: take the manager's next stage, then move
    // it on by one so the following texture does not overwrite this one.
    int Apply(std::uintptr_t) override {
        stage = tbMaterialManager::GetInstance()->GetNextTextureStage();
        tbMaterialManager::GetInstance()->SetNextTextureStage(stage + 1);
        return 1;
    }
    int GetWidth() const override { return 0; }
    int GetHeight() const override { return 0; }
    const platform::math::Vec4& GetConstant() const override { return m_Constant; }
    int SetConstant(const platform::math::Vec4&) override { return 1; }
    // The remaining methods only satisfy the interface with fixed answers; the test looks at
    // nothing but the stage.
    int Load(std::wstring_view, int) override { return 1; }
    int Lock(void*&, int&, int) override { return 0; }
    int Unlock() override { return 1; }
    int SetMipFilter(int) override { return 1; }
    int SetMinFilter(int) override { return 1; }
    int SetMagFilter(int) override { return 1; }
    // Stays at -1 until Apply runs, which tells "not bound" apart from stage 0.
    int stage = -1;

private:
    std::wstring m_Name = L"Static Shadow Depth Map";
    platform::math::Vec4 m_Constant{1, 1, 1, 1};
};

// Runs the binding twice, without and with a static map. The dynamic map takes the current stage;
// the static one, if set, takes the next and brings its world-to-light matrix along.
TEST_F(LightManagerTest, ApplyShadowMapBindsTheDynamicMapThenTheStaticOneWithItsMatrix) {
    m_Device.Label(m_Manager->GetShadowTexture(), "shadow");
    tbMaterialManager::GetInstance()->SetNextTextureStage(1);
    m_Device.ClearCalls();
    EXPECT_EQ(m_Manager->ApplyShadowMap(0), 1);
    EXPECT_EQ(m_Device.CallsStartingWith("SetTexture"), std::vector<std::string>({"SetTexture 1 shadow"}));
    EXPECT_EQ(m_Device.CallsStartingWith("SetSamplerState 1").size(), 3u);
    // With no static map there is no matrix to upload. The stage moves from 1 to 2, one texture
    // further.
    EXPECT_TRUE(m_Device.CallsStartingWith("SetVertexShaderConstants").empty());
    EXPECT_EQ(tbMaterialManager::GetInstance()->GetNextTextureStage(), 2);

    RecordingTexture staticMap;
    float matrix[16] = {};
    // Sixteen different values, 1 to 16, make each element recognisable. Row r, column c holds 4r
    // + c + 1, so the first row is 1, 2, 3, 4 and the first column 1, 5, 9, 13.
    for (int i = 0; i < 16; ++i) {
        matrix[i] = static_cast<float>(i + 1);
    }
    m_Manager->SetStaticShadowMap(&staticMap);
    m_Manager->SetShadowMatrix(matrix);
    // The manager keeps the matrix as given: element 4 starts the second row. The transposing
    // happens at upload, as register 120 shows below.
    EXPECT_EQ(m_Manager->GetShadowMatrixPointer()[4], 5.0f);
    tbMaterialManager::GetInstance()->SetNextTextureStage(0);
    m_Device.ClearCalls();
    m_Manager->ApplyShadowMap(0);
    // From stage 0 the dynamic map takes 0 and the static map 1, leaving 2 as the next free stage.
    EXPECT_EQ(staticMap.stage, 1);
    EXPECT_EQ(tbMaterialManager::GetInstance()->GetNextTextureStage(), 2);
    EXPECT_EQ(m_Device.CallsStartingWith("SetVertexShaderConstants"),
              std::vector<std::string>({"SetVertexShaderConstants g_matWorldToLightSpace 4"}));
    float c120[4] = {};
    m_Device.GetVertexShaderConstants(120, c120, 1);
    // Transposed: register 120 holds the first column.
    EXPECT_EQ(std::vector<float>(c120, c120 + 4), std::vector<float>({1.0f, 5.0f, 9.0f, 13.0f}));
    // The manager holds only a pointer to this local texture. It is cleared here because TearDown
    // shuts the manager down after the local has gone.
    m_Manager->SetStaticShadowMap(nullptr);
}

// The viewport has to cover the whole 1024 x 1024 target. The second half then takes the target
// away and checks that both the receivers and the pass carry on.
TEST_F(LightManagerTest, AMissingShadowMapBindsTheWhiteTexture) {
    ASSERT_NE(m_Manager->GetShadowTexture(), nullptr);
    EXPECT_EQ(m_Manager->GetShadowTexture()->Width(), 1024);
    EXPECT_EQ(m_Manager->GetShadowTexture()->TextureFormat(), platform::gfx::Format::R32F);
    EXPECT_EQ(m_Manager->GetShadowViewport(), (platform::gfx::Viewport{0, 0, 1024, 1024, 0.0f, 1.0f}));

    // Device reset on a device without the shadow map's format.
    m_Manager->ReleaseShadowTargets();
    EXPECT_EQ(m_Manager->GetShadowTexture(), nullptr);
    // Set after the release and before the creation, so that the manager meets the failure while
    // rebuilding its targets, not in SetUp.
    m_Device.refuseR32F = true;
    m_Manager->CreateShadowTargets();
    EXPECT_EQ(m_Manager->GetShadowTexture(), nullptr);
    ASSERT_NE(m_Manager->GetWhiteTexture(), nullptr);
    m_Device.Label(m_Manager->GetWhiteTexture(), "white");
    m_Device.ClearCalls();
    m_Manager->ApplyShadowMap(0);
    EXPECT_EQ(m_Device.CallsStartingWith("SetTexture"), std::vector<std::string>({"SetTexture 0 white"}));
    // The texel is read back as one 32-bit value with all bits set: each channel is at full, so a
    // depth read from it is the farthest and nothing is shadowed.
    const platform::gfx::LockedRegion texel = m_Manager->GetWhiteTexture()->Lock(0);
    ASSERT_NE(texel.bits, nullptr);
    EXPECT_EQ(*static_cast<const std::uint32_t*>(texel.bits), 0xFFFFFFFFu);
    m_Manager->GetWhiteTexture()->Unlock();
    // The pass skips the missing target.
    m_Device.ClearCalls();
    m_Manager->RenderShadowMap(0);
    EXPECT_TRUE(m_Device.CallsStartingWith("SetRenderTarget").empty());
}

// Having no shadow light counts as success: the call returns 1 and leaves the device untouched.
TEST_F(LightManagerTest, WithoutAShadowLightItsOperationsDoNothing) {
    EXPECT_EQ(m_Manager->GetShadowLight(), nullptr);
    m_Device.ClearCalls();
    EXPECT_EQ(m_Manager->RenderShadowLight(0), 1);
    EXPECT_TRUE(m_Device.Calls().empty());
}

// A light belongs to the context that is current when it is created. The test makes a pair in each
// of two contexts, goes back to the first and unloads it.
TEST_F(LightManagerTest, UnloadContextDeletesOnlyTheLightsOfTheCurrentContext) {
    Tamber::ITamber* root = Tamber::Tamber::GetInstance();
    root->SetContext(L"Level 1");
    Sun();
    const float colour[4] = {1, 1, 1, 1};
    const float position[3] = {0, 0, 0};
    m_Manager->CreatePoint(L"Lamp 1", colour, position, 0, nullptr);
    root->SetContext(L"Level 2");
    m_Manager->CreateDirectional(L"Moon", 1, 1, 1, 1, 0, nullptr);
    m_Manager->CreatePoint(L"Lamp 2", colour, position, 0, nullptr);
    root->SetContext(L"Level 1");
    m_Manager->UnloadContext();
    // The lookups come after the root's update, so the test leaves room for deletions that are
    // carried out there.
    root->Update();
    EXPECT_EQ(m_Manager->FindDirectional(L"Sun"), nullptr);
    EXPECT_EQ(m_Manager->FindPoint(L"Lamp 1"), nullptr);
    EXPECT_NE(m_Manager->FindDirectional(L"Moon"), nullptr);
    EXPECT_NE(m_Manager->FindPoint(L"Lamp 2"), nullptr);

    // Reset ignores contexts: the lights left belong to Level 2 while Level 1 is current, and they
    // go all the same.
    m_Manager->Reset(0);
    EXPECT_EQ(m_Manager->GetDirectional(0), nullptr);
    EXPECT_EQ(m_Manager->FindPoint(L"Lamp 2"), nullptr);
}

// A null creation record and an instance of another light are caller errors, reported as fatal
// instead of through a return value.
TEST_F(LightManagerTest, LightsBuiltWithoutARecordAndUnknownInstancesAreFatal) {
    EXPECT_EQ(platform::os::CaptureFatalMessage([] { Tamber::Light::tbDirectionalPlatform light(nullptr); }),
              "Directional constructor error");
    EXPECT_EQ(platform::os::CaptureFatalMessage([] { Tamber::Light::tbPoint light(nullptr); }),
              "Point constructor error");
    tbIDirectional* sun = Sun();
    tbIDirectional* moon = m_Manager->CreateDirectional(L"Moon", 1, 1, 1, 1, 0, nullptr);
    tbInstance* instance = moon->CreateInstance(L"M", {}, {1, 1, 1}, {}, 0);
    // The instance belongs to the moon, so the sun's search fails. The failed call must leave the
    // instance alone, which the moon's own successful deletion below confirms.
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { sun->DeleteInstance(instance); }),
              "Unable to find instance to delete");
    EXPECT_EQ(moon->DeleteInstance(instance), 1);
    EXPECT_EQ(moon->GetInstanceCount(), 0);
}

}  // namespace
}  // namespace light_test

namespace light_test {
namespace {

// Each switch has its own default: shadows and HDR are on when unset, dumps are off. The off words
// are accepted in differing case, and other words such as "maybe", "yes" or "2" count as on.
TEST(LightSettingsTest, SwitchesComeFromTheEnvironment) {
    struct Case {
        const char* shadows;
        const char* hdr;
        const char* dumps;
        bool expectShadows;
        bool expectHdr;
        bool expectDumps;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, true, true, false}, {"0", "off", "1", false, false, true},
        {"OFF", "False", "yes", false, false, true},    {"1", "on", "0", true, true, false},
        {"maybe", "", "2", true, true, false},
    };
    // A null value means the variable is removed, which is a different case from one that is set.
    // The last argument of setenv lets a later case overwrite an earlier one.
    auto put = [](const char* name, const char* value) {
        if (value == nullptr) {
            unsetenv(name);
        } else {
            setenv(name, value, 1);
        }
    };
    for (const Case& c : cases) {
        put("WHIRLCREST_SHADOWS", c.shadows);
        put("WHIRLCREST_HDR", c.hdr);
        put("WHIRLCREST_DEBUG_DUMPS", c.dumps);
        const Tamber::Light::tbLightSettings settings = Tamber::Light::ReadLightSettings();
        EXPECT_EQ(settings.shadows, c.expectShadows) << (c.shadows ? c.shadows : "unset");
        EXPECT_EQ(settings.hdr, c.expectHdr) << (c.hdr ? c.hdr : "unset");
        EXPECT_EQ(settings.debugDumps, c.expectDumps) << (c.dumps ? c.dumps : "unset");
    }
    // The environment is shared by the whole process, and a light manager created by a later test
    // would pick up these values.
    for (const char* name : {"WHIRLCREST_SHADOWS", "WHIRLCREST_HDR", "WHIRLCREST_DEBUG_DUMPS"}) {
        unsetenv(name);
    }
}

TEST_F(LightManagerTest, TheStartUpSettingSwitchesHDRAndShadowsOff) {
    // CreateLightManager only drops the old manager, so it is shut down first.
    m_Manager->Shutdown();
    setenv("WHIRLCREST_SHADOWS", "0", 1);
    setenv("WHIRLCREST_HDR", "0", 1);
    CreateLightManager();
    // The switches are read while the manager starts up, so they can be removed straight away. The
    // checks below still see them off, and a failing check leaves nothing set for other tests.
    unsetenv("WHIRLCREST_SHADOWS");
    unsetenv("WHIRLCREST_HDR");
    EXPECT_FALSE(m_Manager->GetShadowsEnabled());
    EXPECT_EQ(m_Manager->GetHDR()->GetEnabled(), 0);
    EXPECT_FALSE(m_Manager->GetHDR()->IsActive());
    m_Device.ClearCalls();
    // With HDR off, both ends of its frame must leave the device alone, so callers can make these
    // calls without asking whether HDR is on.
    m_Manager->GetHDR()->BeginScene(0);
    m_Manager->GetHDR()->Render(0);
    EXPECT_TRUE(m_Device.Calls().empty());
}

}  // namespace
}  // namespace light_test
