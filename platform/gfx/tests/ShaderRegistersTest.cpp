// The register map against the GLSL contract: every name a shader reads
// reaches the register the engine writes, and the recording device prints it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gfx/ShaderContract.h"
#include "platform/gfx/ShaderRegisters.h"
#include "platform/gfx/tests/DrawSupport.h"
#include "platform/gfx_testing/GLTestContext.h"
#include "platform/gfx_testing/RecordingDevice.h"

namespace platform::gfx::testing {
namespace {

// Checks one table of expected shader registers against the places that must agree on it: the map
// from ShaderRegisters, the GLSL preludes, what a shader really reads on the GL device, and the
// text the recording device prints. A single loop takes each entry through all of these, so a name
// moved in one place but not in another fails under its own trace. A second table then checks
// RegisterLabel, which turns a register number back into names where entries overlap or leave
// gaps.
struct RegisterCase {
    RegisterFile file;
    int first;
    // The entry covers first to first + count - 1, so {kV, 8, 4} stands for registers 8 to 11.
    // Ranges may overlap, since different shaders use the same registers for different things.
    int count;
    // The key for finding the entry in the map. It must also be a valid GLSL identifier, because
    // the tests paste it into shader source.
    const char* name;
};

constexpr RegisterFile kV = RegisterFile::Vertex;
constexpr RegisterFile kP = RegisterFile::Pixel;

// The map as the shaders of the data set read it.
constexpr RegisterCase kRegisterCases[] = {
    {kV, 0, 1, "g_vZero"},
    {kV, 1, 1, "g_vConstants"},
    {kV, 2, 1, "g_vLightDir"},
    {kV, 3, 1, "g_vTextureConstant"},
    {kV, 4, 1, "g_vAmbientColor"},
    {kV, 5, 1, "g_vFogRange"},
    {kV, 6, 1, "g_vCameraPos"},
    {kV, 7, 1, "g_vBatchControl"},
    {kV, 8, 4, "g_matWorldViewProj"},
    {kV, 12, 4, "g_matWorldView"},
    {kV, 20, 1, "g_vTexScale"},
    {kV, 21, 4, "g_matLightMap"},
    {kV, 40, 56, "g_matInstances"},
    {kV, 96, 4, "g_matViewToLightSpace"},
    {kV, 120, 4, "g_matWorldToLightSpace"},
    {kV, 124, 1, "g_v4Num_Lights"},
    {kV, 126, 100, "g_matBonePalette"},
    {kV, 226, 14, "g_vPaletteBases"},
    {kV, 16, 1, "g_vScroll"},
    {kV, 17, 1, "g_vMistShape"},
    {kV, 16, 1, "g_vVecRight"},
    {kV, 17, 1, "g_vVecUp"},
    {kV, 36, 10, "g_v4World_Offset"},
    {kV, 46, 10, "g_v4Scale_Pool"},
    {kV, 56, 10, "g_v4UV_Pool"},
    {kV, 66, 1, "g_vScreenScale"},
    {kV, 78, 18, "g_v4Wind_Offsets"},
    {kV, 6, 1, "Terrain_g_vTexScale"},
    {kV, 12, 4, "Terrain_g_matTexTrans"},
    {kV, 16, 1, "Terrain_g_vTangent"},
    {kV, 18, 1, "Terrain_g_vCameraPos"},
    {kV, 23, 5, "Terrain_g_vLODCenterMFM"},
    {kV, 28, 5, "Terrain_g_vLODCenterMTM"},
    {kV, 33, 5, "Terrain_g_vLODCenterMF"},
    {kV, 38, 4, "Terrain_g_matWorldView"},
    {kV, 90, 4, "Terrain_g_matWorld"},
    {kV, 94, 4, "Terrain_g_matViewToLightSpace"},
    {kV, 0, 4, "Water_g_matViewProj"},
    {kV, 4, 4, "Water_g_matWorld"},
    {kV, 15, 1, "Water_g_vSigns"},
    {kV, 16, 1, "Water_g_vBumpCoordinates"},
    {kV, 17, 1, "Water_g_vCameraPos"},
    {kV, 18, 1, "Water_g_vFogLine"},
    {kV, 94, 1, "Water_g_vSunColor"},
    {kV, 95, 1, "Water_g_vSun"},
    {kV, 18, 18, "Leaf_g_v4Wind_Offsets"},
    {kP, 0, 1, "g_vAmbientLightColor"},
    {kP, 1, 1, "g_vDirectionalLightColor"},
    {kP, 2, 1, "g_vFogColor"},
    {kP, 3, 1, "g_fLightingCoefficient"},
    {kP, 4, 1, "g_v4Options"},
    {kP, 5, 3, "g_vScrollWeights"},
    {kP, 1, 1, "Water_g_vReflectionBump"},
    {kP, 2, 1, "Water_g_vRefractionBump"},
    {kP, 3, 1, "Water_g_vFresnelBump"},
    {kP, 4, 1, "Water_g_vFogColor"},
};

class ShaderRegistersTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        m_declaration = device().CreateVertexDeclaration(kColourElements);
        // Only the colour target is cleared before each draw, so depth testing has to stay out of
        // the way.
        device().SetRenderState(RenderState::ZEnable, 0);
    }
    void TearDown() override {
        // Released ahead of the base class teardown, in the reverse order of SetUp.
        m_declaration.reset();
        GLTest::TearDown();
    }

