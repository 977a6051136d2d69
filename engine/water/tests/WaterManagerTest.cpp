// The water manager, the water and its passes over a recording device.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Root/Tamber.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "engine/water/Water/IWater.h"
#include "engine/water/WaterRenderer/WaterPassMath.h"
#include "engine/water/WaterRenderer/WaterRenderer.h"
#include "engine/water/WaterSurface/WaterSurface.h"
#include "engine/water/tests/WaterTestSupport.h"
#include "platform/gfx/ShaderRegisters.h"
#include "platform/gfx_testing/RecordingDevice.h"
#include "platform/math/Matrix.h"
#include "platform/os/Log.h"

namespace water_test {
namespace {

namespace gfx = platform::gfx;
namespace pm = platform::math;
using Tamber::Water::tbWaterRecord;

// Compares exactly, without a tolerance: a matrix that was saved and put back has to be the same
// number for number.
bool SameMatrix(const pm::Matrix& a, const pm::Matrix& b) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (a.m[r][c] != b.m[r][c]) {
                return false;
            }
        }
    }
    return true;
}

// What the scene's renderers see of one pass.
struct SeenPass {
    std::uint32_t mask;
    // The reflection pass runs with flag A at 1 and the refraction pass with flag B at 1; outside
    // the passes both are 0.
    int flagA;
    int flagB;
    pm::Matrix view;
    // Pixel register g_vAmbientLightColor as the pass begins.
    pm::Vec4 ambientLight;
};

// Answers the water's passes as the terrain and the meshes would, writing
// down what each saw.
class PassRecorder : public Tamber::tbProcess {
public:
    PassRecorder(Tamber::tbEventManager& passes, const gfx::Device& device) : m_Device(device) {
        for (std::uint32_t mask :
             {Tamber::Events::kWaterReflectionPass, Tamber::Events::kWaterRefractionPass}) {
            // The mask is also handed over as the delegate's argument, which is how See knows
            // which of its two passes called it.
            passes.Subscribe(mask, Tamber::MakeDelegate(this, &PassRecorder::See), this, mask);
        }
    }
    // Copies the state while the pass is running. The flags and the view are put back when the
    // pass ends, so reading them after the frame would show nothing of it.
    int See(std::uintptr_t mask) {
        const Tamber::Tamber* root = Tamber::Tamber::GetInstance();
        pm::Vec4 ambient;
        m_Device.GetPixelShaderConstants(gfx::registers::kAmbientLight.first, &ambient.x, 1);
        seen.push_back(
            {static_cast<std::uint32_t>(mask), root->GetWaterPassFlagA(), root->GetWaterPassFlagB(),
             Tamber::tbICameraManager::GetInstance()->GetActiveCamera()->GetViewMatrix(), ambient});
        return 1;
    }
    std::vector<SeenPass> seen;

private:
    const gfx::Device& m_Device;
};

// Runs the manager over a recording device, which writes calls down as text instead of drawing.
// The device is declared first and so destroyed last, after the session and the recorder that
// refer to it.
class WaterManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Session = std::make_unique<WaterSession>(&m_Device);
        m_Session->CreateEye({0.0f, 50.0f, -40.0f}, {0.0f, 0.4f, 0.0f});
        m_Recorder = std::make_unique<PassRecorder>(m_Session->Manager()->GetPassEvents(), m_Device);
    }
    void TearDown() override {
        m_Recorder.reset();
        m_Session.reset();
    }
    // Counts indexed draws since the last ClearCalls, not those of the latest frame alone. Tests
    // that run several frames have to clear in between or expect the sum.
    int DrawCount() const {
        return static_cast<int>(m_Device.CallsStartingWith("DrawIndexedPrimitive").size());
    }

    gfx::testing::RecordingDevice m_Device{640, 480};
    std::unique_ptr<WaterSession> m_Session;
    std::unique_ptr<PassRecorder> m_Recorder;
    // The water works on this very record, not on a copy, so a test can change it between frames.
    // It has to outlive the water, which TearDown ensures by ending the session first.
    tbWaterRecord m_Record = ParkWaterRecord();
};

