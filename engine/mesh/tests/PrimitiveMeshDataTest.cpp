#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/PrimitiveMeshData/PrimitiveMeshDataPlatform.h"
#include "engine/mesh/tests/MeshFixture.h"
#include "engine/mesh/tests/PrimitiveTestSupport.h"
#include "platform/gfx_testing/RecordingDevice.h"
#include "platform/os/Fatal.h"

namespace primitive_test {
namespace {

using Tamber::Mesh::tbPrimitiveMeshDataPlatform;
using Tamber::Mesh::tbStaticMeshVertex;

constexpr float kTolerance = 1e-4f;

void ExpectNear(const pm::Vec3& actual, const pm::Vec3& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A leg standing on flat ground and a brace attached to it, with the ground
// and the record the mesh data keeps using.
struct BracedLeg {
    enum Joint { kByStart, kByEnd };

    Tamber::tbEventManager ground;
    FlatGround floor{ground, 2.0f};
    tbCylinderDesc* leg = nullptr;
    tbCylinderDesc* brace = nullptr;
    std::optional<tbPrimitiveDesc> desc;
    tbPrimitiveMeshDataPlatform* data = nullptr;
};

class PrimitiveMeshDataTest : public ::testing::Test {
protected:
    // Primitive mesh data of `descs` made through the mesh manager as a
    // primitive makes it.
    tbPrimitiveMeshDataPlatform* Make(const std::vector<const tbPrimitiveDesc*>& descs,
                                      const pm::Vec3& position = {}, const pm::Vec3& rotation = {},
                                      Tamber::tbIEventManager* ground = nullptr,
                                      const Tamber::tbProjectModel* model = nullptr) {
        const std::wstring name = L"Data " + std::to_wstring(m_Made++);
        return dynamic_cast<tbPrimitiveMeshDataPlatform*>(m_Session.Meshes()->CreatePrimitiveMeshData(
            name, position, rotation, descs, ground, model, 0, nullptr));
    }
    // A leg from (0, 10, 0) down to flat ground at y = 2 (nominally to
    // y = 0) and a brace from `start` to `end` attached (kind 2) to the leg
    // by its start or its end, built into `scene`.
    void BuildBracedLeg(BracedLeg& scene, const pm::Vec3& start, const pm::Vec3& end,
                        BracedLeg::Joint joint) {
        scene.leg = m_Records.Cylinder({0, 10, 0}, {0, 0, 0});
        scene.leg->extendToHit = 1;
        scene.brace = m_Records.Cylinder(start, end);
        if (joint == BracedLeg::kByStart) {
            scene.brace->startJoin = tbCylinderDesc::kAttach;
            scene.brace->startJoinIndex = 0;
        } else {
            scene.brace->endJoin = tbCylinderDesc::kAttach;
            scene.brace->endJoinIndex = 0;
        }
        scene.desc.emplace(m_Records.Desc(L"Part", {scene.leg, scene.brace}));
        scene.data = Make({&*scene.desc}, {}, {}, &scene.ground);
    }
    // The world position of vertex `v` of part `part`: the parts are stored
    // around their centre.
    static pm::Vec3 World(const tbPrimitiveMeshDataPlatform& data, int part, int v) {
        return PositionOf(data.GetPartVertices(part)[v]) + *data.GetPartCentre(part);
    }

    platform::gfx::testing::RecordingDevice m_Device;
    mesh_test::MeshSession m_Session{&m_Device};
    PrimitiveRecords m_Records;
    int m_Made = 0;
};

struct CountCase {
    std::vector<int> segments;
    int levels;
};

// Every cylinder is two rings of its segment count and 2 x segments
// triangles; every level is a whole copy of the part.
TEST_F(PrimitiveMeshDataTest, VertexAndIndexCountsFollowTheSegmentsOfEveryCylinder) {
    const std::vector<CountCase> cases = {
        {{3}, 1}, {{8}, 1}, {{12}, 2}, {{64}, 3}, {{1024}, 1}, {{8, 8, 8}, 2}, {{3, 16, 5}, 1},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.segments));
        std::vector<tbPrimitiveDataDesc*> shapes;
        int vertices = 0;
        for (std::size_t i = 0; i < c.segments.size(); ++i) {
            const float x = static_cast<float>(i) * 3.0f;
            shapes.push_back(m_Records.Cylinder({x, 0, 0}, {x, 5, 0}, 0.5f, c.segments[i]));
            vertices += 2 * c.segments[i];
        }
        std::vector<const tbPrimitiveLODDesc*> lods;
        lods.reserve(static_cast<std::size_t>(c.levels));
        for (int level = 0; level < c.levels; ++level) {
            lods.push_back(m_Records.Level(100.0f * static_cast<float>(level)));
        }
        const tbPrimitiveDesc desc = m_Records.Desc(L"Part", shapes, L"White", lods);
        tbPrimitiveMeshDataPlatform* data = Make({&desc});
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->GetPartVertexCount(0), vertices);
        EXPECT_EQ(data->GetTotalVertexCount(), vertices);
        ASSERT_EQ(data->GetLODCount(), c.levels);
        for (int level = 0; level < c.levels; ++level) {
            SCOPED_TRACE(level);
            EXPECT_EQ(data->GetPartTriangleCount(0, level), vertices);
            EXPECT_EQ(data->GetLOD(level)->triangleCount, vertices);
            EXPECT_EQ(data->GetLOD(level)->distance, 100.0f * static_cast<float>(level));
            const std::uint16_t* indices = data->GetPartIndices(0, level);
            ASSERT_NE(indices, nullptr);
            for (int i = 0; i < 3 * vertices; ++i) {
                ASSERT_LT(indices[i], vertices) << i;
            }
            ASSERT_NE(data->GetBuffers().GetIndexBuffer(level), nullptr);
            EXPECT_EQ(data->GetBuffers().GetIndexBuffer(level)->ByteSize(),
                      static_cast<std::size_t>(6 * vertices));
        }
        ASSERT_NE(data->GetBuffers().GetVertexBuffer(), nullptr);
        EXPECT_EQ(data->GetBuffers().GetVertexBuffer()->ByteSize(), static_cast<std::size_t>(60 * vertices));
    }
}

