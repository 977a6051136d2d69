// The data set's shaders against the register map: every register a program
// reads is reached from a name of the map, in its own stage's file, and every
// program compiles against the contract's prelude that declares those names.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/ShaderRegisters.h"
#include "platform/gfx/tests/DrawSupport.h"
#include "platform/gfx_testing/GLTestContext.h"

namespace platform::gfx::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kShaderFolder = fs::path(WHIRLCREST_TEST_SOURCE_DIR) / "../../../data/Shaders";

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The GLSL sources Shaders.txt lays out: the first word of every line that
// is not a comment.
std::vector<std::string> ListedSources() {
    std::istringstream list(ReadText(kShaderFolder / "Shaders.txt"));
    std::vector<std::string> sources;
    std::string line;
    while (std::getline(list, line)) {
        std::istringstream words(line);
        std::string first;
        if (words >> first && first[0] != '#') {
            sources.push_back(first);
        }
    }
    return sources;
}

// The stage a source is for, by its extension.
RegisterFile StageOf(const std::string& source) {
    const std::string extension = fs::path(source).extension().string();
    return extension == ".pso" || extension == ".psh" ? RegisterFile::Pixel : RegisterFile::Vertex;
}

std::optional<ShaderRegister> Named(std::string_view name) {
    for (const ShaderRegister& entry : ShaderRegisters()) {
        if (entry.name == name) {
            return entry;
        }
    }
    return std::nullopt;
}

bool IsNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The text with its // and /* */ comments blanked, line breaks kept.
std::string WithoutComments(std::string text) {
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] == '/' && text[at + 1] == '/') {
            for (; at < text.size() && text[at] != '\n'; ++at) {
                text[at] = ' ';
            }
        } else if (text[at] == '/' && text[at + 1] == '*') {
            const std::size_t end = std::min(text.find("*/", at + 2), text.size() - 2) + 2;
            for (; at < end; ++at) {
                text[at] = text[at] == '\n' ? '\n' : ' ';
            }
        }
    }
    return text;
}

int LineAt(const std::string& text, std::size_t at) {
    return 1 +
           static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// The identifier starting at `at` after blanks, or "" when the text there
// starts otherwise (a number, an operator).
std::string LeadingName(const std::string& text, std::size_t at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) {
        ++at;
    }
    if (at >= text.size() || std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
        return {};
    }
    std::size_t end = at;
    while (end < text.size() && IsNameCharacter(text[end])) {
        ++end;
    }
    return text.substr(at, end - at);
}

// Where the second argument of the call whose '(' is at `open` starts, or
// npos when it has none.
std::size_t SecondArgument(const std::string& text, std::size_t open) {
    int depth = 0;
    for (std::size_t at = open; at < text.size(); ++at) {
        if (text[at] == '(') {
            ++depth;
        } else if (text[at] == ')' && --depth == 0) {
            return std::string::npos;
        } else if (text[at] == ',' && depth == 1) {
            return at + 1;
        }
    }
    return std::string::npos;
}

// The name a local `int <local> = <name> ...` starts from, or "".
std::string LocalStart(const std::string& text, const std::string& local) {
    const std::string declaration = "int " + local + " =";
    const std::size_t at = text.find(declaration);
    return at == std::string::npos ? std::string() : LeadingName(text, at + declaration.size());
}

struct RegisterArray {
    std::string_view open;
    RegisterFile file;
};
constexpr RegisterArray kRegisterArrays[] = {{"vc[", RegisterFile::Vertex}, {"pc[", RegisterFile::Pixel}};

