/*
 * Checks how the game turns a ride's row into an objective with a ride instance behind it. A test
 * first fills the scene with named meshes, because the builders look parts up by name, then calls
 * BuildSetPiece or a ride's own builder and inspects the result, which is null when parts are
 * missing. The test owns the returned objective, while the length of the game's instance list
 * tells whether a new ride was made or an existing one shared. The last test also drives a built
 * ride through the world's update event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity/IEntity.h"
#include "game/core/GameGlobals.h"
#include "game/rides/RideKinds.h"
#include "game/rides/tests/RideFixture.h"
#include "platform/os/Log.h"

namespace rides_test {
namespace {

// The order matters as well as the names: head at index 0, pupils 1 and 2, arms from 3, hands from
// 11, ships from 19, sails from 27, which makes 3 + 4 * 8 = 35. The list both creates the meshes
// and serves as the expected result.
const std::vector<std::wstring> kSeamonsterNames = {
    L"SeamonsterHead",  L"SeamonsterPupil_R", L"SeamonsterPupil_L", L"SeamonsterArm1",  L"SeamonsterArm2",
    L"SeamonsterArm3",  L"SeamonsterArm4",    L"SeamonsterArm5",    L"SeamonsterArm6",  L"SeamonsterArm7",
    L"SeamonsterArm8",  L"SeamonsterHand1",   L"SeamonsterHand2",   L"SeamonsterHand3", L"SeamonsterHand4",
    L"SeamonsterHand5", L"SeamonsterHand6",   L"SeamonsterHand7",   L"SeamonsterHand8", L"SeamonsterShip1",
    L"SeamonsterShip2", L"SeamonsterShip3",   L"SeamonsterShip4",   L"SeamonsterShip5", L"SeamonsterShip6",
    L"SeamonsterShip7", L"SeamonsterShip8",   L"SeamonsterSail1",   L"SeamonsterSail2", L"SeamonsterSail3",
    L"SeamonsterSail4", L"SeamonsterSail5",   L"SeamonsterSail6",   L"SeamonsterSail7", L"SeamonsterSail8"};

// Keeps the order of the ride's entities and sorts nothing, so comparing the result with a list
// checks order and count too. The entities are meshes, so the names come without the " #0" of an
// instance.
std::vector<std::wstring> EntityNames(const tbGame::tbGenericArray& ride) {
    std::vector<std::wstring> names;
    for (const Tamber::tbIEntity* entity : ride.entities) {
        names.push_back(entity->GetName());
    }
    return names;
}

using RideBuilderTest = RideTest;

// The sea monster gathers its 35 parts in order into one hidden, uncounted
// objective of 1500 points named after the head; the parts start disabled
// and their boxes are the ride's, disabled too.
TEST_F(RideBuilderTest, TheSeaMonsterTakesItsThirtyFivePartsInOrder) {
    Meshes(kSeamonsterNames);
    // The box must exist before the build, and its name starts with the name that Mesh gives the
    // head's first instance. No other part gets a box here, so the ride ends up with a single
    // body.
    Tamber::Physics::tbIPhysicsBox* headBox = Box(L"SeamonsterHead #0 PhysicsBox 0 0");
    const std::size_t before = game->m_ObjectiveInstanceList.size();
    tbGame::tbObjective* objective = game->BuildSetPiece(L"Seamonster", 7, {});
    ASSERT_NE(objective, nullptr);
    // Frees the objective even when a later ASSERT returns early from the test.
    std::unique_ptr<tbGame::tbObjective> owned(objective);
    EXPECT_EQ(objective->name, L"SeamonsterHead");
    EXPECT_EQ(objective->rowName, L"");
    EXPECT_EQ(objective->value, 1500);
    EXPECT_EQ(objective->trackAllowance, 500);
    EXPECT_EQ(objective->supportAllowance, 50);
    EXPECT_EQ(objective->counted, 0);
    EXPECT_EQ(objective->hidden, 1);
    EXPECT_EQ(objective->levelSlot, 7);
    // Has to be fatal, since calling front() on an empty list is undefined.
    ASSERT_EQ(objective->instances.size(), 1u);
    auto* ride = dynamic_cast<tbGame::tbSeamonster*>(objective->instances.front());
    ASSERT_NE(ride, nullptr);
    EXPECT_EQ(ride->objective, objective);
    EXPECT_EQ(game->m_ObjectiveInstanceList.size(), before + 1);
    EXPECT_EQ(EntityNames(*ride), kSeamonsterNames);
    EXPECT_EQ(ride->collisionSets.size(), 35u);
    EXPECT_EQ(ride->mesh->GetName(), L"SeamonsterHead #0");
    EXPECT_EQ(ride->mesh->GetEnabled(), 0);
    ASSERT_EQ(ride->bodies.size(), 1u);
    EXPECT_EQ(ride->bodies.front(), headBox);
    EXPECT_EQ(headBox->GetEnabled(), 0);
    EXPECT_EQ(headBox->GetCategoryBits(), 3u);
    EXPECT_FLOAT_EQ(ride->rate, 0.01f);
}

// A second row of the same ride in another slot shares the first's
// instance and makes nothing new.
TEST_F(RideBuilderTest, ARowInAnotherSlotSharesTheRide) {
    Meshes({L"Condor", L"CondorPipes", L"CondorTop", L"CondorPart", L"CondorSpinner", L"CondorCar1",
            L"CondorCar2", L"CondorCar3", L"CondorCar4"});
    std::unique_ptr<tbGame::tbObjective> first(game->BuildCondorRide(true, 6, {}));
    // Counted after the first build, so only what the second one adds could change it.
    const std::size_t made = game->m_ObjectiveInstanceList.size();
    std::unique_ptr<tbGame::tbObjective> second(game->BuildCondorRide(true, 9, {}));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(game->m_ObjectiveInstanceList.size(), made);
    ASSERT_EQ(second->instances.size(), 1u);
    EXPECT_EQ(second->instances.front(), first->instances.front());
    EXPECT_EQ(second->name, L"Condor");
    EXPECT_EQ(second->levelSlot, 9);
}

// The windmill rows of one slot take windmill instances 0, 1 ... in row
// order, each with its fan and its own random start angle.
TEST_F(RideBuilderTest, WindmillRowsTakeTheirOwnWindmills) {
    // Two instances of one mesh, "WM #0" and "WM #1", allow two windmills in the slot and no more.
    Mesh(L"WM", 2);
    Mesh(L"WindmillFan01", 2);
    // Holds the objectives already built for this slot, without owning them. The builder picks the
    // next windmill from it, so each result must be pushed before the next call: empty gives #0,
    // one entry gives #1.
    std::vector<tbGame::tbObjective*> slot;
    std::unique_ptr<tbGame::tbObjective> first(game->BuildWindmillRide(true, 4, slot));
    ASSERT_NE(first, nullptr);
    slot.push_back(first.get());
    std::unique_ptr<tbGame::tbObjective> second(game->BuildWindmillRide(true, 4, slot));
    ASSERT_NE(second, nullptr);
    auto* one = dynamic_cast<tbGame::tbWindmill*>(first->instances.front());
    auto* two = dynamic_cast<tbGame::tbWindmill*>(second->instances.front());
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(one->mesh->GetName(), L"WM #0");
    EXPECT_EQ(one->fan->GetName(), L"WindmillFan01 #0");
    EXPECT_EQ(two->mesh->GetName(), L"WM #1");
    EXPECT_EQ(two->fan->GetName(), L"WindmillFan01 #1");
    EXPECT_NE(one->angle, two->angle);
    for (const tbGame::tbWindmill* windmill : {one, two}) {
        EXPECT_GE(windmill->angle, 0.0f);
        EXPECT_LT(windmill->angle, 2.0f * kPi);
    }
    // A third row finds no third windmill.
    slot.push_back(second.get());
    EXPECT_EQ(game->BuildWindmillRide(true, 4, slot), nullptr);
}

// A ride whose meshes the park lacks is left out with one warning naming
// the slot, the row and the first mesh missing, and builds nothing.
TEST_F(RideBuilderTest, ARideWithoutItsMeshesIsLeftOutWithOneWarning) {
    // Base, poles and the first three dinosaurs exist, while 04 to 06 do not. The warning names
    // only 04, the first one missing in part order.
    Meshes({L"DinoBase01", L"DinoPole01", L"DinoPole02", L"DinoPole03", L"DinoPole04", L"DinoPole05",
            L"DinoPole06", L"DinoDino01", L"DinoDino02", L"DinoDino03"});
    const std::size_t before = game->m_ObjectiveInstanceList.size();
    const int warnings = platform::os::WarningCount();
    // The capture spans just this one build, so the text searched below can only come from it.
    testing::internal::CaptureStderr();
    EXPECT_EQ(game->BuildSetPiece(L"Dino", 12, {}), nullptr);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(platform::os::WarningCount(), warnings + 1);
    EXPECT_NE(logged.find("Level slot 12, row \"Dino\": no mesh \"DinoDino04\""), std::string::npos)
        << logged;
    EXPECT_EQ(game->m_ObjectiveInstanceList.size(), before);
    // None of these rides has a mesh in the scene, so the five rows add one warning apiece to the
    // Dino's: 1 + 5 = 6.
    for (const wchar_t* row : {L"Seamonster", L"FerrisWheel2", L"WM", L"Carousel", L"Condor"}) {
        EXPECT_EQ(game->BuildSetPiece(row, 12, {}), nullptr) << Narrow(row);
    }
    EXPECT_EQ(platform::os::WarningCount(), warnings + 6);
}

// The ride update runs on the world's update event with the glider.
TEST_F(RideBuilderTest, TheRideTurnsOnTheWorldsUpdate) {
    Meshes({L"CarouselBaseConcrete", L"Carousel", L"CarouselHorse1", L"CarouselHorse2",
            L"CarouselTurnCenter1", L"CarouselTurnCenter2", L"CarouselTurnRail", L"CarouselTurnStairs"});
    std::unique_ptr<tbGame::tbObjective> objective(game->BuildCarouselRide(true, 3, {}));
    ASSERT_NE(objective, nullptr);
    auto* carousel = dynamic_cast<tbGame::tbCarousel*>(objective->instances.front());
    // Parts start disabled and a hidden ride does not advance, so it must be shown before the
    // updates. The reset also leaves the angle at 0.
    Place(*carousel, tbPlacement({}, {}, {1.0f, 1.0f, 1.0f}));
    Tamber::g_RideStarted[Tamber::kRideStartCarousel] = 1;
    // Fired through the world instead of calling Update directly, which proves that the build
    // hooked the ride up to the event. Two firings at 0.02 a frame give 0.04.
    game->m_World->Fire(Tamber::Events::kApplyQueuedAndUpdate);
    game->m_World->Fire(Tamber::Events::kApplyQueuedAndUpdate);
    EXPECT_FLOAT_EQ(carousel->angle, 0.04f);
}

}  // namespace
}  // namespace rides_test
