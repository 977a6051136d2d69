/*
 * Drives the render-state manager through a root whose device records its calls as text, so that
 * the tests can compare which writes happen and in what order. The fixture starts the root, sets
 * the start-up calls aside and clears the recorder, and each fixture test then sees just the
 * writes it causes. The cases cover pending and applied values, the stack, the fog range, reset,
 * scene constants and environment loading. The last one runs without the fixture because it needs
 * a root that has no device.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/renderstate/RenderStateManager/EnvironmentRecord.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "engine/testing/TestManagers.h"
#include "platform/gfx_testing/RecordingDevice.h"
#include "platform/os/Fatal.h"
#include "platform/os/Log.h"

namespace {

using Tamber::RenderState::tbRenderStateManager;
using Strings = std::vector<std::string>;

// A root on a recording device with the render-state manager as its core
// render-state manager; the calls of the initialisation are kept apart.
class RenderStateTest : public ::testing::Test {
protected:
    // The order matters: the manager has to be registered before the root is initialised, and the
    // start-up calls must be copied before the recorder is cleared.
    void SetUp() override {
        m_Managers.WithRenderState();
        Tamber::TamberInitDirectX(&m_Device, nullptr, 640, 480, 0);
        m_Manager = tbRenderStateManager::GetInstance();
        m_InitCalls = m_Device.Calls();
        m_Device.ClearCalls();
    }
    // Peeks, as a test may have shut the root down itself. Shutting down here, before the members
    // are destroyed, keeps the device alive for as long as the root may use it.
    void TearDown() override {
        if (Tamber::Tamber* root = Tamber::Tamber::PeekInstance()) {
            root->Shutdown();
        }
    }

    Strings StateCalls() const { return m_Device.CallsStartingWith("SetRenderState"); }

    // Declared before the managers and therefore destroyed after them.
    platform::gfx::testing::RecordingDevice m_Device;
    Tamber::Testing::tbTestManagers m_Managers;
    tbRenderStateManager* m_Manager = nullptr;
    Strings m_InitCalls;
};

TEST_F(RenderStateTest, InitializeWritesTheDeviceDefaultsInOrder) {
    // The numbers after the call name are the state and its value. State 25 (alpha function)
    // precedes 24 (alpha reference) here, while the apply order has them the other way round.
    const Strings expected = {"SetRenderState 22 3", "SetRenderState 27 0", "SetRenderState 19 2",
                              "SetRenderState 20 1", "SetRenderState 15 0", "SetRenderState 25 7",
                              "SetRenderState 24 0", "SetRenderState 7 1",  "SetRenderState 14 1"};
    // Compares the full list of calls, not only the state writes, so an additional device call
    // during start-up would fail here too.
    EXPECT_EQ(m_InitCalls, expected);
    EXPECT_EQ(m_Manager->GetName(), L"RenderStateManager");
}

TEST_F(RenderStateTest, AnEqualValueWritesNothing) {
    m_Manager->SetCullMode(3);
    m_Manager->SetZEnable(1);
    // The requests equal the defaults 3 and 1, so not even the pending mark may be set.
    EXPECT_FALSE(m_Manager->HasPendingChanges());
    m_Manager->ApplyStates(0);
    EXPECT_TRUE(m_Device.Calls().empty());
}

TEST_F(RenderStateTest, GettersReturnTheAppliedValueUntilApply) {
    m_Manager->SetCullMode(1);
    EXPECT_EQ(m_Manager->GetCullMode(), 3);
    // The request is already stored at this point; only the applied record and the device lag
    // behind.
    EXPECT_EQ(m_Manager->GetRequested().values[tbRenderStateManager::tbRenderState::kCullMode], 1);
    EXPECT_TRUE(m_Device.Calls().empty());
    m_Manager->ApplyStates(0);
    EXPECT_EQ(m_Manager->GetCullMode(), 1);
    EXPECT_EQ(StateCalls(), Strings{"SetRenderState 22 1"});
}

TEST_F(RenderStateTest, ApplyWritesOnlyTheChangedValuesInTheFixedOrder) {
    // Set in reverse of the apply order; the writes still come in order.
    m_Manager->SetZWriteEnable(0);
    m_Manager->SetAlphaFunc(5);
    m_Manager->SetAlphaRef(128);
    m_Manager->SetDestBlend(6);
    m_Manager->SetSrcBlend(5);
    m_Manager->SetAlphaBlendEnable(1);
    // Repeating the request must not produce a second write, so state 27 appears once in the
    // expected list.
    m_Manager->SetAlphaBlendEnable(1);
    m_Manager->ApplyStates(0);
    const Strings expected = {"SetRenderState 27 1",   "SetRenderState 19 5", "SetRenderState 20 6",
                              "SetRenderState 24 128", "SetRenderState 25 5", "SetRenderState 14 0"};
    EXPECT_EQ(StateCalls(), expected);
    m_Device.ClearCalls();
    // The first apply made both records equal, which leaves a second one with nothing to write.
    m_Manager->ApplyStates(0);
    EXPECT_TRUE(m_Device.Calls().empty());
}

TEST_F(RenderStateTest, ValuesChangedAndChangedBackWriteNothing) {
    m_Manager->SetCullMode(2);
    m_Manager->SetCullMode(3);
    // The mark records that a request changed something, not that a difference remains.
    // ApplyStates then compares 3 with 3, writes nothing and clears it.
    EXPECT_TRUE(m_Manager->HasPendingChanges());
    m_Manager->ApplyStates(0);
    EXPECT_TRUE(m_Device.Calls().empty());
    EXPECT_FALSE(m_Manager->HasPendingChanges());
}

TEST_F(RenderStateTest, ShaderOptionsAreVisibleAtOnceAndNeverWritten) {
    m_Manager->SetShaderOptionX(1);
    m_Manager->SetShaderOptionY(0);
    EXPECT_EQ(m_Manager->GetShaderOptionX(), 1);
    EXPECT_EQ(m_Manager->GetShaderOptionY(), 0);
    EXPECT_FALSE(m_Manager->HasPendingChanges());
    m_Manager->ApplyStates(0);
    m_Manager->ForceApplyStates();
    // The nine calls come from ForceApplyStates alone. An option that reached the device would
    // raise the count.
    EXPECT_EQ(StateCalls().size(), 9u);
}

TEST_F(RenderStateTest, ForceApplyWritesEveryDeviceValueButFog) {
    m_Manager->SetFogEnable(0);
    m_Manager->ForceApplyStates();
    const Strings expected = {"SetRenderState 22 3", "SetRenderState 27 0", "SetRenderState 19 2",
                              "SetRenderState 20 1", "SetRenderState 15 0", "SetRenderState 24 0",
                              "SetRenderState 25 7", "SetRenderState 7 1",  "SetRenderState 14 1"};
    EXPECT_EQ(StateCalls(), expected);
    // Fog becomes applied although no device call shows it, because the platform's fog write only
    // returns 1.
    EXPECT_EQ(m_Manager->GetFogEnable(), 0);
    EXPECT_FALSE(m_Manager->HasPendingChanges());
}

TEST_F(RenderStateTest, TenPushesFitAndPopsRestoreThemInReverse) {
    // Runs eleven times on purpose. The values 0 to 9 fill the stack and the push made with 10 is
    // ignored, so the first pop below must give 9.
    for (int i = 0; i <= 10; ++i) {
        m_Manager->SetAlphaRef(i);
        m_Manager->ApplyStates(0);
        m_Manager->PushStates();
    }
    EXPECT_EQ(m_Manager->GetStackDepth(), 9);
    for (int i = 9; i >= 0; --i) {
        m_Device.ClearCalls();
        m_Manager->PopStates();
        EXPECT_EQ(m_Manager->GetAlphaRef(), i);
        EXPECT_EQ(StateCalls().size(), 9u);
        // Index 5 is the place of the alpha reference (state 24) in the fixed order that a pop
        // uses for its nine writes.
        EXPECT_EQ(StateCalls()[5], "SetRenderState 24 " + std::to_string(i));
    }
    m_Device.ClearCalls();
    // The eleventh pop meets an empty stack: it must write nothing and leave the depth at -1.
    m_Manager->PopStates();
    EXPECT_TRUE(m_Device.Calls().empty());
    EXPECT_EQ(m_Manager->GetStackDepth(), -1);
}

TEST_F(RenderStateTest, APushSavesTheAppliedStatesNotAPendingRequest) {
    m_Manager->SetAlphaRef(5);
    m_Manager->ApplyStates(0);
    // Stays a request, so the push on the next line must save the applied 5 and not this 9.
    m_Manager->SetAlphaRef(9);
    m_Manager->PushStates();
    m_Manager->SetAlphaRef(12);
    m_Manager->ApplyStates(0);
    m_Device.ClearCalls();
    m_Manager->PopStates();
    EXPECT_EQ(m_Manager->GetAlphaRef(), 5);
    // The requested record has to return to 5 as well; otherwise the next apply would bring the 12
    // back.
    EXPECT_EQ(m_Manager->GetRequested().values[tbRenderStateManager::tbRenderState::kAlphaRef], 5);
    ASSERT_EQ(StateCalls().size(), 9u);
    EXPECT_EQ(StateCalls()[5], "SetRenderState 24 5");
}

TEST_F(RenderStateTest, PopRestoresOptionsAndLeavesNoPendingChange) {
    m_Manager->PushStates();
    m_Manager->SetShaderOptionX(1);
    m_Manager->SetCullMode(1);
    // Has two kinds of change to undo: an option that was applied at once and a cull mode that was
    // still pending.
    m_Manager->PopStates();
    EXPECT_EQ(m_Manager->GetShaderOptionX(), 0);
    EXPECT_EQ(m_Manager->GetRequested().values[tbRenderStateManager::tbRenderState::kCullMode], 3);
    EXPECT_FALSE(m_Manager->HasPendingChanges());
    m_Device.ClearCalls();
    // Would write cull mode 1 if the pop had restored the applied record alone.
    m_Manager->ApplyStates(0);
    EXPECT_TRUE(m_Device.Calls().empty());
}

struct FogCase {
    float start;
    float end;
    friend void PrintTo(const FogCase& c, std::ostream* os) { *os << c.start << " to " << c.end; }
};

class FogRangeTest : public RenderStateTest, public ::testing::WithParamInterface<FogCase> {};

TEST_P(FogRangeTest, TheThirdValueIsOneOverEndMinusOne) {
    const FogCase fog = GetParam();
    m_Manager->SetFogRange(fog.start, fog.end);
    const auto& range = m_Manager->GetFogRange();
    EXPECT_EQ(range.x, fog.start);
    EXPECT_EQ(range.y, fog.end);
    // The divisor is end - 1 and does not involve the start: 50 to 2000 gives 1 / 1999.
    EXPECT_FLOAT_EQ(range.z, 1.0f / (fog.end - 1.0f));
    EXPECT_EQ(range.w, 0.0f);
}

// The last case ends before it starts and is still accepted with 1 / (3 - 1) = 0.5, since only the
// end is checked against 1.
INSTANTIATE_TEST_SUITE_P(Ranges, FogRangeTest,
                         ::testing::Values(FogCase{50.0f, 2000.0f}, FogCase{500.0f, 2000.0f},
                                           FogCase{0.0f, 101.0f}, FogCase{10.0f, 3.0f}));

TEST_F(RenderStateTest, AFogEndAtOrBeforeOneLeavesTheFogAsItWasWithOneWarning) {
    // NaN is in the list because a plain `end <= 1` is false for it and would let it through.
    const float refused[] = {1.0f, 0.999f, 0.0f, -20.0f, std::numeric_limits<float>::quiet_NaN()};
    for (const float end : refused) {
        // Sets a known valid range first, so that a refused call which changed any part of it
        // shows up: 1 / (501 - 1) = 0.002.
        m_Manager->SetFogRange(100.0f, 501.0f);
        platform::os::ResetWarningsForTests();
        EXPECT_EQ(m_Manager->SetFogRange(5.0f, end), 0) << end;
        // The second refusal checks that the warning is given once and not per call. The reset at
        // the top of each round makes it available again for the next value.
        EXPECT_EQ(m_Manager->SetFogRange(5.0f, end), 0) << end;
        const auto& range = m_Manager->GetFogRange();
        EXPECT_EQ(range.x, 100.0f) << end;
        EXPECT_EQ(range.y, 501.0f) << end;
        EXPECT_EQ(range.z, 0.002f) << end;
        EXPECT_EQ(platform::os::WarningCount(), 1) << end;
    }
    // Just beyond 1 the range is taken: 1 / (1.5 - 1) = 2.
    platform::os::ResetWarningsForTests();
    EXPECT_EQ(m_Manager->SetFogRange(5.0f, 1.5f), 1);
    EXPECT_EQ(m_Manager->GetFogRange().y, 1.5f);
    EXPECT_EQ(m_Manager->GetFogRange().z, 2.0f);
    EXPECT_EQ(platform::os::WarningCount(), 0);
}

TEST_F(RenderStateTest, DefaultFogGivesNoFogNearTheCamera) {
    const auto& range = m_Manager->GetFogRange();
    // The default end is 2000, and at a depth of 50 the product below is 1950 / 1999, about 0.975,
    // which is almost unfogged.
    EXPECT_FLOAT_EQ(range.z, 1.0f / 1999.0f);
    // (end - depth) * third value at a depth of 50.
    EXPECT_NEAR((range.y - 50.0f) * range.z, 0.975f, 0.001f);
}

TEST_F(RenderStateTest, ResetEmptiesTheStackAndRestoresLightingButKeepsRenderValues) {
    m_Manager->SetZWriteEnable(0);
    m_Manager->ApplyStates(0);
    // Leaves one record on the stack, so that the depth of -1 after the reset proves something.
    m_Manager->PushStates();
    m_Manager->SetLightDirection(1.0f, 0.0f, 0.0f);
    m_Manager->SetFogRange(1.0f, 11.0f);
    m_Manager->SetAmbientColor({1.0f, 1.0f, 1.0f, 1.0f});
    m_Manager->SetFogColor(0.0f, 0.0f, 0.0f, 0.0f);
    m_Manager->Reset();
    EXPECT_EQ(m_Manager->GetStackDepth(), -1);
    // The applied 0 survives although the default is 1.
    EXPECT_EQ(m_Manager->GetZWriteEnable(), 0);
    EXPECT_FLOAT_EQ(m_Manager->GetLightDirection().x, 0.01f);
    EXPECT_FLOAT_EQ(m_Manager->GetLightDirection().z, 0.7f);
    EXPECT_FLOAT_EQ(m_Manager->GetAmbientColor().x, 0.25f);
    EXPECT_FLOAT_EQ(m_Manager->GetFogRange().y, 2000.0f);
    EXPECT_FLOAT_EQ(m_Manager->GetFogColor().x, 1.0f);
}

TEST_F(RenderStateTest, ParameterBlockFourIsTheSpecifiedOne) {
    const float expected[8] = {0.0f, 1.0f, 0.0f, 0.75f, 0.25f, 0.75f, 0.25f, 1.0f};
    const float* block = m_Manager->GetParameterBlock(4);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(block[i], expected[i]) << i;
    }
}

// Checks two orders at once: handlers before device calls, and the constants among themselves.
TEST_F(RenderStateTest, RenderFiresItsOwnHandlersThenLoadsTheSceneConstants) {
    std::vector<std::string> order;
    struct Listener : Tamber::tbProcess {
        Strings* log = nullptr;
        platform::gfx::testing::RecordingDevice* device = nullptr;
        // Logs how many device calls came before it, which turns the order of handler and
        // constants into text that can be compared.
        int Heard(std::uintptr_t) {
            log->push_back("handler after " + std::to_string(device->Calls().size()) + " calls");
            return 1;
        }
    } listener;
    listener.log = &order;
    listener.device = &m_Device;
    m_Manager->Subscribe(Tamber::Events::kRender, Tamber::MakeDelegate(&listener, &Listener::Heard),
                         &listener);
    m_Manager->Fire(Tamber::Events::kApplyQueued);
    m_Manager->SetLightDirection(0.5f, 0.25f, 0.125f);
    m_Manager->SetFogRange(10.0f, 21.0f);

    // The root's render event drives the manager.
    Tamber::Tamber::GetInstance()->Render();

    // One entry also shows that a single root render reaches the handler exactly once.
    EXPECT_EQ(order, Strings{"handler after 0 calls"});
    // c0 and c4 also start the water's matrices, which the recorder names too.
    const Strings expected = {"SetVertexShaderConstants g_vZero/Water_g_matViewProj 1",
                              "SetVertexShaderConstants g_vConstants 1",
                              "SetVertexShaderConstants g_vLightDir 1",
                              "SetVertexShaderConstants g_vAmbientColor/Water_g_matWorld 1",
                              "SetVertexShaderConstants g_vFogRange 1"};
    EXPECT_EQ(m_Device.Calls(), expected);
    // Reads the registers back, because the recorded calls name only the register and the count,
    // not the values.
    float c[4] = {};
    m_Device.GetVertexShaderConstants(1, c, 1);
    EXPECT_EQ(c[0], 1.0f);
    EXPECT_EQ(c[1], 0.5f);
    EXPECT_EQ(c[2], 0.99f);
    EXPECT_EQ(c[3], 0.005f);
    m_Device.GetVertexShaderConstants(2, c, 1);
    EXPECT_EQ(c[0], 0.5f);
    EXPECT_EQ(c[2], 0.125f);
    EXPECT_EQ(c[3], 0.0f);
    m_Device.GetVertexShaderConstants(4, c, 1);
    // The ambient colour was not set in this test, so register 4 must hold the default 0.25.
    EXPECT_EQ(c[0], 0.25f);
    m_Device.GetVertexShaderConstants(5, c, 1);
    EXPECT_EQ(c[0], 10.0f);
    // 1 / (21 - 1) = 0.05.
    EXPECT_FLOAT_EQ(c[2], 0.05f);
}

TEST_F(RenderStateTest, LoadEnvironmentCopiesTheSceneLighting) {
    struct Scene : Tamber::RenderState::tbIEnvironmentSource {
        Tamber::RenderState::tbEnvironmentRecord record;
        const Tamber::RenderState::tbEnvironmentRecord* GetEnvironment() const override { return &record; }
    } scene;
    // The nines fill fields that none of the expectations below read.
    scene.record = {{0.0f, 1.0f, 0.0f}, {0.5f, 0.6f, 0.7f}, {0.1f, 0.2f, 0.3f}, 9.0f, 100.0f, 501.0f,
                    {0.4f, 0.5f, 0.6f}, {9.0f, 9.0f},       {0.7f, 0.8f, 0.9f}};
    m_Manager->LoadEnvironment(reinterpret_cast<std::uintptr_t>(&scene));
    EXPECT_EQ(m_Manager->GetLightDirection().y, 1.0f);
    EXPECT_EQ(m_Manager->GetLightColor().z, 0.7f);
    // The record has three components per colour. The fourth becomes 1 for the light colour but 0
    // for the ambient and fog colours.
    EXPECT_EQ(m_Manager->GetLightColor().w, 1.0f);
    EXPECT_EQ(m_Manager->GetAmbientColor().y, 0.2f);
    EXPECT_EQ(m_Manager->GetAmbientColor().w, 0.0f);
    EXPECT_EQ(m_Manager->GetFogRange().x, 100.0f);
    EXPECT_FLOAT_EQ(m_Manager->GetFogRange().z, 1.0f / 500.0f);
    EXPECT_EQ(m_Manager->GetFogColor().x, 0.4f);
    EXPECT_EQ(m_Manager->GetFogColor().w, 0.0f);
    EXPECT_EQ(m_Manager->GetExtraColor().z, 0.9f);
    // A null scene must leave the values just loaded in place.
    m_Manager->LoadEnvironment(0);
    EXPECT_EQ(m_Manager->GetFogRange().x, 100.0f);
}

TEST_F(RenderStateTest, AManagerUsedAfterItsShutdownIsAFatalErrorNamingIt) {
    m_Manager->SetAlphaRef(7);
    m_Manager->ApplyStates(0);
    Tamber::Tamber::GetInstance()->Shutdown();
    // Shutting the root down is not enough for this case; the registration has to be dropped as
    // well before GetInstance is tried.
    m_Managers.Clear();
    EXPECT_EQ(platform::os::CaptureFatalMessage([] { tbRenderStateManager::GetInstance()->GetAlphaRef(); }),
              "tbRenderStateManager used while none is registered");
}

TEST(RenderStateWithoutDevice, InitializeAndRenderReportTheMissingDeviceOnce) {
    // Clears the count left by earlier tests in the same process and lets the missing device be
    // reported again.
    platform::os::ResetWarningsForTests();
    Tamber::Testing::tbTestManagers managers;
    managers.WithRenderState();
    Tamber::Tamber* root = Tamber::TamberInitDirectX(nullptr, nullptr, 640, 480, 0);
    root->Render();
    // Start-up and two renders ask for the device three times in total, yet just one warning may
    // be counted.
    root->Render();
    EXPECT_EQ(platform::os::WarningCount(), 1);
    root->Shutdown();
}

}  // namespace
