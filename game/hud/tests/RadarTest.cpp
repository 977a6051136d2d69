/*
 * Checks that the radar exists only in the campaign and that its blips follow the state of the
 * objectives. The parameterised fixture starts one level per mode beside a GUI manager and looks
 * for the radar through the global, the game and the managers. The second test follows one
 * campaign level through set-up, guidance, linking and restart, looking up blips by the key of
 * each track section or arrow. Its steps build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Element/Instance.h"
#include "engine/core/Singleton/OwnedManager.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/gui/Radar/Radar.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/TrackObjective.h"
#include "game/core/tests/GameSession.h"
#include "game/level/tests/ParkSession.h"
#include "game/objectives/ObjectiveKinds.h"
#include "game/objectives/ObjectiveModel.h"

namespace {

using Tamber::tbGame;
using Tamber::GUI::tbGUIManager;
using Tamber::GUI::tbRadar;
using Tamber::Material::tbMaterialManager;

// A level of `mode` with a GUI manager, so that the radar could be made.
class RadarModeTest : public ::testing::TestWithParam<const wchar_t*> {
protected:
    // The manager has to be running before StartGame, because the level makes its radar during
    // set-up.
    void SetUp() override {
        m_Gui = std::make_unique<Tamber::tbOwnedManager<tbGUIManager>>();
        m_Gui->Get()->Init();
        game = session.StartGame(L"Level1", GetParam());
        ASSERT_NE(game, nullptr);
    }
    // The game goes first, while the manager that holds its radar still exists, and the global is
    // checked before the manager shuts down, so the level itself must have cleared it. GoogleTest
    // also runs TearDown after a fatal failure in SetUp, hence the null check.
    void TearDown() override {
        if (game != nullptr) {
            session.Root()->DeleteProcess(game, 0);
        }
        EXPECT_EQ(Tamber::g_Radar, nullptr) << "the radar goes with the level";
        m_Gui->Get()->Shutdown();
        m_Gui.reset();
    }
    // The parameter is a pointer, so it is wrapped in a string to compare the text and not the
    // address.
    bool Campaign() const { return std::wstring(GetParam()) == L"Campaign"; }

    Tamber::Testing::tbGameSession session;
    std::unique_ptr<Tamber::tbOwnedManager<tbGUIManager>> m_Gui;
    tbGame* game = nullptr;
};

TEST_P(RadarModeTest, OnlyTheCampaignHasARadar) {
    // Without a radar none of its traces may remain either: no global, no instance in the game, no
    // entry in the GUI manager and no material.
    if (!Campaign()) {
        EXPECT_EQ(Tamber::g_Radar, nullptr);
        EXPECT_EQ(game->m_Radar, nullptr);
        EXPECT_EQ(tbGUIManager::GetInstance()->GetRadar(L"Radar"), nullptr);
        EXPECT_EQ(tbMaterialManager::GetInstance()->FindMaterial(L"Radar Material"), nullptr);
        return;
    }
    ASSERT_NE(Tamber::g_Radar, nullptr);
    // The global and the manager's entry must be the same object, as must the game's pointer and
    // the named instance, not merely both be present.
    EXPECT_EQ(Tamber::g_Radar, tbGUIManager::GetInstance()->GetRadar(L"Radar"));
    ASSERT_NE(game->m_Radar, nullptr);
    EXPECT_EQ(game->m_Radar, Tamber::g_Radar->FindInstance(L"Radar Instance"));
    EXPECT_FLOAT_EQ(game->m_Radar->GetRestScale().x, 15.0f) << "the radar draws its disc at half the scale";
    // The global is held by a more general type; the blip mesh is reached through tbRadar.
    auto* radar = dynamic_cast<tbRadar*>(Tamber::g_Radar);
    ASSERT_NE(radar, nullptr);
    ASSERT_NE(radar->GetFriendlyBlipMesh(), nullptr) << "friendly blips have a material of their own";

    struct Row {
        const wchar_t* material;
        const wchar_t* texture;
    };
    // The disc and both kinds of blip need the same blending and no depth test, so they share one
    // set of checks.
    for (const Row& row : {Row{L"Radar Material", L"HUD/Textures/radar.tga"},
                           Row{L"Radar Blip Material", L"Common\\Textures\\hud_radar_enemy_1.tga"},
                           Row{L"Radar Blip 2 Material", L"Common\\Textures\\hud_radar_friendly_1.tga"}}) {
        Tamber::Material::tbIMaterial* material =
            tbMaterialManager::GetInstance()->FindMaterial(row.material);
        ASSERT_NE(material, nullptr) << row.material;
        EXPECT_EQ(material->GetAlphaBlendEnable(), 1);
        EXPECT_EQ(material->GetSrcBlend(), 5);
        EXPECT_EQ(material->GetDestBlend(), 6);
        EXPECT_EQ(material->GetZEnable(), 0);
        EXPECT_NE(tbMaterialManager::GetInstance()->FindTexture(row.texture), nullptr) << row.texture;
    }
}

// Only the first value takes the long path of the test; the other three check that nothing was
// made.
INSTANTIATE_TEST_SUITE_P(Modes, RadarModeTest,
                         ::testing::Values(L"Campaign", L"Racing", L"FreeRide", L"Editor"));

// Level 1 of the campaign on the real park: after the set-up placed its
// objectives, each track section shows as an enemy blip at its first node
// and the help arrow as a friendly one; linking a section takes its blip
// away, and guiding to a section trades its blip for the arrow's.
TEST(RadarBlips, TheLevelsObjectivesShowOnTheRadar) {
    Tamber::Testing::tbParkSession session;
    tbGame* game = session.StartGame(L"Level1", L"Campaign");
    ASSERT_NE(game, nullptr);
    auto* radar = dynamic_cast<tbRadar*>(Tamber::g_Radar);
    ASSERT_NE(radar, nullptr);

    // The sections are found through the first instance of each objective. Other kinds of
    // objective fail the cast and sections without pieces are skipped. The pointers are borrowed
    // from the game.
    std::vector<tbGame::tbTrack*> tracks;
    for (const auto& objective : game->CurrentObjectiveGroup()->objectives) {
        auto* track = dynamic_cast<tbGame::tbTrack*>(objective->instances.front());
        if (track != nullptr && !track->pieces.empty()) {
            tracks.push_back(track);
        }
    }
    // The guidance may claim one section, and a different one is needed later to be linked.
    ASSERT_GE(tracks.size(), 2u);
    for (const tbGame::tbTrack* track : tracks) {
        const Tamber::tbInstance* blip = radar->FindBlip(Tamber::RadarKeyOf(*track));
        ASSERT_NE(blip, nullptr);
        EXPECT_EQ(blip->GetName(), L"Blip Instance") << "an enemy blip";
    }
    // The guidance stands the help arrow over the first open objective: the
    // arrow shows as a friendly blip, and that objective's blip goes.
    game->UpdateGuidance();
    ASSERT_NE(game->m_HelpArrow, nullptr);
    // The arrow's blip is filed under its first arrow instance, so that instance must exist before
    // the lookup.
    auto* arrow = dynamic_cast<tbGame::tbArrow*>(game->m_HelpArrow->instances.front());
    ASSERT_NE(arrow, nullptr);
    ASSERT_FALSE(arrow->arrowInstances.empty());
    const Tamber::tbInstance* friendly = radar->FindBlip(arrow->arrowInstances.front());
    ASSERT_NE(friendly, nullptr);
    EXPECT_EQ(friendly->GetName(), L"Blip 2 Instance");
    const int target = game->m_LinkTarget;
    // Checked before the cast to size_t, which would turn -1 into a huge index.
    ASSERT_GE(target, 0);
    auto* guided = dynamic_cast<tbGame::tbTrack*>(
        game->CurrentObjectiveGroup()->objectives.at(static_cast<std::size_t>(target))->instances.front());
    // The first open objective need not be a track section; if it is not, it had no section blip
    // to lose.
    if (guided != nullptr && !guided->pieces.empty()) {
        EXPECT_EQ(radar->FindBlip(Tamber::RadarKeyOf(*guided)), nullptr);
    }

    // The start, buffer and station sections stay on the radar when linked.
    tbGame::tbTrack* linked = nullptr;
    for (tbGame::tbTrack* track : tracks) {
        // The guided section is left out as well, because its blip has already gone and linking it
        // would prove nothing. If several sections qualify, the last one is taken.
        if (track != guided && track->preset != 0 && track->preset != 48 && track->preset != 53) {
            linked = track;
        }
    }
    ASSERT_NE(linked, nullptr);
    // Confirms that the blip is there just before Complete, so its absence afterwards is the work
    // of linking.
    ASSERT_NE(radar->FindBlip(Tamber::RadarKeyOf(*linked)), nullptr);
    linked->Complete();
    EXPECT_EQ(radar->FindBlip(Tamber::RadarKeyOf(*linked)), nullptr);

    // A restart lays the sections again, each with its blip.
    game->ResetObjectives(0);
    // Walks the group afresh, since the sections gathered before the restart may no longer be the
    // ones in it. The guided and the linked section are included, so both must have their blips
    // back.
    for (const auto& objective : game->CurrentObjectiveGroup()->objectives) {
        auto* track = dynamic_cast<tbGame::tbTrack*>(objective->instances.front());
        if (track != nullptr && !track->pieces.empty()) {
            EXPECT_NE(radar->FindBlip(Tamber::RadarKeyOf(*track)), nullptr);
        }
    }
}

}  // namespace
