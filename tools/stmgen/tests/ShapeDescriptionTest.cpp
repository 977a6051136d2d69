#include <gtest/gtest.h>

#include <string>

#include "platform/math/Math.h"
#include "tools/stmgen/ShapeDescription.h"

namespace {

namespace pm = platform::math;
using Tamber::Mesh::tbPartGeometry;

// The bounds of a part's positions.
struct Bounds {
    pm::Vec3 low{1e9f, 1e9f, 1e9f};
    pm::Vec3 high{-1e9f, -1e9f, -1e9f};
};

Bounds BoundsOf(const tbPartGeometry& part) {
    Bounds b;
    for (const auto& v : part.vertices) {
        b.low = {std::min(b.low.x, v.position.x), std::min(b.low.y, v.position.y),
                 std::min(b.low.z, v.position.z)};
        b.high = {std::max(b.high.x, v.position.x), std::max(b.high.y, v.position.y),
                  std::max(b.high.z, v.position.z)};
    }
    return b;
}

TEST(ShapeDescriptionTest, ABoxIsScaledTurnedByItsYawAndMoved) {
    std::string error;
    const auto part = tools::stmgen::ParseShapeDescription("box 4 2 1 10 0 -3 90\n", "Models/T.txt", error);
    ASSERT_TRUE(part) << error;
    EXPECT_EQ(part->vertices.size(), 24u);
    EXPECT_EQ(part->indices.size(), 36u);
    const Bounds b = BoundsOf(*part);
    // 4 along x turned by 90 degrees lies along z.
    EXPECT_NEAR(b.low.x, 9.5f, 1e-5f);
    EXPECT_NEAR(b.high.x, 10.5f, 1e-5f);
    EXPECT_NEAR(b.low.z, -5.0f, 1e-5f);
    EXPECT_NEAR(b.high.z, -1.0f, 1e-5f);
    EXPECT_NEAR(b.high.y, 1.0f, 1e-5f);
}

TEST(ShapeDescriptionTest, SolidsAppendWithTheirOwnIndices) {
    std::string error;
    const auto part = tools::stmgen::ParseShapeDescription(
        "# a post and a foot\ncylinder 2 10 0 5 0\nbox 1 1 1 0 0 0\n", "Models/Post.txt", error);
    ASSERT_TRUE(part) << error;
    const Bounds b = BoundsOf(*part);
    EXPECT_NEAR(b.high.y, 10.0f, 1e-5f);
    EXPECT_NEAR(b.low.y, -0.5f, 1e-5f);
    EXPECT_NEAR(b.high.x, 1.0f, 1e-5f);
    // The box's indices follow the cylinder's vertices.
    const std::size_t boxStart = part->vertices.size() - 24;
    for (std::size_t i = part->indices.size() - 36; i < part->indices.size(); ++i) {
        EXPECT_GE(part->indices[i], boxStart);
        EXPECT_LT(part->indices[i], part->vertices.size());
    }
}

TEST(ShapeDescriptionTest, AnOutputLineNamesWhereThePartGoes) {
    std::string error;
    std::string output = "Models/Default.stm";
    const auto part = tools::stmgen::ParseShapeDescription("output Level1/Models/a.x\nbox 1 1 1 0 0 0\n",
                                                           "a.txt", error, &output);
    ASSERT_TRUE(part) << error;
    EXPECT_EQ(output, "Level1/Models/a.x");
    EXPECT_EQ(part->vertices.size(), 24u);
}

// The sky's walls: one face seen from the side it faces, wound clockwise
// from there (the side culling keeps), its texture upright.
TEST(ShapeDescriptionTest, AQuadFacesItsAxisWithItsTextureUpright) {
    std::string error;
    const auto part =
        tools::stmgen::ParseShapeDescription("quad 0.2 0.12 0.1 0.54 0 -1 0 0\n", "Sky.txt", error);
    ASSERT_TRUE(part) << error;
    ASSERT_EQ(part->vertices.size(), 4u);
    ASSERT_EQ(part->indices.size(), 6u);
    // Seen from inside (looking along +x), right is -z: the top left corner
    // is at +z.
    const pm::Vec4 topLeft = part->vertices[0].position;
    EXPECT_NEAR(topLeft.x, 0.1f, 1e-6f);
    EXPECT_NEAR(topLeft.y, 0.6f, 1e-6f);
    EXPECT_NEAR(topLeft.z, 0.1f, 1e-6f);
    EXPECT_EQ(part->vertices[0].uv.x, 0.0f);
    EXPECT_EQ(part->vertices[0].uv.y, 0.0f);
    const pm::Vec4 bottomRight = part->vertices[2].position;
    EXPECT_NEAR(bottomRight.y, 0.48f, 1e-6f);
    EXPECT_NEAR(bottomRight.z, -0.1f, 1e-6f);
    EXPECT_EQ(part->vertices[2].uv.x, 1.0f);
    EXPECT_EQ(part->vertices[2].uv.y, 1.0f);
    // Each triangle turns clockwise for an eye looking along +x: its normal
    // by the left-handed rule points back at the eye.
    for (std::size_t t = 0; t < 2; ++t) {
        auto at = [&](std::size_t i) {
            const pm::Vec4 p = part->vertices[part->indices[3 * t + i]].position;
            return pm::Vec3{p.x, p.y, p.z};
        };
        const pm::Vec3 normal = pm::Cross(at(1) - at(0), at(2) - at(0));
        EXPECT_LT(normal.x, 0.0f) << t;
        EXPECT_EQ(part->vertices[part->indices[3 * t]].normal.x, -1.0f);
    }
}

struct BadDescription {
    const char* text;
    const char* message;
};

class ShapeDescriptionErrorTest : public testing::TestWithParam<BadDescription> {};

TEST_P(ShapeDescriptionErrorTest, NamesTheFileAndLine) {
    std::string error;
    EXPECT_FALSE(tools::stmgen::ParseShapeDescription(GetParam().text, "Models/Bad.txt", error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeDescriptionErrorTest,
    testing::Values(
        BadDescription{"box 1 1 1 0 0 0\ntorus 1 1 0 0 0\n", "Models/Bad.txt:2: unknown solid \"torus\""},
        BadDescription{"box 1 1 0 0 0\n", "Models/Bad.txt:1: a box takes 3"},
        BadDescription{"cylinder 1 x 0 0 0\n", "Models/Bad.txt:1: \"x\" is not"},
        BadDescription{"box 1 -1 1 0 0 0\n", "sizes must be above 0"},
        BadDescription{"# nothing\n", "Models/Bad.txt: describes no solid"},
        BadDescription{"quad 1 1 0 0 0 1 1 0\n", "Models/Bad.txt:1: a quad faces along one axis"},
        BadDescription{"quad 1 1 0 0 0\n", "Models/Bad.txt:1: a quad takes"},
        BadDescription{"output\nbox 1 1 1 0 0 0\n", "Models/Bad.txt:1: output takes one data name"}));

// A gem and a marker's head: an octahedron of three sizes and a cone of a
// radius and a height, each moved by its offset.
TEST(ShapeDescriptionTest, OctahedraSpheresAndConesAreSizedAndMoved) {
    std::string error;
    const auto part = tools::stmgen::ParseShapeDescription(
        "octahedron 4 6 4 0 10 0\nsphere 2 2 2 0 0 0\ncone 3 4 0 -5 0\n", "Models/Gem.txt", error);
    ASSERT_TRUE(part.has_value()) << error;
    const Bounds b = BoundsOf(*part);
    EXPECT_FLOAT_EQ(b.low.y, -7.0f);
    EXPECT_FLOAT_EQ(b.high.y, 13.0f);
    EXPECT_FLOAT_EQ(b.high.x, 2.0f);
    EXPECT_FLOAT_EQ(b.low.z, -2.0f);
}

}  // namespace
