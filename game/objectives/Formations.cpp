/*
 * Turns a formation or pattern number and a place into the list of world points where tokens
 * stand. TokenFormationPoints answers the world-axis rows and the fixed paths directly and hands
 * other numbers to LocalShape, which builds the shape in local axes and maps each point through
 * the Frame made from the placement's rotation. GenericPatternPoints has a small numbering of its
 * own and takes only a position, so its shapes do not turn. No state is kept between calls, and
 * the placement's scale is not used.
 */
#include "game/objectives/Formations.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/Helpers/MathHelpers.h"
#include "platform/math/Vector.h"

namespace Tamber {

namespace pm = platform::math;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Ten of these steps make one full turn, 10 * 0.62831855 = 2 pi, so a ten-token ring closes evenly
// without a token doubled on the first.
constexpr float kTenth = 0.62831855f;
// In radians. The ten tokens of a half ring use it, so the last one stands at 9 * 20 = 180 degrees
// from the first.
constexpr float kTwentyDegrees = 0.34906587f;
// A tenth of pi: step 5 of the corkscrew falls on pi / 2, and step 9, the last one used, stops at
// 0.9 pi, short of the half turn.
constexpr float kCorkscrewStep = 0.31415927f;

// The park's fixed token paths: at height 45 over our park (path 30 lays
// its fifteen points again at 95); path 32 follows points 2 to 35 of path 31
// and goes on to the far side.
constexpr std::array<platform::math::Vec3, 43> kPath28{{
    {227.1f, 45.0f, -37.1f},   {223.0f, 45.0f, -48.4f},   {218.5f, 45.0f, -59.5f},
    {213.6f, 45.0f, -70.5f},   {208.4f, 45.0f, -81.2f},   {202.7f, 45.0f, -91.8f},
    {196.7f, 45.0f, -102.2f},  {190.3f, 45.0f, -112.4f},  {183.6f, 45.0f, -122.3f},
    {176.6f, 45.0f, -132.1f},  {169.2f, 45.0f, -141.5f},  {161.5f, 45.0f, -150.7f},
    {153.4f, 45.0f, -159.6f},  {145.1f, 45.0f, -168.2f},  {136.4f, 45.0f, -176.5f},
    {127.5f, 45.0f, -184.6f},  {118.3f, 45.0f, -192.3f},  {108.8f, 45.0f, -199.6f},
    {99.1f, 45.0f, -206.7f},   {89.1f, 45.0f, -213.4f},   {79.0f, 45.0f, -219.7f},
    {68.6f, 45.0f, -225.7f},   {57.9f, 45.0f, -231.3f},   {47.2f, 45.0f, -236.5f},
    {36.2f, 45.0f, -241.4f},   {25.0f, 45.0f, -245.9f},   {13.8f, 45.0f, -249.9f},
    {2.3f, 45.0f, -253.6f},    {-9.2f, 45.0f, -256.9f},   {-20.9f, 45.0f, -259.8f},
    {-32.6f, 45.0f, -262.2f},  {-44.4f, 45.0f, -264.3f},  {-56.3f, 45.0f, -265.9f},
    {-68.3f, 45.0f, -267.1f},  {-80.2f, 45.0f, -267.9f},  {-92.2f, 45.0f, -268.3f},
    {-104.2f, 45.0f, -268.3f}, {-116.2f, 45.0f, -267.8f}, {-128.2f, 45.0f, -266.9f},
    {-140.1f, 45.0f, -265.7f}, {-152.0f, 45.0f, -263.9f}, {-163.8f, 45.0f, -261.8f},
    {-175.5f, 45.0f, -259.3f},
}};
constexpr std::array<platform::math::Vec3, 54> kPath29{{
    {-174.2f, 45.0f, 485.9f}, {-163.8f, 45.0f, 479.9f}, {-153.3f, 45.0f, 474.1f}, {-142.7f, 45.0f, 468.5f},
    {-131.9f, 45.0f, 463.2f}, {-121.1f, 45.0f, 458.0f}, {-110.2f, 45.0f, 453.1f}, {-99.1f, 45.0f, 448.4f},
    {-88.0f, 45.0f, 443.9f},  {-76.8f, 45.0f, 439.6f},  {-65.5f, 45.0f, 435.6f},  {-54.1f, 45.0f, 431.8f},
    {-42.7f, 45.0f, 428.2f},  {-31.1f, 45.0f, 424.8f},  {-19.5f, 45.0f, 421.7f},  {-7.9f, 45.0f, 418.8f},
    {3.8f, 45.0f, 416.1f},    {15.5f, 45.0f, 413.7f},   {27.3f, 45.0f, 411.5f},   {39.2f, 45.0f, 409.6f},
    {51.1f, 45.0f, 407.8f},   {63.0f, 45.0f, 406.4f},   {74.9f, 45.0f, 405.1f},   {86.9f, 45.0f, 404.1f},
    {98.8f, 45.0f, 403.3f},   {110.8f, 45.0f, 402.8f},  {122.8f, 45.0f, 402.5f},  {134.8f, 45.0f, 402.5f},
    {146.8f, 45.0f, 402.7f},  {158.8f, 45.0f, 403.1f},  {170.8f, 45.0f, 403.8f},  {182.8f, 45.0f, 404.7f},
    {194.7f, 45.0f, 405.9f},  {206.6f, 45.0f, 407.3f},  {218.5f, 45.0f, 408.9f},  {230.4f, 45.0f, 410.8f},
    {242.2f, 45.0f, 412.9f},  {254.0f, 45.0f, 415.2f},  {265.7f, 45.0f, 417.8f},  {277.3f, 45.0f, 420.6f},
    {288.9f, 45.0f, 423.7f},  {300.5f, 45.0f, 426.9f},  {312.0f, 45.0f, 430.4f},  {323.4f, 45.0f, 434.2f},
    {334.7f, 45.0f, 438.1f},  {345.9f, 45.0f, 442.3f},  {357.1f, 45.0f, 446.7f},  {368.2f, 45.0f, 451.4f},
    {379.1f, 45.0f, 456.2f},  {390.0f, 45.0f, 461.3f},  {400.8f, 45.0f, 466.6f},  {411.5f, 45.0f, 472.1f},
    {422.0f, 45.0f, 477.8f},  {432.4f, 45.0f, 483.7f},
}};
constexpr std::array<platform::math::Vec3, 30> kPath30{{
    {236.8f, 45.0f, -393.1f}, {238.9f, 45.0f, -381.3f}, {241.4f, 45.0f, -369.5f}, {244.3f, 45.0f, -357.9f},
    {247.6f, 45.0f, -346.4f}, {251.3f, 45.0f, -335.0f}, {255.4f, 45.0f, -323.7f}, {259.9f, 45.0f, -312.6f},
    {264.8f, 45.0f, -301.6f}, {270.1f, 45.0f, -290.8f}, {275.7f, 45.0f, -280.2f}, {281.7f, 45.0f, -269.8f},
    {288.1f, 45.0f, -259.7f}, {294.8f, 45.0f, -249.7f}, {301.9f, 45.0f, -240.0f}, {236.8f, 95.0f, -393.1f},
    {238.9f, 95.0f, -381.3f}, {241.4f, 95.0f, -369.5f}, {244.3f, 95.0f, -357.9f}, {247.6f, 95.0f, -346.4f},
    {251.3f, 95.0f, -335.0f}, {255.4f, 95.0f, -323.7f}, {259.9f, 95.0f, -312.6f}, {264.8f, 95.0f, -301.6f},
    {270.1f, 95.0f, -290.8f}, {275.7f, 95.0f, -280.2f}, {281.7f, 95.0f, -269.8f}, {288.1f, 95.0f, -259.7f},
    {294.8f, 95.0f, -249.7f}, {301.9f, 95.0f, -240.0f},
}};
constexpr std::array<platform::math::Vec3, 35> kPath31{{
    {-210.5f, 45.0f, 526.2f}, {-211.6f, 45.0f, 540.7f}, {-209.5f, 45.0f, 552.5f}, {-207.1f, 45.0f, 564.3f},
    {-204.3f, 45.0f, 575.9f}, {-201.2f, 45.0f, 587.5f}, {-197.7f, 45.0f, 599.0f}, {-193.8f, 45.0f, 610.4f},
    {-189.7f, 45.0f, 621.6f}, {-185.2f, 45.0f, 632.8f}, {-180.3f, 45.0f, 643.7f}, {-175.2f, 45.0f, 654.6f},
    {-169.7f, 45.0f, 665.2f}, {-163.9f, 45.0f, 675.8f}, {-157.8f, 45.0f, 686.1f}, {-151.4f, 45.0f, 696.2f},
    {-144.6f, 45.0f, 706.2f}, {-137.6f, 45.0f, 715.9f}, {-130.3f, 45.0f, 725.4f}, {-122.7f, 45.0f, 734.7f},
    {-114.9f, 45.0f, 743.8f}, {-106.7f, 45.0f, 752.6f}, {-98.3f, 45.0f, 761.2f},  {-89.7f, 45.0f, 769.5f},
    {-80.8f, 45.0f, 777.6f},  {-71.7f, 45.0f, 785.3f},  {-62.3f, 45.0f, 792.9f},  {-52.7f, 45.0f, 800.1f},
    {-42.9f, 45.0f, 807.0f},  {-33.0f, 45.0f, 813.7f},  {-22.8f, 45.0f, 820.0f},  {-12.4f, 45.0f, 826.0f},
    {-1.8f, 45.0f, 831.7f},   {8.9f, 45.0f, 837.1f},    {19.8f, 45.0f, 842.2f},
}};
constexpr std::array<platform::math::Vec3, 38> kPath32{{
    {-211.6f, 45.0f, 540.7f}, {-209.5f, 45.0f, 552.5f}, {-207.1f, 45.0f, 564.3f}, {-204.3f, 45.0f, 575.9f},
    {-201.2f, 45.0f, 587.5f}, {-197.7f, 45.0f, 599.0f}, {-193.8f, 45.0f, 610.4f}, {-189.7f, 45.0f, 621.6f},
    {-185.2f, 45.0f, 632.8f}, {-180.3f, 45.0f, 643.7f}, {-175.2f, 45.0f, 654.6f}, {-169.7f, 45.0f, 665.2f},
    {-163.9f, 45.0f, 675.8f}, {-157.8f, 45.0f, 686.1f}, {-151.4f, 45.0f, 696.2f}, {-144.6f, 45.0f, 706.2f},
    {-137.6f, 45.0f, 715.9f}, {-130.3f, 45.0f, 725.4f}, {-122.7f, 45.0f, 734.7f}, {-114.9f, 45.0f, 743.8f},
    {-106.7f, 45.0f, 752.6f}, {-98.3f, 45.0f, 761.2f},  {-89.7f, 45.0f, 769.5f},  {-80.8f, 45.0f, 777.6f},
    {-71.7f, 45.0f, 785.3f},  {-62.3f, 45.0f, 792.9f},  {-52.7f, 45.0f, 800.1f},  {-42.9f, 45.0f, 807.0f},
    {-33.0f, 45.0f, 813.7f},  {-22.8f, 45.0f, 820.0f},  {-12.4f, 45.0f, 826.0f},  {-1.8f, 45.0f, 831.7f},
    {8.9f, 45.0f, 837.1f},    {19.8f, 45.0f, 842.2f},   {71.9f, 45.0f, 888.7f},   {123.9f, 45.0f, 935.1f},
    {176.0f, 45.0f, 981.5f},  {228.1f, 45.0f, 1028.0f},
}};

template <std::size_t N>
std::vector<pm::Vec3> PathPoints(const std::array<pm::Vec3, N>& path) {
    // The vector is a copy, so the caller may change it freely; N is deduced, which lets paths of
    // different lengths share one function.
    return {path.begin(), path.end()};
}

// Local shapes: x to the right, y up, z along the placement's facing.
struct Frame {
    pm::Vec3 origin;
    // The axes must be of unit length and at right angles to each other, otherwise shapes come out
    // resized or skewed.
    pm::Vec3 right;
    pm::Vec3 up;
    pm::Vec3 forward;
    pm::Vec3 operator()(const pm::Vec3& local) const {
        // With origin (5, 0, 0) and unturned axes, local (0, 10, 3) becomes (5, 10, 3).
        return origin + right * local.x + up * local.y + forward * local.z;
    }
};

// Takes forward and a first up from the placement's angles, gets right from those two, then
// derives up again from forward and right so that it is square to both.
Frame FrameOf(const tbPlacement& placement) {
    pm::Vec3 forward;
    pm::Vec3 up0;
    AnglesToVectors(placement.rotation, forward, up0);
    pm::Vec3 right;
    CrossProduct(right, up0, forward);
    // Right must have unit length before up is built from it, or a short right would shorten up
    // too and flatten the shape.
    NormalizeVector(right, right);
    pm::Vec3 up;
    CrossProduct(up, forward, right);
    return {placement.position, right, up, forward};
}

// Turns p about the x axis. A positive angle leans up towards forward: (0, 50, 0) at 45 degrees
// becomes about (0, 35.4, 35.4).
pm::Vec3 RotateX(const pm::Vec3& p, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {p.x, p.y * c - p.z * s, p.y * s + p.z * c};
}

// Turns p about the y axis. A positive angle swings forward towards right: (0, 0, 10) at 90
// degrees becomes (10, 0, 0).
pm::Vec3 RotateY(const pm::Vec3& p, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
}

// The corkscrew's (u, v, w) at step i for radius r.
pm::Vec3 Corkscrew(int i, float r) {
    const float c = static_cast<float>(i) * kCorkscrewStep;
    // u runs from 0 through r at step 5 to about 1.95 r at step 9.
    const float u = r * (1.0f - std::cos(c));
    // By the double-angle rule this is r * sin(c) squared: 0 at the start, r at step 5, and back
    // to about 0.1 r at step 9.
    const float v = (1.0f - (std::cos(2.0f * c) + 1.0f) * 0.5f) * r;
    // The second branch mirrors the sine so that w goes on growing past r instead of turning back.
    // Both branches give r at pi / 2, so it does not matter which side rounding puts step 5 on.
    // For r = 25, step 9 gives about 42.3.
    const float w = c < kPi / 2.0f ? r * std::sin(c) : r + r * (1.0f - std::sin(c));
    return {u, v, w};
}

// Returns world points, since each one goes through the frame as it is added. An empty result
// means the number has no shape here, and TokenFormationPoints relies on that for its fallback.
std::vector<pm::Vec3> LocalShape(int formation, const Frame& frame) {
    std::vector<pm::Vec3> points;
    const auto add = [&](const pm::Vec3& local) { points.push_back(frame(local)); };
    switch (formation) {
        case 1:
        case 2:
        case 3:
            for (int i = 0; i < 10; ++i) {
                const float a = static_cast<float>(i) * kTenth;
                if (formation == 1) {
                    // An upright ring facing along z, its centre 50 up, so tokens stand between 25
                    // and 75 high; step 0 is the top one. Formation 2 is the same ring turned to
                    // face along x.
                    add({25.0f * std::sin(a), 25.0f * std::cos(a) + 50.0f, 0.0f});
                } else if (formation == 2) {
                    add({0.0f, 25.0f * std::cos(a) + 50.0f, 25.0f * std::sin(a)});
                } else {
                    add({30.0f * std::cos(a), 10.0f, 30.0f * std::sin(a)});
                }
            }
            break;
        case 9:
        case 10:
        case 24:
        case 25:
            for (int i = 0; i < 10; ++i) {
                const float a = static_cast<float>(i) * kTenth;
                // Centred at (25, 25), the ring touches y = 0 at step 5. That token lies on the x
                // axis and stays put when the ring is tilted, while the others swing up and out
                // from it.
                pm::Vec3 q{25.0f * std::sin(a) + 25.0f, 25.0f * std::cos(a) + 25.0f, 0.0f};
                q = RotateX(q, formation == 9 || formation == 24 ? kPi / 4.0f : -kPi / 4.0f);
                if (formation >= 24) {
                    // The turn comes after the tilt, so the leaning ring is swung round as a
                    // whole. Step 0 of formation 24 goes from (25, 50, 0) to (25, 35.4, 35.4),
                    // then to about (42.7, 35.4, 7.3).
                    q = RotateY(q, kPi / 4.0f);
                }
                add(q);
            }
            break;
        case 11:
        case 12:
        case 19:
        case 27: {
            const int count = formation == 19 ? 20 : formation == 27 ? 28 : 10;
            const float h = formation == 12 ? 10.0f : 3.0f;
            for (int i = 0; i < count; ++i) {
                const float fi = static_cast<float>(i);
                // Formation 19 steps by 4 pi / 20, the same tenth of a turn, and so makes two
                // turns; 27 makes 2.8 turns and starts a quarter turn back, at (0, 3, -23).
                const float a = formation == 19   ? fi * 4.0f * kPi / 20.0f
                                : formation == 27 ? fi * kTenth - kPi / 2.0f
                                                  : fi * kTenth;
                // Counting from fi + 1 puts the first token one step above the placement.
                // Formation 12 climbs from 10 to 100, 11 from 3 to 30, 19 to 60 and 27 to 84.
                add({23.0f * std::cos(a), (fi + 1.0f) * h, 23.0f * std::sin(a)});
            }
            break;
        }
        case 15:
            for (int i = 0; i < 10; ++i) {
                add(Corkscrew(i, 25.0f));
            }
            break;
        case 26:
            for (int i = 0; i < 10; ++i) {
                const pm::Vec3 c = Corkscrew(i, 27.5f);
                // Swapping u and w mirrors the corkscrew, so it sweeps the other way from
                // formation 15.
                add({c.z, c.y, c.x});
            }
            break;
        case 16:
        case 17:
        case 22:
        case 23: {
            // A negative radius moves every token to the opposite side of the centre: 16 bends
            // round the right side and 17 round the left.
            const float r = formation == 16 || formation == 22 ? 23.0f : -23.0f;
            // The quarter-turn shift starts the half ring on the x axis, so 22 bends behind the
            // placement and 23 in front of it.
            const float shift = formation >= 22 ? kPi / 2.0f : 0.0f;
            for (int i = 0; i < 10; ++i) {
                const float b = static_cast<float>(i) * kTwentyDegrees + shift;
                add({r * std::sin(b), 0.0f, r * std::cos(b)});
            }
            break;
        }
        default:
            break;
    }
    return points;
}

}  // namespace

