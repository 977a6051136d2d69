/*
 * Checks how a shader gets its kind, loads its code and reaches the device. The ending of the file
 * name decides the kind, and the kind decides the resource folder and the stage that Apply binds.
 * The fixture's recording device writes each call down as text, so the tests compare whole call
 * lists; SetUp clears that list after the session is built. The last test follows the shadow
 * light's matrix into the vertex shader constants.
 */
#include <gtest/gtest.h>

#include "engine/material/Shader/ShaderKind.h"
#include "engine/material/Shader/ShaderPlatform.h"
#include "engine/material/tests/RecordingFixture.h"
#include "platform/math/Matrix.h"

namespace material_test {
namespace {

using Tamber::Material::tbShaderKind;
using Tamber::Material::tbShaderPlatform;

// The last field is the expected answer of AppliesAsVertexShader, kept apart from the kind because
// a name of no kind has an answer too.
struct KindCase {
    const wchar_t* fileName;
    tbShaderKind kind;
    bool vertex;
    friend void PrintTo(const KindCase& c, std::ostream* os) {
        // A narrow stream would not print a wide string as text, so the characters are cast one by
        // one. That is enough for the plain ASCII names below.
        for (const wchar_t* p = c.fileName; *p != 0; ++p) {
            *os << static_cast<char>(*p);
        }
    }
};

// The functions under test look at nothing but the name, so no session or device is needed.
class ShaderKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(ShaderKindTest, TheFileNameSaysTheKind) {
    EXPECT_EQ(Tamber::Material::ShaderKindOf(GetParam().fileName), GetParam().kind);
    EXPECT_EQ(Tamber::Material::AppliesAsVertexShader(GetParam().fileName), GetParam().vertex);
}

// Folders before the name do not matter, but case does: Mesh.vso is a compiled vertex shader while
// Mesh.VSO has no kind. A name of no kind counts as not vertex, and so goes the pixel shader's
// way.
INSTANTIATE_TEST_SUITE_P(Names, ShaderKindTest,
                         ::testing::Values(KindCase{L"Media\\Shaders\\Mesh.vso", tbShaderKind::CompiledVertex,
                                                    true},
                                           KindCase{L"Mesh.xvu", tbShaderKind::CompiledVertex, true},
                                           KindCase{L"Mesh.pso", tbShaderKind::CompiledPixel, false},
                                           KindCase{L"Mesh.xpu", tbShaderKind::CompiledPixel, false},
                                           KindCase{L"Tx1_Unlit_STM.vsh", tbShaderKind::AssemblyVertex, true},
                                           KindCase{L"Tx1_Unlit.psh", tbShaderKind::AssemblyPixel, false},
                                           KindCase{L"Mesh.VSO", tbShaderKind::None, false},
                                           KindCase{L"Plain.glsl", tbShaderKind::None, false}));

// With -1 as the resource id the code comes from the file.
TEST_F(MaterialTest, ShadersLoadFromTheirFilesAndApplyToTheirStage) {
    auto* vertex = dynamic_cast<tbShaderPlatform*>(
        m_Manager->CreateShader(L"Test VS", L"Shaders/Test.vsh", -1, 0, 0, nullptr));
    auto* pixel = dynamic_cast<tbShaderPlatform*>(
        m_Manager->CreateShader(L"Test PS", L"Shaders/Test.psh", -1, 0, 0, nullptr));
    ASSERT_NE(vertex->GetVertexShader(), nullptr);
    EXPECT_EQ(vertex->GetPixelShader(), nullptr);
    ASSERT_NE(pixel->GetPixelShader(), nullptr);
    vertex->Apply(0);
    pixel->Apply(0);
    // The list is complete, so it also shows that creating the two shaders bound nothing; only the
    // Apply calls did.
    EXPECT_EQ(m_Device.Calls(), (std::vector<std::string>{"SetVertexShader Shaders/Test.vsh",
                                                          "SetPixelShader Shaders/Test.psh"}));
}

// Odd.glsl does not exist, but with no kind there is no attempt to load it and hence no warning.
// Apply still makes its call, with no shader, which sets the pixel stage to none.
TEST_F(MaterialTest, ANameOfNoKindLoadsNothingAndAppliesAsAPixelShader) {
    const int warnings = platform::os::WarningCount();
    auto* shader =
        dynamic_cast<tbShaderPlatform*>(m_Manager->CreateShader(L"Odd", L"Odd.glsl", -1, 0, 0, nullptr));
    EXPECT_EQ(shader->GetVertexShader(), nullptr);
    EXPECT_EQ(shader->GetPixelShader(), nullptr);
    EXPECT_EQ(platform::os::WarningCount(), warnings);
    shader->Apply(0);
    EXPECT_EQ(m_Device.Calls(), std::vector<std::string>{"SetPixelShader none"});
}

// Neither Absent file exists, so the code can come only from the ids. The .vsh looks up 12 in
// Resources/RawData and the .pso looks up 13 in Resources/Shaders.
TEST_F(MaterialTest, ShadersLoadFromTheResourcesOfTheirKind) {
    m_Data.WriteText("Resources/RawData/12", "void main() { gl_Position = a_Position; }\n");
    m_Data.WriteText("Resources/Shaders/13", "void main() { o_Color = vec4(1.0); }\n");
    const int warnings = platform::os::WarningCount();
    auto* assembly = dynamic_cast<tbShaderPlatform*>(
        m_Manager->CreateShader(L"Assembled", L"Media\\Shaders\\Absent.vsh", 12, 0, 0, nullptr));
    auto* compiled = dynamic_cast<tbShaderPlatform*>(
        m_Manager->CreateShader(L"Compiled", L"Media\\Shaders\\Absent.pso", 13, 0, 0, nullptr));
    EXPECT_FALSE(assembly->IsFallback());
    EXPECT_FALSE(compiled->IsFallback());
    EXPECT_EQ(platform::os::WarningCount(), warnings);
    // The device's shader is named after the resource path it was read from, not after the file
    // name passed in.
    EXPECT_EQ(assembly->GetVertexShader()->Name(), "Resources/RawData/12");
    EXPECT_EQ(compiled->GetPixelShader()->Name(), "Resources/Shaders/13");
}

// A failed load still leaves a shader object for the stage, so a caller finds one to bind;
// IsFallback is what tells it apart. A missing file and a missing resource each add one warning.
// The second shader needs its own name, or the manager would return the first one.
TEST_F(MaterialTest, AShaderThatCannotLoadFallsBackWithOneWarning) {
    const int warnings = platform::os::WarningCount();
    auto* shader = dynamic_cast<tbShaderPlatform*>(
        m_Manager->CreateShader(L"Absent", L"Shaders/Absent.vsh", -1, 0, 0, nullptr));
    ASSERT_NE(shader->GetVertexShader(), nullptr);
    EXPECT_TRUE(shader->IsFallback());
    EXPECT_EQ(platform::os::WarningCount(), warnings + 1);
    auto* resource = dynamic_cast<tbShaderPlatform*>(
        m_Manager->CreateShader(L"No Resource", L"Absent.pso", 99, 0, 0, nullptr));
    EXPECT_TRUE(resource->IsFallback());
    EXPECT_EQ(platform::os::WarningCount(), warnings + 2);
}

TEST_F(MaterialTest, TheLightMapVertexShaderSendsTheShadowLightMatrix) {
    RecordingShadowMapSource shadows;
    Tamber::Material::SetShadowMapSource(&shadows);
    auto* shader = m_Manager->CreateShader(L"LightMap Vertex Shader", L"Shaders/Test.vsh", -1, 0, 0, nullptr);
    shader->Apply(0);
    // A source is set but reports no light yet, so Apply must send no matrix.
    EXPECT_TRUE(m_Device.CallsStartingWith("SetVertexShaderConstants").empty());

    shadows.hasShadowLight = true;
    // Three different offsets, so that each can be recognised by its place among the registers.
    shadows.matrix = platform::math::Translation(1.0f, 2.0f, 3.0f);
    shader->Apply(0);
    // The call list is not cleared between the two Apply calls, so this single entry covers both
    // of them.
    EXPECT_EQ(m_Device.CallsStartingWith("SetVertexShaderConstants"),
              std::vector<std::string>{"SetVertexShaderConstants g_matLightMap 4"});
    float rows[16] = {};
    // Reads registers 21 to 24, four floats each. The translation sits in the matrix's last row,
    // so after transposing it lands in the fourth float of the registers: 21 holds 1 0 0 1, 22
    // holds 0 1 0 2 and 23 holds 0 0 1 3. That is why the offsets are at indices 3, 7 and 11.
    m_Device.GetVertexShaderConstants(21, rows, 4);
    // Transposed: register 21 is the matrix's first column.
    EXPECT_EQ(rows[0], 1.0f);
    EXPECT_EQ(rows[3], 1.0f);
    EXPECT_EQ(rows[7], 2.0f);
    EXPECT_EQ(rows[11], 3.0f);
    EXPECT_EQ(rows[15], 1.0f);
}

}  // namespace
}  // namespace material_test
