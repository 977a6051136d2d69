#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/Random.h"
#include "engine/core/Node/INode.h"
#include "engine/core/Root/Tamber.h"
#include "engine/gui/Font/IFont.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/Picture/IPicture.h"
#include "engine/material/Texture/ITexture.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineNode/ISplineNode.h"
#include "game/core/GameGlobals.h"
#include "game/core/TrackObjective.h"
#include "game/core/tests/GameSession.h"
#include "game/level/tests/MenuGameSession.h"
#include "game/objectives/Guidance.h"
#include "game/objectives/ObjectiveKinds.h"
#include "game/objectives/ObjectiveModel.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "platform/math/Vector.h"

namespace {

using Tamber::tbGame;
using Tamber::tbPlacement;
namespace pm = platform::math;

// At reach 10: a token 25 away comes 1 closer a frame; one 30 away (three
// reaches) drifts back towards where it was made and snaps onto it when
// closer than a step; one 9.9 away is collected where it stands.
TEST(TokenStep, AttractsDriftsHomeOrCollectsByDistance) {
    const pm::Vec3 car{0.0f, 0.0f, 0.0f};
    struct Case {
        pm::Vec3 token;
        pm::Vec3 home;
        bool collected;
        bool moved;
        pm::Vec3 position;
    };
    const Case cases[] = {
        {{25.0f, 0.0f, 0.0f}, {40.0f, 0.0f, 0.0f}, false, true, {24.0f, 0.0f, 0.0f}},
        {{30.0f, 0.0f, 0.0f}, {34.0f, 0.0f, 0.0f}, false, true, {31.0f, 0.0f, 0.0f}},
        {{30.0f, 0.0f, 0.0f}, {30.5f, 0.0f, 0.0f}, false, true, {30.5f, 0.0f, 0.0f}},
        {{30.0f, 0.0f, 0.0f}, {30.0f, 0.0f, 0.0f}, false, false, {}},
        {{0.0f, 9.9f, 0.0f}, {0.0f, 50.0f, 0.0f}, true, false, {}},
    };
    for (const Case& c : cases) {
        const Tamber::tbTokenStep step = Tamber::StepToken(car, c.token, c.home, 10.0f, 1.0f);
        EXPECT_EQ(step.collected, c.collected) << c.token.x << " " << c.token.y;
        EXPECT_EQ(step.moved, c.moved) << c.token.x;
        if (c.moved) {
            EXPECT_FLOAT_EQ(step.position.x, c.position.x);
            EXPECT_FLOAT_EQ(step.position.y, c.position.y);
        }
    }
}

// Bronze gems start stunts 0 to 3, silver 4 to 8 at the generator's
// extremes; gold by the row's name, 10 for a name the table lacks.
TEST(StuntGoal, StuntGemsStartTheirStunts) {
    EXPECT_EQ(Tamber::StuntGoalOfToken(4, L"", 0), 0);
    EXPECT_EQ(Tamber::StuntGoalOfToken(4, L"", Tamber::kRandMax), 3);
    EXPECT_EQ(Tamber::StuntGoalOfToken(5, L"", 0), 4);
    EXPECT_EQ(Tamber::StuntGoalOfToken(5, L"", Tamber::kRandMax), 8);
    EXPECT_EQ(Tamber::StuntGoalOfToken(6, L"GoldGem", 0), 10);
    EXPECT_EQ(Tamber::StuntGoalOfToken(6, L"BarrelRoll", 0), 3);
    EXPECT_EQ(Tamber::StuntGoalOfToken(6, L"ClimbingBarrelRoll", 0), 9);
    EXPECT_EQ(Tamber::StuntGoalOfToken(6, L"TallHelix", 0), 12);
    EXPECT_EQ(Tamber::StuntGoalOfToken(3, L"Loop", 0), -1);
}

// Candidates sort nearest first, but the station entrance and then the help
// arrow's own target come after every other section in reach, however
// near they are; a station entrance that is the target sorts as a station.
TEST(LinkCandidates, TheStationThenTheTargetSortLast) {
    tbGame::tbClosestTrack candidates[] = {
        {Tamber::LinkCandidateKey(5.0f, false, true), nullptr, 0},
        {Tamber::LinkCandidateKey(10.0f, true, false), nullptr, 1},
        {Tamber::LinkCandidateKey(80.0f, false, false), nullptr, 2},
        {Tamber::LinkCandidateKey(40.0f, false, false), nullptr, 3},
        {Tamber::LinkCandidateKey(1.0f, true, true), nullptr, 4},
    };
    Tamber::SortLinkCandidates(candidates, 5);
    std::vector<int> order;
    for (const tbGame::tbClosestTrack& candidate : candidates) {
        order.push_back(candidate.objectiveIndex);
    }
    EXPECT_EQ(order, (std::vector<int>{3, 2, 0, 4, 1}));
    EXPECT_EQ(candidates[2].distance, 100000.0f);
    EXPECT_EQ(candidates[4].distance, 100001.0f);
}

// Sections are gathered within one and a half link reaches: 225, 112.5 in
// straight flight, 150 in Racing's level 8 whatever the flight.
TEST(LinkCandidates, AreGatheredWithinOneAndAHalfLinkReaches) {
    EXPECT_EQ(Tamber::LinkCandidateReach(false, Tamber::kModeCampaign, 8), 225.0f);
    EXPECT_EQ(Tamber::LinkCandidateReach(true, Tamber::kModeCampaign, 1), 112.5f);
    EXPECT_EQ(Tamber::LinkCandidateReach(false, Tamber::kModeRacing, 7), 225.0f);
    EXPECT_EQ(Tamber::LinkCandidateReach(false, Tamber::kModeRacing, 8), 150.0f);
    EXPECT_EQ(Tamber::LinkCandidateReach(true, Tamber::kModeRacing, 8), 150.0f);
}

// The glider flying from the end of Level1's opening pair, and a level of
// the test's own sections, placed by the objective reset.
class GuidanceLinkTest : public ::testing::Test {
protected:
    void Start(const wchar_t* mode) {
        game = session.StartGame(L"Level1", mode);
        ASSERT_NE(game, nullptr);
        head = session.Root()->CreateNode(L"Test Glider");
        const Tamber::tbISpline* end = game->m_TrackPieceList.back()->spline;
        glider = end->GetNode(end->GetNodeCount() - 1)->GetPosition();
        head->SetPosition(glider);
        head->SetDirection({-1.0f, 0.0f, 0.0f});
        head->SetUp({0.0f, 1.0f, 0.0f});
        game->m_GliderNode = head;
        game->m_GrowthStep = 100;
        game->m_LastGrowthPoint = glider;
        game->m_LastSupportPoint = glider;
    }
    void TearDown() override { Tamber::g_LevelIndex = 1; }