    // Zeroes both register files, writes green to register `reg`, draws a
    // quad whose colour the shader reads from the register named `name`,
    // and returns the pixel.
    Color32 DrawFromRegisterName(RegisterFile file, int reg, const std::string& name) {
        // The array holds 256 registers of four floats, and the pixel file takes the first 32 of
        // them. Zeroing both files wipes the green of the previous call, so a name that leads to a
        // wrong register reads zero and cannot pass by accident.
        const std::vector<float> zeros(std::size_t{256} * 4, 0.0f);
        device().SetVertexShaderConstants(0, zeros.data(), 256);
        device().SetPixelShaderConstants(0, zeros.data(), 32);
        const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
        std::unique_ptr<VertexShader> vertex;
        std::unique_ptr<PixelShader> pixel;
        if (file == RegisterFile::Vertex) {
            device().SetVertexShaderConstants(reg, green, 1);
            // The name becomes the index into vc, and only the prelude's constant gives it a
            // number. Without that constant the source would not compile, and the draw would be
            // counted as a fallback, which the test checks at its end.
            vertex = device().CreateVertexShader(
                name, "void main() {\n    gl_Position = a_Position;\n    v_Color0 = vc[" + name + "];\n}\n");
            pixel = device().CreatePixelShader("vertex colour", kVertexColourPixel);
        } else {
            device().SetPixelShaderConstants(reg, green, 1);
            vertex = device().CreateVertexShader("pass-through", kPassThroughVertex);
            pixel = device().CreatePixelShader(name, "void main() {\n    o_Color = pc[" + name + "];\n}\n");
        }
        device().SetVertexShader(vertex.get());
        device().SetPixelShader(pixel.get());
        device().Clear(kClearTarget, kBlack, 1.0f, 0);
        // The quad is red, so a shader that used the vertex colour instead of the register would
        // show. EXPECT is used because ASSERT cannot leave a function that returns a value. The
        // pixel is read before the local shaders are destroyed.
        EXPECT_TRUE(DrawColoured(device(), *m_declaration, ClipQuad(-1.0f, 1.0f, 1.0f, -1.0f, 0.5f, kRed)));
        return context().PixelAt(8, 8);
    }

    std::unique_ptr<VertexDeclaration> m_declaration;
};