// No water is created here: the Fresnel texture and both shaders already exist once the session
// has its manager.
TEST_F(WaterManagerTest, TheManagerNamesItselfAndMakesTheSharedResources) {
    EXPECT_EQ(m_Session->Manager()->GetName(), L"WaterManager");
    EXPECT_NE(m_Session->Manager()->GetStatistics(), nullptr);
    auto* materials = Tamber::Material::tbIMaterialManager::GetInstance();
    EXPECT_NE(materials->FindTexture(L"Fresnel"), nullptr);
    EXPECT_NE(materials->FindShader(L"Water Vertex Shader"), nullptr);
    EXPECT_NE(materials->FindShader(L"Water Pixel Shader"), nullptr);
}

TEST_F(WaterManagerTest, CreatingTheSameNameTwiceGivesTheSameWaterOverTheRecord) {
    Tamber::Water::tbWaterPlatform* water = m_Session->CreateWater(m_Record);
    ASSERT_NE(water, nullptr);
    // The second call with the name hands back the existing water, and the count stays at 1. The
    // cast turns the platform pointer into the interface pointer the manager deals in.
    EXPECT_EQ(m_Session->Manager()->CreateWater(L"Water Level 1", &m_Record, 0, nullptr),
              static_cast<Tamber::Water::tbIWater*>(water));
    EXPECT_EQ(m_Session->Manager()->FindWater(L"Water Level 1"),
              static_cast<Tamber::Water::tbIWater*>(water));
    // Same address, not merely equal contents: the caller keeps ownership of the record and has to
    // keep it alive.
    EXPECT_EQ(water->GetWaterData(), &m_Record);
    EXPECT_EQ(m_Session->Manager()->GetWaterCount(), 1u);
    EXPECT_TRUE(water->HasEntries());
    m_Session->Manager()->DeleteWater(water, 0);
    EXPECT_EQ(m_Session->Manager()->FindWater(L"Water Level 1"), nullptr);
}

TEST_F(WaterManagerTest, ANullRecordIsFatal) {
    // A death test runs the statement in a child process, so the abort leaves this session as it
    // was.
    EXPECT_DEATH(m_Session->Manager()->CreateWater(L"Water Level 1", nullptr, 0, nullptr),
                 "Water constructor error");
}

TEST_F(WaterManagerTest, AFrameDrawsTheRefractionThenTheReflectionThenTheSurface) {
    ASSERT_NE(m_Session->CreateWater(m_Record), nullptr);
    const Tamber::tbICamera* camera = Tamber::tbICameraManager::GetInstance()->GetActiveCamera();
    // The matrices are copied before the frame because the passes change the camera; the copies
    // are what the restored state is compared with afterwards.
    const pm::Matrix view = camera->GetViewMatrix();
    const pm::Matrix projection = camera->GetProjectionMatrix();
    // Drops the calls made while creating the water, so the counts below belong to a single frame.
    m_Device.ClearCalls();
    m_Session->RunFrame();

    ASSERT_EQ(m_Recorder->seen.size(), 2u);
    EXPECT_EQ(m_Recorder->seen[0].mask, Tamber::Events::kWaterRefractionPass);
    EXPECT_EQ(m_Recorder->seen[0].flagA, 0);
    EXPECT_EQ(m_Recorder->seen[0].flagB, 1);
    EXPECT_TRUE(SameMatrix(m_Recorder->seen[0].view, view));
    EXPECT_EQ(m_Recorder->seen[1].mask, Tamber::Events::kWaterReflectionPass);
    EXPECT_EQ(m_Recorder->seen[1].flagA, 1);
    EXPECT_EQ(m_Recorder->seen[1].flagB, 0);
    // With row vectors the left factor acts first: the world is mirrored at height 30, so that 34
    // becomes 26, and then seen through the ordinary view.
    EXPECT_TRUE(SameMatrix(m_Recorder->seen[1].view, Tamber::Water::MirrorInWater(30.0f) * view));

    const Tamber::Tamber* root = Tamber::Tamber::GetInstance();
    // Everything the passes changed must be back by now. A mirrored view or a flag left set would
    // spoil whatever is drawn after the water.
    EXPECT_EQ(root->GetWaterPassFlagA(), 0);
    EXPECT_EQ(root->GetWaterPassFlagB(), 0);
    EXPECT_TRUE(SameMatrix(camera->GetViewMatrix(), view));
    EXPECT_TRUE(SameMatrix(camera->GetProjectionMatrix(), projection));
    EXPECT_EQ(DrawCount(), 1) << "the surface";
    // Type 4 is a triangle list. The 1218 vertices are the 42 rows of 29 columns, and 6888 indices
    // / 3 give the 2296 triangles.
    EXPECT_EQ(m_Device.CallsStartingWith("DrawIndexedPrimitive 4 0 0 1218 0 2296").size(), 1u);
    // The plane that cuts the scene in the passes must not stay on, or it would cut later drawing
    // too.
    EXPECT_EQ(m_Device.GetRenderState(gfx::RenderState::ClipPlaneEnable), 0u);
}

