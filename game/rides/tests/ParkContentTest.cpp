/*
 * Checks the shipped park and its 30 levels against the code that uses them: meshes, bodies and
 * emitters are looked up by the names the game asks for, and the rows of each level are read for
 * their kinds, positions and scores. The fixture starts one session on level 1, and the tests read
 * other levels straight from the game's list, where the index is the level's number. PointsOfLevel
 * turns a level's rows into points for the two star tests. Only the boulder test changes the
 * game's state, by resetting levels and reporting a hit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/particle/ParticleEmitter/IParticleEmitter.h"
#include "engine/particle/ParticleManager/IParticleManager.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/physics/PhysicsManager/IPhysicsManager.h"
#include "engine/spline/Spline/ISpline.h"
#include "game/core/GameGlobals.h"
#include "game/core/TrackObjective.h"
#include "game/level/layout/ObjectiveTypeTable.h"
#include "game/level/tests/ParkSession.h"
#include "game/objectives/Formations.h"
#include "game/objectives/ObjectiveKinds.h"
#include "game/objectives/ObjectiveModel.h"
#include "game/rides/TrainHitsTables.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "game/train/TrainRecords.h"
#include "platform/math/Vector.h"

namespace {

using Tamber::tbGame;

// The numbered part names of a ride: "DinoPole01" ... or "SeamonsterArm1" ...
std::vector<std::wstring> Numbered(const std::wstring& stem, int count, bool twoDigits) {
    std::vector<std::wstring> names;
    for (int i = 1; i <= count; ++i) {
        std::wstring name = stem;
        // Pads to two digits: with padding, 1 gives "DinoPole01" and 10 would stay "10"; without
        // it, 1 gives "SeamonsterArm1".
        if (twoDigits && i < 10) {
            name += L"0";
        }
        name += std::to_wstring(i);
        names.push_back(name);
    }
    return names;
}

// Lists 93 names in full and adds 56 numbered ones (6 + 6 + 8 + 8 + 8 + 8 + 8 + 4), which makes
// the 149 the first test expects. A part added here needs that number raised too.
std::vector<std::wstring> SetPieceAndRideParts() {
    std::vector<std::wstring> parts = {L"Biplane",
                                       L"BiplaneE",
                                       L"BiplaneTower2",
                                       L"BiplaneGround",
                                       L"BiplaneTower",
                                       L"SRShuttle",
                                       L"SRArm",
                                       L"SRGround",
                                       L"SRSupport",
                                       L"FerrisWheel",
                                       L"FerrisWheelL",
                                       L"FerrisBaseL",
                                       L"CastleGround",
                                       L"CastleTowerA",
                                       L"CastleTowerB",
                                       L"CastleTowerSideA",
                                       L"CastleTowerSideB",
                                       L"CastleTowerSideC",
                                       L"CastleArch1",
                                       L"CastleArch2",
                                       L"CastleBridge",
                                       L"CastleFlag",
                                       L"CastleRfSlate",
                                       L"CastleColor",
                                       L"CastleGlass",
                                       L"CastleStucco",
                                       L"CastleTrim",
                                       L"CastleWallStone",
                                       L"CastleWoodBoard",
                                       L"CastleWinStain1",
                                       L"CastleWinStain2",
                                       L"CastleCollision",
                                       L"DNDTrack",
                                       L"DNDDonkey",
                                       L"DNDLion",
                                       L"DNDGiraffe",
                                       L"DNDWeeds",
                                       L"DNDGrass",
                                       L"DNDTree",
                                       L"DNDDome",
                                       L"DNDSmallHut",
                                       L"DNDBalloon",
                                       L"DND",
                                       L"DNDBirdLwing",
                                       L"DNDBirdBody",
                                       L"DNDBirdRwing",
                                       L"DNDButterfly",
                                       L"DNDButterflyLWing",
                                       L"DNDButterflyRWing",
                                       L"DNDDuck1",
                                       L"DNDDuck2",
                                       L"DNDElephantREar",
                                       L"DNDElephantLEar",
                                       L"DNDElephantHead",
                                       L"DNDElephantBody",
                                       L"DNDMonkeyBody",
                                       L"DNDTurtle",
                                       L"DNNBalloon",
                                       L"DNN",
                                       L"DNNDome",
                                       L"DNNGrass",
                                       L"DNNHutExit",
                                       L"DNNOwl",
                                       L"DNNTrack",
                                       L"DNNTree",
                                       L"DNNWeeds",
                                       L"DNNTurtle",
                                       L"DNNFoxBody",
                                       L"DNNFoxHead",
                                       L"DNNMonkeyBody",
                                       L"DNNMouseBody",
                                       L"DNNMouseHead",
                                       L"DinoBase01",
                                       L"SeamonsterHead",
                                       L"SeamonsterPupil_R",
                                       L"SeamonsterPupil_L",
                                       L"FW",
                                       L"FWStar01",
                                       L"WM",
                                       L"WindmillFan01",
                                       L"CarouselBaseConcrete",
                                       L"Carousel",
                                       L"CarouselHorse1",
                                       L"CarouselHorse2",
                                       L"CarouselTurnCenter1",
                                       L"CarouselTurnCenter2",
                                       L"CarouselTurnRail",
                                       L"CarouselTurnStairs",
                                       L"Condor",
                                       L"CondorPipes",
                                       L"CondorTop",
                                       L"CondorPart",
                                       L"CondorSpinner"};
    for (const auto& list : {Numbered(L"DinoPole", 6, true), Numbered(L"DinoDino", 6, true),
                             Numbered(L"SeamonsterArm", 8, false), Numbered(L"SeamonsterHand", 8, false),
                             Numbered(L"SeamonsterShip", 8, false), Numbered(L"SeamonsterSail", 8, false),
                             Numbered(L"FWBalloon", 8, true), Numbered(L"CondorCar", 4, false)}) {
        parts.insert(parts.end(), list.begin(), list.end());
    }
    return parts;
}

// Holds a session and the campaign game started in it. StartGame may yield null, so each test
// asserts the game before it reads anything from it.
class ParkContentTest : public ::testing::Test {
protected:
    // Must stay above `game`: members are initialised in the order they are declared, and the
    // initialiser of `game` calls the session.
    Tamber::Testing::tbParkSession session;
    tbGame* game = session.StartGame(L"Level1", L"Campaign");
};

// Every part the set-piece and ride builders ask for is a mesh of the park;
// the castle has its eight instances of each tower, the ferris wheel a box
// for each of its eight cabins.
TEST_F(ParkContentTest, TheParkHoldsEverySetPieceAndRidePart) {
    ASSERT_NE(game, nullptr);
    Tamber::tbIMeshManager* meshes = Tamber::tbIMeshManager::GetInstance();
    const std::vector<std::wstring> parts = SetPieceAndRideParts();
    // Guards the list itself: a name lost from it would otherwise just be one check fewer.
    EXPECT_EQ(parts.size(), 149u);
    for (const std::wstring& part : parts) {
        EXPECT_NE(meshes->FindStaticMesh(part), nullptr) << std::string(part.begin(), part.end());
    }
    for (const wchar_t* tower :
         {L"CastleTowerA", L"CastleTowerB", L"CastleTowerSideA", L"CastleTowerSideB", L"CastleTowerSideC"}) {
        Tamber::tbIStaticMesh* mesh = meshes->FindStaticMesh(tower);
        ASSERT_NE(mesh, nullptr);
        // An assertion and not an expectation, since the loop below reads instances 0 to 7 by
        // index.
        ASSERT_EQ(mesh->GetInstanceCount(), 8);
        for (int i = 0; i < 8; ++i) {
            // A tower's box is found by the instance's name with the kind, group 0 and element 0
            // added.
            EXPECT_NE(Tamber::Physics::tbIPhysicsManager::GetInstance()->FindBox(
                          mesh->GetInstance(i)->GetName() + L" PhysicsBox 0 0"),
                      nullptr);
        }
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(WHIRLCREST_TEST_DATA_DIR) / "Common" /
                                                 "Textures" / "500Points.tga"))
        << "the set pieces' pictures";
    Tamber::tbIStaticMesh* wheel = meshes->FindStaticMesh(L"FerrisWheel");
    ASSERT_NE(wheel, nullptr);
    Tamber::tbInstance* instance = wheel->GetInstance(0);
    // Nine elements for eight cabins: element 0 is not one of them, so the loop below asks for
    // boxes 1 to 8.
    ASSERT_EQ(instance->GetGroup(0)->GetElementCount(), 9);
    for (int j = 1; j < 9; ++j) {
        EXPECT_NE(Tamber::Physics::tbIPhysicsManager::GetInstance()->FindBox(
                      instance->GetName() + L" PhysicsBox 0 " + std::to_wstring(j)),
                  nullptr)
            << j;
    }
}

// The landmarks the train breaks: each one's emitters exist, and each owner
// named in full carries a body.
TEST_F(ParkContentTest, EveryLandmarkHasItsEmittersAndItsOwners) {
    ASSERT_NE(game, nullptr);
    Tamber::Physics::tbIPhysicsManager* physics = Tamber::Physics::tbIPhysicsManager::GetInstance();
    Tamber::Particle::tbIParticleManager* particles = Tamber::Particle::tbIParticleManager::GetInstance();
    for (const Tamber::tbLandmark& landmark : Tamber::kLandmarks) {
        const std::string arrow(landmark.arrow.begin(), landmark.arrow.end());
        for (std::wstring_view emitter : landmark.emitters) {
            EXPECT_NE(particles->FindParticleEmitter(emitter), nullptr)
                << arrow << ": " << std::string(emitter.begin(), emitter.end());
        }
        // Counts the listed owners that have a body. The count stays 0 for a landmark known only
        // by part texts, which the check below lets through.
        int owners = 0;
        for (std::wstring_view owner : landmark.exactOwners) {
            const std::wstring name(owner);
            // The table gives no body kind, so box, cylinder and mesh are tried in turn. An owner
            // with several bodies still counts once.
            if (physics->FindBox(name + L" PhysicsBox 0 0") != nullptr ||
                physics->FindCylinder(name + L" PhysicsCylinder 0 0") != nullptr ||
                physics->FindMesh(name + L" PhysicsMesh 0 0") != nullptr) {
                ++owners;
            }
        }
        // One standing owner is enough: of the cannon's six names, five could be absent and the
        // landmark would still pass.
        EXPECT_TRUE(landmark.exactOwners.empty() || owners > 0) << arrow << ": no owner stands in the park";
    }
}

// Levels 6 and up break every landmark once: each one's destructible row
// stands in exactly one level.
TEST_F(ParkContentTest, EveryLandmarkIsTheDestructibleOfOneLevel) {
    ASSERT_NE(game, nullptr);
    for (const Tamber::tbLandmark& landmark : Tamber::kLandmarks) {
        int rows = 0;
        // Starts at 6, so a landmark's row in an earlier level is not counted. The upper end is
        // the size of the list and not level 30.
        for (std::size_t level = 6; level < game->m_ObjectiveGroupList.size(); ++level) {
            for (const auto& objective : game->m_ObjectiveGroupList[level]->objectives) {
                rows += objective->rowName == landmark.arrow ? 1 : 0;
            }
        }
        // Fails both for 0, a landmark no level asks for, and for 2, one that two levels would
        // share.
        EXPECT_EQ(rows, 1) << std::string(landmark.arrow.begin(), landmark.arrow.end());
    }
}

// What a level's rows can score at the multiplier's 1 (it only grows during
// a ride): a linked section its value (the start and buffer presets none),
// each token of a formation 100 while the train lays track, a landmark 750
// for each emitter its breaking starts. Set pieces, rides and blocks score
// nothing themselves.
struct tbRowPoints {
    // Points from linking sections alone, which the bronze star is measured against.
    int links = 0;
    // Everything the rows can score, links included, which the gold star is measured against.
    int all = 0;
};

// Adds up the rows by the type of their first instance. A row that is neither a section nor a
// token, and whose name is no landmark's arrow, adds nothing. The group must hold a placement for
// each token row at the same index.
tbRowPoints PointsOfLevel(const tbGame::tbObjectiveGroup& group) {
    constexpr int kTokenPoints = 100;
    // A separate copy of the value of kBreakPoints in the hit tables; if one changes, the other
    // has to follow.
    constexpr int kBreakPoints = 750;
    tbRowPoints points;
    // Goes by index because the placements lie in a list parallel to the objectives.
    for (std::size_t i = 0; i < group.objectives.size(); ++i) {
        const tbGame::tbObjective& objective = *group.objectives[i];
        const tbGame::tbObjectiveInstance* first = objective.instances.front();
        if (const auto* track = dynamic_cast<const tbGame::tbTrack*>(first)) {
            // These three presets are the start and buffer pieces, whose value is not counted even
            // when their row has one.
            if (track->preset != 0 && track->preset != 48 && track->preset != 53) {
                points.links += objective.value;
            }
        } else if (const auto* token = dynamic_cast<const tbGame::tbToken*>(first)) {
            // The formation is laid out at its placement just to count its tokens: 12 tokens would
            // bring 12 * 100 = 1200.
            points.all +=
                kTokenPoints *
                static_cast<int>(Tamber::TokenFormationPoints(token->formation, *group.placements[i]).size());
        }
        // Stands outside the branches above because a landmark is known by its row's name and not
        // by its instance's type. A windmill's arrow row adds 3 * 750 = 2250.
        for (const Tamber::tbLandmark& landmark : Tamber::kLandmarks) {
            if (objective.rowName == landmark.arrow) {
                points.all += kBreakPoints * static_cast<int>(landmark.emitters.size());
            }
        }
    }
    // Comes after the loop, when the links are complete; until then `all` holds only tokens and
    // landmarks.
    points.all += points.links;
    return points;
}

// The levels, and the first whose course the bronze star asks a growing
// share of (level 1's is the first flight's: one section's link).
constexpr std::size_t kFirstLevel = 1;
constexpr std::size_t kLastLevel = 30;
constexpr std::size_t kFirstCourse = 2;

// Every token of every formation, the park's fixed paths over their gullies
// included, hangs where the train can fly: above the ground the train meets,
// 5 ft over the terrain (the first point of level 9's path, at the edge of
// the station's flat area, clears it by a few inches).
TEST_F(ParkContentTest, EveryTokenOfACourseHangsClearOfTheGround) {
    ASSERT_NE(game, nullptr);
    for (std::size_t level = kFirstLevel; level <= kLastLevel; ++level) {
        // `at` throws when the list is too short, which fails the test instead of reading past the
        // end.
        const tbGame::tbObjectiveGroup& group = *game->m_ObjectiveGroupList.at(level);
        for (std::size_t i = 0; i < group.objectives.size(); ++i) {
            // Only the first instance is looked at, as it tells what kind of row this is; rows of
            // other kinds are skipped.
            const auto* token = dynamic_cast<const tbGame::tbToken*>(group.objectives[i]->instances.front());
            if (token == nullptr) {
                continue;
            }
            const std::wstring& row = group.objectives[i]->rowName;
            // The points are computed from the formation and the row's placement, the same way
            // PointsOfLevel counts them, so no token needs to be live in the level.
            for (const auto& point : Tamber::TokenFormationPoints(token->formation, *group.placements[i])) {
                // A point exactly at the ground height still passes.
                EXPECT_GE(point.y, game->GetGroundHeight(point.x, point.y, point.z))
                    << level << " " << std::string(row.begin(), row.end()) << " at " << point.x << ", "
                    << point.z;
            }
        }
    }
}

// Star scores a ride can reach: linking the level's sections and its station
// earns the bronze star with a quarter of them to spare; the gold star needs
// most of what the rows hold (seven tenths or more of it) and leaves at most
// 2000 points to stunts (a loop is 300, a diving barrel roll 1000).
TEST_F(ParkContentTest, EveryLevelsStarsAreWithinReachOfItsRows) {
    ASSERT_NE(game, nullptr);
    for (std::size_t level = kFirstLevel; level <= kLastLevel; ++level) {
        // Has to come before the plain index below, which does no range check of its own.
        ASSERT_LT(level, game->m_ObjectiveGroupList.size());
        const tbGame::tbObjectiveGroup& group = *game->m_ObjectiveGroupList[level];
        const tbRowPoints points = PointsOfLevel(group);
        // The scores are in rising order, bronze at 0 and gold at 2. The checks below demand a
        // strict rise, so no two stars can fall at the same score.
        const int bronze = group.starScores[0];
        const int gold = group.starScores[2];
        EXPECT_GT(bronze, 0) << level;
        EXPECT_LT(bronze, group.starScores[1]) << level;
        EXPECT_LT(group.starScores[1], gold) << level;
        // Bronze at most three quarters of the links, written in whole numbers to avoid rounding:
        // with links of 4000 bronze may be 3000 (12000 against 12000) but not 3001.
        EXPECT_LE(4 * bronze, 3 * points.links) << level << ": the course alone earns the bronze star";
        // With rows worth 10000 gold must be at least 7000 here, and the next check holds it to
        // 12000 or less.
        EXPECT_GE(10 * gold, 7 * points.all) << level << ": the gold star needs most of the level";
        EXPECT_LE(gold, points.all + 2000) << level << ": and a few stunts";
    }
}

// The trigger names the tutorial keys on: each names a section of its level.
TEST_F(ParkContentTest, EveryLevelHoldsTheSectionsItsPromptsNameNext) {
    ASSERT_NE(game, nullptr);
    // Pairs a level with the name of a section it must hold.
    struct tbTrigger {
        std::size_t level;
        const wchar_t* name;
    };
    // The level is given apart from the name because the number within the name can differ from
    // it: "L5Loop" belongs to level 3 and "L3Loop1" to level 5. The lookup must go by the first
    // field.
    constexpr tbTrigger kTriggers[] = {
        {2, L"L2Climb01"},       {3, L"L5JumpStart"},     {3, L"L5Loop"},
        {3, L"L5CobraRoll"},     {4, L"L4Climb1"},        {4, L"L4Climb2"},
        {4, L"L4JumpStart1"},    {5, L"L3Loop1"},         {5, L"L3Loop3"},
        {5, L"L3StraightDown2"}, {5, L"L3TurnRight90"},   {6, L"L6Loop"},
        {7, L"L7UTurn1"},        {7, L"L7JumpStart2"},    {8, L"L8Climb1"},
        {8, L"L8JumpStart1"},    {8, L"L8ClimbTurn1"},    {9, L"L9Climb1"},
        {9, L"L9Jumpend1"},      {9, L"L9Cannon3"},       {10, L"L10Loop65"},
        {10, L"L10JStart1"},     {10, L"L10JStart2"},     {14, L"L14JumpStartS1"},
        {14, L"L14JumpStartS3"}, {14, L"L14JumpStartS6"}, {15, L"L15StraightUp"},
        {15, L"L15JumpCliff01"}, {16, L"L16JumpStart1"},  {16, L"L16LineUp1"},
        {17, L"L17Skatepark"},   {17, L"L17CliffJump1"},  {18, L"L18CobraRoll"},
        {20, L"L20Jump1"},       {22, L"L22Climb1001"},   {22, L"L22InvertedBatWing1"},
        {23, L"L23JumpStart1"},  {23, L"L23JumpStart2"},  {24, L"L24JumpStart1"},
        {24, L"L24JumpEnd1"},    {24, L"L24JumpStart2"},  {26, L"L26JumpStart1"},
        {26, L"L26JumpStart2"},  {26, L"L26ClimbTurn1"},  {26, L"L26JumpStart3"},
        {27, L"L27JumpStart1"},  {27, L"L27ClimbTurn1"},  {28, L"L28JumpStart1"},
        {29, L"L29CobraRoll1"},  {30, L"L30JumpStart1"},  {30, L"L30JumpStart3"},
        {30, L"L30JumpStart5"},  {30, L"L30JumpStart6"},
    };
    for (const tbTrigger& trigger : kTriggers) {
        int sections = 0;
        for (const auto& objective : game->m_ObjectiveGroupList.at(trigger.level)->objectives) {
            // The name alone is not enough: the row's first instance must also be a track, so
            // another kind of row with this name does not count.
            sections += objective->name == trigger.name &&
                                dynamic_cast<tbGame::tbTrack*>(objective->instances.front()) != nullptr
                            ? 1
                            : 0;
        }
        const std::wstring name(trigger.name);
        // Exactly one, since with two sections of the same name the trigger would not tell which
        // is meant.
        EXPECT_EQ(sections, 1) << trigger.level << " " << std::string(name.begin(), name.end());
    }
}

// What the 30 levels hold between them: every token kind and formation the
// objective types name (the park's fixed paths on the levels they are named
// after), arrows, markers and support blockers, blocks and pyramids, and
// every set piece and ride; level 30 rides past all six rides.
TEST_F(ParkContentTest, TheLevelsHoldEveryKindOfObjectiveBetweenThem) {
    ASSERT_NE(game, nullptr);
    // The sets gather what occurs anywhere in the levels. Repeats collapse, so a count of 1 below
    // means "at least once".
    std::set<int> formations;
    std::set<int> tokenKinds;
    std::set<int> arrowKinds;
    std::set<int> blockPatterns;
    std::set<std::wstring> names;
    for (std::size_t level = 1; level <= 30; ++level) {
        for (const auto& objective : game->m_ObjectiveGroupList.at(level)->objectives) {
            names.insert(objective->name);
            const tbGame::tbObjectiveInstance* first = objective->instances.front();
            if (const auto* token = dynamic_cast<const tbGame::tbToken*>(first)) {
                tokenKinds.insert(token->tokenKind);
                // A formation is recorded for token kind 0 alone, so other token rows cannot stand
                // in for a formation that no level lays.
                if (token->tokenKind == 0) {
                    formations.insert(token->formation);
                }
            } else if (const auto* arrow = dynamic_cast<const tbGame::tbArrow*>(first)) {
                arrowKinds.insert(arrow->arrowKind);
            } else if (const auto* block = dynamic_cast<const tbGame::tbGeneric*>(first)) {
                blockPatterns.insert(block->pattern);
            }
        }
    }
    // Row kinds 4 to 10 build token kinds 1 to 6 (kind 6 is the arrow).
    constexpr int kTokenKindOfRow[] = {-1, -1, 0, -1, 1, 2, -1, 3, 4, 5, 6};
    // Takes the types one by one and looks in the set that fits the row kind: formations for 2,
    // arrow kinds for 6 and for 11 upwards, token kinds for the rest. That order also keeps the
    // index into the table above at 10 or below, its last entry.
    for (const Tamber::Layout::tbObjectiveType& type : Tamber::Layout::kObjectiveTypes) {
        const std::string name(type.name);
        if (type.kind == 2) {
            EXPECT_EQ(formations.count(type.detail), 1u) << name;
        } else if (type.kind == 6 || type.kind >= 11) {
            // An arrow keeps the row kind's own number, so it needs no translation, unlike the
            // tokens: row kind 8, for example, is token kind 4.
            EXPECT_EQ(arrowKinds.count(type.kind), 1u) << name;
        } else {
            EXPECT_EQ(tokenKinds.count(kTokenKindOfRow[type.kind]), 1u) << name;
        }
        if (name.starts_with("Level")) {
            // Reads the digits after the five letters of "Level" and stops at the first character
            // that is no digit. A name with no digit there would throw and fail the test.
            const std::size_t level = std::stoul(name.substr(5));
            int paths = 0;
            for (const auto& objective : game->m_ObjectiveGroupList.at(level)->objectives) {
                const auto* token = dynamic_cast<const tbGame::tbToken*>(objective->instances.front());
                // Unlike the sets above, this demands the path exactly once, and on the level in
                // its name.
                paths += token != nullptr && token->formation == type.detail ? 1 : 0;
            }
            EXPECT_EQ(paths, 1) << name << ": the path its level is named after";
        }
    }
    EXPECT_EQ(blockPatterns.count(7), 1u) << "a block";
    EXPECT_EQ(blockPatterns.count(8), 1u) << "a pyramid";
    for (const wchar_t* piece :
         {L"Biplane", L"SpaceShuttle", L"FerrisMover", L"DayNightDay", L"DayNightNight", L"Castle"}) {
        const std::wstring name(piece);
        EXPECT_EQ(names.count(name), 1u) << std::string(name.begin(), name.end());
    }
    // A multiset, because here the number of times a name occurs counts: level 30 holds two rows
    // named "WM" and one of each other ride.
    std::multiset<std::wstring> lastRides;
    for (const auto& objective : game->m_ObjectiveGroupList.at(30)->objectives) {
        lastRides.insert(objective->name);
    }
    for (const wchar_t* ride :
         {L"DinoBase01", L"SeamonsterHead", L"FW", L"WM", L"CarouselBaseConcrete", L"Condor"}) {
        const std::wstring name(ride);
        EXPECT_EQ(lastRides.count(name), name == L"WM" ? 2u : 1u) << std::string(name.begin(), name.end());
    }
}

// Levels grow harder: from level 2 on, the bronze star asks for a share of
// what linking the course scores that never falls.
TEST_F(ParkContentTest, TheBronzeStarAsksForMoreOfTheCourseLevelByLevel) {
    ASSERT_NE(game, nullptr);
    // Starts at 0, so the first level compared sets the mark for those after it.
    double share = 0.0;
    for (std::size_t level = kFirstCourse; level <= kLastLevel; ++level) {
        const tbGame::tbObjectiveGroup& group = *game->m_ObjectiveGroupList.at(level);
        // The cast prevents whole-number division, which would give 0 for any share below 1. The
        // links are above 0 wherever the star scores pass their own test, as bronze is above 0
        // there and at most three quarters of the links.
        const double next = static_cast<double>(group.starScores[0]) / PointsOfLevel(group).links;
        // An equal share passes: after 1500 of 3000, a level with 2000 of 4000 is fine, while 1900
        // of 4000 is not.
        EXPECT_GE(next, share) << level;
        share = next;
    }
}

// The park's boulders lie on the rails of a section of the level that lays
// them, where riding it meets them; the train breaks each one (750 for each
// of its two emitters) and rides on.
TEST_F(ParkContentTest, EveryBoulderLiesOnASectionAndBreaksWhenTheTrainMeetsIt) {
    ASSERT_NE(game, nullptr);
    // Counts the levels that lay boulders, for the check after the loop.
    int levels = 0;
    for (std::size_t level = 1; level <= 30; ++level) {
        const tbGame::tbObjectiveGroup& group = *game->m_ObjectiveGroupList.at(level);
        std::vector<tbGame::tbGeneric*> boulders;
        for (const auto& objective : group.objectives) {
            if (objective->name == L"BoulderObjective") {
                // The cast gives null for a row of another type. It is stored all the same and
                // caught by the assertion below, so such a row is not passed over in silence.
                boulders.push_back(dynamic_cast<tbGame::tbGeneric*>(objective->instances.front()));
            }
        }
        if (boulders.empty()) {
            continue;
        }
        ++levels;
        // Set before the reset and the hit, so that both run with this level as the current one.
        Tamber::g_LevelIndex = static_cast<std::int32_t>(level);
        game->ResetObjectives(0);
        // The code below uses entries 0 and 1 directly, so anything but two boulders ends the test
        // here.
        ASSERT_EQ(boulders.size(), 2u) << level;
        for (tbGame::tbGeneric* boulder : boulders) {
            ASSERT_NE(boulder, nullptr) << level;
            ASSERT_NE(boulder->mesh, nullptr) << level;
            EXPECT_EQ(boulder->mesh->GetEnabled(), 1) << level;
            // The reported hit needs a body, and `front` on an empty list is undefined.
            ASSERT_FALSE(boulder->bodies.empty()) << level;
            const platform::math::Vec3 at = boulder->mesh->GetPosition();
            // Larger than any distance in the park, so a level without sections keeps it and fails
            // the check on the rails.
            float nearest = 1.0e9f;
            for (const auto& objective : group.objectives) {
                const auto* section = dynamic_cast<const tbGame::tbTrack*>(objective->instances.front());
                // For a row that is no section the loop runs over an empty list. The choice yields
                // a temporary copy of the pointers, which lives as long as the loop.
                for (const Tamber::tbTrackPiece* piece :
                     section != nullptr ? section->pieces : std::vector<Tamber::tbTrackPiece*>{}) {
                    // Measures to the spline's steps and not to the curve between them, so the
                    // result can be slightly more than the true distance.
                    for (int k = 0; k < piece->spline->GetTotalStepCount(); ++k) {
                        nearest = std::min(nearest,
                                           platform::math::Length(piece->spline->GetStep(k)->position - at));
                    }
                }
            }
            EXPECT_LT(nearest, 6.0f) << level << ": on a section's rails";
        }
        // Two rows that took the same instance would pass every check so far, yet breaking one
        // would then hide both.
        EXPECT_NE(boulders[0]->mesh, boulders[1]->mesh) << level << ": two boulders of the park";
        // A boulder broken on an earlier level is whole again: its emitters
        // have burnt out.
        for (const tbGame::tbGeneric* boulder : boulders) {
            // The texts begin with a space because they are joined straight to the instance's
            // name.
            for (const wchar_t* emitter :
                 {L" Group 0 Element 0 Boulder Expl", L" Group 0 Element 0 Boulder Dust"}) {
                Tamber::Particle::tbIParticleEmitter* found =
                    Tamber::Particle::tbIParticleManager::GetInstance()->FindParticleEmitter(
                        boulder->mesh->GetName() + emitter);
                ASSERT_NE(found, nullptr) << level;
                // Done for both boulders and before the hit, as a level visited earlier in this
                // loop may have left the emitters running.
                found->SetActive(0);
            }
        }
        // Clears what the previous level's hit scored, so that the totals below belong to this hit
        // alone.
        Tamber::g_Report = {};
        // With a multiplier of 1 the score reads as plain points.
        Tamber::g_Report.Multiplier = 1;
        // The hit is reported by hand with the body's address as a number; no train has to run the
        // course to reach the boulder.
        game->OnTrainHitObject(reinterpret_cast<std::uintptr_t>(boulders[0]->bodies.front()));
        EXPECT_EQ(Tamber::g_Report.Score, 2 * 750) << level;
        // The count goes by emitters and not by boulders: one boulder broken gives 2.
        EXPECT_EQ(Tamber::g_Report.ObjectsBroken, 2) << level;
        // Relies on the order of the train states: any value below the crash request means that
        // the hit asked for no crash.
        EXPECT_LT(game->m_TrainList.front()->state, Tamber::kTrainCrashRequested) << level << ": no crash";
        EXPECT_EQ(boulders[0]->mesh->GetEnabled(), 0) << level;
        // The other boulder must stay, which shows that the hit was matched to its body and not to
        // the whole kind.
        EXPECT_EQ(boulders[1]->mesh->GetEnabled(), 1) << level;
    }
    // If no level laid a boulder, the loop would skip them all and the test would pass without
    // checking anything.
    EXPECT_GE(levels, 1);
}

}  // namespace