std::vector<pm::Vec3> TokenFormationPoints(int formation, const tbPlacement& placement) {
    const pm::Vec3& p = placement.position;
    std::vector<pm::Vec3> points;
    switch (formation) {
        case 0:
        case 4:
            for (int i = 0; i < 5; ++i) {
                // Runs from -20 to 20, so the row is centred on the position.
                const float step = -20.0f + 10.0f * static_cast<float>(i);
                points.push_back(formation == 0 ? pm::Vec3{p.x, p.y + 10.0f, p.z + step}
                                                : pm::Vec3{p.x + step, p.y + 10.0f, p.z});
            }
            return points;
        case 18:
        case 20:
        case 21:
            for (int i = 0; i < 10; ++i) {
                // Runs from 0 to 90, so these rows start at the position and extend one way only.
                const float step = 10.0f * static_cast<float>(i);
                points.push_back(formation == 18   ? pm::Vec3{p.x, p.y + step, p.z}
                                 : formation == 20 ? pm::Vec3{p.x, p.y, p.z + step}
                                                   : pm::Vec3{p.x + step, p.y, p.z});
            }
            return points;
        case 28:
            return PathPoints(kPath28);
        case 29:
            return PathPoints(kPath29);
        case 30:
            return PathPoints(kPath30);
        case 31:
            return PathPoints(kPath31);
        case 32:
            return PathPoints(kPath32);
        default:
            break;
    }
    points = LocalShape(formation, FrameOf(placement));
    // A number without a shape, such as 5, ends here, so the caller gets at least one point for
    // any number.
    if (points.empty()) {
        points.push_back(p);
    }
    return points;
}

