/*
 * Builds set pieces by row name, poses them, and checks what a frame of Update does to them. A
 * test first registers the meshes and boxes a piece needs, because the build looks them up by
 * name, then takes the instance out of the returned objective and casts it to its own type. For
 * hits, the train's first car or the glider is moved to a chosen distance and its address is
 * handed to Update. The ride start flags and the report are globals, so a test raises its piece's
 * flag itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Singleton/OwnedManager.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "game/core/GameGlobals.h"
#include "game/rides/SetPieceKinds.h"
#include "game/rides/tests/RideFixture.h"
#include "game/train/TrainRecords.h"
#include "platform/math/Vector.h"
#include "platform/os/Fatal.h"
#include "platform/os/Log.h"

namespace rides_test {
namespace {

// The fixture owns the objective under test, while the instances in it belong to the game's
// instance list; that lets two objectives refer to one instance.
class SetPieceTest : public RideTest {
protected:
    // Registers the five biplane meshes first, since a missing one makes the build return null.
    // gtest's ASSERT macros cannot be used in a function that returns a value, so a failed build
    // is recorded with ADD_FAILURE and null is returned. The cast can give null as well, so
    // callers must assert the result before using it.
    tbGame::tbBiplane* BuildBiplane() {
        Mesh(L"Biplane", 1, 4);
        Mesh(L"BiplaneE", 1, 3);
        Meshes({L"BiplaneTower2", L"BiplaneGround", L"BiplaneTower"});
        objective.reset(game->BuildSetPiece(L"Biplane", 8, {}));
        if (objective == nullptr || objective->instances.size() != 1) {
            ADD_FAILURE() << "no biplane";
            return nullptr;
        }
        return dynamic_cast<tbGame::tbBiplane*>(objective->instances.front());
    }
    std::uintptr_t Train() const { return reinterpret_cast<std::uintptr_t>(game->m_TrainList.front().get()); }
    tbInstance& FirstCar() const { return *game->m_TrainList.front()->parts.front()->instance; }

    std::unique_ptr<tbGame::tbObjective> objective;
};

// The biplane: every part's instance taken and disabled; a second row in
// another slot shares the biplane and builds nothing.
TEST_F(SetPieceTest, ASecondBiplaneRowSharesTheFirstsBiplane) {
    tbGame::tbBiplane* biplane = BuildBiplane();
    ASSERT_NE(biplane, nullptr);
    EXPECT_EQ(objective->name, L"Biplane");
    EXPECT_EQ(objective->value, 1500);
    EXPECT_EQ(objective->counted, 0);
    EXPECT_EQ(objective->levelSlot, 8);
    EXPECT_EQ(biplane->mesh->GetName(), L"Biplane #0");
    EXPECT_EQ(biplane->otherPlanes->GetName(), L"BiplaneE #0");
    EXPECT_EQ(biplane->tower->GetName(), L"BiplaneTower #0");
    EXPECT_EQ(biplane->ground->GetEnabled(), 0);
    const std::size_t made = game->m_ObjectiveInstanceList.size();
    // Calls the biplane's builder directly instead of going by row name. Both objectives end up
    // with the same instance but keep their own slots, 8 and 14.
    std::unique_ptr<tbGame::tbObjective> second(game->BuildBiplaneObjective(true, 14));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(game->m_ObjectiveInstanceList.size(), made);
    ASSERT_EQ(second->instances.size(), 1u);
    EXPECT_EQ(second->instances.front(), biplane);
    EXPECT_EQ(second->levelSlot, 14);
}

// The ride train knocks a plane off only from nearer than 15; five planes
// off leave the circuit open, the sixth completes it in its own frame; a
// plane flies off until a coordinate reaches 2000.
TEST_F(SetPieceTest, TheSixthPlaneKnockedOffCompletesTheBiplane) {
    tbGame::tbBiplane* biplane = BuildBiplane();
    ASSERT_NE(biplane, nullptr);
    Place(*biplane, tbPlacement({}, {}, {1.0f, 1.0f, 1.0f}));
    biplane->Update(Train());
    // On the circuit at angle 0: plane 1 straight ahead of the tower.
    ExpectNear(biplane->Plane(1)->GetPosition(), {0.0f, 36.2805f, 104.274f}, "plane 1");
    // Raised only after the first update, so that the planes are checked at angle 0 before the
    // circuit has turned.
    Tamber::g_RideStarted[Tamber::kRideStartBiplane] = 1;
    // Exactly 15 along x must leave the plane on, so the comparison is strict: 15 < 15 fails,
    // while the 14.99 used in the loop below passes.
    FirstCar().SetPosition(biplane->Plane(1)->GetPosition() + pm::Vec3{15.0f, 0.0f, 0.0f});
    biplane->Update(Train());
    EXPECT_EQ(biplane->knockedOff[1], 0) << "exactly 15 away";
    // Plane 1 is kept for last. The car is placed from the plane's current position in each round,
    // so the distance is right wherever the circuit has carried that plane.
    for (int i : {0, 2, 3, 4, 5}) {
        FirstCar().SetPosition(biplane->Plane(i)->GetPosition() + pm::Vec3{0.0f, 14.99f, 0.0f});
        biplane->Update(Train());
        EXPECT_EQ(biplane->knockedOff[static_cast<std::size_t>(i)], 1) << i;
    }
    EXPECT_EQ(objective->done, 0);
    EXPECT_EQ(biplane->hit, 0);
    EXPECT_EQ(Tamber::g_Report.ObjectivesHit, 0);
    FirstCar().SetPosition(biplane->Plane(1)->GetPosition());
    biplane->Update(Train());
    EXPECT_EQ(biplane->knockedOff[1], 1);
    EXPECT_EQ(objective->done, 1);
    EXPECT_EQ(biplane->hit, 1);
    EXPECT_EQ(Tamber::g_Report.ObjectivesHit, 1);
    EXPECT_FLOAT_EQ(biplane->popupValue, 1500.0f);
    // Complete once only.
    biplane->Update(Train());
    EXPECT_EQ(Tamber::g_Report.ObjectivesHit, 1);
    // A plane at 1999 takes its last step and stops there.
    biplane->positions[2] = {1999.0f, 100.0f, 0.0f};
    biplane->directions[2] = {1.0f, 0.0f, 0.0f};
    biplane->Update(Train());
    // One frame adds 3 along the direction and 0.5 in height: 1999 + 3 = 2002 and 100 + 0.5 =
    // 100.5. The limit is tested on the position before the step, so 1999 still moves and 2002
    // does not.
    ExpectNear(biplane->Plane(2)->GetPosition(), {2002.0f, 100.5f, 0.0f}, "last step");
    for (int frame = 0; frame < 5; ++frame) {
        biplane->Update(Train());
    }
    ExpectNear(biplane->Plane(2)->GetPosition(), {2002.0f, 100.5f, 0.0f}, "stopped");
    // A reset brings every plane back onto the circuit.
    biplane->Reset(game->m_QuadTree, nullptr);
    for (std::uint8_t off : biplane->knockedOff) {
        EXPECT_EQ(off, 0);
    }
    EXPECT_EQ(biplane->hit, 0);
}

// The glider launches the shuttle from nearer than 50, not from 50, and
// the launch completes the objective; the shuttle flies off.
TEST_F(SetPieceTest, TheGliderLaunchesTheShuttleFromBelowFifty) {
    Meshes({L"SRShuttle", L"SRArm", L"SRGround", L"SRSupport"});
    objective.reset(game->BuildSetPiece(L"SpaceShuttle", 9, {}));
    ASSERT_NE(objective, nullptr);
    auto* shuttle = dynamic_cast<tbGame::tbSpaceShuttle*>(objective->instances.front());
    ASSERT_NE(shuttle, nullptr);
    Place(*shuttle, tbPlacement({}, {}, {1.0f, 1.0f, 1.0f}));
    ExpectNear(shuttle->mesh->GetPosition(), {0.0f, 98.981f, 0.0f}, "the shuttle stands on its arm");
    ExpectNear(shuttle->arm->GetPosition(), {0.0f, 98.981f, 0.0f}, "arm");
    ExpectNear(shuttle->ground->GetPosition(), {}, "ground");
    Tamber::g_RideStarted[Tamber::kRideStartShuttle] = 1;
    const std::uintptr_t glider = reinterpret_cast<std::uintptr_t>(game->m_GliderNode);
    // The launch distance is taken from this first element of the mesh, which is also what flies
    // off. It is a reference, so each GetPosition call reads where the element is at that moment.
    const Tamber::tbElement& body = *shuttle->mesh->GetGroup(0)->GetElement(0);
    // The offset is straight up, which shows that height counts: a distance taken on the ground
    // plane alone would be 0 and would launch the shuttle here.
    game->m_GliderNode->SetPosition(body.GetPosition() + pm::Vec3{0.0f, 50.0f, 0.0f});
    shuttle->Update(glider);
    EXPECT_EQ(shuttle->launched, 0) << "exactly 50 away";
    EXPECT_EQ(objective->done, 0);
    game->m_GliderNode->SetPosition(body.GetPosition() + pm::Vec3{0.0f, 49.99f, 0.0f});
    // A copy from before the launching update, so the climb is measured from the resting position.
    const pm::Vec3 start = body.GetPosition();
    shuttle->Update(glider);
    EXPECT_EQ(shuttle->launched, 1);
    EXPECT_EQ(objective->done, 1);
    EXPECT_EQ(Tamber::g_Report.ObjectivesHit, 1);
    EXPECT_FLOAT_EQ(shuttle->popupValue, 1500.0f);
    shuttle->Update(glider);
    EXPECT_GT(body.GetPosition().y, start.y);
    EXPECT_EQ(Tamber::g_Report.ObjectivesHit, 1);
    shuttle->Reset(game->m_QuadTree, nullptr);
    EXPECT_EQ(shuttle->launched, 0);
}

// The ferris wheel needs a box for each element after the first: one
// element needs none.
TEST_F(SetPieceTest, AOneElementFerrisWheelNeedsNoBox) {
    // The last argument is the number of elements; with one there is nothing beyond element 0.
    Mesh(L"FerrisWheel", 1, 1);
    Meshes({L"FerrisWheelL", L"FerrisBaseL"});
    objective.reset(game->BuildSetPiece(L"FerrisWheel", 2, {}));
    ASSERT_NE(objective, nullptr);
    EXPECT_EQ(objective->name, L"FerrisMover");
    auto* wheel = dynamic_cast<tbGame::tbFerris*>(objective->instances.front());
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->bodies.empty());
    EXPECT_EQ(wheel->wheelLights->GetName(), L"FerrisWheelL #0");
}

// A missing box for element 1 is fatal; with both boxes the wheel carries
// them as its cabins, disabled.
TEST_F(SetPieceTest, AFerrisWheelWithoutACabinBoxIsFatal) {
    Mesh(L"FerrisWheel", 1, 3);
    Meshes({L"FerrisWheelL", L"FerrisBaseL"});
    // The last number in the name is the element, so this box serves element 2 and element 1 is
    // the one left without.
    Tamber::Physics::tbIPhysicsBox* second = Box(L"FerrisWheel #0 PhysicsBox 0 2");
    // The fatal message is captured as text so the test can go on. The delete frees the objective
    // in case the build does return.
    const std::string message =
        platform::os::CaptureFatalMessage([&] { delete game->BuildFerrisWheelObjective(true, 2); });
    EXPECT_EQ(message, "Physics not found");
    Tamber::Physics::tbIPhysicsBox* first = Box(L"FerrisWheel #0 PhysicsBox 0 1");
    objective.reset(game->BuildFerrisWheelObjective(true, 2));
    ASSERT_NE(objective, nullptr);
    // Cabins follow the element number, not the order of creation: the box for element 1 was made
    // last but comes first.
    const std::vector<Tamber::Physics::tbIPhysics*> cabins = {first, second};
    EXPECT_EQ(objective->instances.front()->bodies, cabins);
    EXPECT_EQ(first->GetEnabled(), 0);
}

// A castle lists its towers mesh by mesh, eight instances each, which gives 5 x 8 = 40 with
// CastleTowerA at indices 0 to 7.
std::vector<std::wstring> CastleTowers() {
    return {L"CastleTowerA", L"CastleTowerB", L"CastleTowerSideA", L"CastleTowerSideB", L"CastleTowerSideC"};
}

// These come with one instance per ground, so the first castle takes CastleArch1 #0 and the second
// CastleArch1 #1.
std::vector<std::wstring> CastleDecorations() {
    return {L"CastleArch1",     L"CastleArch2",     L"CastleBridge",   L"CastleFlag", L"CastleRfSlate",
            L"CastleColor",     L"CastleGlass",     L"CastleStucco",   L"CastleTrim", L"CastleWallStone",
            L"CastleWoodBoard", L"CastleWinStain1", L"CastleWinStain2"};
}

class CastleTest : public SetPieceTest {
protected:
    // Grounds and decorations come in equal numbers, while each tower mesh has eight instances
    // however many castles there are. A box is tied to its instance by name alone, for example
    // CastleTowerA #7 PhysicsBox 0 0. Of the two collision instances only #0 gets a box, which
    // provides the case of a missing one.
    void BuildScene(int grounds) {
        Mesh(L"CastleGround", grounds);
        for (const std::wstring& name : CastleTowers()) {
            Mesh(name, 8);
            for (int u = 0; u < 8; ++u) {
                Box(name + L" #" + std::to_wstring(u) + L" PhysicsBox 0 0");
            }
        }
        Meshes(CastleDecorations(), grounds);
        Mesh(L"CastleCollision", 2);
        Box(L"CastleCollision #0 PhysicsBox 0 0");
    }
};

// Two castle grounds make two castles over the same eight instances of
// each tower; a collision instance without its box stands without it,
// with one warning.
TEST_F(CastleTest, TwoGroundsShareTheTowers) {
    BuildScene(2);
    const int warnings = platform::os::WarningCount();
    objective.reset(game->BuildSetPiece(L"TropicalCastle", 10, {}));
    ASSERT_NE(objective, nullptr);
    EXPECT_EQ(objective->name, L"Castle");
    ASSERT_EQ(objective->instances.size(), 2u);
    auto* first = dynamic_cast<tbGame::tbCastle*>(objective->instances[0]);
    auto* second = dynamic_cast<tbGame::tbCastle*>(objective->instances[1]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(first->towers.size(), 40u);
    EXPECT_EQ(first->towers, second->towers);
    EXPECT_EQ(first->towerBoxes.size(), 40u);
    EXPECT_EQ(first->towers[7]->GetName(), L"CastleTowerA #7");
    EXPECT_EQ(first->decorations.front()->GetName(), L"CastleArch1 #0");
    EXPECT_EQ(second->decorations.front()->GetName(), L"CastleArch1 #1");
    EXPECT_EQ(first->mesh->GetName(), L"CastleGround #0");
    EXPECT_EQ(first->bodies.size(), 1u) << "the collision instance without a box adds no body";
    EXPECT_EQ(platform::os::WarningCount(), warnings + 1);
}

// Under a placement turned a quarter turn every tower row stands at its
// offset turned by pi/2 (row 7 at oz -53.77), yawed by its row's turn.
TEST_F(CastleTest, TowerRowsStandTurnedAQuarterTurn) {
    BuildScene(1);
    objective.reset(game->BuildSetPiece(L"TropicalCastle", 10, {}));
    ASSERT_NE(objective, nullptr);
    auto* castle = dynamic_cast<tbGame::tbCastle*>(objective->instances.front());
    // The middle vector acts as a heading along +x, not as an angle of 0.3: the checks below
    // expect a yaw of pi/2 from it.
    Place(*castle, tbPlacement({10.0f, 5.0f, 20.0f}, {0.3f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}));
    struct Row {
        float ox;
        float oz;
        float yaw;
    };
    // Offsets and yaws before the placement is applied. Row 7 has oz -53.77 but row 0 has -53.62,
    // so the two cannot share a constant.
    const Row rows[8] = {{-78.712f, -53.62f, 0.0f}, {-78.712f, -8.269f, kPi / 2.0f},
                         {-49.229f, 49.278f, 0.0f}, {-49.229f, 94.629f, kPi / 2.0f},
                         {46.43f, 94.629f, kPi},    {46.43f, 49.278f, 1.5f * kPi},
                         {75.913f, -8.269f, kPi},   {75.913f, -53.77f, 1.5f * kPi}};
    // Sixteen towers cover two meshes, and both must follow the same rows: towers 3 and 11 both
    // use row 3.
    for (int u = 0; u < 16; ++u) {
        const Row& row = rows[u % 8];
        const tbInstance& tower = *castle->towers[static_cast<std::size_t>(u)];
        // A quarter turn takes (ox, oz) to (oz, -ox). Row 0 lands at x = 10 - 53.62 = -43.62 and z
        // = 20 + 78.712 = 98.712, with the height still 5.
        ExpectNear(tower.GetPosition(), {10.0f + row.oz, 5.0f, 20.0f - row.ox}, Narrow(tower.GetName()));
        // Yaws are added without wrapping: row 5 expects pi/2 + 1.5 pi = 2 pi, not 0.
        EXPECT_NEAR(tower.GetRestRotation().x, kPi / 2.0f + row.yaw, 1e-5f) << u;
    }
    ExpectNear(castle->decorations.front()->GetPosition(), {10.0f, 5.0f, 20.0f}, "decoration");
    EXPECT_NEAR(castle->mesh->GetRestRotation().x, kPi / 2.0f, 1e-6f);
}

// The night set makes its picture even when it reuses the set it built.
TEST_F(SetPieceTest, TheNightSetMakesItsPictureEvenWhenReused) {
    // Declared outside the inner block, so both objectives are destroyed before Shutdown runs.
    Tamber::tbOwnedManager<Tamber::GUI::tbGUIManager> gui;
    gui.Get()->Init();
    // The park's 500-points texture stands in white.
    Tamber::Material::tbIMaterialManager::GetInstance()->CreateSimpleMaterial(
        L"500 Points Picture Material", L"Textures\\White.tga", L"Billboard Vertex Shader Screen Space",
        L"Billboard Pixel Shader Screen Space", 0, 1, 0, nullptr);
    Meshes({L"DNNBalloon", L"DNN", L"DNNDome", L"DNNGrass", L"DNNHutExit", L"DNNOwl", L"DNNTrack", L"DNNTree",
            L"DNNWeeds", L"DNNTurtle", L"DNNFoxBody", L"DNNFoxHead", L"DNNMonkeyBody", L"DNNMouseBody",
            L"DNNMouseHead"});
    {
        std::unique_ptr<tbGame::tbObjective> first(game->BuildSetPiece(L"DayNightNight", 4, {}));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->name, L"DayNightNight");
        auto* set = dynamic_cast<tbGame::tbDayNightNight*>(first->instances.front());
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->entities.size(), 15u);
        Tamber::GUI::tbIPicture* picture = gui.Get()->GetPicture(L"500 Points Picture");
        ASSERT_NE(picture, nullptr);
        // Removed so that finding the picture again can only be the work of the second build.
        gui.Get()->DestroyPicture(picture, 0);
        ASSERT_EQ(gui.Get()->GetPicture(L"500 Points Picture"), nullptr);
        const std::size_t made = game->m_ObjectiveInstanceList.size();
        std::unique_ptr<tbGame::tbObjective> second(game->BuildSetPiece(L"DayNightNight", 5, {}));
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->instances.front(), set);
        EXPECT_EQ(game->m_ObjectiveInstanceList.size(), made);
        EXPECT_NE(gui.Get()->GetPicture(L"500 Points Picture"), nullptr);
    }
    gui.Get()->Shutdown();
}

// Set pieces whose meshes the park lacks are left out, each with one warning.
TEST_F(SetPieceTest, SetPiecesWithoutTheirMeshesAreLeftOut) {
    Meshes({L"SRShuttle", L"SRArm", L"SRGround"});
    const int warnings = platform::os::WarningCount();
    testing::internal::CaptureStderr();
    EXPECT_EQ(game->BuildSetPiece(L"SpaceShuttle", 3, {}), nullptr);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("Level slot 3, row \"SpaceShuttle\": no mesh \"SRSupport\""), std::string::npos)
        << logged;
    // These rows lack all their meshes, yet each may add just one warning rather than one per
    // mesh. With the shuttle's that makes 1 + 5 = 6.
    for (const wchar_t* row :
         {L"FerrisWheel", L"Biplane", L"DayNightDay", L"DayNightNight", L"TropicalCastle"}) {
        EXPECT_EQ(game->BuildSetPiece(row, 3, {}), nullptr) << Narrow(row);
    }
    EXPECT_EQ(platform::os::WarningCount(), warnings + 6);
}

// The ferris set piece turns only while its flag is set and it is shown.
TEST_F(SetPieceTest, TheFerrisWheelTurnsOnlyWhileStarted) {
    Mesh(L"FerrisWheel", 1, 1);
    Meshes({L"FerrisWheelL", L"FerrisBaseL"});
    objective.reset(game->BuildSetPiece(L"FerrisWheel", 2, {}));
    auto* wheel = dynamic_cast<tbGame::tbFerris*>(objective->instances.front());
    Place(*wheel, tbPlacement({0.0f, 0.0f, 0.0f}, {}, {1.0f, 1.0f, 1.0f}));
    ExpectNear(wheel->mesh->GetPosition(), {0.0f, 68.126f, 0.0f}, "wheel");
    ExpectNear(wheel->baseLights->GetPosition(), {}, "base");
    for (int frame = 0; frame < 100; ++frame) {
        wheel->Update(0);
    }
    EXPECT_EQ(wheel->angle, 0.0f);
    Tamber::g_RideStarted[Tamber::kRideStartFerris] = 1;
    wheel->Update(0);
    EXPECT_FLOAT_EQ(wheel->angle, 0.01f);
    // The start flag stays up, so hiding the mesh alone must halt the wheel; another turn would
    // bring the angle to 0.02.
    wheel->mesh->SetEnabled(0);
    wheel->Update(0);
    EXPECT_FLOAT_EQ(wheel->angle, 0.01f);
}

}  // namespace
}  // namespace rides_test
