/*
 * Checks what the track looks set-up leaves behind: profile splines, loft descriptions with their
 * shared distance levels, entity parts, tinted textures and materials. The fixture opens a
 * session, makes the materials, then fills the level, style and entity lists one style at a time,
 * so a style's number is its index in both row tables and in both result lists. The tests read
 * those lists, but also look splines and materials up by name through the managers, so names count
 * as much as values. Where objects are meant to be shared, pointers are compared.
 */
#include <gtest/gtest.h>

#include <array>
#include <cwchar>
#include <string>

#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/material/Texture/ITexture.h"
#include "engine/mesh/Billboard/IBillboard.h"
#include "engine/mesh/Mesh/IMeshGroup.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineManager/ISplineManager.h"
#include "game/track/TrackLooks/LoftDescRowTable.h"
#include "game/track/TrackLooks/LoftEntityRowTable.h"
#include "game/track/TrackLooks/TrackLooks.h"
#include "game/track/tests/TrackSession.h"
#include "game/track/tests/TrackTestSupport.h"

namespace {

using namespace Tamber;

// The six styles made as the level set-up makes them.
class TrackLooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test touches the
        // managers when the session has no device.
        ASSERT_TRUE(m_Session.Ready());
        m_Textures = CreateTrackMaterials(tbTrackMaterialChoice{.levelFolder = L"Level1"});
        for (std::size_t style = 0; style < kLoftDescRowTable.size(); ++style) {
            // The same level list goes into all six calls and must still end up with four entries:
            // later styles reuse the levels that are already there.
            CreateTrackLoftDescs(kLoftDescRowTable[style], m_Levels, m_Styles);
            CreateTrackLoftEntities(kLoftEntityRowTable[style], 4, m_Entities);
        }
    }

    // Declared first so that it is destroyed last. Members go in reverse order, so the lists below
    // let go of what they hold while the managers still exist.
    track_test::TrackSession m_Session;
    tbTrackTextures m_Textures;
    tbTrackLODDescList m_Levels;
    tbTrackLoftDescList m_Styles;
    tbLoftEntityList m_Entities;
};

TEST_F(TrackLooksTest, EveryStyleHasItsRowsAndTheFourSharedLevels) {
    constexpr std::array<std::size_t, 6> kLoftRows = {3, 26, 15, 3, 15, 5};
    constexpr std::array<std::size_t, 6> kEntityRows = {2, 12, 10, 2, 10, 2};
    ASSERT_EQ(m_Styles.size(), 6u);
    ASSERT_EQ(m_Entities.size(), 6u);
    for (std::size_t style = 0; style < 6; ++style) {
        // The table and the built list are held against the same number, so a failure tells a
        // changed table from a builder that drops or adds rows.
        EXPECT_EQ(kLoftDescRowTable[style].size(), kLoftRows[style]);
        EXPECT_EQ(m_Styles[style]->descs.size(), kLoftRows[style]) << "style " << style;
        EXPECT_EQ(m_Entities[style]->parts.size(), kEntityRows[style]) << "style " << style;
        for (const auto& desc : m_Styles[style]->descs) {
            ASSERT_EQ(desc->levels.size(), 4u);
            for (std::size_t level = 0; level < 4; ++level) {
                // Identity, not equal values: a description must point at the very level objects
                // that m_Levels holds.
                EXPECT_EQ(desc->levels[level], m_Levels[level].get());
            }
        }
    }
    ASSERT_EQ(m_Levels.size(), 4u);
    // Level names count from 1 while the list counts from 0, so index 3 carries the number 4.
    EXPECT_EQ(m_Levels[3]->name, L"Track LOD Desc 4");
    EXPECT_EQ(m_Levels[3]->distance, 300.0f);
    EXPECT_EQ(m_Levels[3]->stepFactor, 4.0f);
    EXPECT_EQ(m_Levels[0]->distance, 0.0f);
}

TEST_F(TrackLooksTest, AProfileLoopHasThreeStepsANodeUpToSeedFourAndFiveAtEight) {
    EXPECT_EQ(ProfileStepsPerNode(2), 3);
    EXPECT_EQ(ProfileStepsPerNode(4), 3);
    EXPECT_EQ(ProfileStepsPerNode(8), 5);
    struct Case {
        const wchar_t* spline;
        int seed;
        int steps;
    };
    // The same step counts are looked for on the finished splines, so a builder that did not
    // follow ProfileStepsPerNode would fail here even though the function itself is right.
    for (const Case c :
         {Case{L"Track Cross Section Spline - 1 14", 2, 3}, Case{L"Track Cross Section Spline - 1 13", 4, 3},
          Case{L"Track Cross Section Spline - 0 0", 8, 5}}) {
        tbISpline* spline = tbISplineManager::GetInstance()->FindSpline(c.spline);
        ASSERT_NE(spline, nullptr) << "seed " << c.seed;
        ASSERT_EQ(spline->GetNodeCount(), 3);
        for (int node = 0; node < 3; ++node) {
            EXPECT_EQ(spline->GetNode(node)->GetStepCount(), c.steps) << "seed " << c.seed;
        }
    }
    // Rows are numbered from 0, so the 26 rows of style 1 end with spline 25, and no spline may be
    // registered under the next number.
    EXPECT_NE(tbISplineManager::GetInstance()->FindSpline(L"Track Cross Section Spline - 1 25"), nullptr);
    EXPECT_EQ(tbISplineManager::GetInstance()->FindSpline(L"Track Cross Section Spline - 1 26"), nullptr);
}