TEST_F(PrimitiveMeshDataTest, ALevelThatKeepsPartOfTheTrianglesStopsTheBuild) {
    for (float detail : {0.5f, 0.99f, 2.0f, -1.0f}) {
        SCOPED_TRACE(detail);
        const tbPrimitiveDesc desc =
            m_Records.Desc(L"Part", {m_Records.Cylinder({0, 0, 0}, {0, 10, 0})}, L"White",
                           {m_Records.Level(0.0f), m_Records.Level(50.0f, detail)});
        EXPECT_EQ(platform::os::CaptureFatalMessage([&] { Make({&desc}); }),
                  "Indices don't match in PrimitiveMeshData");
    }
}

// A vertical support of radius 0.5 from y = 0 to y = 10: its rings lie in
// y = 0 and y = 10, the first vertex at (0, 0, 0.5) and each vertex of the
// upper ring straight above its partner, every normal horizontal and
// outward, and the triangles wound so that, seen from outside, they turn
// clockwise (the side culling keeps).
TEST_F(PrimitiveMeshDataTest, AVerticalCylinderStandsOnItsRingsWithOutwardNormals) {
    tbCylinderDesc* cylinder = m_Records.Cylinder({0, 0, 0}, {0, 10, 0}, 0.5f, 8);
    const tbPrimitiveDesc desc = m_Records.Desc(L"Part", {cylinder});
    tbPrimitiveMeshDataPlatform* data = Make({&desc});
    ASSERT_EQ(data->GetPartVertexCount(0), 16);
    ASSERT_EQ(data->GetPartTriangleCount(0, 0), 16);
    ExpectNear(World(*data, 0, 0), {0.0f, 0.0f, 0.5f});
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        const pm::Vec3 low = World(*data, 0, k);
        const pm::Vec3 high = World(*data, 0, 8 + k);
        EXPECT_NEAR(low.y, 0.0f, kTolerance);
        EXPECT_NEAR(high.y, 10.0f, kTolerance);
        EXPECT_NEAR(std::hypot(low.x, low.z), 0.5f, kTolerance);
        EXPECT_NEAR(high.x, low.x, kTolerance);
        EXPECT_NEAR(high.z, low.z, kTolerance);
        const tbStaticMeshVertex& vertex = data->GetPartVertices(0)[k];
        ExpectNear(vertex.normal, pm::Normalize(pm::Vec3{low.x, 0.0f, low.z}));
        ExpectNear(vertex.tangent, {0.0f, 1.0f, 0.0f});
        ExpectNear(vertex.binormal, pm::Normalize(pm::Cross(vertex.normal, vertex.tangent)));
    }
    ExpectNear(cylinder->startPoint, {0, 0, 0});
    ExpectNear(cylinder->endPoint, {0, 10, 0});
    ExpectNear(*data->GetPartCentre(0), {0, 5, 0});
    ExpectNear(data->GetPartBoundingBox(0)->max, {0.5f, 5.0f, 0.5f});

    const std::uint16_t* indices = data->GetPartIndices(0, 0);
    for (int t = 0; t < 16; ++t) {
        const pm::Vec3 a = World(*data, 0, indices[static_cast<std::ptrdiff_t>(t) * 3]);
        const pm::Vec3 b = World(*data, 0, indices[static_cast<std::ptrdiff_t>(t) * 3 + 1]);
        const pm::Vec3 c = World(*data, 0, indices[static_cast<std::ptrdiff_t>(t) * 3 + 2]);
        const pm::Vec3 middle = (a + b + c) * (1.0f / 3.0f);
        EXPECT_GT(pm::Dot(pm::Cross(b - a, c - a), pm::Vec3{middle.x, 0.0f, middle.z}), 0.0f) << t;
    }
}

