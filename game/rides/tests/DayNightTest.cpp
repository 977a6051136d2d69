/*
 * Builds the day set from bare meshes, places it and runs a single update, then compares a bird
 * and a turtle with positions worked out by hand. The set finds its parts by name and keeps them
 * in a fixed order, and the test reaches them by index, so the meshes must exist before the set is
 * built and the name list must keep its order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity/IEntity.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "game/rides/SetPieceKinds.h"
#include "game/rides/tests/RideFixture.h"

namespace rides_test {
namespace {

// The order is that of the set's entities, which the test indexes: 0 is the track, 12 the bird's
// body and 24 the turtle.
const std::vector<std::wstring> kDayParts = {L"DNDTrack",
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
                                             L"DNDTurtle"};

using DayNightTest = RideTest;

// The day set takes every instance of its 25 parts; after a reset its
// animals start from phase 0 and move at their rates: the first bird
// circles 20 out round its centre, the middle turtle spins the other way.
TEST_F(DayNightTest, TheDaySetsAnimalsMoveFromTheirSpots) {
    // Parts from index 11 on, the moving animals, get three instances; the eleven before them get
    // one.
    for (std::size_t e = 0; e < kDayParts.size(); ++e) {
        Mesh(kDayParts[e], e >= 11 ? 3 : 1);
    }
    std::unique_ptr<tbGame::tbObjective> objective(game->BuildSetPiece(L"DayNightDay", 6, {}));
    ASSERT_NE(objective, nullptr);
    EXPECT_EQ(objective->name, L"DayNightDay");
    auto* set = dynamic_cast<tbGame::tbDayNightDay*>(objective->instances.front());
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->entities.size(), 25u);
    EXPECT_EQ(set->mesh->GetName(), L"DNDTrack #0");
    // Before it is placed, a newly built set keeps its instances disabled.
    EXPECT_EQ(set->entities[12]->GetInstance(2)->GetEnabled(), 0);
    Place(*set, tbPlacement({10.0f, 0.0f, 0.0f}, {}, {1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(set->birdCircle, 0.0f);
    EXPECT_EQ(set->turtleSpin, 0.0f);
    ExpectNear(set->entities[12]->GetInstance(0)->GetPosition(), {10.0f, 0.0f, 0.0f},
               "at rest on the placement");
    set->Update(0);
    // The phase falls by 0.05 an update and wraps round below zero: 0 - 0.05 becomes 2 pi - 0.05,
    // about 6.233.
    EXPECT_NEAR(set->birdCircle, 2.0f * kPi - 0.05f, 1e-5f);
    // The negated phase. Its cosine is about 0.99875, so bird 0 stands at x = 10 + 19.975 + 7.802
    // = 37.777, where 10 is the placement and 7.802 the circle's centre.
    const float x = 0.05f - 2.0f * kPi;
    ExpectNear(set->entities[12]->GetInstance(0)->GetPosition(),
               {10.0f + 20.0f * std::cos(x) + 7.802f, 47.336f, -20.0f * std::sin(x) + 2.255f}, "bird 0");
    ExpectNear(set->entities[24]->GetInstance(1)->GetPosition(), {35.874f, 7.447f, -35.241f}, "turtle 1");
    pm::Vec3 angles;
    // The turn is read back from the instance's own direction and up, so this checks what the
    // instance was given and not just the counter.
    Tamber::VectorsToAngles(angles, set->entities[24]->GetInstance(1)->GetDirection(),
                            set->entities[24]->GetInstance(1)->GetUp());
    EXPECT_NEAR(angles.x, -0.2f, 1e-4f) << "2 pi less the spin";
}

}  // namespace
}  // namespace rides_test
