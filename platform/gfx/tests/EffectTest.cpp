// The effect object: its file format, its techniques and passes drawn on the
// real GL device, and the registers it borrows and gives back.

#include "platform/gfx/Effect.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/gfx/tests/DrawSupport.h"
#include "platform/gfx_testing/GLTestContext.h"
#include "platform/gfx_testing/RecordingDevice.h"
#include "platform/math/Matrix.h"

namespace platform::gfx::testing {
namespace {

// Files of a small data set, by the data names the effect asks for.
class Files {
public:
    // A second file under the same name replaces the first.
    void Add(std::wstring name, std::string text) { m_files[std::move(name)] = std::move(text); }
    // The reader holds a pointer to this object, not a copy of the files, so it may be called only
    // while the Files lives. A missing name is reported both ways: an empty optional and a text in
    // `error`.
    Effect::SourceReader Reader() {
        return [this](std::wstring_view name, std::string& error) -> std::optional<std::string> {
            const auto found = m_files.find(std::wstring(name));
            if (found == m_files.end()) {
                error = "no such file";
                return std::nullopt;
            }
            return found->second;
        };
    }

private:
    std::map<std::wstring, std::string> m_files;
};

// The registers are laid out without gaps or overlap: the two scalars share c2, the three pairs
// fill c3 and the first half of c4, and g_vBlue starts at c5. g_mKept names no register, so its
// value can only be read back from the effect. Adding a line shifts no expected message, but
// moving a register means changing the GLSL below, which reads registers by number.
constexpr char kTintEffect[] =
    "# a tint and an offset\n"
    "include Common.glsl\n"
    "float  g_fRed c2.x\n"
    "bool   g_bGreen c2.y\n"
    "vector2 g_avPairs[3] c3\n"
    "vector g_vBlue c5\n"
    "matrix g_mKept\n"
    "technique Tint\n"
    "pass none Tint.psh\n"
    "technique Pairs\n"
    "pass none Pairs.psh\n";

constexpr char kCommon[] = "vec4 Tinted() { return vec4(pc[2].x, pc[2].y, pc[5].z, 1.0); }\n";
constexpr char kTintPixel[] = "void main() { o_Color = Tinted(); }\n";
// Shows the third pair's second value (register c4.y) as red and the second
// pair's first (c3.z) as green.
constexpr char kPairsPixel[] = "void main() { o_Color = vec4(pc[4].y, pc[3].z, 0.0, 1.0); }\n";

// The keys are full data names while the effect's statements give bare file names, so a lookup
// succeeds only when the effect puts its own folder, Effects\Test\, in front.
Files TintFiles() {
    Files files;
    files.Add(L"Effects\\Test\\Common.glsl", kCommon);
    files.Add(L"Effects\\Test\\Tint.psh", kTintPixel);
    files.Add(L"Effects\\Test\\Pairs.psh", kPairsPixel);
    return files;
}

class EffectDrawTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        m_declaration = device().CreateVertexDeclaration(kPreTransformedElements);
        // Only the colour target is cleared below, so with the depth test on the result would hang
        // on whatever the depth buffer holds.
        device().SetRenderState(RenderState::ZEnable, 0);
        device().Clear(kClearTarget, 0, 1.0f, 0);
        std::string error;
        // `files` ends with SetUp while the effect lives on, so Create has to read every source
        // before it returns.
        Files files = TintFiles();
        m_effect = Effect::Create(device(), kTintEffect, L"Effects\\Test\\Tint.fx", files.Reader(), error);
        ASSERT_NE(m_effect, nullptr) << error;
    }
    void TearDown() override {
        // A draw that ran with a fallback shader in place of the real one fails the test here,
        // even if its pixel happened to match.
        EXPECT_EQ(device().FallbackDrawCount(), 0);
        // The effect and the declaration were made by the device, so they go before the base class
        // tears down.
        m_effect.reset();
        m_declaration.reset();
        GLTest::TearDown();
    }

