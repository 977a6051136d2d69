/*
 * Checks the support descriptions built from their tables, from single cylinders up to whole
 * configurations. A cylinder is computed from its two end points, and its join indexes name other
 * cylinders of the same type. Each type gathers its cylinders into one part that uses a shared
 * detail level; groups list type numbers, and configurations list distances with types. The later
 * tests build the complete set once each and then spot-check it, while the cylinder tests call the
 * maker directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/mesh/PrimitiveMeshData/PrimitiveDescCheck.h"
#include "game/track/Supports/SupportDescs.h"
#include "game/track/tests/TrackTestSupport.h"

namespace {

using Tamber::MakeSupportCylinder;
using Tamber::Mesh::tbCylinderDesc;

// Links are cylinder indexes within the type, with -1 for an end that is linked to nothing.
struct LinkCase {
    int type;
    int cylinder;
    int startLink;
    int endLink;
};

class SupportLinkTest : public testing::TestWithParam<LinkCase> {};

// Each case checks one cylinder, so a joint is covered from both sides by two cases: in type 6,
// cylinder 0 ends at 1 and cylinder 1 starts at 0.
TEST_P(SupportLinkTest, EndsThatMeetAreLinkedAndOthersKeepTheTable) {
    const LinkCase& c = GetParam();
    const tbCylinderDesc cylinder = MakeSupportCylinder(c.type, c.cylinder);
    EXPECT_EQ(cylinder.startJoinIndex, c.startLink);
    EXPECT_EQ(cylinder.endJoinIndex, c.endLink);
}

// In type 9 the arms are cylinders 0 and 1 and the legs 2 and 3, so arm 0 links to leg 2 and leg 3
// links back to arm 1.
INSTANTIATE_TEST_SUITE_P(Types, SupportLinkTest,
                         testing::Values(
                             // The arm's end meets the leg's start; the leg's foot meets nothing.
                             LinkCase{.type = 6, .cylinder = 0, .startLink = -1, .endLink = 1},
                             LinkCase{.type = 6, .cylinder = 1, .startLink = 0, .endLink = -1},
                             // Both arms start at the origin, but free ends are never matched.
                             LinkCase{.type = 3, .cylinder = 0, .startLink = -1, .endLink = -1},
                             LinkCase{.type = 3, .cylinder = 1, .startLink = -1, .endLink = -1},
                             // A brace resting on the pole keeps its stored link.
                             LinkCase{.type = 4, .cylinder = 1, .startLink = 0, .endLink = -1},
                             // The stub rests on the later cross bar.
                             LinkCase{.type = 15, .cylinder = 0, .startLink = -1, .endLink = 1},
                             // The left arm's end is the left leg's start.
                             LinkCase{.type = 9, .cylinder = 0, .startLink = -1, .endLink = 2},
                             LinkCase{.type = 9, .cylinder = 3, .startLink = 1, .endLink = -1}));

TEST(SupportCylinderTest, TakesItsShapeFromItsEnds) {
    // Type 4's brace runs from (0, -2, 0) to (50, -100, 0): 50 across, 98 down.
    const tbCylinderDesc brace = MakeSupportCylinder(4, 1);
    // The square root of 2500 + 9604 is about 110.02.
    const float length = std::sqrt(50.0f * 50.0f + 98.0f * 98.0f);
    EXPECT_FLOAT_EQ(brace.radius, 1.0f);
    EXPECT_FLOAT_EQ(brace.length, length);
    EXPECT_EQ(brace.segments, 8);
    // The centre is the midpoint of the ends: (0 + 50) / 2 is 25 and (-2 - 100) / 2 is -51.
    EXPECT_TRUE(NearVector(brace.centre, {25.0f, -51.0f, 0.0f}, 1e-5f));
    // The direction has unit length and points from start to end, so a brace that runs downward
    // has a negative y.
    EXPECT_TRUE(NearVector(brace.direction, {50.0f / length, -98.0f / length, 0.0f}, 1e-6f));
    EXPECT_EQ(brace.extendToHit, 1);
    EXPECT_EQ(brace.startJoin, 2);
    EXPECT_EQ(brace.endJoin, 1);
    // Type 15's bracing is 0.7 across and no leg.
    const tbCylinderDesc bracing = MakeSupportCylinder(15, 4);
    // The table gives the width, and the radius is half of it: 0.7 becomes 0.35.
    EXPECT_FLOAT_EQ(bracing.radius, 0.35f);
    EXPECT_EQ(bracing.extendToHit, 0);
    EXPECT_EQ(bracing.segments, 8);
}

// Parts refer to their detail level and cylinders by address, so the lists that own them are kept
// together for as long as a test reads them.
struct Descs {
    std::vector<std::unique_ptr<Tamber::Mesh::tbPrimitiveLODDesc>> lods;
    std::vector<std::unique_ptr<Tamber::tbSupportPrimitiveDesc>> types;
    std::vector<std::unique_ptr<Tamber::tbSupportGroup>> groups;
    std::vector<std::unique_ptr<Tamber::tbSupportConfig>> configs;
};

// A failed EXPECT is recorded and the function goes on; ASSERT could not be used here, as it needs
// a function returning void.
Descs MakeDescs() {
    Descs d;
    EXPECT_EQ(Tamber::CreateSupportDescs(d.lods, d.types, d.groups, d.configs), 1);
    return d;
}

TEST(SupportDescsTest, EveryTypeIsOnePartOfItsCylindersOverTheOneLevel) {
    const Descs d = MakeDescs();
    ASSERT_EQ(d.lods.size(), 1u);
    EXPECT_EQ(d.lods[0]->name, L"Support LOD Desc 1");
    EXPECT_EQ(d.lods[0]->distance, 0.0f);
    EXPECT_EQ(d.lods[0]->detail, 1.0f);
    // The expected number of cylinders, indexed by type: type 0 is a single pole, type 9 has 4 and
    // type 16 has 21.
    constexpr std::size_t kCylinders[] = {1, 1, 1, 2, 2, 2, 2, 2, 2, 4, 3, 3, 4, 4, 7, 7, 21, 21, 21, 20};
    // This must stop the test on a mismatch, because the loop below reads kCylinders at each
    // type's index.
    ASSERT_EQ(d.types.size(), std::size(kCylinders));
    for (std::size_t t = 0; t < d.types.size(); ++t) {
        const Tamber::tbSupportPrimitiveDesc& type = *d.types[t];
        // A type's number equals its place in the list, so the numbers stored in groups and
        // configurations can index the list directly.
        EXPECT_EQ(type.type, static_cast<int>(t));
        ASSERT_EQ(type.descs.size(), 1u);
        const Tamber::Mesh::tbPrimitiveDesc& part = *type.descs[0];
        EXPECT_EQ(part.name, L"Support Primitive Desc - 0");
        EXPECT_EQ(part.material, L"Support Material");
        EXPECT_EQ(part.uvMode, 2);
        ASSERT_EQ(part.lods.size(), 1u);
        // Compares addresses, not contents: the types share the one level record instead of
        // holding copies.
        EXPECT_EQ(part.lods[0], d.lods[0].get());
        ASSERT_EQ(part.shapes.size(), kCylinders[t]) << "type " << t;
        for (std::size_t i = 0; i < part.shapes.size(); ++i) {
            // The part lists the type's own cylinders in table order, which keeps the join indexes
            // valid for the part's shapes as well.
            EXPECT_EQ(part.shapes[i], type.cylinders[i].get());
        }
    }
}

TEST(SupportDescsTest, GroupsAndConfigurationsFollowTheirTables) {
    const Descs d = MakeDescs();
    // Stops the test before the last group, index 8, would be read out of range; the size check on
    // the configurations does the same for index 29.
    ASSERT_EQ(d.groups.size(), 9u);
    EXPECT_EQ(d.groups[1]->types, (std::vector<int>{0, 8, 9, 14, 15, 19}));
    EXPECT_EQ(d.groups[6]->types, (std::vector<int>{9}));
    EXPECT_EQ(d.groups[8]->types, (std::vector<int>{6, 10, 12}));
    ASSERT_EQ(d.configs.size(), 30u);
    const std::vector<Tamber::tbSupportConfigItem>& first = d.configs[0]->items;
    // Item 6 is read below, so the list must have exactly 7 entries before the test goes on.
    ASSERT_EQ(first.size(), 7u);
    EXPECT_EQ(first[3].distance, 107.0f);
    EXPECT_EQ(first[3].type, 8);
    EXPECT_EQ(first[6].distance, 100000.0f);
    EXPECT_EQ(d.configs[12]->items.front().distance, 0.0f);
    EXPECT_EQ(d.configs[12]->items.front().type, 15);
    EXPECT_EQ(d.configs[14]->items.size(), 36u);
    EXPECT_EQ(d.configs[29]->items.front().distance, 200.0f);
}

}  // namespace
