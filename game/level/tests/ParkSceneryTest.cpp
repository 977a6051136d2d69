/*
 * Drives the game's scenery methods directly and reads the result from the flags and places of
 * instances. A test starts a game, makes the park entities it needs by name, sets the level, mode,
 * options or tree table by hand, and then calls the method under test. Where recorded places
 * matter, PrepareParkScenery must come after the entities are made and before they are moved or
 * built upon. The fixture owns the vegetation manager and the one tree record that the test trees
 * share, and takes them down in a fixed order. The exit table's test needs no game.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/Singleton/OwnedManager.h"
#include "engine/input/Controller/IController.h"
#include "engine/material/Texture/ITexture.h"
#include "engine/mesh/Billboard/IBillboard.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/proceduralgardens/Branch/IBranch.h"
#include "engine/proceduralgardens/ProceduralGardensManager/ProceduralGardensManager.h"
#include "engine/proceduralgardens/tests/TreeRecordTestSupport.h"
#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/tests/GameSession.h"
#include "game/level/ParkSceneryTables.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "platform/math/Types.h"

namespace {

using Tamber::tbGame;
using Tamber::tbIEntity;
using Tamber::tbInstance;
using Vec3 = platform::math::Vec3;
namespace Gardens = Tamber::ProceduralGardens;

// A tolerance of 0 asks for exact equality, which suits places that should be left alone or copied
// back unchanged.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// A game on the flat stand-in world, with a vegetation manager, and park
// entities made by the tests themselves.
class ParkSceneryTest : public ::testing::Test {
protected:
    // The session is a member declared earlier, so it is already built when the vegetation manager
    // is made here.
    ParkSceneryTest() {
        // Made under the interface's type, because the fixture and the tests fetch it through the
        // interface.
        m_Gardens.Create<Gardens::tbIProceduralGardensManager, Gardens::tbProceduralGardensManager>()
            ->Initialize();
        m_Tree = Gardens::Testing::MakeThreeLevelTree();
    }
    // Games go first, while the managers they may use still stand, then the manager's contents,
    // then the manager. The session and the tree record are members, so they outlive this body and
    // the trees can still point at the record during the shutdown.
    ~ParkSceneryTest() override {
        Tamber::Tamber* root = session.Root();
        // Looks the name up afresh on each pass, so the loop ends only when no game of that name
        // is left.
        while (Tamber::tbIProcess* game = root->FindProcess(L"Game Instance")) {
            root->DeleteProcess(game, 0);
        }
        Gardens::tbIProceduralGardensManager::GetInstance()->Shutdown();
        m_Gardens.Clear();
    }

    // A new game in place of the last one.
    tbGame* Start(const std::wstring& folder, const std::wstring& mode) {
        Tamber::Tamber* root = session.Root();
        // The old game goes before the new one is made, so that only one process answers to the
        // name. A pointer kept from an earlier Start must not be used after this.
        while (Tamber::tbIProcess* last = root->FindProcess(L"Game Instance")) {
            root->DeleteProcess(last, 0);
        }
        game = session.StartGame(folder, mode);
        return game;
    }

    // An entity with instances named `prefix` 0, 1 ... (or the names given),
    // each at (i, 0, 0).
    static void Populate(tbIEntity* entity, const std::vector<std::wstring>& names) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            // The x coordinate is the index, so the third instance stands at (2, 0, 0). The
            // restoring test relies on this to tell two trees of one kind apart.
            entity->CreateInstance(names[i], {static_cast<float>(i), 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {}, 0);
        }
    }
    // The prefix brings its own separator: L"Station Bench ", 3 and 1 give "Station Bench 1" to
    // "Station Bench 3".
    static std::vector<std::wstring> Numbered(const std::wstring& prefix, int count, int first = 0) {
        std::vector<std::wstring> names;
        names.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            names.push_back(prefix + std::to_wstring(first + i));
        }
        return names;
    }
    // All test meshes borrow the trunk's model, whatever their name; the tests look only at
    // instances, not at shapes.
    tbIEntity* Mesh(const std::wstring& name, const std::vector<std::wstring>& instances) {
        tbIEntity* mesh = Tamber::tbIMeshManager::GetInstance()->CreateStaticMesh(name, L"Models\\Trunk1.stm",
                                                                                  L"", nullptr, 0, nullptr);
        Populate(mesh, instances);
        return mesh;
    }
    tbIEntity* Billboard(const std::wstring& name, const std::vector<std::wstring>& instances) {
        tbIEntity* billboard =
            Tamber::tbIMeshManager::GetInstance()->CreateBillboard(name, L"", nullptr, 0, nullptr);
        Populate(billboard, instances);
        return billboard;
    }
    // Hands out a bare pointer to the shared record, which the fixture must keep alive as long as
    // the trees.
    tbIEntity* Tree(const std::wstring& name, const std::vector<std::wstring>& instances) {
        tbIEntity* tree = Gardens::tbIProceduralGardensManager::GetInstance()->CreateBranch(
            name, m_Tree.get(), L"", L"", nullptr, 0, nullptr);
        Populate(tree, instances);
        return tree;
    }

    // Shown and Hidden each ask for both flags to agree, so an instance with mixed flags is
    // neither. Tests that expect one state therefore also catch a change to only one of the flags.
    static bool Shown(const tbInstance& instance) {
        return instance.GetEnabled() != 0 && instance.GetRestEnabled() != 0;
    }
    static bool Hidden(const tbInstance& instance) {
        return instance.GetEnabled() == 0 && instance.GetRestEnabled() == 0;
    }
    // Looks at the current flag of the piece's loft only, not at the rest flag.
    static bool PieceEnabled(const Tamber::tbTrackPiece* piece) {
        return piece->loftInstance->GetEnabled() != 0;
    }

    // Declared first and so destroyed last, after the manager's owner and the tree record.
    Tamber::Testing::tbGameSession session;
    tbGame* game = nullptr;

private:
    Tamber::tbManagerOwner m_Gardens;
    std::unique_ptr<Gardens::tbTreeRecord> m_Tree;
};

// Ties the exit numbers to levels and modes; the level is looked up only in Campaign.
TEST(ParkSceneryTables, CampaignLevelsLeaveByTheirTablesExitFreeRideByNorthAndRacingByWest) {
    // West 0, North 1, East 2, South 3, levels 1 to 30.
    const int expected[30] = {0, 0, 2, 1, 1, 3, 2, 1, 0, 3, 0, 0, 2, 1, 0,
                              2, 2, 2, 0, 0, 1, 0, 0, 2, 0, 3, 1, 0, 3, 1};
    // Levels count from 1 and the array from 0: level 3 reads entry 2, which is 2, East.
    for (int level = 1; level <= 30; ++level) {
        EXPECT_EQ(Tamber::StationExitOf(Tamber::kModeCampaign, level), expected[level - 1]) << level;
        EXPECT_EQ(Tamber::StationExitOf(Tamber::kModeFreeRide, level), 1) << level;
        EXPECT_EQ(Tamber::StationExitOf(Tamber::kModeRacing, level), 0) << level;
    }
    EXPECT_EQ(Tamber::StationExitOf(Tamber::kModeCampaign, 31), 0) << "(31 - 1) modulo 3";
    // (32 - 1) modulo 3 is 1. Levels past 30 have no table entry and take their exit from this
    // remainder.
    EXPECT_EQ(Tamber::StationExitOf(Tamber::kModeCampaign, 32), 1);
}

// `variant` is the exit's number and `column` its place in the opening pieces. They are given
// separately, so the test does not assume that both number the directions alike.
struct ExitCase {
    int level;
    int variant;
    tbGame::tbOpeningDirection column;
};

class ParkSceneryExitTest : public ParkSceneryTest {
protected:
    // Builds the scenery twice per case on one game of `mode`.
    void ExpectOpenings(const wchar_t* mode, const std::vector<ExitCase>& cases) {
        Start(L"Level1", mode);
        // Starting the game has already filled the list, so later builds have to swap the first
        // two entries and not add to them.
        const std::size_t builtAfterSetUp = game->m_TrackPieceList.size();
        for (const ExitCase& c : cases) {
            Tamber::g_LevelIndex = c.level;
            // The second call starts from what the first one left, which catches a build that
            // works only once.
            for (int call = 0; call < 2; ++call) {
                game->BuildParkScenery();
                EXPECT_EQ(game->stationVariant, c.variant) << c.level;
                ASSERT_EQ(game->m_TrackPieceList.size(), builtAfterSetUp) << "a call never grows the track";
                // The opening pieces lie in two runs of one piece per direction, and an exit's
                // pair is the same column in both. With four directions, column 1 owns pieces 1
                // and 5.
                const std::size_t first = c.column;
                EXPECT_EQ(game->m_TrackPieceList[0], game->m_OpeningPieces[first].get()) << c.level;
                EXPECT_EQ(game->m_TrackPieceList[1],
                          game->m_OpeningPieces[first + tbGame::kOpeningDirections].get());
                for (std::size_t i = 0; i < game->m_OpeningPieces.size(); ++i) {
                    // The remainder gives a piece's column in either run, so two of the eight
                    // pieces should be enabled.
                    const bool ours = i % tbGame::kOpeningDirections == first;
                    EXPECT_EQ(PieceEnabled(game->m_OpeningPieces[i].get()), ours)
                        << c.level << " piece " << i;
                }
            }
            // The train rides the list's splines in list order.
            const std::vector<Tamber::tbISpline*>& splines =
                game->m_TrainList.front()->follower->GetSplines();
            // The sizes must agree before the loop indexes both lists.
            ASSERT_EQ(splines.size(), game->m_TrackPieceList.size());
            for (std::size_t i = 0; i < splines.size(); ++i) {
                EXPECT_EQ(splines[i], game->m_TrackPieceList[i]->spline) << i;
            }
            EXPECT_TRUE(game->m_FirstOpening);
        }
    }
};

// Visits all four exits on one game and ends on West again, so the pair used first has to come
// back after others took its place.
TEST_F(ParkSceneryExitTest, CampaignPutsEachExitsOpeningPairFirstEnabledAndTheOtherSixDisabled) {
    ExpectOpenings(L"Campaign", {{1, 0, tbGame::kOpeningWest},
                                 {4, 1, tbGame::kOpeningNorth},
                                 {3, 2, tbGame::kOpeningEast},
                                 {29, 3, tbGame::kOpeningSouth},
                                 {2, 0, tbGame::kOpeningWest}});
    EXPECT_EQ(game->guidanceRange, 10.0f);
}

// In Campaign level 2 would leave by West, so the second case shows that Free Ride ignores the
// table.
TEST_F(ParkSceneryExitTest, FreeRideLeavesByTheNorthExit) {
    ExpectOpenings(L"FreeRide", {{21, 1, tbGame::kOpeningNorth}, {2, 1, tbGame::kOpeningNorth}});
    EXPECT_EQ(game->guidanceRange, 10.0f);
}

// Levels 8 and 4 both leave by North in Campaign. The range stays at 30 here, while a build in the
// other two modes leaves it at 10.
TEST_F(ParkSceneryExitTest, RacingLeavesByTheWestExitAndKeepsTheGuidanceRange) {
    ExpectOpenings(L"Racing", {{8, 0, tbGame::kOpeningWest}, {4, 0, tbGame::kOpeningWest}});
    EXPECT_EQ(game->guidanceRange, 30.0f);
}

// `station` and `yaw` are the rest place and turn expected of the station meshes; `flare` is where
// the recorded flare should end up.
struct LaunchCase {
    int level;
    Vec3 station;
    float yaw;
    Vec3 flare;
};

// Station and flares move as one body. For level 3, a half turn takes the flare's (10, 0, 0) to
// (-10, 0, 0), and a move by (205, 0, 70) gives (195, 0, 70). The same turn and move take West's
// station from x 58.5, z 48 to x 146.5, z 22, as listed. Level 6 leaves by South but expects
// West's values.
TEST_F(ParkSceneryTest, TheLaunchAreaTurnsTheStationAndItsRecordedFlaresToTheExit) {
    // A flare recorded at (10, 0, 0): turned by the flare yaw about y, then moved.
    const LaunchCase cases[] = {
        {1, {58.5f, 63.0f, 48.0f}, Tamber::kHalfPi, {10.0f, 0.0f, 0.0f}},
        {4, {123.5f, 63.0f, 73.0f}, Tamber::kPiF, {75.5f, 0.0f, 121.5f}},
        {3, {146.5f, 63.0f, 22.0f}, 3.0f * Tamber::kHalfPi, {195.0f, 0.0f, 70.0f}},
        {6, {58.5f, 63.0f, 48.0f}, Tamber::kHalfPi, {10.0f, 0.0f, 0.0f}},
    };
    Start(L"Level1", L"Campaign");
    Mesh(L"TSArch", {L"TSArch Station"});
    Mesh(L"TSRoof", {L"TSRoof Station"});
    tbIEntity* flares = Billboard(L"TSLaunchLF", Numbered(L"flare ", 40));
    flares->GetInstance(0)->SetRestPosition({10.0f, 0.0f, 0.0f});
    // Records the flares' places, so flare 0 has to be moved before this call. Each build turns
    // the recorded place and not the current one: after level 3 the flare is at (195, 0, 70), yet
    // level 6 expects (10, 0, 0) again.
    game->PrepareParkScenery();
    for (const LaunchCase& c : cases) {
        Tamber::g_LevelIndex = c.level;
        game->BuildParkScenery();
        for (const wchar_t* name : {L"TSArch", L"TSRoof"}) {
            const tbInstance& station =
                *Tamber::tbIMeshManager::GetInstance()->FindStaticMesh(name)->GetInstance(0);
            ExpectNear(station.GetRestPosition(), c.station, 1e-4f, "station rest position");
            ExpectNear(station.GetPosition(), c.station, 1e-4f, "the transform follows");
            EXPECT_FLOAT_EQ(station.GetRestRotation().x, c.yaw) << c.level;
        }
        ExpectNear(flares->GetInstance(0)->GetRestPosition(), c.flare, 1e-3f,
                   "flare " + std::to_string(c.level));
        // Outside Racing, the flares from index 32 on are switched off; the 40 made here give
        // eight of them.
        for (int i = 32; i < 40; ++i) {
            EXPECT_EQ(flares->GetInstance(i)->GetRestEnabled(), 0) << i;
        }
    }
}

// The counterpart to the check above: with the same 40 flares, Racing keeps the last eight on as
// well.
TEST_F(ParkSceneryTest, RacingShowsEveryLaunchFlare) {
    Start(L"Level1", L"Racing");
    tbIEntity* flares = Billboard(L"TSLaunchLF", Numbered(L"flare ", 40));
    game->PrepareParkScenery();
    game->BuildParkScenery();
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(flares->GetInstance(i)->GetRestEnabled(), 1) << i;
    }
}

// The stand-in world has no "Kids" park; its folder name is what the
// scenery goes by.
TEST_F(ParkSceneryTest, KidsLeavesTheStationWhereItIs) {
    Start(L"Level1", L"Campaign");
    game->m_LevelFolder = L"Kids";
    tbIEntity* arch = Mesh(L"TSArch", {L"TSArch Station"});
    arch->GetInstance(0)->SetRestPosition({1.0f, 2.0f, 3.0f});
    game->BuildParkScenery();
    ExpectNear(arch->GetInstance(0)->GetRestPosition(), {1.0f, 2.0f, 3.0f}, 0.0f, "the station stays");
}

TEST_F(ParkSceneryTest, KidsPropsTurnToTheWestExitAndStayForTheNorthExit) {
    Start(L"Level1", L"Campaign");
    game->m_LevelFolder = L"Kids";
    tbIEntity* lamps = Mesh(L"StreetLamp", Numbered(L"Station StreetLamp ", 6, 1));
    // The positions named in the messages below run on from kind to kind: trees 1 to 4, lamps 5 to
    // 10, trash cans 11 to 14 and benches 15 to 17. Lamp 1 is thus position 5 and bench 3 position
    // 17.
    Mesh(L"TrashCan", Numbered(L"Station TrashCan ", 4, 1));
    tbIEntity* benches = Mesh(L"Bench", Numbered(L"Station Bench ", 3, 1));
    tbIEntity* trees = Tree(L"SmallTree", Numbered(L"Station Tree ", 4, 1));
    Tamber::g_LevelIndex = 1;
    game->BuildParkScenery();
    ASSERT_EQ(game->stationVariant, 0);
    const tbInstance& lamp = *lamps->FindInstance(L"Station StreetLamp 1");
    // The tolerance is wider than for North, because these coordinates are the rounded result of a
    // turn and not places taken over as they are.
    ExpectNear(lamp.GetPosition(), {-107.884f, 49.315f, 61.209f}, 2e-3f, "position 5 turned and moved");
    // A prop's own yaw plus the turn to the exit: -60 degrees and about 43.45 degrees make about
    // -16.55 degrees, or -0.2888 radians.
    const float yaw = -1.0471976f + 0.75838047f;
    EXPECT_NEAR(yaw, -0.2888f, 1e-4f);
    // The direction is (sin yaw, 0, cos yaw), here about (-0.285, 0, 0.959).
    ExpectNear(lamp.GetDirection(), {std::sin(yaw), 0.0f, std::cos(yaw)}, 1e-5f, "the props face the turn");
    Tamber::g_LevelIndex = 4;
    // Builds on props that the West exit has already turned. North's places must still come out,
    // so a build cannot start from where the props stand now.
    game->BuildParkScenery();
    ASSERT_EQ(game->stationVariant, 1);
    ExpectNear(lamps->FindInstance(L"Station StreetLamp 1")->GetPosition(), {-104.857f, 49.315f, 64.035f},
               1e-4f, "North keeps the places");
    ExpectNear(benches->FindInstance(L"Station Bench 3")->GetPosition(), {-76.658f, 49.315f, 37.329f}, 1e-4f,
               "position 17");
    ExpectNear(trees->FindInstance(L"Station Tree 2")->GetPosition(), {-127.448f, 50.028f, 27.293f}, 1e-4f,
               "position 2");
}

TEST_F(ParkSceneryTest, TheTreesOptionThinsTreesAndTrunksAndHidesAllGrass) {
    Start(L"Level1", L"FreeRide");
    tbIEntity* elm = Tree(L"Elm", Numbered(L"elm #", 5));
    tbIEntity* trunks = Mesh(L"Trunk1", Numbered(L"trunk ", 5));
    tbIEntity* grass = Billboard(L"Grass", Numbered(L"grass ", 3));
    // The option is only stored here; the test calls the hiding and showing methods itself and
    // leaves ApplyOptions out.
    game->m_Options.TreesOn = 0;
    game->HideTrees();
    for (const tbIEntity* entity : {elm, trunks}) {
        for (int i = 0; i < 5; ++i) {
            // Every second instance goes, starting with the first: of five, 0, 2 and 4 are hidden
            // and 1 and 3 stay. Trunks follow the same rule by index, so a trunk goes with the
            // tree of the same number.
            EXPECT_EQ(Hidden(*entity->GetInstance(i)), i % 2 == 0) << entity->GetName() << " " << i;
            EXPECT_EQ(Shown(*entity->GetInstance(i)), i % 2 == 1) << entity->GetName() << " " << i;
        }
    }
    // Grass is not thinned: the odd instance 1 is hidden too.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Hidden(*grass->GetInstance(i))) << i;
    }
    game->ShowTrees();
    EXPECT_TRUE(Hidden(*elm->GetInstance(0))) << "Trees off: showing does nothing";
    game->m_Options.TreesOn = 1;
    game->ShowTrees();
    for (const tbIEntity* entity : {elm, trunks, grass}) {
        for (int i = 0; i < entity->GetInstanceCount(); ++i) {
            EXPECT_TRUE(Shown(*entity->GetInstance(i))) << entity->GetName() << " " << i;
        }
    }
}

TEST_F(ParkSceneryTest, TheLevelTreeTableHidesATreeAndItsTrunkButNoPerimeterTrunkAndOnlyInCampaign) {
    Start(L"Level1", L"Campaign");
    tbIEntity* small = Tree(L"SmallTree", {L"smalltree #1", L"smalltree #2"});
    tbIEntity* perimeter = Tree(L"PerimeterTree", {L"perimetertree #1506"});
    tbIEntity* trunks =
        Mesh(L"Trunk1", {L"smalltree #1 Child", L"smalltree #2 Child", L"perimetertree #1506 Child"});
    game->m_LevelTreeTable.assign(31, {});
    // No LargeTree entity exists in this test, so the last name checks that a tree that cannot be
    // found is passed over.
    game->m_LevelTreeTable[1] = {L"smalltree #1", L"perimetertree #1506", L"largetree #77"};
    game->m_LevelTreeTable[11] = {};
    // Sits right after the empty level 11, so an index off by one would hide tree #2 and fail the
    // checks below.
    game->m_LevelTreeTable[12] = {L"smalltree #2"};
    for (const std::int32_t mode : {Tamber::kModeRacing, Tamber::kModeFreeRide, Tamber::kModeEditor}) {
        // Only the global mode changes; the game itself was started in Campaign, so the method
        // must go by the global at the time of the call.
        Tamber::g_GameMode = mode;
        game->HideLevelTrees();
        EXPECT_TRUE(Shown(*small->GetInstance(0))) << mode;
    }
    Tamber::g_GameMode = Tamber::kModeCampaign;
    Tamber::g_LevelIndex = 11;
    game->HideLevelTrees();
    EXPECT_TRUE(Shown(*small->GetInstance(0)) && Shown(*small->GetInstance(1)));
    Tamber::g_LevelIndex = 1;
    game->HideLevelTrees();
    EXPECT_TRUE(Hidden(*small->FindInstance(L"smalltree #1")));
    EXPECT_TRUE(Hidden(*trunks->FindInstance(L"smalltree #1 Child")));
    EXPECT_TRUE(Hidden(*perimeter->FindInstance(L"perimetertree #1506")));
    // The test gives the perimeter tree a trunk on purpose. It stays shown, which proves that
    // trunks are skipped for this kind and not just missing.
    EXPECT_TRUE(Shown(*trunks->FindInstance(L"perimetertree #1506 Child")))
        << "perimeter trees have no trunk";
    EXPECT_TRUE(Shown(*small->FindInstance(L"smalltree #2")));
}

// The two levels hide different trees, so the second build has to undo the first level's hiding
// before it does its own.
TEST_F(ParkSceneryTest, EveryCampaignParkHidesItsLevelsTreesAgainAfterShowingTheTrees) {
    Start(L"Level1", L"Campaign");
    tbIEntity* small = Tree(L"SmallTree", {L"smalltree #1", L"smalltree #2"});
    game->m_LevelTreeTable.assign(31, {});
    game->m_LevelTreeTable[2] = {L"smalltree #1"};
    game->m_LevelTreeTable[3] = {L"smalltree #2"};
    Tamber::g_LevelIndex = 2;
    game->BuildParkScenery();
    EXPECT_TRUE(Hidden(*small->GetInstance(0)));
    EXPECT_TRUE(Shown(*small->GetInstance(1)));
    Tamber::g_LevelIndex = 3;
    game->BuildParkScenery();
    EXPECT_TRUE(Shown(*small->GetInstance(0))) << "the next level shows the last one's trees";
    EXPECT_TRUE(Hidden(*small->GetInstance(1)));
}

TEST_F(ParkSceneryTest, OptionsHideLevelTreesAgainAfterShowingTreesInCampaign) {
    Start(L"Level1", L"Campaign");
    tbIEntity* small = Tree(L"SmallTree", {L"smalltree #1", L"smalltree #2"});
    game->m_LevelTreeTable.assign(31, {});
    game->m_LevelTreeTable[1] = {L"smalltree #2"};
    Tamber::g_LevelIndex = 1;
    // Turning the trees on shows them all, which would bring back the level's hidden tree. The
    // hiding therefore has to come after the showing within ApplyOptions.
    game->m_Options.TreesOn = 1;
    game->ApplyOptions();
    EXPECT_TRUE(Shown(*small->GetInstance(0)));
    EXPECT_TRUE(Hidden(*small->GetInstance(1)));
}

// Places are recorded per kind. A kind that was absent at that moment must neither be moved on
// restoring nor disturb the places of the others.
TEST_F(ParkSceneryTest, RestoringGivesEveryTreeItsOwnPositionsPastATreeMissingAtRecording) {
    Start(L"Level1", L"Racing");
    tbIEntity* large = Tree(L"LargeTree", {L"largetree #1", L"largetree #2"});
    tbIEntity* perimeter = Tree(L"PerimeterTree", {L"perimetertree #1"});
    tbIEntity* lamps = Mesh(L"Lamp", {L"lamp 1"});
    game->PrepareParkScenery();
    // A tree that came after the recording, recorded with nothing.
    tbIEntity* small = Tree(L"SmallTree", {L"smalltree #1"});
    // Moves every instance to a place that no recording holds, so a restored one and an untouched
    // one cannot be confused.
    for (const tbIEntity* entity : {large, perimeter, small, lamps}) {
        for (int i = 0; i < entity->GetInstanceCount(); ++i) {
            entity->GetInstance(i)->SetRestPosition({-5.0f, -5.0f, -5.0f});
        }
    }
    game->RestoreVegetationPositions();
    ExpectNear(large->GetInstance(0)->GetRestPosition(), {0.0f, 0.0f, 0.0f}, 0.0f, "largetree #1");
    ExpectNear(large->GetInstance(1)->GetRestPosition(), {1.0f, 0.0f, 0.0f}, 0.0f, "largetree #2");
    ExpectNear(perimeter->GetInstance(0)->GetRestPosition(), {0.0f, 0.0f, 0.0f}, 0.0f, "perimetertree #1");
    ExpectNear(small->GetInstance(0)->GetRestPosition(), {-5.0f, -5.0f, -5.0f}, 0.0f, "not recorded");
    // The lamp is a mesh, yet it is recorded and restored along with the trees.
    ExpectNear(lamps->GetInstance(0)->GetRestPosition(), {0.0f, 0.0f, 0.0f}, 0.0f, "lamp 1");
}

// Adds the mode as a parameter, so the one test below runs once for each mode on a fresh fixture.
class ParkSceneryPerimeterTest : public ParkSceneryTest,
                                 public ::testing::WithParamInterface<const wchar_t*> {};

TEST_P(ParkSceneryPerimeterTest, RacingAndTheEditorLeaveThePerimeterTreesOutAndTheEditorTheSecondGrass) {
    const std::wstring mode = GetParam();
    Start(L"Level1", mode);
    // Makes #1505 to #1518. Instance 0 lies just below the range that is left out, 1506 to 1518,
    // and guards its lower edge.
    tbIEntity* perimeter = Tree(L"PerimeterTree", Numbered(L"perimetertree #", 14, 1505));
    tbIEntity* grass = Billboard(L"Grass2", Numbered(L"grass ", 2));
    game->BuildParkScenery();
    EXPECT_EQ(perimeter->GetInstance(0)->GetRestEnabled(), 1) << "#1505 is no perimeter tree";
    for (int i = 1; i < 14; ++i) {
        EXPECT_EQ(perimeter->GetInstance(i)->GetRestEnabled(), 0) << i;
    }
    // One comparison covers both modes: the second grass must be hidden in the Editor and must not
    // be in Racing.
    EXPECT_EQ(Hidden(*grass->GetInstance(1)), mode == L"Editor");
}

INSTANTIATE_TEST_SUITE_P(Modes, ParkSceneryPerimeterTest, ::testing::Values(L"Racing", L"Editor"));

// The wind option governs both the furniture and the vegetation build, but the build also needs
// the trees option. The options stay set between the calls, so the last step runs with wind 1 and
// trees 0.
TEST_F(ParkSceneryTest, StreetFurnitureFollowsTheWindAndTreesOffStopsTheSwayEvenInWind) {
    Start(L"Level1", L"Campaign");
    tbIEntity* benches = Mesh(L"Bench", Numbered(L"bench ", 2));
    tbIEntity* lamps = Mesh(L"StreetLamp", Numbered(L"lamp ", 2));
    auto* gardens = Gardens::tbIProceduralGardensManager::GetInstance();
    game->m_Options.WindOn = 0;
    game->ApplyOptions();
    EXPECT_TRUE(Hidden(*benches->GetInstance(1)) && Hidden(*lamps->GetInstance(0)));
    EXPECT_FALSE(gardens->IsBuildEnabled());
    game->m_Options.WindOn = 1;
    game->ApplyOptions();
    EXPECT_TRUE(Shown(*benches->GetInstance(1)) && Shown(*lamps->GetInstance(0)));
    EXPECT_TRUE(gardens->IsBuildEnabled());
    game->m_Options.TreesOn = 0;
    game->ApplyOptions();
    EXPECT_FALSE(gardens->IsBuildEnabled()) << "Trees 0 with Wind 1 leaves the build off";
    EXPECT_TRUE(Shown(*benches->GetInstance(1))) << "the furniture still follows the wind";
}

TEST_F(ParkSceneryTest, OptionsTintTheTrackTexturesAndScaleTheGlider) {
    Start(L"Level1", L"Campaign");
    game->m_Options.RailColour = {0.1f, 0.2f, 0.3f};
    game->m_Options.SupportColour = {0.4f, 0.5f, 0.6f};
    game->m_Options.TieColour = {0.7f, 0.8f, 0.9f};
    // Zero is the edge case: it has to reach the controller as a scale of 0 and not be taken for a
    // missing value.
    game->m_Options.ControlSensitivity = 0.0f;
    game->ApplyOptions();
    const auto expect = [](const Tamber::Material::tbITexture* texture, const Vec3& colour,
                           const char* what) {
        // The ASSERT leaves only this lambda, so a missing texture is reported and the other
        // textures are still checked.
        ASSERT_NE(texture, nullptr) << what;
        // The colour is expected unchanged in x, y and z, hence the exact comparison, with w
        // filled in as 1.
        const platform::math::Vec4& constant = texture->GetConstant();
        EXPECT_EQ(constant.x, colour.x) << what;
        EXPECT_EQ(constant.y, colour.y) << what;
        EXPECT_EQ(constant.z, colour.z) << what;
        EXPECT_EQ(constant.w, 1.0f) << what;
    };
    // Three colours go to five textures: the rail and tie colours each also tint a bridge texture,
    // the support colour has just one.
    expect(game->m_RailTexture, game->m_Options.RailColour, "rail");
    expect(game->m_RailBridgeTexture, game->m_Options.RailColour, "rail bridge");
    expect(game->m_SupportTexture, game->m_Options.SupportColour, "support");
    expect(game->m_TieTexture, game->m_Options.TieColour, "tie");
    expect(game->m_TieBridgeTexture, game->m_Options.TieColour, "tie bridge");
    ASSERT_NE(game->m_GliderController, nullptr);
    EXPECT_EQ(game->m_GliderController->GetSpeedScale(), 0.0f);
}

TEST_F(ParkSceneryTest, TheEditorsOptionsSkipTheGliderItNeverMade) {
    Start(L"Level1", L"Editor");
    ASSERT_EQ(game->m_GliderController, nullptr);
    game->m_Options.ControlSensitivity = 0.9f;
    // There is a sensitivity to pass on but no controller to take it; the call must skip that step
    // and still return 1.
    EXPECT_EQ(game->ApplyOptions(), 1);
}

}  // namespace