    // Runs the one pass of a technique in the order the effect needs: choose, Begin, BeginPass,
    // draw, EndPass, End. The vertices are black, so any colour on the target comes from the
    // registers. A failed ASSERT leaves only this helper; the calling test goes on to its own
    // checks.
    void DrawTechnique(std::string_view technique) {
        ASSERT_TRUE(m_effect->SetTechnique(technique));
        ASSERT_EQ(m_effect->Begin(), 1);
        ASSERT_TRUE(m_effect->BeginPass(0));
        ASSERT_TRUE(DrawColoured(device(), *m_declaration, PixelRectangle(0, 0, 64, 64, kBlack)));
        m_effect->EndPass();
        m_effect->End();
    }

    std::unique_ptr<VertexDeclaration> m_declaration;
    std::unique_ptr<Effect> m_effect;
};

TEST_F(EffectDrawTest, ParametersReachThePassThroughTheirRegisters) {
    ASSERT_TRUE(m_effect->SetFloat("g_fRed", 1.0f));
    ASSERT_TRUE(m_effect->SetBool("g_bGreen", false));
    ASSERT_TRUE(m_effect->SetVector("g_vBlue", {0.0f, 0.0f, 1.0f, 0.0f}));
    DrawTechnique("Tint");
    EXPECT_EQ(context().PixelAt(10, 10), 0xFFFF00FFu);

    // g_vBlue is not set again: the second draw expects 0xFF00FFFF, whose blue is still 1, so
    // parameter values must outlast End.
    ASSERT_TRUE(m_effect->SetBool("g_bGreen", true));
    ASSERT_TRUE(m_effect->SetFloat("g_fRed", 0.0f));
    DrawTechnique("Tint");
    EXPECT_EQ(context().PixelAt(10, 10), 0xFF00FFFFu);
}

TEST_F(EffectDrawTest, Vector2ElementsPackTwoToARegister) {
    // Packed, c3 holds 0.1, 0.2, 1.0, 0.3 and c4 starts with 0.4, 1.0, so c4.y and c3.z are both 1
    // and the pixel is yellow. With one pair to a register c4.y would be 0.3 and the red would be
    // dim.
    const math::Vec2 pairs[3] = {{0.1f, 0.2f}, {1.0f, 0.3f}, {0.4f, 1.0f}};
    ASSERT_TRUE(m_effect->SetVector2Array("g_avPairs", pairs));
    DrawTechnique("Pairs");
    EXPECT_EQ(context().PixelAt(3, 3), 0xFFFFFF00u);
}

TEST_F(EffectDrawTest, EndGivesBackTheShadersAndRegistersItBorrowed) {
    // Four registers, c2 to c5, span all those the effect's parameters use. The tint writes 1.0
    // over the 0.25 in c2.x, so a register not given back shows up in the comparison, which is
    // exact.
    const float scene[4 * 4] = {0.25f, 0.5f, 0.75f, 1.0f, 2.0f,  3.0f,  4.0f,  5.0f,
                                6.0f,  7.0f, 8.0f,  9.0f, 10.0f, 11.0f, 12.0f, 13.0f};
    device().SetPixelShaderConstants(2, scene, 4);
    auto own = device().CreatePixelShader("scene", kVertexColourPixel);
    device().SetPixelShader(own.get());
    m_effect->SetFloat("g_fRed", 1.0f);
    DrawTechnique("Tint");
    float after[4 * 4] = {};
    device().GetPixelShaderConstants(2, after, 4);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(after[i], scene[i]) << i;
    }
    EXPECT_EQ(device().GetPixelShader(), own.get());
    // No vertex shader was bound before Begin and the pass names none, so null is what must come
    // back.
    EXPECT_EQ(device().GetVertexShader(), nullptr);
    // `own` is destroyed at the end of this body, before TearDown, so it is unbound first.
    device().SetPixelShader(nullptr);
}