// Whichever way a straight cylinder points, its rings stay in step: the
// sides of the tube run parallel to its axis.
TEST_F(PrimitiveMeshDataTest, TheRingsOfAStraightCylinderStayInStep) {
    const std::vector<pm::Vec3> directions = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0},       {0, 0, -1},
                                              {1, 1, 1}, {-1, 2, 0}, {0.0005f, 1, 0}, {0, -1, 0.0005f}};
    for (const pm::Vec3& direction : directions) {
        SCOPED_TRACE(testing::Message() << direction.x << " " << direction.y << " " << direction.z);
        const pm::Vec3 axis = pm::Normalize(direction);
        const tbPrimitiveDesc desc = m_Records.Desc(
            L"Part", {m_Records.Cylinder({1, 2, 3}, pm::Vec3{1, 2, 3} + axis * 6.0f, 0.5f, 12)});
        tbPrimitiveMeshDataPlatform* data = Make({&desc});
        for (int k = 0; k < 12; ++k) {
            const pm::Vec3 side = World(*data, 0, 12 + k) - World(*data, 0, k);
            EXPECT_NEAR(pm::Length(side - axis * 6.0f), 0.0f, kTolerance) << k;
        }
    }
}

TEST_F(PrimitiveMeshDataTest, TextureModesRunAroundTheRingAndAlongTheLength) {
    struct ModeCase {
        int mode;
        float farV;
    };
    for (const ModeCase& c : std::vector<ModeCase>{{1, 1.0f}, {2, 12.0f}}) {
        SCOPED_TRACE(c.mode);
        const tbPrimitiveDesc desc = m_Records.Desc(
            L"Part", {m_Records.Cylinder({0, 0, 0}, {0, 12, 0}, 0.5f, 5)}, L"White", {}, c.mode);
        tbPrimitiveMeshDataPlatform* data = Make({&desc});
        const tbStaticMeshVertex* vertices = data->GetPartVertices(0);
        for (int k = 0; k < 5; ++k) {
            EXPECT_FLOAT_EQ(vertices[k].uv.x, static_cast<float>(k) / 4.0f);
            EXPECT_FLOAT_EQ(vertices[k].uv.y, 0.0f);
            EXPECT_FLOAT_EQ(vertices[5 + k].uv.x, static_cast<float>(k) / 4.0f);
            EXPECT_FLOAT_EQ(vertices[5 + k].uv.y, c.farV);
        }
    }
    // Any other mode maps the world's x and z over 2560 units about the origin.
    const tbPrimitiveDesc planar =
        m_Records.Desc(L"Part", {m_Records.Cylinder({0, 0, 0}, {0, 12, 0}, 0.5f, 5)}, L"White", {}, 0);
    tbPrimitiveMeshDataPlatform* data = Make({&planar}, {640, 0, -1280});
    for (int v = 0; v < 10; ++v) {
        const pm::Vec3 world = World(*data, 0, v);
        EXPECT_NEAR(data->GetPartVertices(0)[v].uv.x, (world.x + 1280.0f) / 2560.0f, 1e-5f);
        EXPECT_NEAR(data->GetPartVertices(0)[v].uv.y, (world.z + 1280.0f) / 2560.0f, 1e-5f);
    }
    EXPECT_NEAR(data->GetPartVertices(0)[0].uv.x, 0.75f, 1e-4f);
    EXPECT_NEAR(data->GetPartVertices(0)[0].uv.y, 0.0f + 0.5f / 2560.0f, 1e-4f);
}

