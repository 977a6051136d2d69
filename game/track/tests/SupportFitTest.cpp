/*
 * Checks how a support type from the tables is fitted to the ground under it. The bracing sections
 * to repeat are counted from the height, then the fit copies the type, cuts its ground legs where
 * the ground query reports a hit, and appends the repeated sections. Ground is supplied as a
 * callable working on world positions, so the tests replace the terrain with a flat plane or with
 * nothing. Results are read in the support's own frame, whose origin is the top.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "game/track/Supports/SupportDescs.h"
#include "game/track/Supports/SupportFit.h"
#include "game/track/tests/TrackTestSupport.h"
#include "platform/math/Math.h"

namespace {

namespace pm = platform::math;
using Tamber::Mesh::tbCylinderDesc;

struct SectionCase {
    int type;
    float height;
    int sections;
};

class SupportSectionTest : public testing::TestWithParam<SectionCase> {};

// Whole intervals count and the rest is dropped: type 16 at 61 is 40 past 21 and gets 2, at 60 it
// is 39 past and gets 1. Heights below the first section give 0, not a negative count, and types 0
// and 9 repeat nothing at any height.
TEST_P(SupportSectionTest, RepeatsTheBracingOncePerIntervalPastTheFirst) {
    const SectionCase& c = GetParam();
    EXPECT_EQ(Tamber::RepeatedSectionCount(c.type, c.height), c.sections) << c.type << " at " << c.height;
}

// Type 16 repeats every 20 feet past 21 (20 + 1), type 14 every 40 past 50.
INSTANTIATE_TEST_SUITE_P(Heights, SupportSectionTest,
                         testing::Values(SectionCase{16, 61.0f, 2}, SectionCase{16, 60.0f, 1},
                                         SectionCase{16, 40.0f, 0}, SectionCase{16, 0.0f, 0},
                                         SectionCase{14, 89.0f, 0}, SectionCase{14, 90.0f, 1},
                                         SectionCase{0, 500.0f, 0}, SectionCase{9, 500.0f, 0}));

// A flat ground at `height`: where a segment crosses it.
Tamber::tbGroundQuery FlatGround(float height) {
    // The height is captured by value, so the query stays valid after FlatGround has returned.
    return [height](const pm::Vec3& from, const pm::Vec3& to) -> std::optional<pm::Vec3> {
        // The product is positive when both ends lie on the same side of the plane. An end exactly
        // on the ground gives 0 and counts as a hit.
        if ((from.y - height) * (to.y - height) > 0.0f) {
            return std::nullopt;
        }
        // The share of the way down to the plane: from y 90 to y -10 with ground at 60, t is 30 /
        // 100.
        const float t = (from.y - height) / (from.y - to.y);
        return from + (to - from) * t;
    };
}

Tamber::tbGroundQuery NoGround() {
    return [](const pm::Vec3&, const pm::Vec3&) -> std::optional<pm::Vec3> { return std::nullopt; };
}

// Builds the full set of descriptions on construction. Fitted copies refer to the same detail
// levels, so the set should outlive them.
struct TypeDescs {
    std::vector<std::unique_ptr<Tamber::Mesh::tbPrimitiveLODDesc>> lods;
    std::vector<std::unique_ptr<Tamber::tbSupportPrimitiveDesc>> types;
    std::vector<std::unique_ptr<Tamber::tbSupportGroup>> groups;
    std::vector<std::unique_ptr<Tamber::tbSupportConfig>> configs;
    TypeDescs() { Tamber::CreateSupportDescs(lods, types, groups, configs); }
};

const tbCylinderDesc& CylinderOf(const Tamber::tbSupportPrimitiveDesc& desc, std::size_t index) {
    // A wrong index or another kind of shape throws here and fails the test, instead of reading a
    // cylinder that is not there.
    return dynamic_cast<const tbCylinderDesc&>(*desc.descs.at(0)->shapes.at(index));
}

TEST(SupportFitTest, AGroundLegEndsOnTheGroundInTheSupportsOwnFrame) {
    const TypeDescs d;
    // A pole 30 feet over the ground, turned: it still runs straight down.
    const pm::Matrix frame = Tamber::SupportFrameToWorld({5.0f, 90.0f, 7.0f}, 0.3f);
    const auto pole = Tamber::FitSupportDesc(*d.types[0], frame, FlatGround(60.0f), 0);
    const tbCylinderDesc& leg = CylinderOf(*pole, 0);
    // The support stands at y 90 over ground at 60, which leaves 30 of the pole's 100.
    EXPECT_NEAR(leg.length, 30.0f, 1e-4f);
    // The centre is half the new length below the origin; the support's world position and its
    // turn do not appear in it.
    EXPECT_TRUE(NearVector(leg.centre, {0.0f, -15.0f, 0.0f}, 1e-4f));
    EXPECT_TRUE(NearVector(leg.direction, {0.0f, -1.0f, 0.0f}, 1e-6f));
    // The A-frame's legs slant 40 across for 100 down: 50 down ends 20 across.
    const auto frameLegs = Tamber::FitSupportDesc(*d.types[8], frame, FlatGround(40.0f), 0);
    const tbCylinderDesc& right = CylinderOf(*frameLegs, 0);
    // The slant is kept while the leg is shortened: the square root of 400 + 2500 is about 53.85,
    // against about 107.7 in the table.
    EXPECT_NEAR(right.length, std::sqrt(20.0f * 20.0f + 50.0f * 50.0f), 1e-3f);
    EXPECT_TRUE(NearVector(right.centre, {10.0f, -25.0f, 0.0f}, 1e-3f));
    // The rest of the type is copied as the table has it.
    EXPECT_EQ(frameLegs->type, 8);
    EXPECT_EQ(frameLegs->descs[0]->name, L"Support Primitive Desc - 0");
    EXPECT_EQ(frameLegs->descs[0]->material, L"Support Material");
    EXPECT_EQ(frameLegs->descs[0]->lods, d.types[8]->descs[0]->lods);
}

TEST(SupportFitTest, ALegThatMeetsNoGroundKeepsItsTableLength) {
    const TypeDescs d;
    const auto pole = Tamber::FitSupportDesc(
        *d.types[0], Tamber::SupportFrameToWorld({0.0f, 90.0f, 0.0f}, 0.0f), NoGround(), 0);
    const tbCylinderDesc& leg = CylinderOf(*pole, 0);
    // With no hit the leg keeps its full 100, and its centre stays at half of that.
    EXPECT_FLOAT_EQ(leg.length, 100.0f);
    EXPECT_TRUE(SameVector(leg.centre, {0.0f, -50.0f, 0.0f}));
    // A copy: the type's own record is untouched and not shared.
    EXPECT_NE(&leg, d.types[0]->cylinders[0].get());
}

TEST(SupportFitTest, RepeatedSectionsAreAppendedEachOneIntervalLower) {
    const TypeDescs d;
    // The top at 121 over ground at 60 gives a height of 61, for which type 16 repeats 2 sections.
    const auto tower = Tamber::FitSupportDesc(
        *d.types[16], Tamber::SupportFrameToWorld({0.0f, 121.0f, 0.0f}, 0.0f), FlatGround(60.0f), 2);
    // 21 cylinders and twice the 8 from cylinder 13 on.
    ASSERT_EQ(tower->descs[0]->shapes.size(), 37u);
    // The copies must be added to the owning list as well as to the part's shapes, so both grow
    // from 21 to 37.
    EXPECT_EQ(tower->cylinders.size(), 37u);
    // Cylinder 20 is the rear side bar at y -25.5; its second copy is 40 lower.
    EXPECT_TRUE(NearVector(CylinderOf(*tower, 20).centre, {-10.0f, -25.5f, 0.0f}, 1e-5f));
    // The first copy fills the indexes 21 to 28 and the second 29 to 36, so the copies of cylinder
    // 20 are 28 and 36, at -25.5 - 20 and -25.5 - 40.
    EXPECT_TRUE(NearVector(CylinderOf(*tower, 28).centre, {-10.0f, -45.5f, 0.0f}, 1e-5f));
    EXPECT_TRUE(NearVector(CylinderOf(*tower, 36).centre, {-10.0f, -65.5f, 0.0f}, 1e-5f));
    // The copy's links name cylinders 6 and 2, which lie before 13 and so are not among the
    // repeated ones.
    EXPECT_EQ(CylinderOf(*tower, 36).startJoinIndex, 6);
    EXPECT_EQ(CylinderOf(*tower, 36).endJoinIndex, 2);
}

}  // namespace