TEST_F(WaterManagerTest, TheStandardVertexRegistersAreRestoredAfterTheWater) {
    ASSERT_NE(m_Session->CreateWater(m_Record), nullptr);
    auto* states = Tamber::RenderState::tbRenderStateManager::GetInstance();
    // Distinct values for the light, the ambient colour and the fog, so that registers left at
    // their defaults or holding the water's own constants do not match by chance.
    states->SetLightDirection(0.25f, 0.5f, 0.75f);
    states->SetAmbientColor({0.1f, 0.2f, 0.3f, 1.0f});
    states->SetFogRange(10.0f, 500.0f);
    m_Session->RunFrame();
    struct Case {
        int reg;
        pm::Vec4 value;
    };
    const Case cases[] = {
        {0, {0.0f, 0.0f, 0.0f, 0.0f}},  {1, {1.0f, 0.5f, 0.99f, 0.005f}}, {2, states->GetLightDirection()},
        {4, states->GetAmbientColor()}, {5, states->GetFogRange()},
    };
    // The registers are read back from the device, so the test sees what the next shader would
    // get, not what the state manager believes it has set.
    for (const Case& c : cases) {
        pm::Vec4 value;
        m_Device.GetVertexShaderConstants(c.reg, &value.x, 1);
        EXPECT_TRUE(value.x == c.value.x && value.y == c.value.y && value.z == c.value.z &&
                    value.w == c.value.w)
            << "c" << c.reg;
    }
}

TEST_F(WaterManagerTest, PassesWithTheirFlagsOffAreClearedAndNotDrawn) {
    // Switches off the reflection alone. The scene is then asked for one pass, yet both targets
    // are still cleared, because the surface goes on reading them.
    m_Record.reflectionOn = 0;
    m_Record.refractionColour = {0.5f, 0.25f, 1.0f};
    ASSERT_NE(m_Session->CreateWater(m_Record), nullptr);
    m_Device.ClearCalls();
    m_Session->RunFrame();
    ASSERT_EQ(m_Recorder->seen.size(), 1u);
    EXPECT_EQ(m_Recorder->seen[0].mask, Tamber::Events::kWaterRefractionPass);
    const pm::Vec4 tint = m_Recorder->seen[0].ambientLight;
    EXPECT_TRUE(tint.x == 0.5f && tint.y == 0.25f && tint.z == 1.0f && tint.w == 1.0f)
        << "the refraction pass sees the refraction colour in pixel register 0";
    const std::vector<std::string> clears = m_Device.CallsStartingWith("Clear");
    ASSERT_EQ(clears.size(), 2u);
    // 0.5 * 255 = 127.5 becomes 7F and 0.25 * 255 = 63.75 becomes 3F; rounding would give 80 and
    // 40. The flags value 3 clears colour and depth together.
    EXPECT_EQ(clears[0], "Clear 3 FF7F3FFF 1 0") << "refraction: its colour, truncated";
    EXPECT_EQ(clears[1], "Clear 3 FF000000 1 0") << "reflection: opaque black";
}

TEST_F(WaterManagerTest, ARecordWithoutWaterDrawsNothingAndTurningItOffStopsTheDrawing) {
    // A disabled record still yields a complete water, which is why switching it on below needs no
    // second creation.
    m_Record.enabled = 0;
    ASSERT_NE(m_Session->CreateWater(m_Record), nullptr);
    m_Device.ClearCalls();
    m_Session->RunFrame();
    EXPECT_TRUE(m_Recorder->seen.empty());
    EXPECT_EQ(DrawCount(), 0);

    // Written straight into the shared record. The water looks at the flag again each frame, so
    // the change takes effect in the next one.
    m_Record.enabled = 1;
    m_Session->RunFrame();
    EXPECT_EQ(m_Recorder->seen.size(), 2u);
    EXPECT_EQ(DrawCount(), 1);

    m_Record.enabled = 0;
    // Both logs still hold the previous frame and have to be emptied before checking that nothing
    // happens.
    m_Device.ClearCalls();
    m_Recorder->seen.clear();
    m_Session->RunFrame();
    EXPECT_TRUE(m_Recorder->seen.empty()) << "the game turned the water off while riding";
    EXPECT_EQ(DrawCount(), 0);
}

