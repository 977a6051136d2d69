/*
 * Checks what reaches the device when a material is rendered. A test typically creates a material
 * through the manager, attaches it to the user object, clears the recorded calls so that creation
 * does not count, renders, and compares the recorded calls or constants with the expected ones.
 * Render states take a further step: rendering only requests them, and ApplyStates sends them on.
 * The scrolling tests read shader constants back from the device instead of comparing call texts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/material/Material/MistMaterialPlatform.h"
#include "engine/material/Material/WaterFallMaterialPlatform.h"
#include "engine/material/MaterialDescription/MaterialDescription.h"
#include "engine/material/tests/RecordingFixture.h"

namespace material_test {
namespace {

using Strings = std::vector<std::string>;
using Tamber::Material::tbMaterial;
using Tamber::Material::tbMaterialDescription;

// The calls one texture makes at its stage, in the order of tbTexturePlatform::Apply: the texture,
// then the mip, min and mag filters. Each filter has its default value, 2. The constant sent at
// stage 0 is left out, so callers add it themselves.
Strings StageCalls(int stage, const std::string& label) {
    const std::string s = std::to_string(stage);
    return {"SetTexture " + s + " " + label, "SetSamplerState " + s + " 7 2", "SetSamplerState " + s + " 6 2",
            "SetSamplerState " + s + " 5 2"};
}

TEST_F(MaterialTest, APlainMaterialBindsShadersThenTexturesOnConsecutiveStages) {
    auto* material = m_Manager->CreateMaterialFromDescription(
        L"Plain",
        tbMaterialDescription(L"Textures/A.tga", L"Textures/B.tga", L"Shaders/Test.vsh", L"Shaders/Test.psh"),
        0, 0, 0, nullptr);
    LabelTextures({L"Textures/A.tga", L"Textures/B.tga"});
    material->SetAlphaBlendEnable(1);
    m_User.Attach(material);
    // Loading and attaching may have recorded calls of their own; only those of the render below
    // are to be compared.
    m_Device.ClearCalls();
    m_User.Render();

    Strings expected = {"SetVertexShader Shaders/Test.vsh", "SetPixelShader Shaders/Test.psh"};
    for (const std::string& call : StageCalls(0, "Textures/A.tga")) {
        expected.push_back(call);
    }
    // This belongs between the two textures, because Apply sends the constant right after the
    // filters of stage 0 and before the next texture's handler runs.
    expected.push_back("SetVertexShaderConstants g_vTextureConstant 1");
    for (const std::string& call : StageCalls(1, "Textures/B.tga")) {
        expected.push_back(call);
    }
    EXPECT_EQ(m_Device.Calls(), expected);
    // Two textures took stages 0 and 1, so the counter stands at 2 for whatever binds next.
    EXPECT_EQ(m_Manager->GetNextTextureStage(), 2);

    // The render values reach the render-state manager, and the device only
    // when its apply step runs.
    tbRenderStateManager* states = tbRenderStateManager::GetInstance();
    // Requested and applied values are held apart: after the render the request is 1 while the
    // getter still reports 0.
    EXPECT_EQ(states->GetRequested().values[tbRenderStateManager::tbRenderState::kAlphaBlendEnable], 1);
    EXPECT_EQ(states->GetAlphaBlendEnable(), 0);
    m_Device.ClearCalls();
    states->ApplyStates(0);
    EXPECT_EQ(m_Device.Calls(), Strings{"SetRenderState 27 1"});
}

// Without a reset between renders the second pass would bind the three textures to stages 3, 4 and
// 5.
TEST_F(MaterialTest, EveryRenderStartsAgainAtStageZero) {
    auto* material = m_Manager->CreateMaterial(
        L"List", {L"Textures/A.tga", L"Textures/B.tga", L"Textures/C.tga"}, L"", L"", 0, 0, 0, nullptr);
    LabelTextures({L"Textures/A.tga", L"Textures/B.tga", L"Textures/C.tga"});
    m_User.Attach(material);
    for (int pass = 0; pass < 2; ++pass) {
        m_Device.ClearCalls();
        m_User.Render();
        EXPECT_EQ(m_Device.CallsStartingWith("SetTexture"),
                  (Strings{"SetTexture 0 Textures/A.tga", "SetTexture 1 Textures/B.tga",
                           "SetTexture 2 Textures/C.tga"}));
        // Only the texture at stage 0 sends its constant.
        EXPECT_EQ(m_Device.CallsStartingWith("SetVertexShaderConstants").size(), 1u);
    }
}

// Empty shader names still give the material a registered shader, named after it. Both stages are
// then set to no shader, which clears what an earlier material had bound.
TEST_F(MaterialTest, AMaterialWithoutShadersDrawsThroughItsFragment) {
    auto* material = m_Manager->CreateSimpleMaterial(L"Bare", L"Textures/A.tga", L"", L"", 0, 0, 0, nullptr);
    EXPECT_NE(m_Manager->FindShader(L"Bare Fragment Shader"), nullptr);
    m_User.Attach(material);
    m_Device.ClearCalls();
    m_User.Render();
    const Strings bindings = Bindings();
    ASSERT_EQ(bindings.size(), 3u);
    EXPECT_EQ(bindings[0], "SetVertexShader none");
    EXPECT_EQ(bindings[1], "SetPixelShader none");
    // The texture was not labelled, so only the start of the call is compared; rfind with position
    // 0 matches at the beginning or not at all.
    EXPECT_EQ(bindings[2].rfind("SetTexture 0", 0), 0u);
}

// Textures subscribe to the shadow caster pass as well as to rendering, but shaders only to
// rendering, so no shader call is expected here. The second texture finds the stage at 1 while the
// shadow flag is set, and returns without binding.
TEST_F(MaterialTest, TheShadowPassBindsOnlyTheFirstTextureButAppliesTheRenderValues) {
    auto* material = m_Manager->CreateMaterialFromDescription(
        L"Shadowed",
        tbMaterialDescription(L"Textures/A.tga", L"Textures/B.tga", L"Shaders/Test.vsh", L"Shaders/Test.psh"),
        0, 0, 0, nullptr);
    LabelTextures({L"Textures/A.tga"});
    material->SetZWriteEnable(0);
    m_User.Attach(material);
    m_Session->Root()->SetShadowFlag(1);
    m_Device.ClearCalls();
    m_User.RenderShadow();
    EXPECT_EQ(Bindings(), Strings{"SetTexture 0 Textures/A.tga"});
    EXPECT_EQ(tbRenderStateManager::GetInstance()
                  ->GetRequested()
                  .values[tbRenderStateManager::tbRenderState::kZWriteEnable],
              0);
}

// Three frames at 0.1 a render make a cycle of about 30 renders, so 35 renders pass the end once
// and finish near 0.5, inside the first frame.
TEST_F(MaterialTest, AnAnimatedMaterialStepsATenthOfAFrameEachRender) {
    std::vector<tbMaterialDescription> frames;
    for (const wchar_t* name : {L"Textures/A.tga", L"Textures/B.tga", L"Textures/C.tga"}) {
        frames.emplace_back(name, L"Shaders/Test.vsh", L"Shaders/Test.psh");
    }
    auto* material =
        dynamic_cast<tbMaterial*>(m_Manager->CreateAnimatedMaterial(L"Animated", frames, 0, 0, 0, nullptr));
    ASSERT_NE(material, nullptr);
    ASSERT_EQ(material->GetFrames().size(), 3u);
    LabelTextures({L"Textures/A.tga", L"Textures/B.tga", L"Textures/C.tga"});
    m_User.Attach(material);
    const std::string labels[3] = {"Textures/A.tga", "Textures/B.tga", "Textures/C.tga"};
    bool wrapped = false;
    float previous = 0.0f;
    for (int render = 1; render <= 35; ++render) {
        m_Device.ClearCalls();
        m_User.Render();
        const float position = material->GetFramePosition();
        if (render == 1) {
            EXPECT_FLOAT_EQ(position, 0.1f);
        }
        // The position only ever grows until it wraps, so any decrease marks the wrap.
        wrapped = wrapped || position < previous;
        previous = position;
        // The frame drawn is the whole part of the position read after the render: 0.1 gives frame
        // 0 and 1.2 gives frame 1. Taking it from the position instead of the render count keeps
        // the test independent of the rounding that repeated steps of 0.1 collect.
        const auto frame = static_cast<std::size_t>(position);
        ASSERT_LT(frame, 3u);
        // Textures first, then the frame's shaders.
        EXPECT_EQ(Bindings(), (Strings{"SetTexture 0 " + labels[frame], "SetVertexShader Shaders/Test.vsh",
                                       "SetPixelShader Shaders/Test.psh"}))
            << "render " << render;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_LT(material->GetFramePosition(), 1.0f);
}

// The two arguments of 1 switch the shadow steps on. Two textures use stages 0 and 1, so the
// recording source must see stage 2; a smaller number would mean that the shadow map was applied
// before the textures were bound.
TEST_F(MaterialTest, ShadowSwitchesSubscribeTheShadowMapSourceAfterTheTextures) {
    RecordingShadowMapSource shadows;
    Tamber::Material::SetShadowMapSource(&shadows);
    auto* material = m_Manager->CreateMaterial(L"Receiver", {L"Textures/A.tga", L"Textures/B.tga"},
                                               L"Shaders/Test.vsh", L"Shaders/Test.psh", 1, 1, 0, nullptr);
    m_User.Attach(material);
    m_User.Render();
    EXPECT_EQ(shadows.shadowLightRenders, 1);
    // The shadow map takes the stage after the material's textures.
    EXPECT_EQ(shadows.shadowMapStages, std::vector<int>{2});
    // The light is rendered from the render event alone, so the shadow pass must leave the count
    // at 1.
    m_User.RenderShadow();
    EXPECT_EQ(shadows.shadowLightRenders, 1);
}

TEST_F(MaterialTest, SetVertexAndPixelShaderReplaceTheFirstTwoHandlers) {
    // The sources must exist before CreateShader, because a shader loads its file while it is
    // constructed.
    m_Data.WriteText("Shaders/Other.vsh", "void main() { gl_Position = a_Position; }\n");
    m_Data.WriteText("Shaders/Other.psh", "void main() { o_Color = vec4(0.0); }\n");
    m_Manager->CreateShader(L"Other VS", L"Shaders/Other.vsh", -1, 0, 0, nullptr);
    m_Manager->CreateShader(L"Other PS", L"Shaders/Other.psh", -1, 0, 0, nullptr);
    auto* material = m_Manager->CreateSimpleMaterial(L"Switch", L"Textures/A.tga", L"Shaders/Test.vsh",
                                                     L"Shaders/Test.psh", 0, 0, 0, nullptr);
    LabelTextures({L"Textures/A.tga"});
    m_User.Attach(material);
    // An unknown name must leave the present shader in place, which the first comparison shows.
    material->SetVertexShader(L"Not Registered");
    m_Device.ClearCalls();
    m_User.Render();
    EXPECT_EQ(Bindings(), (Strings{"SetVertexShader Shaders/Test.vsh", "SetPixelShader Shaders/Test.psh",
                                   "SetTexture 0 Textures/A.tga"}));
    material->SetVertexShader(L"Other VS");
    material->SetPixelShader(L"Other PS");
    m_Device.ClearCalls();
    m_User.Render();
    // The order matters as much as the names: the new shaders take over the old positions and
    // still run before the texture.
    EXPECT_EQ(Bindings(), (Strings{"SetVertexShader Shaders/Other.vsh", "SetPixelShader Shaders/Other.psh",
                                   "SetTexture 0 Textures/A.tga"}));
}

TEST_F(MaterialTest, MaterialSettersStoreUntilTheNextApply) {
    auto* material =
        m_Manager->CreateSimpleMaterial(L"Values", L"Textures/A.tga", L"", L"", 0, 0, 0, nullptr);
    // These are the values a new material starts with, before any setter is called.
    EXPECT_EQ(material->GetSrcBlend(), 2);
    EXPECT_EQ(material->GetDestBlend(), 1);
    EXPECT_EQ(material->GetAlphaFunc(), 7);
    EXPECT_EQ(material->GetShaderOptionY(), 1);
    material->SetSrcBlend(5);
    material->SetDestBlend(6);
    material->SetAlphaTestEnable(1);
    material->SetAlphaRef(128);
    material->SetShaderOptionX(1);
    m_User.Attach(material);
    m_User.Render();
    tbRenderStateManager* states = tbRenderStateManager::GetInstance();
    // The getters below report applied values, so without this step they would not yet show what
    // the render requested.
    states->ApplyStates(0);
    EXPECT_EQ(states->GetSrcBlend(), 5);
    EXPECT_EQ(states->GetDestBlend(), 6);
    EXPECT_EQ(states->GetAlphaTestEnable(), 1);
    EXPECT_EQ(states->GetAlphaRef(), 128);
    EXPECT_EQ(states->GetShaderOptionX(), 1);
}

// Adds read access to single shader constants, four floats to a register, so that the scrolling
// materials can be checked by value.
class ScrollingTest : public MaterialTest {
protected:
    std::array<float, 4> Vertex(int reg) const {
        std::array<float, 4> c{};
        m_Device.GetVertexShaderConstants(reg, c.data(), 1);
        return c;
    }
    std::array<float, 4> Pixel(int reg) const {
        std::array<float, 4> c{};
        m_Device.GetPixelShaderConstants(reg, c.data(), 1);
        return c;
    }
};

TEST_F(ScrollingTest, WaterfallOffsetsKeepTheirFractionalPart) {
    auto* material = dynamic_cast<Tamber::Material::tbWaterFallMaterialPlatform*>(
        m_Manager->CreateWaterFallMaterial(L"Falls", {L"Textures/A.tga"}, L"Shaders/Test.vsh",
                                           L"Shaders/Test.psh", 1, 0.05f, 2.5f, 0, nullptr));
    ASSERT_NE(material, nullptr);
    // The first offset moves by 0.05, from 0.98 to 1.03, and keeps 0.03. The second moves by 2.5
    // from 0 and keeps 0.5, so more than one whole turn is dropped in a single step.
    material->SetOffsets(0.98f, 0.0f);
    m_User.Attach(material);
    m_User.Render();
    EXPECT_NEAR(material->GetFirstOffset(), 0.03f, 1e-5f);
    // A step above one still leaves only the fraction.
    EXPECT_NEAR(material->GetSecondOffset(), 0.5f, 1e-5f);
    // The constant carries the offset with its sign reversed.
    EXPECT_NEAR(Vertex(16)[0], -0.03f, 1e-5f);
    EXPECT_EQ(Vertex(16)[1], 0.0f);
    // f = 1.5: the first weight full, the second half.
    EXPECT_EQ(Pixel(5)[3], 1.0f);
    EXPECT_NEAR(Pixel(6)[3], 0.5f, 1e-5f);
    EXPECT_EQ(Pixel(7)[3], 0.0f);
    EXPECT_EQ(Pixel(5)[0], 0.0f);
    // A hundred steps of 0.05 add 5.0, which takes the offset through several wraps; it must stay
    // at or above 0 and below 1 throughout.
    for (int render = 0; render < 100; ++render) {
        m_User.Render();
        ASSERT_LT(material->GetFirstOffset(), 1.0f);
        ASSERT_GE(material->GetFirstOffset(), 0.0f);
    }
}

// With the flag at 0 the offset moves to the second component and the first stays 0. The weights
// follow f, which is three times the second offset: 0.9 gives 2.7, shared out as 1, 1 and 0.7.
TEST_F(ScrollingTest, WaterfallWithoutTheDirectionFlagScrollsInV) {
    auto* material = dynamic_cast<Tamber::Material::tbWaterFallMaterialPlatform*>(
        m_Manager->CreateWaterFallMaterial(L"Falls", {L"Textures/A.tga"}, L"Shaders/Test.vsh",
                                           L"Shaders/Test.psh", 0, 0.25f, 0.9f, 0, nullptr));
    m_User.Attach(material);
    m_User.Render();
    EXPECT_EQ(Vertex(16)[0], 0.0f);
    EXPECT_FLOAT_EQ(Vertex(16)[1], -0.25f);
    // f = 2.7: both first weights full, the third 0.7.
    EXPECT_EQ(Pixel(6)[3], 1.0f);
    EXPECT_NEAR(Pixel(7)[3], 0.7f, 1e-5f);
    // No shadow step: the shadow pass binds nothing.
    m_Device.ClearCalls();
    m_User.RenderShadow();
    EXPECT_TRUE(m_Device.Calls().empty());
}

TEST_F(ScrollingTest, MistSendsItsShapeEveryRenderAndDrifts) {
    auto* material = dynamic_cast<Tamber::Material::tbMistMaterialPlatform*>(m_Manager->CreateMistMaterial(
        L"Mist", {L"Textures/A.tga"}, L"Shaders/Test.vsh", L"Shaders/Test.psh", 0, nullptr));
    ASSERT_NE(material, nullptr);
    m_User.Attach(material);
    for (int render = 1; render <= 200; ++render) {
        m_Device.ClearCalls();
        m_User.Render();
        // The last two values are the reciprocals of twice the first two magnitudes: 2 x 22.1 is
        // 44.2 and 2 x 54 is 108.
        const auto shape = Vertex(17);
        ASSERT_FLOAT_EQ(shape[0], -22.1f);
        ASSERT_FLOAT_EQ(shape[1], -54.0f);
        ASSERT_FLOAT_EQ(shape[2], 1.0f / 44.2f);
        ASSERT_FLOAT_EQ(shape[3], 1.0f / 108.0f);
        // Exactly one upload per render is expected, so the shape is neither skipped on later
        // renders nor sent twice.
        ASSERT_EQ(m_Device.CallsStartingWith("SetVertexShaderConstants g_vMistShape/g_vVecUp").size(), 1u);
        for (float offset : material->GetOffsets()) {
            ASSERT_GE(offset, 0.0f);
            ASSERT_LT(offset, 1.0f);
        }
        if (render == 1) {
            EXPECT_FLOAT_EQ(material->GetOffsets()[0], 1.0f / 180.0f);
            EXPECT_FLOAT_EQ(Vertex(16)[1], -1.0f / 60.0f);
            EXPECT_FLOAT_EQ(Pixel(5)[3], 2.0f / 120.0f);
            EXPECT_EQ(Pixel(6)[3], 0.0f);
        }
    }
    // After 200 renders the second offset has wrapped three times.
    EXPECT_NEAR(material->GetOffsets()[1], 200.0f / 60.0f - 3.0f, 1e-3f);
}

}  // namespace
}  // namespace material_test

namespace material_test {
namespace {

// An empty frame list must still give a material that can be rendered: no shader or texture is
// bound, yet its depth setting reaches the requested states.
TEST_F(MaterialTest, AMaterialWithoutDescriptionsAppliesOnlyItsRenderValues) {
    auto* material = m_Manager->CreateAnimatedMaterial(L"Empty", {}, 0, 0, 0, nullptr);
    ASSERT_NE(material, nullptr);
    material->SetZEnable(0);
    m_User.Attach(material);
    m_Device.ClearCalls();
    m_User.Render();
    EXPECT_TRUE(Bindings().empty());
    EXPECT_EQ(tbRenderStateManager::GetInstance()
                  ->GetRequested()
                  .values[tbRenderStateManager::tbRenderState::kZEnable],
              0);
}

}  // namespace
}  // namespace material_test
