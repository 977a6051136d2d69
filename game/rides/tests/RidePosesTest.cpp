#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity/IEntity.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "game/core/GameGlobals.h"
#include "game/rides/RideKinds.h"
#include "game/rides/tests/RideFixture.h"

namespace rides_test {
namespace {

const tbPlacement kAt({100.0f, 50.0f, -20.0f}, {}, {1.0f, 1.0f, 1.0f});

class RidePoseTest : public RideTest {
protected:
    // The ride of `row` built from single-instance meshes and placed at `at`,
    // shown.
    template <typename Kind>
    Kind* Build(const wchar_t* row, const std::vector<std::wstring>& parts, const tbPlacement& at = kAt) {
        Meshes(parts);
        objective.reset(game->BuildSetPiece(row, 5, {}));
        if (objective == nullptr) {
            ADD_FAILURE() << "no " << Narrow(row);
            return nullptr;
        }
        auto* ride = dynamic_cast<Kind*>(objective->instances.front());
        Place(*ride, at);
        return ride;
    }
    static tbInstance& Part(const tbGame::tbGenericArray& ride, std::size_t e) {
        return *ride.entities[e]->GetInstance(0);
    }
    static pm::Vec3 Direction(const tbInstance& instance) { return instance.GetDirection(); }

    std::unique_ptr<tbGame::tbObjective> objective;
};

std::vector<std::wstring> DinoParts() {
    std::vector<std::wstring> parts{L"DinoBase01"};
    for (int i = 1; i <= 6; ++i) {
        parts.push_back(L"DinoPole0" + std::to_wstring(i));
    }
    for (int i = 1; i <= 6; ++i) {
        parts.push_back(L"DinoDino0" + std::to_wstring(i));
    }
    return parts;
}

std::vector<std::wstring> SeamonsterParts() {
    std::vector<std::wstring> parts{L"SeamonsterHead", L"SeamonsterPupil_R", L"SeamonsterPupil_L"};
    for (const wchar_t* kind : {L"Arm", L"Hand", L"Ship", L"Sail"}) {
        for (int i = 1; i <= 8; ++i) {
            parts.push_back(std::wstring(L"Seamonster") + kind + std::to_wstring(i));
        }
    }
    return parts;
}

const std::vector<std::wstring> kFerrisParts = {
    L"FW",          L"FWStar01",    L"FWBalloon01", L"FWBalloon02", L"FWBalloon03",
    L"FWBalloon04", L"FWBalloon05", L"FWBalloon06", L"FWBalloon07", L"FWBalloon08"};
const std::vector<std::wstring> kCondorParts = {L"Condor",     L"CondorPipes",   L"CondorTop",
                                                L"CondorPart", L"CondorSpinner", L"CondorCar1",
                                                L"CondorCar2", L"CondorCar3",    L"CondorCar4"};
const std::vector<std::wstring> kCarouselParts = {L"CarouselBaseConcrete", L"Carousel",
                                                  L"CarouselHorse1",       L"CarouselHorse2",
                                                  L"CarouselTurnCenter1",  L"CarouselTurnCenter2",
                                                  L"CarouselTurnRail",     L"CarouselTurnStairs"};

// With the arms level (turn 0) and the bob phase at 3 pi/2, the odd
// dinosaurs sit on their arm of 45 beyond the pole's 10, 19 up; the even
// ones are tilted up by pi/4.
TEST_F(RidePoseTest, DinosaursSitOnTheirArmsAtTurnZero) {
    auto* dino = Build<tbGame::tbDino>(L"Dino", DinoParts());
    ASSERT_NE(dino, nullptr);
    dino->bobPhase = 1.5f * kPi;
    dino->Update(0);
    ExpectNear(Part(*dino, 0).GetPosition(), {100.0f, 50.0f, -20.0f}, "base");
    ExpectNear(Part(*dino, 1).GetPosition(), {100.0f, 69.0f, -30.0f}, "pole 1");
    ExpectNear(Part(*dino, 7).GetPosition(), {100.0f, 69.0f, -75.0f}, "dinosaur 1");
    ExpectNear(Direction(Part(*dino, 7)), {0.0f, 0.0f, 1.0f}, "dinosaur 1 faces on");
    ExpectNear(Part(*dino, 9).GetPosition(), {52.368603f, 69.0f, 7.5f}, "dinosaur 3 (theta 2 pi/3)");
    ExpectNear(Part(*dino, 8).GetPosition(), {63.783134f, 100.819805f, -40.909903f}, "dinosaur 2 tilted up");
    // The poles pitch with the bob: pole 2 (even) at pi/4.
    pm::Vec3 angles;
    Tamber::VectorsToAngles(angles, Part(*dino, 2).GetDirection(), Part(*dino, 2).GetUp());
    EXPECT_NEAR(angles.y, kPi / 4.0f, 1e-4f);
    EXPECT_NEAR(angles.x, kPi / 3.0f, 1e-4f);
}

// A sea-monster hand at bob phase pi/2 lifts its arm by pi/6 + pi/16 about
// -x: 61 along the arm, 14.3 out and 0.5 up.
TEST_F(RidePoseTest, ASeaMonsterHandLiftsWithTheBob) {
    auto* monster = Build<tbGame::tbSeamonster>(L"Seamonster", SeamonsterParts());
    ASSERT_NE(monster, nullptr);
    monster->bobPhase = kPi / 2.0f;
    monster->Update(0);
    const float lift = kPi / 6.0f + kPi / 16.0f;
    ExpectNear(Part(*monster, 11).GetPosition(),
               {100.0f, 50.0f + 61.0f * std::sin(lift) + 0.5f, -20.0f + 61.0f * std::cos(lift) + 14.3f},
               "hand 1");
    ExpectNear(Part(*monster, 3).GetPosition(), {113.5f, 50.0f, -20.0f}, "arm 1");
    ExpectNear(Part(*monster, 0).GetPosition(), {100.0f, 50.0f, -20.0f}, "head");
}

// Balloons hang from the wheel's spokes, 25.349 up the hub, 8 down and 15
// back: balloon 1 at the top, balloon 3 a quarter turn on.
TEST_F(RidePoseTest, FerrisBalloonsHangFromTheirSpokes) {
    auto* wheel =
        Build<tbGame::tbFerrisWheel>(L"FerrisWheel2", kFerrisParts, tbPlacement({}, {}, {1.0f, 1.0f, 1.0f}));
    ASSERT_NE(wheel, nullptr);
    wheel->Update(0);
    ExpectNear(Part(*wheel, 2).GetPosition(), {0.0f, 33.674999f, -15.0f}, "balloon 1");
    ExpectNear(Part(*wheel, 4).GetPosition(), {16.325998f, 17.349f, -15.0f}, "balloon 3");
    ExpectNear(Part(*wheel, 1).GetPosition(), {0.0f, 25.349f, 0.0f}, "star");
}

// The condor's cars stand at the bottom (lift 0) at lift phase 3 pi/2 and
// 140 up at pi/2.
TEST_F(RidePoseTest, TheCondorLiftsItsCarsFromZeroToOneHundredForty) {
    auto* condor = Build<tbGame::tbCondor>(L"Condor", kCondorParts);
    ASSERT_NE(condor, nullptr);
    EXPECT_FLOAT_EQ(condor->liftPhase, 1.5f * kPi);
    condor->Update(0);
    // Car 1 on its arm of 38, then 0.474 ahead and 2.107 aside.
    ExpectNear(Part(*condor, 5).GetPosition(), {140.107f, 50.0f, -19.526f}, "car 1 at the bottom");
    ExpectNear(Part(*condor, 0).GetPosition(), {100.0f, 15.0f, -20.0f}, "condor");
    ExpectNear(Part(*condor, 2).GetPosition(), {100.0f, 135.0f, -20.0f}, "top");
    condor->liftPhase = kPi / 2.0f;
    condor->Update(0);
    ExpectNear(Part(*condor, 5).GetPosition(), {140.107f, 190.0f, -19.526f}, "car 1 at the top");
    ExpectNear(Part(*condor, 3).GetPosition(), {102.107f, 190.0f, -19.526f}, "part");
}

// Each ride with its flag: clear, a hundred frames change nothing; set, the
// angles advance by their rates; with the main mesh hidden, they stand
// still whatever the flag.
TEST_F(RidePoseTest, RidesAdvanceOnlyWhileStartedAndShown) {
    struct Case {
        const wchar_t* row;
        std::vector<std::wstring> parts;
        std::size_t flag;
        std::function<float(tbGame::tbGenericArray&)> angle;
        float perFrame;
    };
    const std::vector<Case> cases = {
        {L"Dino", DinoParts(), Tamber::kRideStartDino,
         [](tbGame::tbGenericArray& r) { return dynamic_cast<tbGame::tbDino&>(r).turnAngle; }, 0.04f},
        {L"Seamonster", SeamonsterParts(), Tamber::kRideStartSeamonster,
         [](tbGame::tbGenericArray& r) { return dynamic_cast<tbGame::tbSeamonster&>(r).bobPhase; }, 0.04f},
        {L"FerrisWheel2", kFerrisParts, Tamber::kRideStartFerrisWheelRide,
         [](tbGame::tbGenericArray& r) { return dynamic_cast<tbGame::tbFerrisWheel&>(r).angle; }, 0.02f},
        {L"WM",
         {L"WM", L"WindmillFan01"},
         Tamber::kRideStartWindmill,
         [](tbGame::tbGenericArray& r) { return dynamic_cast<tbGame::tbWindmill&>(r).angle; },
         0.04f},
        {L"Carousel", kCarouselParts, Tamber::kRideStartCarousel,
         [](tbGame::tbGenericArray& r) { return dynamic_cast<tbGame::tbCarousel&>(r).angle; }, 0.02f},
        {L"Condor", kCondorParts, Tamber::kRideStartCondor,
         [](tbGame::tbGenericArray& r) { return dynamic_cast<tbGame::tbCondor&>(r).carSpin; }, 0.04f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.row));
        auto* ride = Build<tbGame::tbGenericArray>(c.row, c.parts);
        ASSERT_NE(ride, nullptr);
        Tamber::g_RideStarted.fill(1);
        Tamber::g_RideStarted[c.flag] = 0;
        const float start = c.angle(*ride);
        for (int frame = 0; frame < 100; ++frame) {
            ride->Update(0);
        }
        EXPECT_EQ(c.angle(*ride), start);
        ride->Update(0);
        const pm::Vec3 still = Part(*ride, c.parts.size() - 1).GetPosition();
        ride->Update(0);
        ExpectNear(Part(*ride, c.parts.size() - 1).GetPosition(), still, "posed at the same angles");
        Tamber::g_RideStarted.fill(0);
        Tamber::g_RideStarted[c.flag] = 1;
        ride->Update(0);
        EXPECT_NEAR(c.angle(*ride), start + c.perFrame, 1e-6f);
        ride->mesh->SetEnabled(0);
        for (int frame = 0; frame < 10; ++frame) {
            ride->Update(0);
        }
        EXPECT_NEAR(c.angle(*ride), start + c.perFrame, 1e-6f) << "hidden";
        Tamber::g_RideStarted.fill(0);
    }
}

// A reset while the rides run zeroes their angles, advances them once by
// the posing update and zeroes the listed ones again: the windmill, the
// ferris-wheel ride and the carousel restart from 0, the dinosaurs keep
// one bob step, the condor its lift at rest plus one step.
TEST_F(RidePoseTest, AResetRestartsTheRidesFromZero) {
    auto* windmill = Build<tbGame::tbWindmill>(L"WM", {L"WM", L"WindmillFan01"});
    ASSERT_NE(windmill, nullptr);
    auto* wheel = Build<tbGame::tbFerrisWheel>(L"FerrisWheel2", kFerrisParts);
    auto* carousel = Build<tbGame::tbCarousel>(L"Carousel", kCarouselParts);
    auto* dino = Build<tbGame::tbDino>(L"Dino", DinoParts());
    auto* condor = Build<tbGame::tbCondor>(L"Condor", kCondorParts);
    Tamber::g_RideStarted.fill(1);
    for (int frame = 0; frame < 25; ++frame) {
        for (tbGame::tbGenericArray* ride :
             std::initializer_list<tbGame::tbGenericArray*>{windmill, wheel, carousel, dino, condor}) {
            ride->Update(0);
        }
    }
    EXPECT_GT(windmill->angle, 0.0f);
    windmill->rate = 0.5f;
    for (tbGame::tbGenericArray* ride :
         std::initializer_list<tbGame::tbGenericArray*>{windmill, wheel, carousel, dino, condor}) {
        ride->Reset(game->m_QuadTree, nullptr);
    }
    EXPECT_EQ(windmill->angle, 0.0f);
    EXPECT_FLOAT_EQ(windmill->rate, 0.01f);
    EXPECT_EQ(wheel->angle, 0.0f);
    EXPECT_EQ(carousel->angle, 0.0f);
    EXPECT_EQ(dino->turnAngle, 0.0f);
    EXPECT_FLOAT_EQ(dino->bobPhase, 0.04f);
    EXPECT_EQ(condor->carSpin, 0.0f);
    EXPECT_FLOAT_EQ(condor->armTurn, 0.02f);
    EXPECT_FLOAT_EQ(condor->liftPhase, 1.5f * kPi + 0.01f);
    // Without a placement every part is back at the last one.
    ExpectNear(Part(*dino, 7).GetPosition(), kAt.position, "dinosaur at rest");
}

}  // namespace
}  // namespace rides_test