// The loop of the right rail: top, bottom, top around (2.2, 0), 0.48 high,
// its nodes scaled to half the row's node scale across.
TEST_F(TrackLooksTest, AProfileLoopsAroundItsRowsCentre) {
    tbISpline* rail = tbISplineManager::GetInstance()->FindSpline(L"Track Cross Section Spline - 0 1");
    ASSERT_NE(rail, nullptr);
    // The first and last node lie on the same point, which is what closes the loop with three
    // nodes.
    EXPECT_TRUE(SameVector(rail->GetNode(0)->GetPosition(), {2.2f, 0.24f, 0.0f}));
    EXPECT_TRUE(SameVector(rail->GetNode(1)->GetPosition(), {2.2f, -0.24f, 0.0f}));
    EXPECT_TRUE(SameVector(rail->GetNode(2)->GetPosition(), {2.2f, 0.24f, 0.0f}));
    // The tangent is as long as the profile is high: 0.24 + 0.24 = 0.48.
    EXPECT_EQ(rail->GetNode(0)->GetInTangentLength(), 0.48f);
    tbISpline* walkway = tbISplineManager::GetInstance()->FindSpline(L"Track Cross Section Spline - 2 3");
    ASSERT_NE(walkway, nullptr);
    // Only x is narrowed; y and z stay at 1.
    EXPECT_TRUE(SameVector(walkway->GetNode(1)->GetScale(), {0.1f, 1.0f, 1.0f}));
}

TEST_F(TrackLooksTest, OnlyTheWalkwayStairsOfFifteenRowStylesTileTenTimesDenser) {
    for (std::size_t style = 0; style < m_Styles.size(); ++style) {
        const auto& descs = m_Styles[style]->descs;
        for (std::size_t row = 0; row < descs.size(); ++row) {
            // The row count picks the styles: of 3, 26, 15, 3, 15 and 5 rows, only styles 2 and 4
            // have fifteen. Their last two rows, 13 and 14, get 0.1 and every other row keeps 1.
            const bool stairs = descs.size() == 15 && (row == 13 || row == 14);
            EXPECT_EQ(descs[row]->vScale, stairs ? 0.1f : 1.0f) << "style " << style << " row " << row;
            // Description names count from 0, unlike the level names, and start again in each
            // style, so a name alone does not tell which style a description belongs to.
            EXPECT_EQ(descs[row]->name, L"Track Loft Desc - " + std::to_wstring(row));
            EXPECT_EQ(descs[row]->textureMode, 2);
            EXPECT_EQ(descs[row]->uOffset, 0.5f);
            EXPECT_EQ(descs[row]->orient, 1);
        }
    }
    // The two fifteen-row styles are alike in row count but not in stair texture, so mixing them
    // up shows here.
    EXPECT_EQ(m_Styles[2]->descs[13]->materialName, L"Common\\Textures\\stairA.tga");
    EXPECT_EQ(m_Styles[4]->descs[13]->materialName, L"Common\\Textures\\stairB.tga");
    // The lift's middle stairs: u scale twice the row's 3, over the first 9 %.
    EXPECT_EQ(m_Styles[1]->descs[15]->uScale, 6.0f);
    EXPECT_EQ(m_Styles[1]->descs[15]->end, 0.09f);
    EXPECT_EQ(m_Styles[1]->descs[14]->materialName, L"Common\\Textures\\chain.tga");
    // Styles 0 and 3 both have three rows; the material of the first row is what tells them apart.
    EXPECT_EQ(m_Styles[3]->descs[0]->materialName, L"Track Transparent Material");
    EXPECT_EQ(m_Styles[0]->descs[0]->materialName, L"Track Material");
}