// Two cylinders meeting at a right angle, each mitred with the other: both
// rings at the shared point lie in the plane through it perpendicular to the
// averaged direction, a 45-degree joint.
TEST_F(PrimitiveMeshDataTest, AMitredJointPutsBothRingsInThePlaneOfTheAveragedDirection) {
    for (const pm::Vec3& along : {pm::Vec3{1, 0, 0}, pm::Vec3{0, 0, -1}, pm::Vec3{0.6f, 0, 0.8f}}) {
        SCOPED_TRACE(testing::Message() << along.x << " " << along.z);
        const pm::Vec3 corner{0, 10, 0};
        tbCylinderDesc* leg = m_Records.Cylinder({0, 0, 0}, corner, 0.5f, 12);
        tbCylinderDesc* beam = m_Records.Cylinder(corner, corner + along * 10.0f, 0.5f, 12);
        leg->endJoin = tbCylinderDesc::kMitre;
        leg->endJoinIndex = 1;
        beam->startJoin = tbCylinderDesc::kMitre;
        beam->startJoinIndex = 0;
        const tbPrimitiveDesc desc = m_Records.Desc(L"Part", {leg, beam});
        tbPrimitiveMeshDataPlatform* data = Make({&desc});
        const pm::Vec3 normal = pm::Normalize(pm::Vec3{0, 1, 0} + along);
        for (int k = 0; k < 12; ++k) {
            SCOPED_TRACE(k);
            const pm::Vec3 legEnd = World(*data, 0, 12 + k);
            const pm::Vec3 beamStart = World(*data, 0, 24 + k);
            EXPECT_NEAR(pm::Dot(legEnd - corner, normal), 0.0f, kTolerance);
            EXPECT_NEAR(pm::Dot(beamStart - corner, normal), 0.0f, kTolerance);
            EXPECT_NEAR(pm::Length(legEnd - corner), 0.5f, kTolerance);
            EXPECT_NEAR(pm::Length(beamStart - corner), 0.5f, kTolerance);
            // Neither tube is twisted: each vertex of a mitred ring lies on
            // the side of its partner in the other ring of its cylinder.
            const pm::Vec3 legStart = World(*data, 0, k);
            const pm::Vec3 beamEnd = World(*data, 0, 36 + k);
            EXPECT_GT(pm::Dot(legEnd - corner, legStart - pm::Vec3{0, 0, 0}), 0.1f);
            EXPECT_GT(pm::Dot(beamStart - corner, beamEnd - (corner + along * 10.0f)), 0.1f);
            // The free ends stay square to their own axes.
            EXPECT_NEAR(World(*data, 0, k).y, 0.0f, kTolerance);
            EXPECT_NEAR(pm::Dot(World(*data, 0, 36 + k) - (corner + along * 10.0f), along), 0.0f, kTolerance);
        }
        ExpectNear(leg->endPoint, corner);
        ExpectNear(beam->startPoint, corner);
    }
}