    // Level `slot` made of track objectives of the given presets, each
    // placed `offset` from the glider, in place of the table's level.
    std::vector<tbGame::tbTrack*> Sections(int slot, const std::vector<std::pair<int, pm::Vec3>>& sections) {
        std::vector<std::unique_ptr<tbPlacement>> placements;
        std::vector<std::unique_ptr<tbGame::tbObjective>> objectives;
        std::vector<tbGame::tbTrack*> tracks;
        for (const auto& [preset, offset] : sections) {
            objectives.emplace_back(game->BuildTrackObjective(false, L"Section", preset, 0, 0));
            tracks.push_back(dynamic_cast<tbGame::tbTrack*>(objectives.back()->instances.front()));
            placements.push_back(std::make_unique<tbPlacement>(glider + offset, pm::Vec3{-1.5707964f, 0, 0},
                                                               pm::Vec3{1.0f, 1.0f, 1.0f}));
        }
        game->m_ObjectiveGroupList.at(static_cast<std::size_t>(slot)) =
            std::make_unique<tbGame::tbObjectiveGroup>(std::move(placements), std::move(objectives), 0, 0, 0,
                                                       0, 70, 90, 100, 200, 300);
        Tamber::g_LevelIndex = slot;
        game->ResetObjectives(0);
        return tracks;
    }
    static pm::Vec3 StartOf(const tbGame::tbTrack& track) {
        return track.pieces.front()->spline->GetNode(0)->GetPosition();
    }
    pm::Vec3 BufferAt() const { return game->m_LinkBufferPiece->markerNormal->GetPosition(); }

