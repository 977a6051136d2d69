/*
 * Starts a game in Racing, Campaign or Editor mode and checks what the start leaves in the light,
 * the render states, the project, the station's materials and its flares. The tests on the fixture
 * read everything back from the engine's singleton managers, so they depend on the session having
 * made them and keeping them alive. One of them walks the data set and confirms that the names the
 * scenery works with exist there. The last test needs no session: it feeds short texts to the
 * level tree table's parser and compares tables and error messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/FileManager/IFileManager.h"
#include "engine/light/HDR/HDRPlatform.h"
#include "engine/light/Light/ILight.h"
#include "engine/light/LightManager/LightManager.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/Billboard/IBillboard.h"
#include "engine/mesh/Mesh/IMeshGroup.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/proceduralgardens/Branch/IBranch.h"
#include "engine/proceduralgardens/interfaces/IProceduralGardensManager.h"
#include "engine/project/Project/IProject.h"
#include "engine/project/ProjectManager/IProjectManager.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/level/LevelLightingTables.h"
#include "game/level/LevelTreeTable.h"
#include "game/level/ParkSceneryTables.h"
#include "game/level/tests/ParkSession.h"
#include "platform/math/Types.h"
#include "platform/os/Text.h"

namespace {

using Tamber::tbGame;
using Tamber::tbIEntity;
using Vec4 = platform::math::Vec4;

// About 0.50196. Writing 0.5 here would fail, because the float comparisons allow a difference of
// only a few units in the last place.
constexpr float kGrey = 128.0f / 255.0f;
// About 0.1255, a quarter of the grey above, so a swap of the sun's colour and the ambient colour
// shows up.
constexpr float kAmbient = 32.0f / 255.0f;

// Uses EXPECT for each component, so one wrong colour reports all its wrong components and the
// test goes on. `what` names the colour, since a failure is reported at these lines and not at the
// caller's.
void ExpectColour(const Vec4& actual, const Vec4& expected, const char* what) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.z, expected.z) << what;
    EXPECT_FLOAT_EQ(actual.w, expected.w) << what;
}

// Needs the light manager that the session sets up. The platform is looked up on each call, so
// checks after a later game call see the current values.
const Tamber::Light::tbHDRPlatform& Hdr() {
    return *Tamber::Light::tbLightManager::GetInstance()->GetHDRPlatform();
}

// Judges a mesh by its first group alone. A mesh that is not found gives a readable text in place
// of a null dereference, and an equality check then fails with that text.
std::wstring MaterialOf(const wchar_t* mesh) {
    const Tamber::tbIStaticMesh* found = Tamber::tbIMeshManager::GetInstance()->FindStaticMesh(mesh);
    return found != nullptr ? found->GetMeshGroup(0)->GetMaterial()->GetName() : L"(no mesh)";
}

// An instance counts as shown only when its current flag and its rest flag are both set. A
// billboard that is missing or has no instances gives false, so an empty one cannot pass.
bool AllShown(const wchar_t* billboard) {
    const tbIEntity* flares = Tamber::tbIMeshManager::GetInstance()->FindBillboard(billboard);
    bool shown = flares != nullptr && flares->GetInstanceCount() > 0;
    // `shown` is tested first in the condition: it is false when `flares` is null, which keeps the
    // count from being read through a null pointer.
    for (int i = 0; shown && i < flares->GetInstanceCount(); ++i) {
        shown = flares->GetInstance(i)->GetEnabled() != 0 && flares->GetInstance(i)->GetRestEnabled() != 0;
    }
    return shown;
}

// Not the opposite of AllShown: a missing billboard, an empty one, or one with a flare enabled now
// but not at rest gives false in both.
bool AllHidden(const wchar_t* billboard) {
    const tbIEntity* flares = Tamber::tbIMeshManager::GetInstance()->FindBillboard(billboard);
    bool hidden = flares != nullptr && flares->GetInstanceCount() > 0;
    for (int i = 0; hidden && i < flares->GetInstanceCount(); ++i) {
        hidden = flares->GetInstance(i)->GetEnabled() == 0 && flares->GetInstance(i)->GetRestEnabled() == 0;
    }
    return hidden;
}

// The test framework builds a new fixture for each test, so each starts from its own session.
class ParkLightingTest : public ::testing::Test {
protected:
    Tamber::Testing::tbParkSession session;
};

// Racing's look goes to the light, the render states and the project, each
// value where it belongs: the ambient colour is not the fog's, and the
// project's colours A, B and C are the ambient, fog and fourth colours.
TEST_F(ParkLightingTest, RacingDimsTheSunTheRenderStatesAndTheProjectAndLightsTheStationsFlares) {
    tbGame* game = session.StartGame(L"Level1", L"Racing");
    EXPECT_EQ(Hdr().GetMeasureLuminance(), 0);
    EXPECT_FLOAT_EQ(Hdr().GetMiddleGray(), 0.007f);
    Tamber::Light::tbIDirectional* sun =
        Tamber::Light::tbLightManager::GetInstance()->FindDirectional(L"Sun");
    // An ASSERT, because the lines below read through the pointer; the same holds for the instance
    // count and the project further down.
    ASSERT_NE(sun, nullptr);
    float colour[4] = {};
    sun->GetColor(colour);
    ExpectColour({colour[0], colour[1], colour[2], colour[3]}, {kGrey, kGrey, kGrey, 1.0f}, "the sun");
    ASSERT_GT(sun->GetInstanceCount(), 0);
    // Compared exactly: 800 and -0.25 have exact float values, unlike 0.007 above.
    EXPECT_EQ(sun->GetInstance(0)->GetPosition().y, 800.0f);
    EXPECT_EQ(sun->GetInstance(0)->GetDirection().x, -0.25f);

    auto* states = Tamber::RenderState::tbIRenderStateManager::GetInstance();
    ExpectColour(states->GetLightColor(), {kGrey, kGrey, kGrey, 1.0f}, "light colour");
    ExpectColour(states->GetAmbientColor(), {kAmbient, kAmbient, kAmbient, 1.0f}, "ambient colour");
    EXPECT_EQ(states->GetFogRange().x, 50.0f);
    EXPECT_EQ(states->GetFogRange().y, 3000.0f);
    ExpectColour(states->GetFogColor(), {0.0f, 0.0f, 0.0f, 1.0f}, "fog colour");
    ExpectColour(states->GetExtraColor(), {0.0f, 0.0f, 0.0f, 1.0f}, "fourth colour");

    const Tamber::Project::tbIProject* level =
        Tamber::Project::tbIProjectManager::GetInstance()->GetProject(L"Game Level");
    ASSERT_NE(level, nullptr);
    // The project keeps its own sun position: 0.8 here where the light's instance stands at 800.
    EXPECT_FLOAT_EQ(level->GetSunPosition().y, 0.8f);
    EXPECT_FLOAT_EQ(level->GetSunColour().x, kGrey);
    EXPECT_FLOAT_EQ(level->GetEnvironmentColourA().x, kAmbient);
    EXPECT_FLOAT_EQ(level->GetEnvironmentColourB().x, 0.0f);
    EXPECT_FLOAT_EQ(level->GetEnvironmentColourC().y, 0.0f);
    EXPECT_EQ(level->GetEnvironmentRange().x, 50.0f);
    EXPECT_EQ(level->GetEnvironmentRange().y, 3000.0f);

    // A material is named after its mesh, so TSControls must wear "TSControls LM Material".
    for (const Tamber::tbLightmappedMesh& row : Tamber::kLightmappedStation) {
        const std::wstring mesh(row.mesh);
        EXPECT_EQ(MaterialOf(mesh.c_str()), mesh + L" LM Material");
    }
    auto* materials = Tamber::Material::tbIMaterialManager::GetInstance();
    EXPECT_NE(materials->FindTexture(L"Level1\\Textures\\tscontrol.tga"), nullptr);
    EXPECT_NE(materials->FindTexture(L"Textures\\blank_normal.tga"), nullptr);
    // A texture name with a leading backslash is joined to the level's folder, one without is used
    // as it stands. This is the name that joining the folder to "Textures\blank_normal.tga" would
    // give, so finding it would mean the rule was broken.
    EXPECT_EQ(materials->FindTexture(L"Level1Textures\\blank_normal.tga"), nullptr);
    for (const wchar_t* flare : {L"TSLaunchLF", L"TSLF1", L"TSLF2"}) {
        EXPECT_TRUE(AllShown(flare)) << std::wstring(flare).size();
    }

    // A pause with the Options page open keeps the dim look.
    game->m_OptionsChanged = true;
    game->OnResume(0);
    // Campaign's values are 1 and 1.5, so a resume that applied the other modes' look would fail
    // here.
    EXPECT_EQ(Hdr().GetMeasureLuminance(), 0);
    EXPECT_FLOAT_EQ(Hdr().GetMiddleGray(), 0.007f);
}

TEST_F(ParkLightingTest, CampaignKeepsTheProjectsLookMeasuresTheSceneAndHidesTheFlares) {
    session.StartGame(L"Level1", L"Campaign");
    EXPECT_EQ(Hdr().GetMeasureLuminance(), 1);
    EXPECT_FLOAT_EQ(Hdr().GetMiddleGray(), 1.5f);
    // In Campaign the material must not exist at all; in the Editor it exists but is not put on
    // the mesh.
    EXPECT_EQ(Tamber::Material::tbIMaterialManager::GetInstance()->FindMaterial(L"TSControls LM Material"),
              nullptr);
    EXPECT_NE(MaterialOf(L"TSControls"), L"TSControls LM Material");
    for (const wchar_t* flare : {L"TSLaunchLF", L"TSLF1", L"TSLF2"}) {
        EXPECT_TRUE(AllHidden(flare)) << std::wstring(flare).size();
    }
}

// Sits between the other two modes: every row's material is made, as in Racing, while the
// station's look and the luminance measuring are as in Campaign.
TEST_F(ParkLightingTest, TheEditorMakesTheLightmappedMaterialsButKeepsTheProjectsOnTheStation) {
    session.StartGame(L"Level1", L"Editor");
    auto* materials = Tamber::Material::tbIMaterialManager::GetInstance();
    for (const Tamber::tbLightmappedMesh& row : Tamber::kLightmappedStation) {
        EXPECT_NE(materials->FindMaterial(std::wstring(row.mesh) + L" LM Material"), nullptr);
    }
    EXPECT_NE(MaterialOf(L"TSBrick"), L"TSBrick LM Material");
    EXPECT_EQ(Hdr().GetMeasureLuminance(), 1);
}

// The park as the data set holds it: every station mesh once, the flares,
// the furniture, the level tree table's trees and the perimeter trees.
TEST_F(ParkLightingTest, TheDataSetsParkHoldsEveryPieceTheSceneryWorksOn) {
    tbGame* game = session.StartGame(L"Level1", L"Campaign");
    auto* meshes = Tamber::tbIMeshManager::GetInstance();
    for (const std::wstring& name : game->stationMaterialNames) {
        const tbIEntity* mesh = meshes->FindStaticMesh(name);
        ASSERT_NE(mesh, nullptr) << platform::os::ToUtf8(name);
        // ParkSceneryTest.cpp checks a station mesh by its instance 0 alone, which speaks for the
        // whole mesh only when there is just one.
        EXPECT_EQ(mesh->GetInstanceCount(), 1) << platform::os::ToUtf8(name);
    }
    for (const Tamber::tbLightmappedMesh& row : Tamber::kLightmappedStation) {
        EXPECT_NE(meshes->FindStaticMesh(row.mesh), nullptr) << platform::os::ToUtf8(row.mesh);
        for (const std::wstring_view texture : {row.texture1, row.texture2}) {
            // For example, "\Textures\a.tga" is looked for as "Level1\Textures\a.tga".
            const std::wstring file =
                texture.starts_with(L'\\') ? L"Level1" + std::wstring(texture) : std::wstring(texture);
            EXPECT_TRUE(Tamber::File::tbIFileManager::GetInstance()->Exists(file))
                << platform::os::ToUtf8(file);
        }
    }
    for (const std::wstring_view name :
         {L"TSLaunchmtl", L"RailsColor", L"StreetLamp", L"Bench", L"Hydrant"}) {
        EXPECT_NE(meshes->FindStaticMesh(name), nullptr) << platform::os::ToUtf8(name);
    }
    ASSERT_NE(meshes->FindBillboard(L"TSLaunchLF"), nullptr);
    // In Campaign the scenery hides the launch flares from index 32 on, so 33 is the smallest
    // count that has one to hide.
    EXPECT_GE(meshes->FindBillboard(L"TSLaunchLF")->GetInstanceCount(), 33);
    for (const std::wstring_view name : {L"TSLF1", L"TSLF2", L"LampLF", L"Grass", L"Grass2"}) {
        EXPECT_NE(meshes->FindBillboard(name), nullptr) << platform::os::ToUtf8(name);
    }
    auto* gardens = Tamber::ProceduralGardens::tbIProceduralGardensManager::GetInstance();
    const tbIEntity* perimeter = gardens->FindBranch(L"PerimeterTree");
    ASSERT_NE(perimeter, nullptr);
    // Both ends count: these are the 13 trees that Racing and the Editor leave out.
    for (int number = 1506; number <= 1518; ++number) {
        EXPECT_NE(perimeter->FindInstance(L"perimetertree #" + std::to_wstring(number)), nullptr) << number;
    }
    // Indexed by level number, 0 to 30, so level 30 needs a 31st entry.
    ASSERT_EQ(game->m_LevelTreeTable.size(), 31u) << "Level1/LevelTrees.txt read";
    EXPECT_TRUE(game->m_LevelTreeTable[11].empty());
    int names = 0;
    for (const std::vector<std::wstring>& level : game->m_LevelTreeTable) {
        for (const std::wstring& name : level) {
            bool found = false;
            for (const std::wstring_view tree : Tamber::kLevelTreeLookup) {
                const tbIEntity* entity = gardens->FindBranch(tree);
                // A table name does not say which kind of tree holds it, so a hit in one kind is
                // enough and later misses must not undo it.
                found = found || (entity != nullptr && entity->FindInstance(name) != nullptr);
            }
            EXPECT_TRUE(found) << platform::os::ToUtf8(name);
            ++names;
        }
    }
    // Without this, a table of empty lists would pass the loop with nothing checked.
    EXPECT_GT(names, 0);
    // Level 1's own trees are hidden, with their trunks.
    const tbIEntity* small = gardens->FindBranch(L"SmallTree");
    ASSERT_NE(small, nullptr);
    // A trunk is found by its tree's name plus " Child". Tree #1 is the control: it shows that
    // single trees are hidden and not the whole kind.
    EXPECT_EQ(small->FindInstance(L"smalltree #309")->GetRestEnabled(), 0);
    EXPECT_EQ(meshes->FindStaticMesh(L"Trunk1")->FindInstance(L"smalltree #309 Child")->GetRestEnabled(), 0);
    EXPECT_EQ(small->FindInstance(L"smalltree #1")->GetRestEnabled(), 1);
}

// `error` is the whole message expected, with the file name and the number of the faulty line.
struct TableCase {
    const char* text;
    const char* error;
};

TEST(LevelTreeTable, ReadsLevelsAndNamesAndRefusesABadLineByNumber) {
    std::vector<std::vector<std::wstring>> table;
    std::string error;
    // One text covers a comment line, a CRLF ending, a blank line and levels out of order.
    ASSERT_TRUE(Tamber::ParseLevelTreeTable(
        "# trees\n1\tsmalltree #309\r\n\n30\tperimetertree #1506\n1\tlargetree #3\n", "t.txt", table, error))
        << error;
    ASSERT_EQ(table.size(), 31u);
    // Names of one level gather in file order although level 30 stands between them, and the
    // carriage return is not part of the name.
    EXPECT_EQ(table[1], (std::vector<std::wstring>{L"smalltree #309", L"largetree #3"}));
    EXPECT_EQ(table[30], (std::vector<std::wstring>{L"perimetertree #1506"}));
    // The first case has a good line before the bad one, which proves that the count reaches 2 and
    // that a valid start does not save the text.
    const TableCase cases[] = {
        {"1\tsmalltree #1\n31\tsmalltree #2\n", "t.txt:2: level \"31\" is not 1 to 30"},
        {"x\tsmalltree #1\n", "t.txt:1: level \"x\" is not 1 to 30"},
        {"1 smalltree #1\n", "t.txt:1: a level, a tab and a tree name expected"},
        {"1\toak #1\n", "t.txt:1: \"oak\" is not a park tree"},
        {"1\tsmalltree #\n", "t.txt:1: \"smalltree #\" does not end in a number"},
        {"1\tsmalltree\n", "t.txt:1: \"smalltree\" is not a tree word, \" #\" and a number"},
    };
    for (const TableCase& c : cases) {
        // Filled beforehand, so that a parser which cleared or resized the caller's table before
        // failing would be caught.
        std::vector<std::vector<std::wstring>> kept(2, {L"kept"});
        std::string fault;
        EXPECT_FALSE(Tamber::ParseLevelTreeTable(c.text, "t.txt", kept, fault)) << c.text;
        EXPECT_EQ(fault, c.error);
        EXPECT_EQ(kept.size(), 2u) << "nothing half-read is kept";
    }
}

}  // namespace