TEST(EffectTest, SettersRefuseUnknownNamesAndOtherKinds) {
    RecordingDevice device;
    Files files = TintFiles();
    std::string error;
    auto effect = Effect::Create(device, kTintEffect, L"Effects\\Test\\Tint.fx", files.Reader(), error);
    ASSERT_NE(effect, nullptr) << error;
    EXPECT_FALSE(effect->SetFloat("g_fMissing", 1.0f));
    EXPECT_FALSE(effect->SetFloat("g_vBlue", 1.0f));
    EXPECT_FALSE(effect->SetMatrix("g_fRed", math::Identity()));
    EXPECT_FALSE(effect->SetTechnique("Missing"));
    // A refused name selects nothing, and the effect does not start on its first technique by
    // itself. Begin then reports 0 passes, BeginPass refuses, and End must still be harmless.
    EXPECT_EQ(effect->GetTechnique(), "");
    EXPECT_EQ(effect->Begin(), 0);
    EXPECT_FALSE(effect->BeginPass(0));
    effect->End();

    math::Matrix kept = math::Identity();
    kept.m[3][0] = 7.0f;
    EXPECT_TRUE(effect->SetMatrix("g_mKept", kept));
    // The floats come back row by row, so m[3][0] is element 3 * 4 + 0 = 12.
    EXPECT_EQ(effect->GetFloats("g_mKept")[12], 7.0f);
    EXPECT_TRUE(effect->GetFloats("g_fMissing").empty());
}

TEST(EffectTest, BadStatementsFailTheWholeFileNamingTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"float a c0.x\nfloat a c1.x\n", "line 2: parameter \"a\" is defined twice"},
        {"float a c0\n", "line 1: \"a\" needs a register component"},
        {"vector v[4] c30\n", "line 1: \"v\" needs registers within c0..c31"},
        {"vector v[0] c0\n", "line 1: bad element count"},
        {"texture t c0\n", "line 1: texture \"t\" needs a sampler"},
        {"pass none Tint.psh\n", "line 1: pass outside a technique"},
        {"\n\ntechnique T\npass none Missing.psh\n", "line 4: pixel shader \"Missing.psh\" cannot be read"},
        {"technique T\ntechnique T\n", "line 2: technique \"T\" is defined twice"},
        {"colour c c0.x\n", "line 1: unknown statement \"colour\""},
        {"include Nowhere.glsl\n", "line 1: included file \"Nowhere.glsl\" cannot be read"},
    };
    RecordingDevice device;
    Files files = TintFiles();
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Effect::Create(device, c.text, L"Effects\\Test\\Bad.fx", files.Reader(), error), nullptr)
            << c.text;
        // Each message must also open with the effect's own name, since the line number alone does
        // not tell which file failed.
        EXPECT_NE(error.find("Effect \"Effects\\Test\\Bad.fx\" "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(EffectTest, AMissingEffectFileIsAnErrorNamingIt) {
    RecordingDevice device;
    std::string error;
    EXPECT_EQ(Effect::LoadFile(device, L"Effects\\Nowhere\\Missing.fx", error), nullptr);
    EXPECT_NE(error.find("Effects\\Nowhere\\Missing.fx"), std::string::npos) << error;
}

// This needs the real GL device, whose GLSL compiler rejects the undeclared name. Create must
// return null instead of an effect that would draw with a fallback shader.
TEST_F(EffectDrawTest, APassThatDoesNotCompileFailsTheEffect) {
    Files files = TintFiles();
    files.Add(L"Effects\\Test\\Broken.psh", "void main() { o_Color = undefined_thing; }\n");
    std::string error;
    EXPECT_EQ(Effect::Create(device(), "technique T\npass none Broken.psh\n", L"Effects\\Test\\Broken.fx",
                             files.Reader(), error),
              nullptr);
    EXPECT_NE(error.find("line 2: pixel shader \"Broken.psh\" does not compile"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform::gfx::testing