// A brace attached by its start (kind 2) to an earlier leg starts on the
// leg's axis as built, at the fraction along the leg where its nominal start
// lies; the records keep the end centres of the last build.
TEST_F(PrimitiveMeshDataTest, AnAttachedStartLiesOnTheEarlierCylindersAxisAsBuilt) {
    // Nominally from (0, 5, 0), halfway down the leg's nominal length.
    BracedLeg scene;
    BuildBracedLeg(scene, {0, 5, 0}, {5, 5, 0}, BracedLeg::kByStart);
    // The leg was cut at the ground, y = 2: halfway along it is y = 6.
    ExpectNear(scene.leg->startPoint, {0, 10, 0});
    ExpectNear(scene.leg->endPoint, {0, 2, 0});
    ExpectNear(scene.brace->startPoint, {0, 6, 0});
    ExpectNear(scene.brace->endPoint, {5, 5, 0});
    for (int k = 0; k < 8; ++k) {
        EXPECT_NEAR(pm::Length(World(*scene.data, 0, 16 + k) - pm::Vec3{0, 6, 0}), 0.5f, kTolerance) << k;
    }
}

// A brace listed before the leg it rests on, as some supports list their
// stubs, still starts on the leg's axis as this build placed it: the build
// runs twice, also when it is built again after the primitive moved.
TEST_F(PrimitiveMeshDataTest, AStartAttachedToALaterCylinderLiesOnItsAxisAsBuilt) {
    BracedLeg scene;
    scene.brace = m_Records.Cylinder({0, 5, 0}, {5, 5, 0});
    scene.brace->startJoin = tbCylinderDesc::kAttach;
    scene.brace->startJoinIndex = 1;
    scene.leg = m_Records.Cylinder({0, 10, 0}, {0, 0, 0});
    scene.leg->extendToHit = 1;
    scene.desc.emplace(m_Records.Desc(L"Part", {scene.brace, scene.leg}));
    scene.data = Make({&*scene.desc}, {}, {}, &scene.ground);
    ASSERT_NE(scene.data, nullptr);
    ExpectNear(scene.leg->endPoint, {0, 2, 0});
    ExpectNear(scene.brace->startPoint, {0, 6, 0});
    for (int k = 0; k < 8; ++k) {
        EXPECT_NEAR(pm::Length(World(*scene.data, 0, k) - pm::Vec3{0, 6, 0}), 0.5f, kTolerance) << k;
    }
    // Moved 10 up, the leg runs from y = 20 to the ground: its middle is y = 11.
    scene.data->SetPosition({0, 10, 0});
    scene.data->BuildCylinders(1);
    ExpectNear(scene.leg->endPoint, {0, 2, 0});
    ExpectNear(scene.brace->startPoint, {0, 11, 0});
}

// A brace from the side whose far end attaches (kind 2) to the leg it
// leans on ends on the leg's axis as built, at the fraction along the leg
// where its nominal end lies, with its end ring square to its own axis there.
TEST_F(PrimitiveMeshDataTest, AnAttachedEndLiesOnTheEarlierCylindersAxisAsBuilt) {
    // Nominally to (0, 2.5, 0), three quarters down the leg's nominal length.
    BracedLeg scene;
    BuildBracedLeg(scene, {5, 2.5f, 0}, {0, 2.5f, 0}, BracedLeg::kByEnd);
    // The leg was cut at the ground, y = 2: three quarters along it is y = 4.
    ExpectNear(scene.leg->endPoint, {0, 2, 0});
    ExpectNear(scene.brace->startPoint, {5, 2.5f, 0});
    ExpectNear(scene.brace->endPoint, {0, 4, 0});
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        const pm::Vec3 end = World(*scene.data, 0, 24 + k);
        EXPECT_NEAR(pm::Length(end - pm::Vec3{0, 4, 0}), 0.5f, kTolerance);
        EXPECT_NEAR(end.x, 0.0f, kTolerance);
    }
}