// Every way `glsl`, a program of the `stage` stage, reads a register other
// than from a name of the map in that stage's file, one "line N: ..." each.
std::vector<std::string> RegisterReadProblems(const std::string& glsl, RegisterFile stage) {
    const std::string text = WithoutComments(glsl);
    std::vector<std::string> problems;
    auto problem = [&](std::size_t at, const std::string& what) {
        problems.push_back("line " + std::to_string(LineAt(text, at)) + ": " + what);
    };
    auto inStage = [&](const std::string& name, RegisterFile file) {
        const std::optional<ShaderRegister> entry = Named(name);
        return entry && entry->file == file;
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (at > 0 && IsNameCharacter(text[at - 1])) {
            continue;
        }
        for (const RegisterArray& array : kRegisterArrays) {
            if (text.compare(at, array.open.size(), array.open) != 0) {
                continue;
            }
            if (!inStage(LeadingName(text, at + array.open.size()), array.file)) {
                problem(at, std::string(array.open) + "] not from a " +
                                (array.file == RegisterFile::Vertex ? "vertex" : "pixel") +
                                " register's name");
            }
        }
        static constexpr std::string_view kTransform = "TransformByRegisters(";
        if (text.compare(at, kTransform.size(), kTransform) == 0) {
            const std::size_t second = SecondArgument(text, at + kTransform.size() - 1);
            const std::string name = second == std::string::npos ? std::string() : LeadingName(text, second);
            if (!inStage(name, RegisterFile::Vertex) &&
                !inStage(LocalStart(text, name), RegisterFile::Vertex)) {
                problem(at, "TransformByRegisters from no vertex register's name");
            }
        }
        // A name of the map's kind that the map lacks, or one of the other stage.
        for (const std::string_view prefix : {"g_", "Terrain_", "Water_", "Leaf_"}) {
            if (text.compare(at, prefix.size(), prefix) == 0) {
                const std::string name = LeadingName(text, at);
                if (!inStage(name, stage)) {
                    problem(at, name + " is no register of this stage");
                }
            }
        }
    }
    return problems;
}

struct ReadCase {
    const char* glsl;
    RegisterFile stage;
    int problems;
};

// The checks on planted programs: what passes and what each refuses.
constexpr ReadCase kReadCases[] = {
    {"vec4 a = vc[g_vLightDir] + vc[g_v4World_Offset + slot];", RegisterFile::Vertex, 0},
    {"o_Color = pc[g_vFogColor] + pc[g_vScrollWeights + 2];", RegisterFile::Pixel, 0},
    {"int m = g_matInstances - 4 + slot;\nvec4 w = TransformByRegisters(TransformByRegisters(p, m), "
     "g_matWorldViewProj);",
     RegisterFile::Vertex, 0},
    {"// vc[7] in a comment\n/* pc[2] */ vec4 a = vc[g_vZero];", RegisterFile::Vertex, 0},
    {"vec4 a = vc[7];", RegisterFile::Vertex, 1},
    {"vec4 a = vc[36 + slot];", RegisterFile::Vertex, 1},
    {"vec4 a = vc[g_vFogColor];", RegisterFile::Vertex, 2},
    {"o_Color = pc[g_vLightDir];", RegisterFile::Pixel, 2},
    {"vec4 w = TransformByRegisters(p, 8);", RegisterFile::Vertex, 1},
    {"int m = 12;\nvec4 w = TransformByRegisters(p, m);", RegisterFile::Vertex, 1},
    {"vec4 a = vc[kTerrainTangent];", RegisterFile::Vertex, 1},
    {"vec4 a = vc[Terrain_g_vNoSuchName];", RegisterFile::Vertex, 2},
};

TEST(DataSetShaderRegistersTest, TheCheckRefusesEveryRegisterReadNotFromAName) {
    for (const ReadCase& c : kReadCases) {
        EXPECT_EQ(RegisterReadProblems(c.glsl, c.stage).size(), static_cast<std::size_t>(c.problems))
            << c.glsl;
    }
    EXPECT_EQ(RegisterReadProblems("\n\nvec4 a = vc[7];", RegisterFile::Vertex),
              std::vector<std::string>{"line 3: vc[] not from a vertex register's name"});
}

TEST(DataSetShaderRegistersTest, EveryProgramReadsItsRegistersByTheMapsNames) {
    const std::vector<std::string> sources = ListedSources();
    ASSERT_GE(sources.size(), 40u) << kShaderFolder;
    for (const std::string& source : sources) {
        const std::string glsl = ReadText(kShaderFolder / source);
        ASSERT_FALSE(glsl.empty()) << source;
        for (const std::string& problem : RegisterReadProblems(glsl, StageOf(source))) {
            ADD_FAILURE() << source << " " << problem;
        }
    }
}

class DataSetShadersGlTest : public GLTest {};

TEST_F(DataSetShadersGlTest, EveryProgramCompilesAgainstThePreludeOfTheMapsNames) {
    for (const std::string& source : ListedSources()) {
        const std::string glsl = ReadText(kShaderFolder / source);
        if (StageOf(source) == RegisterFile::Vertex) {
            EXPECT_FALSE(device().CreateVertexShader(source, glsl)->IsFallback()) << source;
        } else {
            EXPECT_FALSE(device().CreatePixelShader(source, glsl)->IsFallback()) << source;
        }
    }
}

}  // namespace
}  // namespace platform::gfx::testing
