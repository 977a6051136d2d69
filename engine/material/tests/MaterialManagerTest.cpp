/*
 * Checks how the material manager keeps its objects: a known name gives back the same object, and
 * Reset, Shutdown and unloading a context remove what they should. Most of these tests use the
 * MaterialTest fixture with its small files and recording device, and some delete a file between
 * two calls so that a second load would show. The rest cover how a material description stores its
 * texture names and default values, and the fatal message of constructors that get no usable
 * record.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/material/Material/Material.h"
#include "engine/material/MaterialDescription/MaterialDescs.h"
#include "engine/material/Shader/ShaderDescs.h"
#include "engine/material/Shader/ShaderFragment.h"
#include "engine/material/Shader/ShaderPlatform.h"
#include "engine/material/Texture/TextureDesc.h"
#include "engine/material/tests/RecordingFixture.h"
#include "platform/os/Fatal.h"

namespace material_test {
namespace {

using Tamber::Material::tbMaterialDescription;

TEST_F(MaterialTest, ATextureCreatedTwiceByNameIsOneObjectLoadedOnce) {
    auto* first = m_Manager->CreateTexture(L"Textures/A.tga", L"Textures/A.tga", -1, 0, nullptr);
    ASSERT_NE(first, nullptr);
    // Loading again would now be fatal: the file is gone.
    fs::remove(m_Data.Root() / "Textures/A.tga");
    auto* second = m_Manager->CreateTexture(L"Textures/A.tga", L"Textures/A.tga", -1, 0, nullptr);
    EXPECT_EQ(second, first);
    // The fixture wrote four texture files, but the manager counts the objects it has created, not
    // the files.
    EXPECT_EQ(m_Manager->GetTextureCount(), 1u);
    EXPECT_EQ(m_Manager->FindTexture(L"Textures/A.tga"), first);
    EXPECT_EQ(m_Manager->FindTexture(L"Textures/Z.tga"), nullptr);
}

// Unlike a texture, a shader whose file is missing falls back with a warning instead of ending the
// run. A second load would therefore show up in the warning count, which is compared with its
// value just before the call.
TEST_F(MaterialTest, AShaderCreatedTwiceByNameIsOneObject) {
    auto* first = m_Manager->CreateShader(L"Test VS", L"Shaders/Test.vsh", -1, 0, 0, nullptr);
    fs::remove(m_Data.Root() / "Shaders/Test.vsh");
    const int warnings = platform::os::WarningCount();
    auto* second = m_Manager->CreateShader(L"Test VS", L"Shaders/Test.vsh", -1, 0, 0, nullptr);
    EXPECT_EQ(second, first);
    EXPECT_EQ(platform::os::WarningCount(), warnings);
    EXPECT_EQ(m_Manager->FindShader(L"Test VS"), first);
}

// Initialize has already run in the fixture's SetUp, so the first loop finds the shaders without
// creating them. The fixture writes no resource files; kind and id can be checked all the same,
// and the GL test checks that the shaders really load.
TEST_F(MaterialTest, TheBuiltInShadowShadersExistAfterInitializeAndReset) {
    const wchar_t* names[] = {L"Shadow Pixel Shader", L"Vegetation Billboard Shadow Pixel Shader"};
    for (const wchar_t* name : names) {
        auto* shader = dynamic_cast<Tamber::Material::tbShaderPlatform*>(m_Manager->FindShader(name));
        ASSERT_NE(shader, nullptr) << name;
        EXPECT_EQ(shader->GetKind(), Tamber::Material::tbShaderKind::CompiledPixel);
    }
    EXPECT_EQ(
        dynamic_cast<Tamber::Material::tbShaderPlatform*>(m_Manager->FindShader(names[0]))->GetResourceId(),
        178);
    m_Manager->CreateTexture(L"Textures/A.tga", L"Textures/A.tga", -1, 0, nullptr);
    // Any value but 0 would do: it makes the final check show that Reset puts the stage counter
    // back.
    m_Manager->SetNextTextureStage(5);
    m_Manager->Reset();
    EXPECT_EQ(m_Manager->GetTextureCount(), 0u);
    // Exactly the two built-in shaders: Reset leaves nothing else behind.
    EXPECT_EQ(m_Manager->GetShaderCount(), 2u);
    for (const wchar_t* name : names) {
        EXPECT_NE(m_Manager->FindShader(name), nullptr) << name;
    }
    EXPECT_EQ(m_Manager->GetNextTextureStage(), 0);
}

// Each material belongs to the context that was current when it was created, and so does the
// texture loaded for it.
TEST_F(MaterialTest, UnloadContextRemovesOnlyThatContextAtTheNextDeferredPass) {
    m_Manager->CreateSimpleMaterial(L"Menu", L"Textures/A.tga", L"", L"", 0, 0, 0, nullptr);
    m_Session->Root()->SetContext(L"Level");
    m_Manager->CreateSimpleMaterial(L"Level", L"Textures/B.tga", L"", L"", 0, 0, 0, nullptr);
    // Acts on the current context, so it has to run while that is still "Level". It only marks the
    // removal: the counts below stay at 2 until Update runs the deferred pass.
    m_Manager->UnloadContext();
    m_Session->Root()->SetContext(L"");
    EXPECT_EQ(m_Manager->GetMaterialCount(), 2u);
    EXPECT_EQ(m_Manager->GetTextureCount(), 2u);
    m_Session->Root()->Update();
    EXPECT_NE(m_Manager->FindMaterial(L"Menu"), nullptr);
    EXPECT_EQ(m_Manager->FindMaterial(L"Level"), nullptr);
    EXPECT_NE(m_Manager->FindTexture(L"Textures/A.tga"), nullptr);
    EXPECT_EQ(m_Manager->FindTexture(L"Textures/B.tga"), nullptr);
}

TEST_F(MaterialTest, ShutdownReleasesEveryTexture) {
    m_Manager->CreateTexture(L"Textures/A.tga", L"Textures/A.tga", -1, 0, nullptr);
    // The fixture's TearDown ends the session, which shuts the manager down once more, so Shutdown
    // has to bear being called twice.
    m_Manager->Shutdown();
    EXPECT_EQ(m_Manager->GetTextureCount(), 0u);
    EXPECT_EQ(m_Manager->FindTexture(L"Textures/A.tga"), nullptr);
}

// The floats are compared exactly, which works because copying does not round and the expected
// values are float literals too.
TEST(MaterialDescription, DefaultsSurviveACopy) {
    tbMaterialDescription description;
    const tbMaterialDescription copy = description;
    const float expected[7] = {0.0f, 0.56f, 16.0f, 0.88f, 0.88f, 0.88f, 0.88f};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(copy.values[i], expected[i]) << i;
    }
    EXPECT_TRUE(copy.textures[0].empty());
    EXPECT_TRUE(copy.vertexShader.empty());
}

// The two ways of naming textures fill separate members. A list leaves the fixed slots empty,
// while names given one by one go into those slots, the second at index 1, and leave
// furtherTextures empty.
TEST(MaterialDescription, AListGoesToTheFurtherTextures) {
    const tbMaterialDescription description(std::vector<std::wstring>{L"a.tga", L"b.tga"}, L"v.vsh",
                                            L"p.psh");
    for (const std::wstring& fixed : description.textures) {
        EXPECT_TRUE(fixed.empty());
    }
    EXPECT_EQ(description.furtherTextures, (std::vector<std::wstring>{L"a.tga", L"b.tga"}));
    const tbMaterialDescription two(L"a.tga", L"b.tga", L"v.vsh", L"p.psh");
    EXPECT_EQ(two.textures[1], L"b.tga");
    EXPECT_TRUE(two.furtherTextures.empty());
}

// The kind picks the branch in the test body. PrintTo lets a failure report show that word instead
// of the raw bytes of the struct.
struct ConstructorCase {
    const char* kind;
    std::string expected;
    friend void PrintTo(const ConstructorCase& c, std::ostream* os) { *os << c.kind; }
};

// MaterialTest is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class ConstructorErrorTest : public MaterialTest, public ::testing::WithParamInterface<ConstructorCase> {};

TEST_P(ConstructorErrorTest, WithoutARecordIsFatal) {
    const std::string kind = GetParam().kind;
    // Returns the text of the fatal error raised inside the lambda, so the test can go on and
    // compare it.
    const std::string message = platform::os::CaptureFatalMessage([&] {
        if (kind == "material") {
            Tamber::Material::tbMaterial made(nullptr);
        } else if (kind == "texture") {
            Tamber::Material::tbTexturePlatform made(nullptr);
        } else if (kind == "shader") {
            Tamber::Material::tbShaderPlatform made(nullptr);
        } else {
            // The fragment gets a record that is not null but describes a texture, so its
            // constructor has to check the record's kind as well.
            const Tamber::Material::tbDescTexture wrongKind(L"x", {}, -1);
            Tamber::Material::tbShaderFragmentPlatform made(&wrongKind);
        }
    });
    EXPECT_EQ(message, GetParam().expected);
}

// The kind strings must match those compared in the test body: a misspelt one would end up in the
// last branch, the fragment.
INSTANTIATE_TEST_SUITE_P(Kinds, ConstructorErrorTest,
                         ::testing::Values(ConstructorCase{"material", "Material constructor error"},
                                           ConstructorCase{"texture", "Texture constructor error"},
                                           ConstructorCase{"shader", "Shader constructor error"},
                                           ConstructorCase{"fragment", "ShaderFragment constructor error"}));

}  // namespace
}  // namespace material_test