// The start ring's frame gives both rings their normals: the mitred top ring
// of an upright leg keeps the start ring's, square to the leg. The start
// frame runs along +y with up +z and side -x, so vertex k at theta = k x 90
// degrees has the normal (-sin theta, 0, cos theta).
TEST_F(PrimitiveMeshDataTest, AMitredEndRingTakesTheNormalsOfTheStartRing) {
    tbCylinderDesc* leg = m_Records.Cylinder({0, 0, 0}, {0, 10, 0}, 0.5f, 4);
    tbCylinderDesc* beam = m_Records.Cylinder({0, 10, 0}, {10, 10, 0}, 0.5f, 4);
    leg->endJoin = tbCylinderDesc::kMitre;
    leg->endJoinIndex = 1;
    const tbPrimitiveDesc desc = m_Records.Desc(L"Part", {leg, beam});
    tbPrimitiveMeshDataPlatform* data = Make({&desc});
    const pm::Vec3 normals[] = {{0, 0, 1}, {-1, 0, 0}, {0, 0, -1}, {1, 0, 0}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        ExpectNear(data->GetPartVertices(0)[k].normal, normals[k]);
        ExpectNear(data->GetPartVertices(0)[4 + k].normal, normals[k]);
        // The mitred ring itself leans: its vertices lie in the plane whose
        // normal is (1, 1, 0) / sqrt 2 through the corner.
        EXPECT_NEAR(pm::Dot(World(*data, 0, 4 + k) - pm::Vec3{0, 10, 0}, pm::Normalize(pm::Vec3{1, 1, 0})),
                    0.0f, kTolerance);
    }
}

struct GroundCase {
    float groundHeight;
    float expectedEndY;
};

// A leg from y = 10 down to a nominal y = 0: the ground pick lengthens or
// shortens it to the hit and leaves it alone without one.
TEST_F(PrimitiveMeshDataTest, ALegEndsWhereItsPickRayMeetsTheGround) {
    for (const GroundCase& c : std::vector<GroundCase>{{-3.0f, -3.0f}, {3.0f, 3.0f}, {-20000.0f, 0.0f}}) {
        SCOPED_TRACE(c.groundHeight);
        Tamber::tbEventManager ground;
        FlatGround floor(ground, c.groundHeight);
        tbCylinderDesc* leg = m_Records.Cylinder({0, 10, 0}, {0, 0, 0});
        leg->extendToHit = 1;
        const tbPrimitiveDesc desc = m_Records.Desc(L"Part", {leg});
        tbPrimitiveMeshDataPlatform* data = Make({&desc}, {}, {}, &ground);
        EXPECT_EQ(floor.picks, 1);
        EXPECT_EQ(floor.lastFilter, 1);
        EXPECT_EQ(Tamber::Tamber::GetInstance()->GetPickFilter(), 1);
        ExpectNear(floor.lastStart, {0, 10, 0});
        ExpectNear(floor.lastEnd, {0, 5 - 10000, 0}, 1e-2f);
        ExpectNear(leg->endPoint, {0, c.expectedEndY, 0});
        EXPECT_NEAR(World(*data, 0, 8).y, c.expectedEndY, kTolerance);
    }
    // Without a ground world, or without the flag, there is no pick.
    Tamber::tbEventManager ground;
    FlatGround floor(ground, 3.0f);
    tbCylinderDesc* free = m_Records.Cylinder({0, 10, 0}, {0, 0, 0});
    tbCylinderDesc* unflagged = m_Records.Cylinder({0, 10, 0}, {0, 0, 0});
    unflagged->extendToHit = 1;
    const tbPrimitiveDesc a = m_Records.Desc(L"A", {free});
    const tbPrimitiveDesc b = m_Records.Desc(L"B", {unflagged});
    Make({&a}, {}, {}, &ground);
    Make({&b});
    EXPECT_EQ(floor.picks, 0);
    ExpectNear(free->endPoint, {0, 0, 0});
    ExpectNear(unflagged->endPoint, {0, 0, 0});
}

// The primitive's frame moves and turns every cylinder; a new position
// takes effect at the next build, which refills the vertex buffer.
TEST_F(PrimitiveMeshDataTest, ThePrimitivesFramePlacesTheCylindersAndARebuildFollowsIt) {
    tbCylinderDesc* beam = m_Records.Cylinder({0, 0, 0}, {0, 0, 10});
    const tbPrimitiveDesc desc = m_Records.Desc(L"Part", {beam});
    // A quarter turn of yaw takes +z to +x.
    tbPrimitiveMeshDataPlatform* data = Make({&desc}, {100, 0, 0}, {std::numbers::pi_v<float> / 2.0f, 0, 0});
    ExpectNear(beam->startPoint, {100, 0, 0});
    ExpectNear(beam->endPoint, {110, 0, 0});
    ExpectNear(*data->GetPartCentre(0), {105, 0, 0});

    data->SetPosition({0, 20, 0});
    EXPECT_EQ(beam->startPoint.x, 100.0f);
    data->BuildCylinders(1);
    ExpectNear(beam->startPoint, {0, 20, 0});
    ExpectNear(beam->endPoint, {10, 20, 0});
    ExpectNear(*data->GetPartCentre(0), {5, 20, 0});
    auto* bits = static_cast<const tbStaticMeshVertex*>(data->GetBuffers().GetVertexBuffer()->Lock());
    ASSERT_NE(bits, nullptr);
    for (int v = 0; v < 16; ++v) {
        ExpectNear(PositionOf(bits[v]), PositionOf(data->GetPartVertices(0)[v]));
    }
    data->GetBuffers().GetVertexBuffer()->Unlock();
}

