#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/mesh/StaticMeshData/PartFile.h"
#include "platform/math/Math.h"
#include "tools/stmgen/TrackParts.h"

namespace {

namespace pm = platform::math;
using Tamber::Mesh::tbPartGeometry;

struct tbExtent {
    pm::Vec3 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                 std::numeric_limits<float>::max()};
    pm::Vec3 high{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                  -std::numeric_limits<float>::max()};
};

tbExtent ExtentOf(const tbPartGeometry& geometry) {
    tbExtent e;
    for (const auto& v : geometry.vertices) {
        e.low = {std::min(e.low.x, v.position.x), std::min(e.low.y, v.position.y),
                 std::min(e.low.z, v.position.z)};
        e.high = {std::max(e.high.x, v.position.x), std::max(e.high.y, v.position.y),
                  std::max(e.high.z, v.position.z)};
    }
    return e;
}

tbPartGeometry Read(const std::string& dataName) {
    for (const auto& file : tools::stmgen::TrackPartFiles()) {
        if (file.dataName == dataName) {
            tbPartGeometry geometry;
            std::string error;
            EXPECT_TRUE(Tamber::Mesh::ReadPartFile(file.bytes, geometry, error)) << dataName << ": " << error;
            return geometry;
        }
    }
    ADD_FAILURE() << dataName << " is not generated";
    return {};
}

// Every part reads back, and each coarser level of a three-level part has no
// more triangles than the finer one.
TEST(TrackPartsTest, EveryPartReadsBackAndCoarserLevelsHaveFewerTriangles) {
    for (const auto& file : tools::stmgen::TrackPartFiles()) {
        EXPECT_FALSE(Read(file.dataName).indices.empty()) << file.dataName;
    }
    for (const std::string base : {"rc_1_br", "rc_1_ls", "rc_1_lp"}) {
        const std::string folder = "Level1/Models/steel/";
        const std::size_t fine = Read(folder + base + ".stm").indices.size();
        const std::size_t middle = Read(folder + base + "2.stm").indices.size();
        const std::size_t coarse = Read(folder + base + "3.stm").indices.size();
        EXPECT_GT(fine, middle) << base;
        EXPECT_GE(middle, coarse) << base;
    }
}

// A tie stands on the spine's centre and reaches both rails: 2.2 to each
// side, 3.04 up.
TEST(TrackPartsTest, TheTieReachesFromTheSpineToBothRails) {
    const tbExtent tie = ExtentOf(Read("Level1/Models/steel/rc_1_br.stm"));
    EXPECT_LE(tie.low.x, -2.2f);
    EXPECT_GE(tie.high.x, 2.2f);
    EXPECT_LE(tie.low.y, 0.0f);
    EXPECT_GE(tie.high.y, 2.9f);
    EXPECT_LE(tie.high.y, 3.04f);
}

// The lamp arms reach from the handrail post (7.6 out) to the lamp head
// (9.685 out): the right arm towards +x, the left towards -x.
TEST(TrackPartsTest, TheLampArmsReachOutwardsToTheLampHead) {
    EXPECT_NEAR(ExtentOf(Read("Level1/Models/steel/rc_1_ltr.stm")).high.x, 2.085f, 1e-4f);
    EXPECT_NEAR(ExtentOf(Read("Level1/Models/steel/rc_1_ltl.stm")).low.x, -2.085f, 1e-4f);
}

TEST(TrackPartsTest, TheArrowPointsAlongTheTrack) {
    const tbExtent arrow = ExtentOf(Read("Models/NodeArrow.stm"));
    EXPECT_EQ(arrow.low.z, 0.0f);
    EXPECT_EQ(arrow.high.z, 10.0f);
}

}  // namespace
