/*
 * Runs a table of segments through tbFlatTerrain::IntersectRay and checks the whole pick result,
 * not just the hit flag. Each row becomes its own test with a fresh ground and a result dirtied
 * beforehand, so a field the call fails to write shows up. The returned reference must be the
 * caller's own result.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Root/PickTypes.h"
#include "engine/terrain/interfaces/ITerrain.h"

namespace {

using platform::math::Vec3;
using Tamber::tbPickRay;
using Tamber::tbPickResult;

struct SegmentCase {
    // Also the test's name suffix, so it must be unique in the table and hold no spaces or
    // punctuation.
    const char* what;
    Vec3 start;
    Vec3 end;
    int hit;
    Vec3 point;
};

class FlatTerrainRay : public testing::TestWithParam<SegmentCase> {};

TEST_P(FlatTerrainRay, AnswersWhereTheSegmentMeetsHeightZero) {
    const SegmentCase& c = GetParam();
    Tamber::Terrain::tbFlatTerrain ground;
    tbPickResult result;
    // Leftovers of an earlier pick must not survive the answer.
    result.kind = 7;
    result.distance = 3.0f;
    result.normal = {0.5f, 0.5f, 0.5f};
    tbPickResult& answer = ground.IntersectRay(result, tbPickRay{c.start, c.end});

    EXPECT_EQ(&answer, &result);
    EXPECT_EQ(result.hit, c.hit);
    EXPECT_EQ(result.kind, 0);
    EXPECT_EQ(result.distance, 0.0f);
    EXPECT_EQ(result.entity, nullptr);
    EXPECT_FLOAT_EQ(result.point.x, c.point.x);
    EXPECT_EQ(result.point.y, 0.0f);
    EXPECT_FLOAT_EQ(result.point.z, c.point.z);
    // A hit expects the normal up whichever side the segment comes from, as UpwardFromBelow shows;
    // a miss expects it zeroed.
    const Vec3 normal = c.hit == 1 ? Vec3{0.0f, 1.0f, 0.0f} : Vec3{};
    EXPECT_EQ(result.normal.x, normal.x);
    EXPECT_EQ(result.normal.y, normal.y);
    EXPECT_EQ(result.normal.z, normal.z);
}

// The slanted row falls from 2 to -6, so it meets height 0 at 2 / 8 = 0.25 of its length: x = 8 *
// 0.25 = 2, z = 4 * 0.25 = 1. A segment lying in the ground answers with its start.
INSTANTIATE_TEST_SUITE_P(
    Segments, FlatTerrainRay,
    testing::Values(SegmentCase{"StraightDown", {3, 10, -4}, {3, -10, -4}, 1, {3, 0, -4}},
                    SegmentCase{"SlantedHittingAQuarterAlong", {0, 2, 0}, {8, -6, 4}, 1, {2, 0, 1}},
                    SegmentCase{"UpwardFromBelow", {0, -1, 0}, {4, 3, 0}, 1, {1, 0, 0}},
                    SegmentCase{"EndingOnTheGround", {1, 5, 1}, {2, 0, 3}, 1, {2, 0, 3}},
                    SegmentCase{"LyingInTheGround", {1, 0, 2}, {9, 0, 9}, 1, {1, 0, 2}},
                    SegmentCase{"WhollyAbove", {0, 10, 0}, {0, 0.1f, 0}, 0, {}},
                    SegmentCase{"WhollyBelow", {0, -1, 0}, {5, -9, 0}, 0, {}}),
    [](const testing::TestParamInfo<SegmentCase>& info) { return std::string(info.param.what); });

}  // namespace