    Tamber::Testing::tbGameSession session;
    tbGame* game = nullptr;
    Tamber::tbINode* head = nullptr;
    pm::Vec3 glider;
};

// With a link target being chosen, the nearest section in reach is offered
// even though the station entrance and the arrow's target are nearer; once
// linked, the arrow moves on to that section's objective and the choice
// ends with the bridge texture back to red.
TEST_F(GuidanceLinkTest, ChoosingATargetOffersTheNearestOtherSectionAndLinkingEndsTheChoice) {
    Start(L"Campaign");
    const std::vector<tbGame::tbTrack*> tracks = Sections(5, {{13, {0.0f, 0.0f, 30.0f}},
                                                              {13, {0.0f, 0.0f, -60.0f}},
                                                              {60, {0.0f, 0.0f, 20.0f}},
                                                              {13, {0.0f, 0.0f, 400.0f}}});
    for (const tbGame::tbTrack* track : tracks) {
        ASSERT_FALSE(track->pieces.empty());
    }
    ASSERT_LT(pm::Length(StartOf(*tracks[2]) - glider), pm::Length(StartOf(*tracks[1]) - glider));
    ASSERT_LT(pm::Length(StartOf(*tracks[0]) - glider), pm::Length(StartOf(*tracks[1]) - glider));
    ASSERT_LT(pm::Length(StartOf(*tracks[1]) - glider), 150.0f);
    game->m_TrainFlying = true;
    game->m_LinkSelection = 0;
    game->UpdateGuidance();
    EXPECT_EQ(game->m_LinkTarget, 0) << "the arrow points at the first section";
    const pm::Vec3 offered = BufferAt();
    EXPECT_NEAR(pm::Length(offered - StartOf(*tracks[1])), 0.0f, 1e-3f)
        << "the bridge reaches for the second section";
    EXPECT_TRUE(game->m_TrainFlying) << "not linked before the key";
    EXPECT_EQ(game->m_LinkSelection, 0);

    game->m_LinkTutorialShown = true;
    game->UpdateGuidance();
    EXPECT_FALSE(game->m_TrainFlying);
    EXPECT_EQ(tracks[1]->hit, 1);
    EXPECT_EQ(tracks[0]->hit, 0);
    EXPECT_EQ(game->m_LinkTarget, 1);
    EXPECT_EQ(game->m_LinkSelection, -1);
    ASSERT_NE(game->m_RailBridgeTexture, nullptr);
    EXPECT_EQ(game->m_RailBridgeTexture->GetConstant().x, 1.0f);
    EXPECT_EQ(game->m_RailBridgeTexture->GetConstant().z, 0.0f);
}

// With the choice off, only the arrow's target is offered, however near
// another section is.
TEST_F(GuidanceLinkTest, WithoutAChoiceOnlyTheArrowsTargetIsOffered) {
    Start(L"Campaign");
    const std::vector<tbGame::tbTrack*> tracks =
        Sections(5, {{13, {0.0f, 0.0f, -60.0f}}, {13, {0.0f, 0.0f, 30.0f}}});
    game->m_TrainFlying = true;
    game->UpdateGuidance();
    EXPECT_NEAR(pm::Length(BufferAt() - StartOf(*tracks[0])), 0.0f, 1e-3f);
}

// The editor offers every section of its level and links one in reach,
// after which nothing more joins the track; a level index beyond the groups
// is held to the last group rather than read past the list.
TEST_F(GuidanceLinkTest, TheEditorTriesTheSectionsOfTheLastGroupForALevelPastTheGroups) {
    Start(L"Editor");
    tbGame::tbObjectiveGroup& last = *game->m_ObjectiveGroupList.back();
    std::vector<tbGame::tbTrack*> tracks;
    for (const float z : {40.0f, 70.0f}) {
        tbGame::tbObjective* objective = game->BuildTrackObjective(false, L"Section", 13, 0, 0);
        last.objectives.emplace_back(objective);
        tracks.push_back(dynamic_cast<tbGame::tbTrack*>(objective->instances.front()));
        const tbPlacement at(glider + pm::Vec3{0.0f, 0.0f, z}, {-1.5707964f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
        last.placements.push_back(std::make_unique<tbPlacement>(at));
        game->PlaceTrackObjective(*tracks.back(), last, at);
        ASSERT_FALSE(tracks.back()->pieces.empty());
    }
    ASSERT_LT(pm::Length(StartOf(*tracks[1]) - glider), 150.0f);
    Tamber::g_LevelIndex = static_cast<int>(game->m_ObjectiveGroupList.size()) + 5;
    game->m_TrainFlying = true;
    game->m_LinkTutorialShown = true;
    const std::size_t before = game->m_TrackPieceList.size();
    game->UpdateGuidance();
    EXPECT_EQ(tracks[0]->hit, 1);
    EXPECT_EQ(tracks[1]->hit, 0);
    EXPECT_FALSE(game->m_TrainFlying);
    // The bridge and the first section's pieces joined the track.
    EXPECT_EQ(game->m_TrackPieceList.size(), before + 1 + tracks[0]->pieces.size());
}

// The controller's pages name the pad's button (drawn for "#") and take
// select input 0; the keyboard's name SPACE and take 2.
TEST(StuntGemHint, TheControllersPagesNameItsButton) {
    EXPECT_EQ(Tamber::StuntGemHintOf(true, true).selectInput, 0);
    EXPECT_EQ(std::wstring(Tamber::StuntGemHintOf(true, false).text),
              L"You just collected another Stunt Gem!  Perform Stunt NOW!  Press #  to Continue");
    EXPECT_EQ(Tamber::StuntGemHintOf(false, false).selectInput, 2);
    EXPECT_EQ(Tamber::StuntGemHintOf(false, false).perLine, 28);
    EXPECT_EQ(Tamber::StuntGemHintOf(true, true).perLine, 35);
}

// In level 2 a collected stunt gem brings up its page at once: the run's
// first one explains stunt gems, on a plate 440 by 180 at x 120 of the 1280
// by 1024 screen (the game's 640 by 480 here), and clears the first-hint
// flag, after which a gem gets the shorter page. A stunt gem elsewhere
// shows no page but still starts its stunt goal, and every collected token
// restarts the out-of-energy count.
TEST(StuntGemHint, LevelTwosStuntGemsShowTheirPageFirstLongThenShort) {
    Tamber::Testing::tbMenuGameSession session;
    tbGame* game = session.StartGame(L"Level1", L"Campaign");
    ASSERT_NE(game, nullptr);
    Tamber::GUI::tbIGUIManager& gui = Tamber::Testing::tbMenuGameSession::Gui();
    Tamber::GUI::tbIPage* page = game->m_GameMenu->GetPage(L"GameMenu/RacingGoal/RacingGoal6.xml");
    Tamber::GUI::tbIFont* text = gui.GetFont(L"RacingGoal6 Text");
    Tamber::GUI::tbIPicture* plate = gui.GetPicture(L"RacingGoal6BG Picture");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(plate, nullptr);
    Tamber::tbInstance first({}, L"Gem 0", {}, {1.0f, 1.0f, 1.0f}, 1);
    Tamber::tbInstance second({}, L"Gem 1", {}, {1.0f, 1.0f, 1.0f}, 1);
    Tamber::tbInstance third({}, L"Gem 2", {}, {1.0f, 1.0f, 1.0f}, 1);
    tbGame::tbToken bronze(nullptr, nullptr, 0, 4, nullptr);
    bronze.tokenInstances = {&first, &second, &third};
    const int level = Tamber::g_LevelIndex;
    Tamber::g_LevelIndex = 2;
    game->jumpHintPending = true;
    game->m_OutOfEnergyTimer = 3.0f;
    game->CollectToken(bronze, 0);
    game->m_GameMenu->Update(0);
    EXPECT_EQ(game->m_GameMenu->GetCurrentPage(), page);
    EXPECT_EQ(text->GetText(), Tamber::StuntGemHintOf(false, true).text);
    const float sx = 640.0f / 1280.0f;
    const float sy = 480.0f / 1024.0f;
    EXPECT_FLOAT_EQ(plate->GetInstance(0)->GetPosition().x, 120.0f * sx);
    EXPECT_FLOAT_EQ(plate->GetInstance(0)->GetPosition().y, 292.0f * sy);
    EXPECT_FLOAT_EQ(plate->GetInstance(0)->GetScale().x, 440.0f * sx);
    EXPECT_FLOAT_EQ(plate->GetInstance(0)->GetScale().y, 180.0f * sy);
    EXPECT_FLOAT_EQ(text->GetInstance(0)->GetPosition().x, 340.0f * sx);
    EXPECT_FALSE(game->jumpHintPending);
    EXPECT_EQ(game->m_OutOfEnergyTimer, 0.0f);
    EXPECT_GE(game->m_PendingStuntGoal, 0);
    EXPECT_LE(game->m_PendingStuntGoal, 3);

    game->CollectToken(bronze, 1);
    EXPECT_EQ(text->GetText(),
              L"You just collected another Stunt Gem!  Perform Stunt!  Press SPACE to Continue");
    EXPECT_FLOAT_EQ(plate->GetInstance(0)->GetPosition().x, 165.0f * sx);
    EXPECT_FLOAT_EQ(plate->GetInstance(0)->GetScale().y, 130.0f * sy);

    Tamber::g_LevelIndex = 3;
    text->SetText(L"unchanged");
    game->m_PendingStuntGoal = -1;
    game->m_StuntGoalTime = 0.0f;
    game->CollectToken(bronze, 2);
    EXPECT_EQ(text->GetText(), L"unchanged");
    EXPECT_GE(game->m_PendingStuntGoal, 0);
    EXPECT_EQ(game->m_StuntGoalTime, 10.0f);
    Tamber::g_LevelIndex = level;
}

}  // namespace
