#pragma once

#include <array>

namespace Tamber {

// The scene meshes that make up each ride and set piece, in part order: a
// ride's first part names its objective and its part indices follow this
// order.

// The dinosaur ride: base, six poles, six dinosaurs.
inline constexpr std::array<const wchar_t*, 13> kDinoParts = {
    L"DinoBase01", L"DinoPole01", L"DinoPole02", L"DinoPole03", L"DinoPole04", L"DinoPole05", L"DinoPole06",
    L"DinoDino01", L"DinoDino02", L"DinoDino03", L"DinoDino04", L"DinoDino05", L"DinoDino06",
};

// The sea monster: head, pupils, then eight each of arms, hands, ships, sails.
inline constexpr std::array<const wchar_t*, 35> kSeamonsterParts = {
    L"SeamonsterHead",  L"SeamonsterPupil_R", L"SeamonsterPupil_L", L"SeamonsterArm1",  L"SeamonsterArm2",
    L"SeamonsterArm3",  L"SeamonsterArm4",    L"SeamonsterArm5",    L"SeamonsterArm6",  L"SeamonsterArm7",
    L"SeamonsterArm8",  L"SeamonsterHand1",   L"SeamonsterHand2",   L"SeamonsterHand3", L"SeamonsterHand4",
    L"SeamonsterHand5", L"SeamonsterHand6",   L"SeamonsterHand7",   L"SeamonsterHand8", L"SeamonsterShip1",
    L"SeamonsterShip2", L"SeamonsterShip3",   L"SeamonsterShip4",   L"SeamonsterShip5", L"SeamonsterShip6",
    L"SeamonsterShip7", L"SeamonsterShip8",   L"SeamonsterSail1",   L"SeamonsterSail2", L"SeamonsterSail3",
    L"SeamonsterSail4", L"SeamonsterSail5",   L"SeamonsterSail6",   L"SeamonsterSail7", L"SeamonsterSail8",
};

// The ferris-wheel ride: wheel, star, eight balloons.
inline constexpr std::array<const wchar_t*, 10> kFerrisWheelRideParts = {
    L"FW",          L"FWStar01",    L"FWBalloon01", L"FWBalloon02", L"FWBalloon03",
    L"FWBalloon04", L"FWBalloon05", L"FWBalloon06", L"FWBalloon07", L"FWBalloon08",
};

// A windmill: tower and fan.
inline constexpr std::array<const wchar_t*, 2> kWindmillParts = {
    L"WM",
    L"WindmillFan01",
};

// The carousel.
inline constexpr std::array<const wchar_t*, 8> kCarouselParts = {
    L"CarouselBaseConcrete", L"Carousel",
    L"CarouselHorse1",       L"CarouselHorse2",
    L"CarouselTurnCenter1",  L"CarouselTurnCenter2",
    L"CarouselTurnRail",     L"CarouselTurnStairs",
};

// The condor: condor, pipes, top, part, spinner, four cars.
inline constexpr std::array<const wchar_t*, 9> kCondorParts = {
    L"Condor",     L"CondorPipes", L"CondorTop",  L"CondorPart", L"CondorSpinner",
    L"CondorCar1", L"CondorCar2",  L"CondorCar3", L"CondorCar4",
};

// The day set of the day/night ride.
inline constexpr std::array<const wchar_t*, 25> kDayParts = {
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
};

// The night set of the day/night ride.
inline constexpr std::array<const wchar_t*, 15> kNightParts = {
    L"DNNBalloon", L"DNN",        L"DNNDome",       L"DNNGrass",     L"DNNHutExit",
    L"DNNOwl",     L"DNNTrack",   L"DNNTree",       L"DNNWeeds",     L"DNNTurtle",
    L"DNNFoxBody", L"DNNFoxHead", L"DNNMonkeyBody", L"DNNMouseBody", L"DNNMouseHead",
};

// The castle's tower meshes, eight instances each.
inline constexpr std::array<const wchar_t*, 5> kCastleTowers = {
    L"CastleTowerA", L"CastleTowerB", L"CastleTowerSideA", L"CastleTowerSideB", L"CastleTowerSideC",
};

// The castle's decorations, one instance per castle ground.
inline constexpr std::array<const wchar_t*, 13> kCastleDecorations = {
    L"CastleArch1",     L"CastleArch2",     L"CastleBridge",    L"CastleFlag", L"CastleRfSlate",
    L"CastleColor",     L"CastleGlass",     L"CastleStucco",    L"CastleTrim", L"CastleWallStone",
    L"CastleWoodBoard", L"CastleWinStain1", L"CastleWinStain2",
};

}  // namespace Tamber
