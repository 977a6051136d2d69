/*
 * Checks the generator's meshes by measuring them: winding, bounds, area, texture coordinates, and
 * vertex and triangle counts. Triangles are read through the index list, so vertices and indices
 * are tested together. Solids around the origin go through one shared outward-facing check, while
 * flat shapes have their normal tested against an axis. Some shapes are also written to bytes or
 * text and parsed again by the engine's own readers, which ties the writer to the reader. The
 * tests share no state; each builds the shapes it needs.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/mesh/StaticMeshData/PartFile.h"
#include "engine/mesh/StaticMeshData/StaticMeshBuild.h"
#include "engine/mesh/StaticMeshData/XPart.h"
#include "platform/math/Math.h"
#include "tools/stmgen/Shapes.h"

namespace {

namespace pm = platform::math;
using Tamber::Mesh::tbPartGeometry;

// `index` counts triangle corners in the index list, not vertices, so corner k of triangle t is at
// 3 * t + k. Neither lookup is bounds-checked.
pm::Vec3 Position(const tbPartGeometry& g, std::size_t index) {
    const auto& p = g.vertices[g.indices[index]].position;
    return {p.x, p.y, p.z};
}

// Every triangle's face normal, as the mesh data computes it, points away
// from the shape's centre: the faces are wound to be seen from outside.
void ExpectOutwardFaces(const tbPartGeometry& shape) {
    // Writing the bound as t + 2 < size avoids size - 2, which would wrap to a huge unsigned value
    // for an empty list. A shape without indices therefore passes with nothing checked, which is
    // why callers test the index count separately where it matters.
    for (std::size_t t = 0; t + 2 < shape.indices.size(); t += 3) {
        const pm::Vec3 p0 = Position(shape, t);
        const pm::Vec3 p1 = Position(shape, t + 1);
        const pm::Vec3 p2 = Position(shape, t + 2);
        // Both edges run towards p0. Flipping both signs leaves the cross product unchanged, so
        // this equals the cross of p1 - p0 and p2 - p0.
        const pm::Vec3 normal = pm::Normalize(pm::Cross(pm::Normalize(p0 - p1), pm::Normalize(p0 - p2)));
        const pm::Vec3 centroid = (p0 + p1 + p2) * (1.0f / 3.0f);
        // The centroid serves as the outward direction, which holds only for convex shapes with
        // the origin inside. A flat shape through the origin gives a dot product of 0 and would
        // fail however it is wound.
        EXPECT_GT(pm::Dot(normal, centroid), 0.0f) << "triangle " << t / 3;
    }
}

TEST(StmGenTest, TheUnitBoxSurvivesTheRoundTripThroughThePartFileReader) {
    const tbPartGeometry box = tools::stmgen::UnitBox();
    tbPartGeometry read;
    std::string error;
    ASSERT_TRUE(Tamber::Mesh::ReadPartFile(Tamber::Mesh::WritePartFile(box), read, error)) << error;
    // These two checks stop the test on a mismatch, so the loop below can't index past the end of
    // the vertices read.
    ASSERT_EQ(read.vertices.size(), 24u);
    ASSERT_EQ(read.indices, box.indices);
    for (std::size_t v = 0; v < box.vertices.size(); ++v) {
        EXPECT_EQ(read.vertices[v].position.x, box.vertices[v].position.x);
        EXPECT_EQ(read.vertices[v].position.y, box.vertices[v].position.y);
        EXPECT_EQ(read.vertices[v].position.z, box.vertices[v].position.z);
        EXPECT_EQ(read.vertices[v].uv.x, box.vertices[v].uv.x);
        EXPECT_EQ(read.vertices[v].uv.y, box.vertices[v].uv.y);
        // Each box corner has x at exactly -0.5 or 0.5, which also pins the size of the box and
        // not just its agreement with the source.
        EXPECT_EQ(std::abs(read.vertices[v].position.x), 0.5f);
    }
}

TEST(StmGenTest, EveryShapeIsWoundToBeSeenFromOutside) {
    ExpectOutwardFaces(tools::stmgen::UnitBox());
    const tbPartGeometry cylinder = tools::stmgen::UnitCylinder(16);
    // For 16 segments this is 68 vertices and 64 triangles (192 indices): two triangles per
    // segment round the side, and one per segment on each cap.
    EXPECT_EQ(cylinder.vertices.size(), 2u * 17u + 2u * 17u);
    EXPECT_EQ(cylinder.indices.size(), 3u * (2u * 16u + 2u * 16u));
    ExpectOutwardFaces(cylinder);
    const tbPartGeometry plane = tools::stmgen::UnitPlane();
    // The plane passes through the origin, so the outward check can't judge it. The normal of its
    // first triangle is compared with +y instead.
    const pm::Vec3 normal = pm::Normalize(pm::Cross(pm::Normalize(Position(plane, 0) - Position(plane, 1)),
                                                    pm::Normalize(Position(plane, 0) - Position(plane, 2))));
    EXPECT_GT(normal.y, 0.99f);
}

TEST(StmGenTest, TheMenuPlanesFaceTheCameraAndAwayFromIt) {
    for (const bool back : {false, true}) {
        const std::string text = tools::stmgen::MenuPlaneX(back);
        Tamber::Mesh::tbXPart part;
        std::string error;
        ASSERT_TRUE(Tamber::Mesh::ReadXPart(std::vector<std::uint8_t>(text.begin(), text.end()), "plane",
                                            part, error))
            << error;
        ASSERT_EQ(part.geometry.vertices.size(), 4u);
        // Vertex 0 is expected at the same corner for both values of `back`, so the facing has to
        // come from the winding and not from mirrored positions.
        EXPECT_EQ(part.geometry.vertices[0].position.x, -0.5f);
        EXPECT_EQ(part.geometry.vertices[0].position.y, 0.5f);
        EXPECT_EQ(part.geometry.vertices[2].uv.x, 1.0f);
        EXPECT_EQ(part.geometry.vertices[2].uv.y, 1.0f);
        // Must run before the normal is read below: the facing is judged by what the triangles'
        // winding yields here.
        Tamber::Mesh::ComputeNormalsAndFrames(part.geometry);
        EXPECT_EQ(part.geometry.vertices[0].normal.z, back ? 1.0f : -1.0f);
        ASSERT_EQ(part.textureNames.size(), 1u);
        EXPECT_EQ(part.textureNames[0], L"");
    }
}

// The radar's disc faces the viewer behind it: every triangle is wound
// clockwise as seen from -z, and it covers nearly the circle of radius 0.5.
TEST(StmGenTest, TheUnitDiscFacesMinusZ) {
    const tbPartGeometry disc = tools::stmgen::UnitDisc(32);
    ASSERT_EQ(disc.indices.size(), 3u * 32u);
    float area = 0.0f;
    for (std::size_t t = 0; t + 2 < disc.indices.size(); t += 3) {
        const pm::Vec3 p0 = Position(disc, t);
        const pm::Vec3 p1 = Position(disc, t + 1);
        const pm::Vec3 p2 = Position(disc, t + 2);
        // Left unnormalised on purpose: its z sign gives the facing, and its length is twice the
        // triangle's area, hence the 0.5 below.
        const pm::Vec3 cross = pm::Cross(p0 - p1, p0 - p2);
        EXPECT_LT(cross.z, 0.0f) << "triangle " << t / 3;
        area += 0.5f * pm::Length(cross);
    }
    // 32 triangles of radius 0.5 cover 4 * sin(2 pi / 32), about 0.7804, against 0.7854 for the
    // circle, so the gap of 0.005 fits the tolerance. One missing triangle (about 0.024) would
    // not.
    EXPECT_NEAR(area, 0.25f * 3.14159265f, 0.01f);
    tbPartGeometry read;
    std::string error;
    EXPECT_TRUE(Tamber::Mesh::ReadPartFile(Tamber::Mesh::WritePartFile(disc), read, error)) << error;
}

TEST(StmGenTest, TheGroundPlaneSpansItsSideFacingUpWithItsTextureRepeatedPerTile) {
    // Half of 8120 is 4060, the distance of each edge from the origin, and 8120 / 40 gives 203
    // repeats. All are whole numbers a float holds exactly, so equality is used.
    const tbPartGeometry ground = tools::stmgen::GroundPlane(8120.0f, 40.0f);
    ASSERT_EQ(ground.vertices.size(), 4u);
    for (const auto& vertex : ground.vertices) {
        EXPECT_EQ(std::abs(vertex.position.x), 4060.0f);
        EXPECT_EQ(vertex.position.y, 0.0f);
        EXPECT_EQ(std::abs(vertex.position.z), 4060.0f);
        EXPECT_TRUE(vertex.uv.x == 0.0f || vertex.uv.x == 203.0f) << vertex.uv.x;
        EXPECT_TRUE(vertex.uv.y == 0.0f || vertex.uv.y == 203.0f) << vertex.uv.y;
    }
    const pm::Vec3 normal =
        pm::Normalize(pm::Cross(pm::Normalize(Position(ground, 0) - Position(ground, 1)),
                                pm::Normalize(Position(ground, 0) - Position(ground, 2))));
    EXPECT_GT(normal.y, 0.99f);
}

TEST(StmGenTest, TheGeneratorWritesTheFilesTheGameAsksFor) {
    std::vector<std::string> names;
    for (const auto& file : tools::stmgen::GeneratedFiles()) {
        names.push_back(file.dataName);
        EXPECT_FALSE(file.bytes.empty());
    }
    // The whole list is compared in order, so adding, removing or reordering a generated file
    // means changing this list too. The entries from rc_1_br.stm on follow the order of
    // TrackPartFiles().
    EXPECT_EQ(names, (std::vector<std::string>{"Models/BoxUnit.stm",
                                               "Misc/Models/CylinderUnit.stm",
                                               "Models/PlaneUnit.stm",
                                               "Models/plane.x",
                                               "Models/planeB.x",
                                               "Models/number.x",
                                               "Common/Models/hud_radar_enemy.stm",
                                               "Models/GroundPlane.stm",
                                               "Level1/Models/steel/rc_1_br.stm",
                                               "Level1/Models/steel/rc_1_br2.stm",
                                               "Level1/Models/steel/rc_1_br3.stm",
                                               "Level1/Models/steel/rc_1_tfh.stm",
                                               "Level1/Models/steel/rc_1_tfm.stm",
                                               "Level1/Models/steel/rc_1_tfl.stm",
                                               "Level1/Models/steel/rc_1_ls.stm",
                                               "Level1/Models/steel/rc_1_ls2.stm",
                                               "Level1/Models/steel/rc_1_ls3.stm",
                                               "Level1/Models/steel/rc_1_lp.stm",
                                               "Level1/Models/steel/rc_1_lp2.stm",
                                               "Level1/Models/steel/rc_1_lp3.stm",
                                               "Level1/Models/steel/rc_1_ltr.stm",
                                               "Level1/Models/steel/rc_1_ltl.stm",
                                               "Level1/Models/steel/rc_1_lt.stm",
                                               "Models/Node.stm",
                                               "Models/NodeArrow.stm"}));
}

}  // namespace

namespace {

TEST(StmGenTest, APartWrittenAsTextXReadsBackWithItsTrianglesAndTextureCoordinates) {
    const tbPartGeometry box = tools::stmgen::UnitBox();
    const std::string text = tools::stmgen::PartX(box, "Box");
    Tamber::Mesh::tbXPart read;
    std::string error;
    // The span views the string's bytes without copying them, so `text` has to outlive the call.
    ASSERT_TRUE(Tamber::Mesh::ReadXPart(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), "box.x", read, error))
        << error;
    // All 24 vertices must come back: corners that share a position but belong to different faces
    // may not be merged, or the indices would no longer match.
    ASSERT_EQ(read.geometry.vertices.size(), box.vertices.size());
    EXPECT_EQ(read.geometry.indices, box.indices);
    for (std::size_t v = 0; v < box.vertices.size(); ++v) {
        EXPECT_EQ(read.geometry.vertices[v].position.x, box.vertices[v].position.x);
        EXPECT_EQ(read.geometry.vertices[v].position.y, box.vertices[v].position.y);
        EXPECT_EQ(read.geometry.vertices[v].position.z, box.vertices[v].position.z);
        EXPECT_EQ(read.geometry.vertices[v].uv.x, box.vertices[v].uv.x);
        EXPECT_EQ(read.geometry.vertices[v].uv.y, box.vertices[v].uv.y);
    }
    EXPECT_EQ(read.textureNames, (std::vector<std::wstring>{L""}));
}

// The new solids face outwards and keep within the unit cube; the cone's
// apex points down.
TEST(StmGenTest, TheOctahedronSphereAndConeFaceOutwards) {
    const tbPartGeometry octahedron = tools::stmgen::UnitOctahedron();
    EXPECT_EQ(octahedron.indices.size(), 3u * 8u);
    ExpectOutwardFaces(octahedron);
    const tbPartGeometry sphere = tools::stmgen::UnitSphere(8, 16);
    // The two bands at the poles have one triangle per segment and the six between them two: 2 *
    // 16 + 6 * 2 * 16 = 224 triangles.
    EXPECT_EQ(sphere.indices.size(), 3u * (2u * 8u - 2u) * 16u);
    ExpectOutwardFaces(sphere);
    const tbPartGeometry cone = tools::stmgen::UnitCone(16);
    // 16 triangles for the side and 16 for the base.
    EXPECT_EQ(cone.indices.size(), 3u * 2u * 16u);
    ExpectOutwardFaces(cone);
    // Starts above the highest allowed y, so the first vertex replaces it.
    float lowest = 1.0f;
    for (const auto& vertex : cone.vertices) {
        EXPECT_LE(std::abs(vertex.position.x), 0.5f);
        EXPECT_LE(std::abs(vertex.position.y), 0.5f);
        lowest = std::min(lowest, vertex.position.y);
        // Any vertex at the bottom must lie on the axis, which makes it a point and not a rim. The
        // check of `lowest` after the loop proves that such a vertex exists, so this branch can't
        // be skipped unnoticed.
        if (vertex.position.y == -0.5f) {
            EXPECT_EQ(vertex.position.x, 0.0f);
            EXPECT_EQ(vertex.position.z, 0.0f);
        }
    }
    EXPECT_EQ(lowest, -0.5f);
    for (const auto& vertex : sphere.vertices) {
        // Every vertex lies on the sphere itself; the tolerance allows for float rounding in the
        // computed positions.
        EXPECT_NEAR(pm::Length(pm::Vec3{vertex.position.x, vertex.position.y, vertex.position.z}), 0.5f,
                    1e-5f);
    }
}

}  // namespace