std::vector<pm::Vec3> GenericPatternPoints(int pattern, const pm::Vec3& p) {
    std::vector<pm::Vec3> points;
    // Indexed by pattern, so the entries must stay in step with the cases below.
    const int counts[] = {5, 3, 10, 10, 5, 10};
    // Must come before counts is read, since any other number would index outside it.
    if (pattern < 0 || pattern > 5) {
        return points;
    }
    for (int i = 0; i < counts[pattern]; ++i) {
        const float fi = static_cast<float>(i);
        const float a = fi * kTenth;
        switch (pattern) {
            case 0:
                points.push_back({p.x, p.y + 10.0f, p.z - 20.0f + 10.0f * fi});
                break;
            case 1:
                // Three tokens stacked at 10, 30 and 50 above the position.
                points.push_back({p.x, p.y + 10.0f + 20.0f * fi, p.z});
                break;
            case 2:
                // An upright ring in the y-z plane, with tokens from 20 to 80 above the position.
                points.push_back({p.x, p.y + 50.0f + 30.0f * std::cos(a), p.z + 30.0f * std::sin(a)});
                break;
            case 3:
                points.push_back({p.x + 30.0f * std::cos(a), p.y + 10.0f, p.z + 30.0f * std::sin(a)});
                break;
            case 4:
                points.push_back({p.x - 20.0f + 10.0f * fi, p.y + 10.0f, p.z});
                break;
            default:
                // Pattern 5, a climbing ring: the first token is 40 up and the tenth 310 up, after
                // nine tenths of a turn.
                points.push_back({p.x + 30.0f * std::cos(a), p.y + 10.0f + 30.0f * (fi + 1.0f),
                                  p.z + 30.0f * std::sin(a)});
                break;
        }
    }
    return points;
}

}  // namespace Tamber
