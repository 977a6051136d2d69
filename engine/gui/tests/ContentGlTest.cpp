/*
 * Draws a font and a number with the textures of the data set, reads the target back and counts
 * lit pixels to find where the glyphs landed. The fixture holds a data root and a GUI session; a
 * drawing test makes a material, then the font or number that names it, then an instance, and
 * draws one frame. Positions and sizes are given in units of a 1280 x 1024 design screen. The
 * width file and the models are checked without reading pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/gui/Font/FontData.h"
#include "engine/gui/Font/IFont.h"
#include "engine/gui/Number/INumber.h"
#include "engine/gui/tests/GuiTestSupport.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "platform/os/Files.h"

namespace gui_test {
namespace {

using Tamber::tbInstance;

// The data set's glyph textures, width file and models, drawn as the game
// draws them.
class ContentGlTest : public ::testing::Test {
protected:
    // At this size a design unit is 256 / 1280 = 0.2 pixel across and 128 / 1024 = 0.125 pixel
    // down.
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 128;

    // A failed assertion here makes GoogleTest skip the test body, so no test runs on a session
    // that is not ready.
    void SetUp() override { ASSERT_TRUE(m_Session.Ready()); }

    // A blended screen-space material of the texture, as the HUD's texts use.
    void CreateBlendedMaterial(const std::wstring& name, const std::wstring& texture) {
        m_Session.CreateScreenMaterial(name, texture);
        Tamber::Material::tbIMaterial* material =
            Tamber::Material::tbMaterialManager::GetInstance()->FindMaterial(name);
        material->SetAlphaBlendEnable(1);
        material->SetSrcBlend(5);
        material->SetDestBlend(6);
    }
    // Pixels of the rectangle that are not black.
    int LitPixels(int x0, int y0, int x1, int y1) {
        int lit = 0;
        const std::vector<Color32> pixels = m_Session.Context().ReadTarget();
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // The target is read row by row, kWidth pixels to a row. The right and bottom
                // edges are exclusive, and the rectangle must lie inside the target because the
                // index is not checked.
                lit += pixels[static_cast<std::size_t>(y) * kWidth + x] != kBlack ? 1 : 0;
            }
        }
        return lit;
    }

    ScratchData m_Data;
    GuiSession m_Session{kWidth, kHeight};
};

TEST_F(ContentGlTest, TheWidthFileHoldsAWidthForEveryCode) {
    std::string error;
    const auto bytes =
        platform::os::ReadWholeFile(m_Data.Root() / "Common/Textures/TrebuchetData.dat", error);
    ASSERT_TRUE(bytes.has_value()) << error;
    const auto widths = Tamber::GUI::ParseFontData(*bytes);
    ASSERT_TRUE(widths.has_value());
    EXPECT_GT((*widths)['W'], (*widths)['i']);
    EXPECT_EQ((*widths)['\n'], 0);
}

TEST_F(ContentGlTest, TheWhiteFontDrawsItsTextWhereTheLayoutPutsIt) {
    CreateBlendedMaterial(L"Hint", L"Common/Textures/TrebuchetFontWhite.tga");
    Tamber::GUI::tbIFont* font = m_Session.Gui()->CreateFont(
        L"Hint", L"Hi", L"Hint", L"Common/Textures/TrebuchetData.dat", 1, 0, 20, 1, 0, nullptr);
    // Glyphs of 32 pixels at pixel (40, 40).
    tbInstance* instance =
        font->CreateInstance(L"Hint Instance", {200.0f, 320.0f, 0.0f}, {160.0f, 256.0f, 0.0f}, {}, 0);
    m_Session.DrawFrame({instance});
    // The offset of the second glyph is the advance of 'H' in pixels; it moves the second search
    // rectangle below.
    const float hWidth = instance->GetGroup(0)->GetElement(1)->GetOffset().x;
    EXPECT_GT(hWidth, 16.0f);
    EXPECT_GT(LitPixels(40, 40, 72, 72), 100);
    EXPECT_GT(LitPixels(40 + static_cast<int>(hWidth), 40, 72 + static_cast<int>(hWidth), 72), 40);
    // The glyphs fill rows 40 to 71, so the bands above and below must stay black.
    EXPECT_EQ(LitPixels(0, 0, kWidth, 40), 0);
    EXPECT_EQ(LitPixels(0, 72, kWidth, kHeight), 0);
}

TEST_F(ContentGlTest, TheDigitTextureShowsANumber) {
    CreateBlendedMaterial(L"Score", L"Common/Textures/Numbers.tga");
    int score = 8;
    Tamber::GUI::tbINumber* number =
        m_Session.Gui()->CreateIntNumber(L"Score", L"Score", &score, 1, 0, nullptr);
    tbInstance* instance =
        number->CreateInstance(L"Score Instance", {0.0f, 0.0f, 0.0f}, {160.0f, 256.0f, 0.0f}, {}, 0);
    // The update is fired before the frame is drawn; the number was given the address of `score`,
    // not its value.
    instance->Fire(Tamber::Events::kUpdate);
    m_Session.DrawFrame({instance});
    // One glyph, 0.8 of 32 pixels right of the instance.
    EXPECT_GT(LitPixels(26, 0, 58, 32), 50);
    EXPECT_EQ(LitPixels(0, 32, kWidth, kHeight), 0);
}

TEST_F(ContentGlTest, ThreeDimensionalNumbersAndRadarsLoadTheirModels) {
    Tamber::Material::tbMaterialManager::GetInstance()->CreateSimpleMaterial(
        L"Lit Digits", L"Common/Textures/Numbers.tga", L"Unlit Vertex Shader", L"Unlit Pixel Shader", 0, 0, 0,
        nullptr);
    int laps = 3;
    Tamber::GUI::tbINumber* number =
        m_Session.Gui()->CreateIntNumber(L"Laps", L"Lit Digits", &laps, 0, 0, nullptr);
    ASSERT_EQ(number->GetMeshGroupCount(), 1);
    tbInstance* instance = number->CreateInstance(L"Laps Instance", {}, {1.0f, 1.0f, 1.0f}, {}, 0);
    instance->Fire(Tamber::Events::kUpdate);
    const Tamber::tbElement* digit = instance->GetGroup(0)->GetElement(0);
    // The value 3 gives 3 x 0.25 = 0.75 in the first parameter and 0 in the second.
    EXPECT_FLOAT_EQ(digit->GetParam1(), 0.75f);
    EXPECT_FLOAT_EQ(digit->GetParam2(), 0.0f);
    EXPECT_NE(m_Session.Gui()->CreateRadar(L"Radar", L"Lit Digits", L"Lit Digits", L"", 0, nullptr), nullptr);
    // Making the radar also registers a static mesh under the radar's name followed by "Mesh".
    EXPECT_EQ(dynamic_cast<Tamber::tbIStaticMesh*>(
                  Tamber::Mesh::tbMeshManager::GetInstance()->FindStaticMesh(L"Radar Mesh"))
                  ->GetMeshGroupCount(),
              1);
}

}  // namespace
}  // namespace gui_test
