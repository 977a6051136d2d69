/*
 * Constant tables that tell by name what a train's touch means: which bodies it passes through on
 * which levels, and which landmarks it breaks, with the arrow row and the emitters that go with
 * them. The rows hold views into the small arrays defined above them, which have static storage,
 * so the tables own no text and allocate nothing. Ignored rows name a whole body, while landmark
 * rows name the owner of a body, without the kind and numbers at the end. The length of a
 * landmark's emitter list also decides how many points its breaking brings.
 */
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace Tamber {

// A body whose touch changes nothing on the levels listed (all levels when
// `everyLevel`), so that a train running through the ride bases and the
// set pieces' floors on those levels neither breaks nor crashes.
struct tbIgnoredTrainHit {
    // The body's full name, ending in its kind and two numbers. Landmark owners lack that ending,
    // so the two forms are not equal as they stand: the owner "cannoncylcollision01 #199" needs "
    // PhysicsCylinder 0 0" added to give the body of the first row.
    std::wstring_view body;
    // A view and not a copy: the array behind it must outlive the row, which is why the lists are
    // named constants and not temporaries.
    std::span<const int> levels;
    // Left false, a row with an empty list names no level at all, so a row meant for the whole
    // game has to set this.
    bool everyLevel = false;
};

inline constexpr std::array<int, 1> kCannonIgnoredLevels{22};
// Shared by the three rows of the shuttle's box, ramps and remaining mesh, so a level added here
// applies to all three bodies at once.
inline constexpr std::array<int, 5> kShuttleFloorIgnoredLevels{8, 15, 17, 24, 26};
inline constexpr std::array<int, 2> kDayNightIgnoredLevels{7, 30};

// The size must match the rows. One too large still compiles and leaves rows with an empty body
// name at the end; one too small is a compile error.
inline constexpr std::array<tbIgnoredTrainHit, 8> kIgnoredTrainHits{{
    {.body = L"cannoncylcollision01 #199 PhysicsCylinder 0 0", .levels = kCannonIgnoredLevels},
    {.body = L"spboxcollision01 #85 PhysicsBox 0 0", .levels = kShuttleFloorIgnoredLevels},
    {.body = L"sprampsmeshcollision01 #35 PhysicsMesh 0 0", .levels = kShuttleFloorIgnoredLevels},
    {.body = L"speverythingmeshcollision01 #33 PhysicsMesh 0 0", .levels = kShuttleFloorIgnoredLevels},
    {.body = L"dndmeshcollision01 #183 PhysicsMesh 0 0", .levels = kDayNightIgnoredLevels},
    {.body = L"dndmeshcollision02 #184 PhysicsMesh 0 0", .levels = kDayNightIgnoredLevels},
    {.body = L"ferrisbasecylcollision01 #50 PhysicsCylinder 0 0", .levels = {}, .everyLevel = true},
    {.body = L"fwcylcollision01 #210 PhysicsCylinder 0 0", .levels = {}, .everyLevel = true},
}};

// A destructible landmark: the owners that stand for it (whole names, or
// texts found anywhere in the name, case-sensitive), the row name of its
// arrow objective and the emitters its breaking starts, in order.
struct tbLandmark {
    // Used where a common stem would take in too much, or where only certain numbers of a stem
    // belong to the landmark.
    std::span<const std::wstring_view> exactOwners;
    // An empty text is found in any name, so one listed here would make the row match every owner.
    std::span<const std::wstring_view> ownerParts;
    std::wstring_view arrow;
    // Adding or removing a name changes the score as well as the look: the biplane's 8 emitters
    // bring 8 * 750 = 6000 at a multiplier of 1, the cannon's 2 bring 1500.
    std::span<const std::wstring_view> emitters;
};

// The first owner here is also the one whose cylinder is ignored on level 22, so on that level the
// two tables overlap for it.
inline constexpr std::array<std::wstring_view, 6> kCannonOwners{
    L"cannoncylcollision01 #199", L"cannonboxcollision01 #195", L"cannonboxcollision01 #196",
    L"cannonboxcollision01 #197", L"cannonboxcollision01 #198", L"cannonboxcollision01 #199"};
inline constexpr std::array<std::wstring_view, 2> kCannonEmitters{
    L"cannon01 #39 Group 0 Element 0 Cannon Expl", L"cannon01 #39 Group 0 Element 0 Cannon Dust Expl"};

inline constexpr std::array<std::wstring_view, 1> kDinoOwnerParts{L"dino"};
inline constexpr std::array<std::wstring_view, 2> kDinoEmitters{
    L"dinobase01 #38 Group 0 Element 0 DinoBase Expl", L"dinobase01 #38 Group 0 Element 0 Dino Dust Expl"};

inline constexpr std::array<std::wstring_view, 3> kBiplaneOwners{
    L"biplaneground #16", L"biplanecylcollision01 #43", L"biplanecylcollision01 #44"};
inline constexpr std::array<std::wstring_view, 8> kBiplaneEmitters{
    L"biplane #14 Group 0 Element 0 Biplane Expl",
    L"biplane #14 Group 0 Element 0 Biplane Dust 1",
    L"biplane #14 Group 0 Element 0 Biplane Dust 2",
    L"biplanee #15 Group 0 Element 3 BiplaneE Excpl",
    L"biplaneground #16 Group 0 Element 0 Biplane Ground Expl",
    L"biplanerailing #17 Group 0 Element 0 Biplane Railing Expl",
    L"biplanetower #18 Group 0 Element 0 BiplaneTower Expl",
    L"biplanetower2 #19 Group 0 Element 0 BiplaneTower2 Expl"};

// Spelt with capitals, unlike the other part texts. As the match is case-sensitive, the spelling
// must be that of the owner's name.
inline constexpr std::array<std::wstring_view, 1> kShuttleOwnerParts{L"SpaceShuttleBoxCollision"};
inline constexpr std::array<std::wstring_view, 5> kShuttleEmitters{
    L"srsupport #0 Group 0 Element 0 SRSupport Expl", L"srsupport #0 Group 0 Element 0 SRSupport Dust",
    L"srarm #1 Group 0 Element 0 SRArm Expl", L"srrailing #3 Group 0 Element 0 SRRailing Expl",
    L"srground #4 Group 0 Element 0 SRGround Expl"};

// The burger shop fills both lists: its cylinder is named in full and its boxes by a text they
// share, so an owner that fits either one stands for it.
inline constexpr std::array<std::wstring_view, 1> kBurgerShopOwners{L"burgershopcylcollision01 #59"};
inline constexpr std::array<std::wstring_view, 1> kBurgerShopOwnerParts{L"burgershopboxcollision"};
inline constexpr std::array<std::wstring_view, 3> kBurgerShopEmitters{
    L"burgerburger #4 Group 0 Element 0 BurgerBurger Expl",
    L"burgerburger #4 Group 0 Element 0 BurgerBurger Dust",
    L"burgershop #5 Group 0 Element 0 BurgerShop Expl"};

inline constexpr std::array<std::wstring_view, 1> kLighthouseOwnerParts{L"lighthousecylcollision"};
inline constexpr std::array<std::wstring_view, 4> kLighthouseEmitters{
    L"lighthouse #35 Group 0 Element 0 Lighthouse Expl",
    L"lighthouse #35 Group 0 Element 0 Lighthouse Dust Expl",
    L"lighthouserailing #36 Group 0 Element 0 Lighthouse Railing Expl",
    L"lighthouserailing #36 Group 0 Element 0 Lighthouse Railing Dust Expl"};

inline constexpr std::array<std::wstring_view, 1> kSeamonsterOwnerParts{L"seamonster"};
inline constexpr std::array<std::wstring_view, 2> kSeamonsterEmitters{
    L"seamonsterhead #0 Group 0 Element 0 Seamonster Mesh Explosion",
    L"seamonsterhead #0 Group 0 Element 0 Seamonsters Dust"};

// The two windmills share the stem "wmcylcollision01" and differ only in the number, 216 and 217
// here against 218 and 219 below. A part text would mix them up, so both use whole names.
inline constexpr std::array<std::wstring_view, 3> kWindmill1Owners{
    L"wmcylcollision01 #216", L"wmcylcollision01 #217", L"wmmeshcollision01 #195"};
inline constexpr std::array<std::wstring_view, 3> kWindmill1Emitters{
    L"windmilltower01 #8 Group 0 Element 0 WM Mesh Explosion",
    L"windmilltower01 #8 Group 0 Element 0 WM Dust",
    L"windmillfan01 #9 Group 0 Element 0 WM Fan Mesh Explosion"};

inline constexpr std::array<std::wstring_view, 3> kWindmill2Owners{
    L"wmcylcollision01 #218", L"wmcylcollision01 #219", L"wmmeshcollision01 #220"};
inline constexpr std::array<std::wstring_view, 3> kWindmill2Emitters{
    L"windmilltower01 #57 Group 0 Element 0 WM Mesh Explosion",
    L"windmilltower01 #57 Group 0 Element 0 WM Dust",
    L"windmillfan01 #58 Group 0 Element 0 WM Fan Mesh Explosion"};

inline constexpr std::array<std::wstring_view, 1> kPlaygroundOwnerParts{L"playgroundboxcollision"};
inline constexpr std::array<std::wstring_view, 2> kPlaygroundEmitters{
    L"playground01 #4 Group 0 Element 0 Playground Mesh Explosion",
    L"playground01 #4 Group 0 Element 0 Playground Dust"};

// The sea monster's row: its arrow counts towards a stat of its own.
inline constexpr std::wstring_view kSeamonsterArrow = L"SeamonsterArrow";

// In the order the owner is tested against them.
inline constexpr std::array<tbLandmark, 10> kLandmarks{{
    {.exactOwners = kCannonOwners, .ownerParts = {}, .arrow = L"CannonArrow", .emitters = kCannonEmitters},
    {.exactOwners = {}, .ownerParts = kDinoOwnerParts, .arrow = L"DinoArrow", .emitters = kDinoEmitters},
    {.exactOwners = kBiplaneOwners, .ownerParts = {}, .arrow = L"BiplaneArrow", .emitters = kBiplaneEmitters},
    {.exactOwners = {},
     .ownerParts = kShuttleOwnerParts,
     .arrow = L"SpaceShuttleArrow",
     .emitters = kShuttleEmitters},
    {.exactOwners = kBurgerShopOwners,
     .ownerParts = kBurgerShopOwnerParts,
     .arrow = L"BurgerShopArrow",
     .emitters = kBurgerShopEmitters},
    {.exactOwners = {},
     .ownerParts = kLighthouseOwnerParts,
     .arrow = L"LighthouseArrow",
     .emitters = kLighthouseEmitters},
    {.exactOwners = {},
     .ownerParts = kSeamonsterOwnerParts,
     .arrow = kSeamonsterArrow,
     .emitters = kSeamonsterEmitters},
    {.exactOwners = kWindmill1Owners, .ownerParts = {}, .arrow = L"WM1Arrow", .emitters = kWindmill1Emitters},
    {.exactOwners = kWindmill2Owners, .ownerParts = {}, .arrow = L"WM2Arrow", .emitters = kWindmill2Emitters},
    {.exactOwners = {},
     .ownerParts = kPlaygroundOwnerParts,
     .arrow = L"PlaygroundArrow",
     .emitters = kPlaygroundEmitters},
}};

// Stat 15 "SeaMonsterShattered" and what unlocks achievement 10
// "ACH_DROPTHATSHIP".
inline constexpr int kSeaMonsterShatteredStat = 15;
inline constexpr float kSeaMonsterShatteredGoal = 8.0f;
inline constexpr int kDropThatShipAchievement = 10;

// Every emitter a train breaks scores this much times the multiplier.
inline constexpr int kBreakPoints = 750;
// The small and the hit explosion of the level sounds, in turn.
inline constexpr int kFirstHitVoice = 2;
// Inclusive: the turn runs over voices 2 and 3, which is last - first + 1 = 2 voices.
inline constexpr int kLastHitVoice = 3;

}  // namespace Tamber
