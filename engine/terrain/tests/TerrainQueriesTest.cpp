/*
 * Checks the two questions asked of a built terrain: the height and slope under a point, and where
 * a segment meets the ground. Each test makes its patches with Patches, then goes through HeightAt
 * or Cast, which seed the outputs with marker values so that a field left alone can be told from
 * one that was written. The height query reads the full heights while the ray reads the level 2
 * surface, so the two agree on planes but not on every bump.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/terrain/TerrainMeshData/TerrainQueries.h"
#include "engine/terrain/tests/PatchTestSupport.h"

namespace terrain_test {
namespace {

using Tamber::tbPickRay;
using Tamber::tbPickResult;
using Tamber::Terrain::tbTerrainPatches;

struct Ground {
    int result = 0;
    float height = 0.0f;
    // No real slope is negative, so -1 still standing after a call shows that the slope was not
    // written.
    float slope = -1.0f;
};

Ground HeightAt(const tbTerrainPatches& patches, float x, float z) {
    Ground ground;
    ground.result = Tamber::Terrain::TerrainHeight(patches, ground.height, ground.slope, x, z);
    return ground;
}

// A 33 x 33 plane rising 2 a texel along x and 3 along z: corners at world
// -160 and 160; texel (c, r) at (10 c - 160, 10 r - 160).
TEST(TerrainHeightTest, ARampIsAnsweredEverywhereOnIt) {
    // The highest texel is 2 * 32 + 3 * 32 = 160, which still fits a grey byte.
    const tbTerrainPatches ramp = Patches(33, 33, [](int column, int row) { return 2 * column + 3 * row; });
    struct Case {
        const char* where;
        float x;
        float z;
    };
    // Points on the outer borders count as ground, and points on x = 0 or z = 0 lie on a border
    // shared by two patches. For the first case the height is 2 * 0.7 + 3 * 0.25 = 2.15.
    for (const Case& c :
         {Case{"a cell's inside", -153.0f, -157.5f}, Case{"the b-c' diagonal", -155.0f, -155.0f},
          Case{"a texel", 30.0f, -20.0f}, Case{"the patch border from +x", 0.0f, 37.0f},
          Case{"the patch border from +z", -81.0f, 0.0f}, Case{"the far corner", 160.0f, 160.0f},
          Case{"the far x border", 160.0f, -3.0f}, Case{"the near corner", -160.0f, -160.0f}}) {
        const Ground ground = HeightAt(ramp, c.x, c.z);
        EXPECT_EQ(ground.result, 1) << c.where;
        const float expected = 2.0f * (c.x + 160.0f) / 10.0f + 3.0f * (c.z + 160.0f) / 10.0f;
        EXPECT_NEAR(ground.height, expected, 1e-4f) << c.where;
        // The steepest edge rises 3 over its 10 units.
        EXPECT_NEAR(ground.slope, std::atan2(3.0f, 10.0f) * 57.2957763671875f, 1e-4f) << c.where;
    }
}

TEST(TerrainHeightTest, ACellIsSplitAlongItsBToCPrimeDiagonal) {
    // One raised corner d at texel (1, 1): the near triangle (a, b, c') is
    // flat, the far one rises toward d.
    const tbTerrainPatches bump =
        Patches(17, 17, [](int column, int row) { return column == 1 && row == 1 ? 40 : 0; });
    struct Case {
        float fx;
        float fz;
        float height;
    };
    // Where fx + fz is at most 1 the point is in the near triangle and gets 0; beyond that the
    // height is 40 * (fx + fz - 1), so 0.75 and 0.75 give 20. A blend of all four corners would
    // give 10 at the centre, where the split gives 0.
    for (const Case& c : {Case{0.25f, 0.25f, 0.0f}, Case{0.7f, 0.2f, 0.0f}, Case{0.5f, 0.5f, 0.0f},
                          Case{0.75f, 0.75f, 20.0f}, Case{1.0f, 0.5f, 20.0f}}) {
        const Ground ground = HeightAt(bump, -80.0f + 10.0f * c.fx, -80.0f + 10.0f * c.fz);
        EXPECT_NEAR(ground.height, c.height, 1e-4f) << c.fx << ", " << c.fz;
    }
}

TEST(TerrainHeightTest, TheSlopeIsTheSteepestRiseOfTheCellInDegrees) {
    // A rise of 10 over a texel of 10 units is 45 degrees.
    const tbTerrainPatches steps = Patches(17, 17, [](int column, int) { return 10 * column; });
    EXPECT_FLOAT_EQ(HeightAt(steps, -75.0f, 0.0f).slope, 45.0f);
    const tbTerrainPatches flat = Patches(17, 17, [](int, int) { return 9; });
    EXPECT_EQ(HeightAt(flat, 3.0f, 3.0f).slope, 0.0f);
}

TEST(TerrainHeightTest, OffThePatchesThereIsNoGround) {
    const tbTerrainPatches flat = Patches(17, 17, [](int, int) { return 9; });
    // The map ends at 80 on each side, so the first two points miss by half a unit, one on each
    // axis.
    for (const auto& [x, z] :
         {std::pair{80.5f, 0.0f}, std::pair{0.0f, -80.5f}, std::pair{1000.0f, 1000.0f}}) {
        const Ground ground = HeightAt(flat, x, z);
        EXPECT_EQ(ground.result, 0) << x << ", " << z;
        EXPECT_EQ(ground.height, 0.0f);
        EXPECT_EQ(ground.slope, -1.0f) << "the slope is left as it was";
    }
}

// The count starts at 0 for each cast, so it holds the triangle tests of that one segment.
struct Ray {
    tbPickResult result;
    int tests = 0;
};

Ray Cast(const tbTerrainPatches& patches, const platform::math::Vec3& start,
         const platform::math::Vec3& end) {
    Ray ray;
    // A value no test expects, so that the vertical drop can show the record is cleared even when
    // the ray hits.
    ray.result.distance = 99.0f;
    Tamber::Terrain::IntersectTerrain(patches, ray.result, tbPickRay{start, end}, ray.tests);
    return ray;
}

TEST(TerrainRayTest, AVerticalDropHitsFlatGroundWithAnUpwardNormal) {
    const tbTerrainPatches flat = Patches(33, 33, [](int, int) { return 20; });
    // The points lie on a cell's diagonal, inside a cell and exactly on a texel, where a ray could
    // slip between triangles or be answered by a neighbour.
    for (const platform::math::Vec3& at : {platform::math::Vec3{5, 0, 5}, platform::math::Vec3{-133, 0, 71},
                                           platform::math::Vec3{10, 0, 10}}) {
        const Ray ray = Cast(flat, {at.x, 100.0f, at.z}, {at.x, -100.0f, at.z});
        EXPECT_EQ(ray.result.hit, 1) << at.x;
        EXPECT_FLOAT_EQ(ray.result.point.x, at.x);
        EXPECT_FLOAT_EQ(ray.result.point.y, 20.0f);
        EXPECT_FLOAT_EQ(ray.result.point.z, at.z);
        EXPECT_EQ(ray.result.normal.x, 0.0f);
        EXPECT_EQ(ray.result.normal.y, 1.0f);
        EXPECT_EQ(ray.result.normal.z, 0.0f);
        EXPECT_EQ(ray.result.distance, 0.0f) << "the record's other fields are cleared";
    }
}

TEST(TerrainRayTest, SegmentsAnswerWhetherTheyMeetTheGroundOrLeaveTheTerrain) {
    const tbTerrainPatches flat = Patches(33, 33, [](int, int) { return 20; });
    struct Case {
        const char* name;
        platform::math::Vec3 start;
        platform::math::Vec3 end;
        int hit;
    };
    // The answer is 1 for a hit, 0 for a segment that ends over the terrain without one, and 2 for
    // one that starts or runs off it. A start outside is not moved to the border: the segment from
    // x = -210 would reach height 20 at x = -126, over the terrain, and still answers 2.
    for (const Case& c : {
             Case{"starting outside, toward the terrain", {-300, 100, 5}, {0, -100, 5}, 2},
             Case{"starting 50 past -x", {-210, 100, 5}, {0, -100, 5}, 2},
             Case{"starting 50 past -z", {5, 100, -210}, {5, -100, 0}, 2},
             Case{"starting past +x", {170, 100, 5}, {0, -100, 5}, 2},
             Case{"ending above the ground", {5, 100, 5}, {90, 60, 5}, 0},
             Case{"leaving the terrain above it", {150, 100, 5}, {300, 90, 5}, 2},
             Case{"ending above it in the last cell", {150, 100, 5}, {158, 90, 5}, 0},
             Case{"oblique down to the ground", {-150, 100, -150}, {150, -100, 150}, 1},
             Case{"along a cell line", {0, 100, -150}, {0, -100, 150}, 1},
         }) {
        EXPECT_EQ(Cast(flat, c.start, c.end).result.hit, c.hit) << c.name;
    }
}

TEST(TerrainRayTest, AnObliqueRayMeetsARampOnItsSurface) {
    const tbTerrainPatches ramp = Patches(33, 33, [](int column, int) { return 4 * column; });
    // The ray falls 1 per unit of x and the ramp rises 0.4, so they meet where 145 - x = 0.4 (x +
    // 160), near x = 57.9 and y = 87.1.
    const Ray ray = Cast(ramp, {-155, 300, 3}, {155, -10, 3});
    ASSERT_EQ(ray.result.hit, 1);
    float height = 0.0f;
    float slope = 0.0f;
    // On a plane the level 2 surface and the full heights coincide, which is what allows this
    // comparison.
    ASSERT_EQ(Tamber::Terrain::TerrainHeight(ramp, height, slope, ray.result.point.x, ray.result.point.z), 1);
    EXPECT_NEAR(ray.result.point.y, height, 1e-3f);
    EXPECT_NEAR(ray.result.point.z, 3.0f, 1e-4f);
    // Rising 4 over 10 along x: the normal leans toward -x.
    const float length = std::sqrt(0.16f + 1.0f);
    EXPECT_NEAR(ray.result.normal.x, -0.4f / length, 1e-5f);
    EXPECT_NEAR(ray.result.normal.y, 1.0f / length, 1e-5f);
    EXPECT_NEAR(ray.result.normal.z, 0.0f, 1e-6f);
    // One cell costs two tests, one per triangle, so more than two means that the walk passed
    // through several cells.
    EXPECT_GT(ray.tests, 2);
}

TEST(TerrainRayTest, ZeroLengthAndVerticalProbesAnswerAtOnce) {
    const tbTerrainPatches flat = Patches(33, 33, [](int, int) { return 20; });
    const Ray still = Cast(flat, {5, 50, 5}, {5, 50, 5});
    EXPECT_EQ(still.result.hit, 0);
    EXPECT_EQ(still.tests, 0);
    // On a cell line the probe tests its start cell once.
    const Ray probe = Cast(flat, {10, 25, 20}, {10, 5, 20});
    EXPECT_EQ(probe.result.hit, 1);
    EXPECT_EQ(probe.tests, 2);
    // Starting under the surface and going down, the probe comes within the cell's reach and both
    // triangles are tested, but neither is met.
    const Ray below = Cast(flat, {10, 15, 20}, {10, 5, 20});
    EXPECT_EQ(below.result.hit, 0);
    EXPECT_EQ(below.tests, 2);
    const Ray above = Cast(flat, {10, 60, 20}, {10, 30, 20});
    EXPECT_EQ(above.result.hit, 0);
    EXPECT_EQ(above.tests, 0) << "a probe that stays above the cell tests nothing";
}

TEST(TerrainRayTest, TheRayReadsTheLevel2Surface) {
    // One raised texel inside a level-2 cell: the full heights rise there,
    // the level-2 surface does not.
    const tbTerrainPatches bump =
        Patches(17, 17, [](int column, int row) { return column == 5 && row == 5 ? 80 : 0; });
    // Texel (5, 5) lies at -80 + 50 = -30 on both axes. Level 2 keeps texels 4 and 8 around it and
    // not 5, so the drop passes the bump and lands at 0.
    const Ray ray = Cast(bump, {-30, 100, -30}, {-30, -100, -30});
    ASSERT_EQ(ray.result.hit, 1);
    EXPECT_FLOAT_EQ(ray.result.point.y, 0.0f);
    float height = 0.0f;
    float slope = 0.0f;
    Tamber::Terrain::TerrainHeight(bump, height, slope, -30.0f, -30.0f);
    EXPECT_EQ(height, 80.0f);
}

}  // namespace
}  // namespace terrain_test