TEST_F(WaterManagerTest, AnInactiveManagerArmsNothingAndTheWaterLeavesTheFrame) {
    ASSERT_NE(m_Session->CreateWater(m_Record), nullptr);
    // The water itself survives while the manager is inactive, and drawing resumes below without
    // creating it again.
    m_Session->Manager()->SetActive(false);
    EXPECT_FALSE(m_Session->Manager()->IsActive());
    m_Device.ClearCalls();
    m_Session->RunFrame();
    EXPECT_TRUE(m_Recorder->seen.empty());
    EXPECT_EQ(DrawCount(), 0);
    m_Session->Manager()->SetActive(true);
    m_Session->RunFrame();
    EXPECT_EQ(DrawCount(), 1);
}

TEST_F(WaterManagerTest, ResetAndUnloadDeleteTheWaters) {
    ASSERT_NE(m_Session->CreateWater(m_Record), nullptr);
    m_Session->Manager()->UnloadContext(0);
    // The count after an unload is checked once the root has updated, whereas after Reset it is
    // expected to be zero at once.
    Tamber::Tamber::GetInstance()->Update();
    EXPECT_EQ(m_Session->Manager()->GetWaterCount(), 0u);
    ASSERT_NE(m_Session->CreateWater(m_Record), nullptr);
    m_Session->Manager()->Reset(0);
    EXPECT_EQ(m_Session->Manager()->GetWaterCount(), 0u);
    // The shared texture belongs to no single water and remains for the next one.
    EXPECT_NE(Tamber::Material::tbIMaterialManager::GetInstance()->FindTexture(L"Fresnel"), nullptr);
}

TEST_F(WaterManagerTest, TheBumpFramesAdvanceWithTheFrameTime) {
    Tamber::Water::tbWaterPlatform* water = m_Session->CreateWater(m_Record);
    ASSERT_NE(water, nullptr);
    for (int frame = 0; frame < Tamber::Water::kBumpFrameCount; ++frame) {
        EXPECT_NE(water->GetRenderer()->GetSurface()->GetBumpTexture(frame), nullptr) << frame;
    }
    // The clock is reached through a free function and is not a member of the water, so a test can
    // set it. Starting at 1.0 puts the animation at 8.5, frame 8, whatever earlier tests left
    // behind.
    Tamber::Water::WaterBumpClock() = 1.0f;
    m_Session->RunFrame();
    // The length of the frame is not fixed here, so the expected frame is worked out from the
    // clock as it stands after the frame has advanced it.
    EXPECT_EQ(water->GetRenderer()->GetSurface()->GetBumpFrame(),
              Tamber::Water::BumpFrameAt(Tamber::Water::WaterBumpClock(), 2.0f));
    EXPECT_GE(water->GetRenderer()->GetSurface()->GetBumpFrame(), 8);
}

TEST_F(WaterManagerTest, TheGridFollowsTheCameraAndACameraAtOrBelowZeroStillScalesIt) {
    Tamber::Water::tbWaterPlatform* water = m_Session->CreateWater(m_Record);
    ASSERT_NE(water, nullptr);
    struct Case {
        float y;
        float scale;
    };
    // The scale is the camera's height above zero, not above the water: 50 gives 50 although the
    // water lies at 30. At zero or below a tiny positive scale takes over, so the matrix never
    // collapses to zero or turns the grid over.
    for (const Case& c : {Case{50.0f, 50.0f}, Case{0.0f, 1e-10f}, Case{-20.0f, 1e-10f}}) {
        Tamber::tbICameraManager::GetInstance()->GetActiveCamera()->SetPosition({4.0f, c.y, -6.0f});
        m_Session->RunFrame();
        // The surface keeps the matrix transposed for the vertex registers; transposing it again
        // brings the translation back into the fourth row.
        const pm::Matrix world = pm::Transpose(water->GetRenderer()->GetSurface()->GetWorldMatrix());
        // The first row is the scaled x axis turned by the heading, so its length is the scale
        // whichever way the camera faces.
        const float scale = std::sqrt(world.m[0][0] * world.m[0][0] + world.m[0][2] * world.m[0][2]);
        // The tolerance is relative: a fixed one that suits 50 would accept anything near zero in
        // place of 1e-10.
        EXPECT_NEAR(scale, c.scale, c.scale * 1e-5f) << c.y;
        EXPECT_EQ(world.m[3][0], 4.0f);
        EXPECT_EQ(world.m[3][1], 30.0f) << "at the water's height";
        EXPECT_EQ(world.m[3][2], -6.0f);
    }
}

