// Registers stay set across shader changes on the real GL device, which sends
// each program only what changed since it last drew: whichever program draws,
// whenever it was made, it reads the values set last, in both stages.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/ShaderRegisters.h"
#include "platform/gfx/tests/DrawSupport.h"
#include "platform/gfx_testing/GLTestContext.h"

namespace platform::gfx::testing {
namespace {

constexpr RegisterFile kV = RegisterFile::Vertex;
constexpr RegisterFile kP = RegisterFile::Pixel;

// How a shader of the stage of `file` names register `reg`.
std::string Register(RegisterFile file, int reg) {
    return (file == kV ? "vc[" : "pc[") + std::to_string(reg) + "]";
}

// A vertex and a pixel shader, linked into a program of their own when they
// first draw together.
struct ShaderPair {
    std::unique_ptr<VertexShader> vertex;
    std::unique_ptr<PixelShader> pixel;
};

class RegisterSyncTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        m_declaration = device().CreateVertexDeclaration(kColourElements);
        device().SetRenderState(RenderState::ZEnable, 0);
    }
    void TearDown() override {
        m_pairs.clear();
        m_declaration.reset();
        GLTest::TearDown();
    }

    // A new pair whose colour is `colour`, a GLSL vec4 expression of the
    // registers of `file`.
    ShaderPair& MakePair(RegisterFile file, const std::string& colour) {
        ShaderPair pair;
        if (file == kV) {
            pair.vertex = device().CreateVertexShader(
                "register colour",
                "void main() {\n    gl_Position = a_Position;\n    v_Color0 = " + colour + ";\n}\n");
            pair.pixel = device().CreatePixelShader("vertex colour", kVertexColourPixel);
        } else {
            pair.vertex = device().CreateVertexShader("pass-through", kPassThroughVertex);
            pair.pixel = device().CreatePixelShader("register colour",
                                                    "void main() {\n    o_Color = " + colour + ";\n}\n");
        }
        m_pairs.push_back(std::make_unique<ShaderPair>(std::move(pair)));
        return *m_pairs.back();
    }

    void SetRegister(RegisterFile file, int reg, const std::vector<float>& rgba) {
        const int count = static_cast<int>(rgba.size() / 4);
        if (file == kV) {
            device().SetVertexShaderConstants(reg, rgba.data(), count);
        } else {
            device().SetPixelShaderConstants(reg, rgba.data(), count);
        }
    }

    // Clears to black, covers the target with `pair` and returns a pixel.
    Color32 DrawWith(const ShaderPair& pair) {
        device().SetVertexShader(pair.vertex.get());
        device().SetPixelShader(pair.pixel.get());
        device().Clear(kClearTarget, kBlack, 1.0f, 0);
        EXPECT_TRUE(DrawColoured(device(), *m_declaration, ClipQuad(-1.0f, 1.0f, 1.0f, -1.0f, 0.5f, kBlack)));
        return context().PixelAt(8, 8);
    }

private:
    std::unique_ptr<VertexDeclaration> m_declaration;
    std::vector<std::unique_ptr<ShaderPair>> m_pairs;
};

const std::vector<float> kRedRgba = {1.0f, 0.0f, 0.0f, 1.0f};
const std::vector<float> kGreenRgba = {0.0f, 1.0f, 0.0f, 1.0f};
const std::vector<float> kBlueRgba = {0.0f, 0.0f, 1.0f, 1.0f};

struct RegisterCase {
    RegisterFile file;
    int reg;
};

// The first register, one inside and the last of each file.
constexpr RegisterCase kRegisterCases[] = {{kV, 0}, {kV, 8}, {kV, 255}, {kP, 0}, {kP, 31}};

TEST_F(RegisterSyncTest, EveryProgramReadsTheValueSetLastWhenItDrawsAndWhenItWasMade) {
    for (const RegisterCase& c : kRegisterCases) {
        const std::string colour = Register(c.file, c.reg);
        SCOPED_TRACE(colour);
        SetRegister(c.file, c.reg, kRedRgba);
        const ShaderPair& first = MakePair(c.file, colour);
        EXPECT_EQ(DrawWith(first), kRed);
        // Made after the first program drew with the value.
        const ShaderPair& second = MakePair(c.file, colour);
        EXPECT_EQ(DrawWith(second), kRed);
        // Changed between two draws of the same program.
        SetRegister(c.file, c.reg, kGreenRgba);
        EXPECT_EQ(DrawWith(second), kGreen);
        // Switched to after the change.
        EXPECT_EQ(DrawWith(first), kGreen);
        // Changed while another program was bound, then made and switched to.
        SetRegister(c.file, c.reg, kBlueRgba);
        const ShaderPair& third = MakePair(c.file, colour);
        EXPECT_EQ(DrawWith(third), kBlue);
        EXPECT_EQ(DrawWith(second), kBlue);
        EXPECT_EQ(DrawWith(first), kBlue);
    }
    EXPECT_EQ(device().FallbackDrawCount(), 0);
}

struct SpreadCase {
    RegisterFile file;
    int red;    // the register whose x is the red channel
    int green;  // ... whose y is the green channel
    int blue;   // ... whose z is the blue channel
};

// Neighbours, a register apart, and far apart.
constexpr SpreadCase kSpreadCases[] = {{kV, 3, 4, 6}, {kV, 3, 100, 255}, {kP, 0, 1, 3}, {kP, 0, 15, 31}};

TEST_F(RegisterSyncTest, RegistersChangedApartOrTogetherReachTheNextDrawAroundOnesLeftAlone) {
    const std::vector<float> ones = {1.0f, 1.0f, 1.0f, 1.0f};
    const std::vector<float> zeros = {0.0f, 0.0f, 0.0f, 0.0f};
    for (const SpreadCase& c : kSpreadCases) {
        const std::string colour = "vec4(" + Register(c.file, c.red) + ".x, " + Register(c.file, c.green) +
                                   ".y, " + Register(c.file, c.blue) + ".z, 1.0)";
        SCOPED_TRACE(colour);
        const ShaderPair& pair = MakePair(c.file, colour);
        for (int reg : {c.red, c.green, c.blue}) {
            SetRegister(c.file, reg, ones);
        }
        EXPECT_EQ(DrawWith(pair), 0xFFFFFFFFu);
        // Red and blue in calls of their own; green stays.
        SetRegister(c.file, c.red, zeros);
        SetRegister(c.file, c.blue, zeros);
        EXPECT_EQ(DrawWith(pair), kGreen);
        // One call from red to green: red and green change, every register
        // between them is written with what it holds, blue stays.
        const int count = c.green - c.red + 1;
        std::vector<float> run(4 * static_cast<std::size_t>(count), 0.0f);
        if (c.file == kV) {
            device().GetVertexShaderConstants(c.red, run.data(), count);
        } else {
            device().GetPixelShaderConstants(c.red, run.data(), count);
        }
        run[0] = 1.0f;
        run[4 * static_cast<std::size_t>(count - 1) + 1] = 0.0f;
        SetRegister(c.file, c.red, run);
        EXPECT_EQ(DrawWith(pair), kRed);
    }
    EXPECT_EQ(device().FallbackDrawCount(), 0);
}

}  // namespace
}  // namespace platform::gfx::testing