// Twenty copies of a part: slots 1 to 14, then 1 to 6, whatever the scene
// model's slot modulus kind; copy k's indices are the part's moved by k parts.
TEST_F(PrimitiveMeshDataTest, InstanceSlotsRunModuloFourteenForEveryModulusKind) {
    const tbPrimitiveDesc desc = m_Records.Desc(L"Part", {m_Records.Cylinder({0, 0, 0}, {0, 1, 0}, 0.5f, 4)});
    for (int kind : {2, 30}) {
        SCOPED_TRACE(kind);
        Tamber::tbProjectModel model;
        model.batchCopies = 20;
        model.slotModulusKind = kind;
        tbPrimitiveMeshDataPlatform* data = Make({&desc}, {}, {}, nullptr, &model);
        ASSERT_EQ(data->GetBatchCopies(), 20);
        auto* bits = static_cast<const tbStaticMeshVertex*>(data->GetBuffers().GetVertexBuffer()->Lock());
        ASSERT_NE(bits, nullptr);
        for (int copy = 0; copy < 20; ++copy) {
            for (int v = 0; v < 8; ++v) {
                ASSERT_EQ(bits[copy * 8 + v].position.w, static_cast<float>(copy % 14 + 1)) << copy;
            }
        }
        data->GetBuffers().GetVertexBuffer()->Unlock();
        auto* indices = static_cast<const std::uint16_t*>(data->GetBuffers().GetIndexBuffer(0)->Lock());
        ASSERT_NE(indices, nullptr);
        const std::uint16_t* part = data->GetPartIndices(0, 0);
        for (int copy = 0; copy < 20; ++copy) {
            for (int i = 0; i < 24; ++i) {
                ASSERT_EQ(indices[copy * 24 + i], part[i] + 8 * copy);
            }
        }
        data->GetBuffers().GetIndexBuffer(0)->Unlock();
    }
}

TEST_F(PrimitiveMeshDataTest, RecordsThatCannotBeBuiltAreRefusedNamingTheMeshData) {
    tbCylinderDesc* flat = m_Records.Cylinder({0, 0, 0}, {0, 1, 0});
    flat->segments = 2;
    const tbPrimitiveDesc desc = m_Records.Desc(L"Legs", {flat});
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { Make({&desc}); }),
              "PrimitiveMeshData \"Data 0\": description \"Legs\": cylinder 0 has 2 segments, not 3 to 1024");

    // A rebuild reads the records again.
    tbCylinderDesc* leg = m_Records.Cylinder({0, 0, 0}, {0, 1, 0});
    const tbPrimitiveDesc sound = m_Records.Desc(L"Sound", {leg});
    tbPrimitiveMeshDataPlatform* data = Make({&sound});
    leg->direction = {};
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { data->BuildCylinders(1); }),
              "PrimitiveMeshData \"Data 1\": description \"Sound\": cylinder 0 has no direction");
    // A rebuild whose counts changed cannot refill the buffers.
    leg->direction = {0, 1, 0};
    leg->segments = 9;
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { data->BuildCylinders(1); }),
              "Vertices don't match in PrimitiveMeshData");

    EXPECT_EQ(platform::os::CaptureFatalMessage([] { tbPrimitiveMeshDataPlatform data(nullptr); }),
              "PrimitiveMeshData constructor error");
}