TEST_F(TrackLooksTest, EntityPartsAreThreeLevelMeshesExceptTheFlareBillboards) {
    const tbLoftEntity& lift = *m_Entities[1];
    for (std::size_t row = 0; row < lift.parts.size(); ++row) {
        const tbLoftEntityPart& part = *lift.parts[row];
        ASSERT_NE(part.mesh, nullptr) << "row " << row;
        // Row numbers within the lift's twelve parts: 1 and 2 are the stairs, 9 and 10 the flares.
        const bool flare = row == 9 || row == 10;
        const bool stairs = row == 1 || row == 2;
        EXPECT_EQ(part.keepLevel, stairs) << "row " << row;
        EXPECT_TRUE(SameVector(part.scale, flare ? platform::math::Vec3{5.0f, 5.0f, 5.0f}
                                                 : platform::math::Vec3{1.0f, 1.0f, 1.0f}));
        // The cast is the test itself: it gives a pointer for a billboard and null for a plain
        // mesh, and each row must match its kind.
        EXPECT_EQ(dynamic_cast<tbIBillboard*>(part.mesh) != nullptr, flare) << "row " << row;
        if (!flare) {
            const auto* group = dynamic_cast<tbIStaticGroup*>(part.mesh->GetMeshGroup(0));
            ASSERT_NE(group, nullptr) << "row " << row;
            EXPECT_EQ(group->GetGroupValueA(), 1);
            // Level 2 present and level 3 absent together put the end of the levels at three,
            // counted from 0.
            EXPECT_NE(group->GetLODMeshData(2), nullptr) << "row " << row;
            EXPECT_EQ(group->GetLODMeshData(3), nullptr) << "row " << row;
        }
    }
    EXPECT_TRUE(SameVector(lift.parts[7]->offset, {9.685f, -0.88f, 0.0f}));
    EXPECT_EQ(lift.parts[0]->spacing, 7.0f);
    EXPECT_EQ(lift.parts[11]->spacing, -1.0f);
    EXPECT_EQ(lift.parts[0]->mesh->GetName(), L"level1\\models\\steel\\rc_1_br.stm");
    // The see-through style's ties are meshes of their own; the tube shares
    // the plain style's.
    EXPECT_EQ(m_Entities[3]->parts[0]->mesh->GetName(), L"level1\\models\\steel\\rc_1_br.stmT");
    // The trailing T in the name above goes with a separate mesh object, while the tube's first
    // tie must be the very object the plain style uses.
    EXPECT_NE(m_Entities[3]->parts[0]->mesh, m_Entities[0]->parts[0]->mesh);
    EXPECT_EQ(m_Entities[5]->parts[0]->mesh, m_Entities[0]->parts[0]->mesh);
}

TEST_F(TrackLooksTest, TheTrackTexturesAreTintedAndTheSeeThroughMaterialsAdditive) {
    // These checks are fatal because the pointers are dereferenced below.
    ASSERT_NE(m_Textures.rail, nullptr);
    ASSERT_NE(m_Textures.tie, nullptr);
    ASSERT_NE(m_Textures.railBridge, nullptr);
    ASSERT_NE(m_Textures.tieBridge, nullptr);
    ASSERT_NE(m_Textures.support, nullptr);
    for (Material::tbITexture* red :
         {m_Textures.rail, m_Textures.tie, m_Textures.railBridge, m_Textures.tieBridge}) {
        // Full x without y is the tint of the four rail and tie textures. The support keeps y at
        // 1, which shows that the tint is not laid over all five.
        EXPECT_EQ(red->GetConstant().x, 1.0f);
        EXPECT_EQ(red->GetConstant().y, 0.0f);
        EXPECT_EQ(red->GetConstant().w, 1.0f);
    }
    EXPECT_EQ(m_Textures.support->GetConstant().y, 1.0f);
    Material::tbIMaterialManager* materials = Material::tbIMaterialManager::GetInstance();
    for (const wchar_t* name :
         {L"Track Material", L"Tie Material", L"Track Transparent Material", L"Tie Transparent Material",
          L"Support Material", L"Common\\Textures\\chain.tga", L"Common\\Textures\\lf3_rgb.tga",
          L"Common\\Textures\\stairB.tga", L"Common\\Textures\\i2_1_br3.tga"}) {
        // The message narrows each wide character to a char, which keeps these names readable
        // because they are plain ASCII.
        EXPECT_NE(materials->FindMaterial(name), nullptr)
            << "missing " << std::string(name, name + wcslen(name));
    }
    EXPECT_EQ(materials->FindMaterial(L"Track Transparent Material")->GetAlphaBlendEnable(), 1);
    EXPECT_EQ(materials->FindMaterial(L"Track Transparent Material")->GetSrcBlend(), 3);
    EXPECT_EQ(materials->FindMaterial(L"Common\\Textures\\lf3_rgb.tga")->GetSrcBlend(), 5);
    EXPECT_EQ(materials->FindMaterial(L"Common\\Textures\\lf3_rgb.tga")->GetDestBlend(), 2);
}

}  // namespace