// A device that cannot make render targets.
class NoTargetsDevice : public gfx::testing::RecordingDevice {
public:
    std::unique_ptr<gfx::Texture> CreateTexture(int width, int height, int levels, gfx::Format format,
                                                gfx::Usage usage) override {
        // Refuses render targets alone. Other textures are still made, so the failure under test
        // comes from the pass targets and nothing else.
        if (usage == gfx::Usage::RenderTarget) {
            return nullptr;
        }
        return RecordingDevice::CreateTexture(width, height, levels, format, usage);
    }
};

TEST(WaterWithoutTargets, AWaterWhoseTargetsCannotBeMadeLogsOnceAndNeverDraws) {
    NoTargetsDevice device;
    WaterSession session(&device);
    session.CreateEye({0.0f, 50.0f, -40.0f}, {0.0f, 0.4f, 0.0f});
    tbWaterRecord record = ParkWaterRecord();
    // The warning count runs on for the whole process, so the test compares the difference and not
    // the total.
    const int warnings = platform::os::WarningCount();
    Tamber::Water::tbWaterPlatform* water = session.CreateWater(record);
    ASSERT_NE(water, nullptr) << "the water stays";
    EXPECT_FALSE(water->HasEntries());
    EXPECT_EQ(water->GetRenderer(), nullptr);
    EXPECT_EQ(platform::os::WarningCount(), warnings + 1);
    device.ClearCalls();
    session.RunFrame();
    EXPECT_TRUE(device.CallsStartingWith("DrawIndexedPrimitive").empty());
    // Without a renderer the passes do not run at all, so even the clears that a switched-off pass
    // still makes are absent.
    EXPECT_TRUE(device.CallsStartingWith("Clear").empty());
}

// Bump frame 5 missing, frame 3 short.
TEST(WaterBumpFiles, AMissingFileEndsTheLoadingAndAShortOneStaysEmptyEachLoggedOnce) {
    gfx::testing::RecordingDevice device;
    WaterSession session(&device, {}, 5);
    // Two bytes are one texel of the two-byte format, so even the smallest shortfall leaves this
    // frame empty.
    session.WriteBumpFrame(3, Tamber::Water::kBumpFrameSize - 2);
    // Frames 6 to 16 are there in full. They must stay unloaded all the same, which shows that
    // loading stops at the gap and does not skip over it.
    for (int frame = 6; frame < Tamber::Water::kBumpFrameCount; ++frame) {
        session.WriteBumpFrame(frame, Tamber::Water::kBumpFrameSize);
    }
    session.CreateEye({0.0f, 50.0f, -40.0f}, {0.0f, 0.4f, 0.0f});
    tbWaterRecord record = ParkWaterRecord();
    const int warnings = platform::os::WarningCount();
    Tamber::Water::tbWaterPlatform* water = session.CreateWater(record);
    ASSERT_NE(water, nullptr);
    ASSERT_NE(water->GetRenderer(), nullptr) << "the water draws without the missing frames";
    const Tamber::Water::CWater& surface = *water->GetRenderer()->GetSurface();
    for (int frame = 0; frame < Tamber::Water::kBumpFrameCount; ++frame) {
        // Leaves 0, 1, 2 and 4: the short frame 3 is passed over, while the missing frame 5 ends
        // the loop.
        const bool loaded = frame < 5 && frame != 3;
        EXPECT_EQ(surface.GetBumpTexture(frame) != nullptr, loaded) << frame;
    }
    // One warning for the short frame and one for the missing frame; the frames after the gap add
    // none.
    EXPECT_EQ(platform::os::WarningCount(), warnings + 2);
    const gfx::Texture* first = surface.GetBumpTexture(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->TextureFormat(), gfx::Format::V8U8);
    // Levels of 128, 64 and 32 texels a side at two bytes each take 32768 + 8192 + 2048 = 43008
    // bytes, the size of a whole frame file.
    EXPECT_EQ(first->Levels(), 3);
    EXPECT_EQ(first->Width(), 128);
}

}  // namespace
}  // namespace water_test