TEST_F(PrimitiveMeshDataTest, APartWhoseFirstShapeIsNoCylinderIsLeftEmpty) {
    auto other = std::make_unique<tbPrimitiveDataDesc>();
    const tbPrimitiveDesc empty = m_Records.Desc(L"Empty", {other.get()});
    const tbPrimitiveDesc none = m_Records.Desc(L"None", {});
    const tbPrimitiveDesc sound = m_Records.Desc(L"Sound", {m_Records.Cylinder({0, 0, 0}, {0, 1, 0})});
    tbPrimitiveMeshDataPlatform* data = Make({&empty, &sound, &none});
    ASSERT_EQ(data->GetPartCount(), 3);
    EXPECT_EQ(data->GetPartVertexCount(0), 0);
    EXPECT_EQ(data->GetPartVertices(0), nullptr);
    EXPECT_EQ(data->GetPartIndices(0, 0), nullptr);
    EXPECT_EQ(data->GetPartVertexCount(1), 16);
    EXPECT_EQ(data->GetPartVertexCount(2), 0);
    EXPECT_EQ(data->GetLODCount(), 1);
    EXPECT_EQ(data->GetLOD(0)->triangleCount, 16);
    // The second part's indices follow the first (empty) part's vertices.
    auto* indices = static_cast<const std::uint16_t*>(data->GetBuffers().GetIndexBuffer(0)->Lock());
    EXPECT_EQ(indices[0], data->GetPartIndices(1, 0)[0]);
    data->GetBuffers().GetIndexBuffer(0)->Unlock();

    // A later shape of another kind in a cylinder part is refused.
    const tbPrimitiveDesc mixed =
        m_Records.Desc(L"Mixed", {m_Records.Cylinder({0, 0, 0}, {0, 1, 0}), other.get()});
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { Make({&mixed}); }),
              "PrimitiveMeshData \"Data 1\": description \"Mixed\": shape 1 is not a cylinder");
}

TEST_F(PrimitiveMeshDataTest, PartAccessorsAnswerOutOfRangeIndicesAsDocumented) {
    const tbPrimitiveDesc a = m_Records.Desc(L"A", {m_Records.Cylinder({0, 0, 0}, {0, 1, 0})}, L"White",
                                             {m_Records.Level(0.0f), m_Records.Level(10.0f)});
    const tbPrimitiveDesc b = m_Records.Desc(L"B", {m_Records.Cylinder({5, 0, 0}, {5, 2, 0}, 0.5f, 4)});
    tbPrimitiveMeshDataPlatform* data = Make({&a, &b});
    EXPECT_EQ(data->GetName(), L"Data 0");
    EXPECT_EQ(data->IsDrawable(), 1);
    EXPECT_EQ(data->GetUserIndex(), -1);
    EXPECT_EQ(data->GetLODLimit(), -1);
    EXPECT_EQ(data->GetPartVertexCount(2), 0);
    EXPECT_EQ(data->GetPartTriangleCount(1, 1), 0);
    EXPECT_EQ(data->GetPartTriangleCount(0, 1), 16);
    EXPECT_EQ(data->GetPartTriangleCount(-1, 0), 0);
    EXPECT_EQ(data->GetPartVertices(7), data->GetPartVertices(0));
    EXPECT_EQ(data->GetPartIndices(7, 0), data->GetPartIndices(0, 1));
    EXPECT_EQ(data->GetPartIndices(1, 5), data->GetPartIndices(1, 0));
    EXPECT_EQ(data->GetPartCentre(9), data->GetPartCentre(0));
    pm::Vec3 offset{1, 1, 1};
    EXPECT_EQ(data->GetPartOffset(offset, 1), 1);
    ExpectNear(offset, {0, 0, 0});
    EXPECT_EQ(data->GetPartValueB(1), 1.0f);
    EXPECT_EQ(data->SetPartValueA(2, 5), 0);
    EXPECT_EQ(data->SetPartValueA(1, 5), 1);
    EXPECT_EQ(data->GetPartValueA(1), 5);
    // Levels count every part that has them.
    EXPECT_EQ(data->GetLOD(0)->triangleCount, 16 + 8);
    EXPECT_EQ(data->GetLOD(1)->triangleCount, 16);
}

}  // namespace
}  // namespace primitive_test