TEST_F(ShaderRegistersTest, EveryNameReachesItsRegisterInTheMapTheShadersAndTheRecorder) {
    const std::span<const ShaderRegister> map = ShaderRegisters();
    // Equal sizes, together with finding every distinct name below, mean the map has no entry that
    // this table lacks.
    ASSERT_EQ(map.size(), std::size(kRegisterCases));
    RecordingDevice recorder;
    // The values are zeros because only the register number matters to the name that the recorder
    // prints.
    const float value[4] = {};
    for (const RegisterCase& expected : kRegisterCases) {
        SCOPED_TRACE(expected.name);
        const auto entry = std::find_if(map.begin(), map.end(),
                                        [&](const ShaderRegister& r) { return r.name == expected.name; });
        // An ASSERT, because the lines below dereference the entry.
        ASSERT_NE(entry, map.end());
        EXPECT_EQ(entry->file, expected.file);
        EXPECT_EQ(entry->first, expected.first);
        EXPECT_EQ(entry->count, expected.count);

        const std::string_view prelude = expected.file == kV ? VertexPrelude() : FragmentPrelude();
        // The search includes the semicolon and the line end, so the number has to match in full:
        // "g_vConstants = 1;" is not satisfied by a 12.
        EXPECT_NE(prelude.find("const int " + std::string(expected.name) + " = " +
                               std::to_string(expected.first) + ";\n"),
                  std::string_view::npos);
        // Only the first register of a range is drawn from; the count is compared with the map
        // alone.
        EXPECT_EQ(DrawFromRegisterName(expected.file, expected.first, expected.name), kGreen);

        // Clearing leaves exactly one recorded call per entry, so Calls()[0] below is the one just
        // made.
        recorder.ClearCalls();
        if (expected.file == kV) {
            recorder.SetVertexShaderConstants(expected.first, value, 1);
        } else {
            recorder.SetPixelShaderConstants(expected.first, value, 1);
        }
        ASSERT_EQ(recorder.Calls().size(), 1u);
        EXPECT_NE(recorder.Calls()[0].find(expected.name), std::string::npos) << recorder.Calls()[0];
    }
    // Checked once after the loop: every shader generated above must have compiled.
    EXPECT_EQ(device().FallbackDrawCount(), 0);
}

struct LabelCase {
    RegisterFile file;
    int reg;
    // A slash joins names that start at the same register, and "+n" is the distance from the start
    // of the range that holds it.
    const char* label;
};

// Several names at one register are joined, the families in map order; inside
// a range the mesh family's entry wins over the others' (c44 is instance slot
// 2, not a billboard offset; c97 is the mesh family's view-to-light matrix,
// not the terrain's); a register of no entry keeps its number.
constexpr LabelCase kLabelCases[] = {
    {kV, 0, "g_vZero/Water_g_matViewProj"},
    {kV, 5, "g_vFogRange"},
    {kV, 7, "g_vBatchControl"},
    {kV, 8, "g_matWorldViewProj"},
    {kV, 9, "g_matWorldViewProj+1"},
    {kV, 16, "g_vScroll/g_vVecRight/Terrain_g_vTangent/Water_g_vBumpCoordinates"},
    {kV, 18, "Terrain_g_vCameraPos/Water_g_vFogLine/Leaf_g_v4Wind_Offsets"},
    {kV, 19, "Leaf_g_v4Wind_Offsets+1"},
    {kV, 30, "Terrain_g_vLODCenterMTM+2"},
    {kV, 35, "Terrain_g_vLODCenterMF+2"},
    {kV, 44, "g_matInstances+4"},
    {kV, 46, "g_v4Scale_Pool"},
    {kV, 26, "Terrain_g_vLODCenterMFM+3"},
    {kV, 92, "g_matInstances+52"},
    {kV, 95, "Water_g_vSun"},
    {kV, 97, "g_matViewToLightSpace+1"},
    {kV, 100, "100"},
    {kV, 227, "g_vPaletteBases+1"},
    {kV, 254, "254"},
    {kP, 1, "g_vDirectionalLightColor/Water_g_vReflectionBump"},
    {kP, 6, "g_vScrollWeights+1"},
    {kP, 2, "g_vFogColor/Water_g_vRefractionBump"},
    {kP, 9, "9"},
};

// An entry that starts at the register is preferred to one that merely contains it. Register 46
// lies inside g_matInstances (40 to 95) but is labelled g_v4Scale_Pool, which starts there; at 44
// nothing starts, so the result is g_matInstances+4. Register 100 is just past the range 96 to 99
// and gives the bare number.
TEST(ShaderRegisterLabelTest, NamesARegisterByTheEntryThatStartsOrHoldsIt) {
    for (const LabelCase& c : kLabelCases) {
        EXPECT_EQ(RegisterLabel(c.file, c.reg), c.label) << c.reg;
    }
}

}  // namespace
}  // namespace platform::gfx::testing
