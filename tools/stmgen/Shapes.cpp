/*
 * Builds simple meshes around the origin and packs a fixed set of them as model files. The unit
 * solids measure 1 across, so a caller's scale is directly a size. Triangles are wound clockwise
 * as seen from the side their normal points to, in a left-handed frame; there the cross product of
 * the first two edges points along the normal. Rounded sides share smooth normals on the cylinder,
 * while the octahedron, sphere and cone are flat-shaded with three vertices per triangle. Meshes
 * leave either as binary part files or as .x text.
 */
#include "tools/stmgen/Shapes.h"

#include <cmath>
#include <numbers>
#include <utility>

#include <fmt/format.h>

#include "platform/math/Math.h"
#include "tools/stmgen/TrackParts.h"

namespace tools::stmgen {

namespace pm = platform::math;
using Tamber::Mesh::tbPartGeometry;
using Tamber::Mesh::tbStaticMeshVertex;

namespace {

// Tangent and binormal are not filled in here; they keep what the empty initialiser gives them.
tbStaticMeshVertex Vertex(const pm::Vec3& position, const pm::Vec3& normal, float u, float v) {
    tbStaticMeshVertex vertex{};
    vertex.position = {position.x, position.y, position.z, 0.0f};
    vertex.normal = normal;
    vertex.uv = {u, v};
    return vertex;
}

// Indices are narrowed to 16 bits without a check, so a mesh must stay within 65536 vertices. The
// flat-shaded sphere grows fastest, by 6 * segments * (rings - 1).
void AddTriangle(tbPartGeometry& geometry, int a, int b, int c) {
    for (int index : {a, b, c}) {
        geometry.indices.push_back(static_cast<std::uint16_t>(index));
    }
}

// A square face around `centre` seen from outside along -normal with `up`
// pointing up on screen; the right edge follows the left-handed look-at frame.
void AddFace(tbPartGeometry& geometry, const pm::Vec3& centre, const pm::Vec3& normal, const pm::Vec3& up) {
    // `up` and `normal` must be unit vectors at right angles, or the face is no longer 1 by 1.
    const pm::Vec3 right = pm::Cross(up, -normal);
    const int first = static_cast<int>(geometry.vertices.size());
    geometry.vertices.push_back(Vertex(centre - right * 0.5f + up * 0.5f, normal, 0.0f, 0.0f));
    geometry.vertices.push_back(Vertex(centre + right * 0.5f + up * 0.5f, normal, 1.0f, 0.0f));
    geometry.vertices.push_back(Vertex(centre + right * 0.5f - up * 0.5f, normal, 1.0f, 1.0f));
    geometry.vertices.push_back(Vertex(centre - right * 0.5f - up * 0.5f, normal, 0.0f, 1.0f));
    AddTriangle(geometry, first, first + 1, first + 2);
    AddTriangle(geometry, first, first + 2, first + 3);
}

}  // namespace

tbPartGeometry UnitBox() {
    tbPartGeometry box;
    const pm::Vec3 up{0.0f, 1.0f, 0.0f};
    AddFace(box, {0.0f, 0.0f, -0.5f}, {0.0f, 0.0f, -1.0f}, up);
    AddFace(box, {0.5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, up);
    AddFace(box, {0.0f, 0.0f, 0.5f}, {0.0f, 0.0f, 1.0f}, up);
    AddFace(box, {-0.5f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, up);
    // The top and bottom faces need an `up` off the y axis; +z and -z put their textures upright
    // when the view tips over from the front face at -z.
    AddFace(box, {0.0f, 0.5f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    AddFace(box, {0.0f, -0.5f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, -1.0f});
    return box;
}

tbPartGeometry UnitCylinder(int segments) {
    // Fewer than three steps enclose no area, so smaller counts, zero and negative ones included,
    // are raised to 3.
    segments = segments < 3 ? 3 : segments;
    tbPartGeometry cylinder;
    // Step 0 lies at +z and the angle grows towards +x: of 16 steps, step 4 is at (0.5, y, 0).
    auto ring = [segments](int i, float y) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        return pm::Vec3{0.5f * std::sin(angle), y, 0.5f * std::cos(angle)};
    };
    // Sides: a top and a bottom vertex per ring step, the seam doubled for
    // its texture coordinates. Seen from outside the angle grows leftwards.
    for (int i = 0; i <= segments; ++i) {
        const pm::Vec3 top = ring(i, 0.5f);
        const pm::Vec3 normal = pm::Normalize(pm::Vec3{top.x, 0.0f, top.z});
        // Runs against the angle, so the texture reads left to right from outside: of 16 steps,
        // step 0 has u = 1, step 4 has 0.75 and step 16 has 0. Without the doubled seam the last
        // strip would run from 1/16 back to 1.
        const float u = 1.0f - static_cast<float>(i) / static_cast<float>(segments);
        cylinder.vertices.push_back(Vertex(top, normal, u, 0.0f));
        cylinder.vertices.push_back(Vertex(ring(i, -0.5f), normal, u, 1.0f));
    }
    for (int i = 0; i < segments; ++i) {
        // Each step added a top and then a bottom vertex, so tops have even indices and the bottom
        // below is one higher. Step i + 1 is to the left of step i.
        const int right = 2 * i;
        const int left = 2 * (i + 1);
        AddTriangle(cylinder, left, right, right + 1);
        AddTriangle(cylinder, left, right + 1, left + 1);
    }
    // Caps: a centre and a ring each.
    for (const float y : {0.5f, -0.5f}) {
        // The caps repeat the rim's positions because their normals point up or down, not
        // outwards. For 16 segments the mesh has 34 side and 34 cap vertices.
        const pm::Vec3 normal{0.0f, y > 0.0f ? 1.0f : -1.0f, 0.0f};
        const int centre = static_cast<int>(cylinder.vertices.size());
        cylinder.vertices.push_back(Vertex({0.0f, y, 0.0f}, normal, 0.5f, 0.5f));
        for (int i = 0; i < segments; ++i) {
            const pm::Vec3 p = ring(i, y);
            cylinder.vertices.push_back(Vertex(p, normal, 0.5f + p.x, 0.5f - p.z));
        }
        for (int i = 0; i < segments; ++i) {
            const int a = centre + 1 + i;
            // The last triangle wraps round to the first rim vertex. No doubled seam is needed, as
            // the cap's texture is laid flat from x and z.
            const int b = centre + 1 + (i + 1) % segments;
            // The angle grows clockwise seen from above, so the bottom cap swaps its rim corners
            // to face down.
            if (y > 0.0f) {
                AddTriangle(cylinder, centre, a, b);
            } else {
                AddTriangle(cylinder, centre, b, a);
            }
        }
    }
    return cylinder;
}

namespace {

// One flat-shaded triangle of a convex solid around the origin, wound so
// that it faces away from the origin.
void AddOutwardTriangle(tbPartGeometry& geometry, pm::Vec3 a, pm::Vec3 b, pm::Vec3 c) {
    pm::Vec3 normal = pm::Cross(b - a, c - a);
    // The sum of the corners is three times the triangle's centre, which points outwards when the
    // origin is inside the solid. The first upper face of the octahedron gives a normal of (-0.25,
    // -0.25, -0.25) against a sum of (0.5, 0.5, 0.5), so its corners are swapped; the lower one
    // passes as it is.
    if (pm::Dot(normal, a + b + c) < 0.0f) {
        std::swap(b, c);
        normal = -normal;
    }
    // The corners must not lie on one line, as the cross product is then zero and has no
    // direction.
    normal = pm::Normalize(normal);
    const int first = static_cast<int>(geometry.vertices.size());
    // The texture is projected along z: x = -0.5 gives u = 0 and y = 0.5 gives v = 0. Opposite
    // sides of a solid therefore show the same part of it.
    geometry.vertices.push_back(Vertex(a, normal, 0.5f + a.x, 0.5f - a.y));
    geometry.vertices.push_back(Vertex(b, normal, 0.5f + b.x, 0.5f - b.y));
    geometry.vertices.push_back(Vertex(c, normal, 0.5f + c.x, 0.5f - c.y));
    AddTriangle(geometry, first, first + 1, first + 2);
}

}  // namespace

tbPartGeometry UnitOctahedron() {
    tbPartGeometry octahedron;
    const pm::Vec3 top{0.0f, 0.5f, 0.0f};
    const pm::Vec3 bottom{0.0f, -0.5f, 0.0f};
    const pm::Vec3 rim[] = {{0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.5f}, {-0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, -0.5f}};
    // Going round the rim pairs each corner with the next, the last with the first, for eight
    // triangles and 24 vertices. The winding of the arguments does not matter, as
    // AddOutwardTriangle settles it.
    for (int i = 0; i < 4; ++i) {
        const pm::Vec3& a = rim[i];
        const pm::Vec3& b = rim[(i + 1) % 4];
        AddOutwardTriangle(octahedron, top, a, b);
        AddOutwardTriangle(octahedron, bottom, a, b);
    }
    return octahedron;
}

tbPartGeometry UnitSphere(int rings, int segments) {
    // Two rings are the least that give a solid, a double cone joined at the equator.
    rings = rings < 2 ? 2 : rings;
    segments = segments < 3 ? 3 : segments;
    tbPartGeometry sphere;
    const float pi = std::numbers::pi_v<float>;
    // Ring 0 is the pole at +y and the last ring the pole at -y; segments start at +z and grow
    // towards +x, as on the cylinder.
    auto point = [&](int ring, int segment) {
        const float polar = pi * static_cast<float>(ring) / static_cast<float>(rings);
        const float around = 2.0f * pi * static_cast<float>(segment) / static_cast<float>(segments);
        return pm::Vec3{0.5f * std::sin(polar) * std::sin(around), 0.5f * std::cos(polar),
                        0.5f * std::sin(polar) * std::cos(around)};
    };
    for (int ring = 0; ring < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            const pm::Vec3 a = point(ring, segment);
            const pm::Vec3 b = point(ring, segment + 1);
            const pm::Vec3 c = point(ring + 1, segment);
            const pm::Vec3 d = point(ring + 1, segment + 1);
            // In the first ring a and b are both the top pole, so this half of the cell has no
            // area and no normal.
            if (ring > 0) {
                AddOutwardTriangle(sphere, a, b, d);
            }
            // Likewise c and d meet at the bottom pole in the last ring. For 8 rings and 16
            // segments, 2 * 16 + 6 * 32 = 224 triangles remain.
            if (ring + 1 < rings) {
                AddOutwardTriangle(sphere, a, d, c);
            }
        }
    }
    return sphere;
}

tbPartGeometry UnitCone(int segments) {
    segments = segments < 3 ? 3 : segments;
    tbPartGeometry cone;
    const float pi = std::numbers::pi_v<float>;
    // The cone stands on its tip: the apex is at the bottom and the flat base at the top. The
    // origin lies inside it, as AddOutwardTriangle requires.
    const pm::Vec3 apex{0.0f, -0.5f, 0.0f};
    const pm::Vec3 centre{0.0f, 0.5f, 0.0f};
    auto rim = [&](int i) {
        const float angle = 2.0f * pi * static_cast<float>(i) / static_cast<float>(segments);
        return pm::Vec3{0.5f * std::sin(angle), 0.5f, 0.5f * std::cos(angle)};
    };
    for (int i = 0; i < segments; ++i) {
        // The rim needs no wrap: its last point is computed from the full turn and the triangles
        // share no vertices.
        AddOutwardTriangle(cone, apex, rim(i), rim(i + 1));
        AddOutwardTriangle(cone, centre, rim(i), rim(i + 1));
    }
    return cone;
}

// Faces up, with the texture's top towards +z and its right towards +x.
tbPartGeometry UnitPlane() {
    tbPartGeometry plane;
    AddFace(plane, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    return plane;
}

tbPartGeometry GroundPlane(float side, float tile) {
    tbPartGeometry plane = UnitPlane();
    // The texture coordinates run up to this number, so the texture must repeat beyond 1. A side
    // of 8120 with a tile of 40 gives 203 repeats; `tile` must not be 0.
    const float repeats = side / tile;
    for (tbStaticMeshVertex& vertex : plane.vertices) {
        vertex.position.x *= side;
        vertex.position.z *= side;
        vertex.uv.x *= repeats;
        vertex.uv.y *= repeats;
    }
    return plane;
}

tbPartGeometry UnitDisc(int segments) {
    segments = segments < 3 ? 3 : segments;
    tbPartGeometry disc;
    const pm::Vec3 normal{0.0f, 0.0f, -1.0f};
    // Vertex 0 is the centre, which the triangles below share; the rim follows from 1.
    disc.vertices.push_back(Vertex({}, normal, 0.5f, 0.5f));
    for (int i = 0; i < segments; ++i) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        const pm::Vec3 p{0.5f * std::sin(angle), 0.5f * std::cos(angle), 0.0f};
        disc.vertices.push_back(Vertex(p, normal, 0.5f + p.x, 0.5f - p.y));
    }
    // Seen from -z the angle grows clockwise, from the top towards +x.
    for (int i = 0; i < segments; ++i) {
        AddTriangle(disc, 0, 1 + i, 1 + (i + 1) % segments);
    }
    return disc;
}

// Both planes have the same corners and texture coordinates. Only the order of the triangle
// corners, the mesh name and the file's comment differ: swapping the last two corners turns the
// visible side from -z to +z.
std::string MenuPlaneX(bool back) {
    // Corners top left, top right, bottom right, bottom left as seen from -z.
    const char* faces = back ? "2;\n 3;0,2,1;,\n 3;0,3,2;;\n" : "2;\n 3;0,1,2;,\n 3;0,2,3;;\n";
    // Doubled braces come out as single ones, since fmt reads a lone brace as a placeholder.
    return fmt::format(
        "xof 0302txt 0032\n"
        "// A unit picture plane for the menus, facing {}.\n"
        "Mesh {} {{\n"
        " 4;\n"
        " -0.500000;0.500000;0.000000;,\n"
        " 0.500000;0.500000;0.000000;,\n"
        " 0.500000;-0.500000;0.000000;,\n"
        " -0.500000;-0.500000;0.000000;;\n"
        " {}"
        " MeshTextureCoords {{\n"
        "  4;\n"
        "  0.000000;0.000000;,\n"
        "  1.000000;0.000000;,\n"
        "  1.000000;1.000000;,\n"
        "  0.000000;1.000000;;\n"
        " }}\n"
        " MeshMaterialList {{\n"
        "  1;\n"
        "  2;\n"
        "  0,\n"
        "  0;\n"
        "  Material {{\n"
        "   1.000000;1.000000;1.000000;1.000000;;\n"
        "   0.000000;\n"
        "   0.000000;0.000000;0.000000;;\n"
        "   0.000000;0.000000;0.000000;;\n"
        "  }}\n"
        " }}\n"
        "}}\n",
        back ? "+z" : "-z", back ? "PlaneB" : "Plane", faces);
}

// Writes positions and texture coordinates only; the part's normals are dropped. It needs at least
// one vertex and one triangle, because each list is closed by its last element: entries end in a
// comma, the last one in a semicolon.
std::string PartX(const tbPartGeometry& part, std::string_view meshName) {
    std::string text = fmt::format("xof 0302txt 0032\nMesh {} {{\n {};\n", meshName, part.vertices.size());
    const std::size_t vertices = part.vertices.size();
    for (std::size_t v = 0; v < vertices; ++v) {
        const auto& p = part.vertices[v].position;
        text += fmt::format(" {:.6f};{:.6f};{:.6f};{}\n", p.x, p.y, p.z, v + 1 == vertices ? ";" : ",");
    }
    // The indices are a plain triangle list, three to a face; 36 indices of a box make 12 faces.
    const std::size_t faces = part.indices.size() / 3;
    text += fmt::format(" {};\n", faces);
    for (std::size_t f = 0; f < faces; ++f) {
        text += fmt::format(" 3;{},{},{};{}\n", part.indices[3 * f], part.indices[3 * f + 1],
                            part.indices[3 * f + 2], f + 1 == faces ? ";" : ",");
    }
    text += fmt::format(" MeshTextureCoords {{\n  {};\n", vertices);
    for (std::size_t v = 0; v < vertices; ++v) {
        const auto& uv = part.vertices[v].uv;
        text += fmt::format("  {:.6f};{:.6f};{}\n", uv.x, uv.y, v + 1 == vertices ? ";" : ",");
    }
    text += fmt::format(
        " }}\n"
        " MeshMaterialList {{\n  1;\n  {};\n",
        faces);
    // One material index per face, all 0, as the list holds a single material.
    for (std::size_t f = 0; f < faces; ++f) {
        text += fmt::format("  0{}\n", f + 1 == faces ? ";" : ",");
    }
    // Appended as it is, without fmt, so these braces stay single.
    text +=
        "  Material {\n"
        "   1.000000;1.000000;1.000000;1.000000;;\n"
        "   0.000000;\n"
        "   0.000000;0.000000;0.000000;;\n"
        "   0.000000;0.000000;0.000000;;\n"
        "  }\n"
        " }\n"
        "}\n";
    return text;
}

// Returns pairs of a path and the file's bytes in memory; nothing is written to disk here.
std::vector<tbGeneratedFile> GeneratedFiles() {
    auto text = [](const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    std::vector<tbGeneratedFile> files{
        {"Models/BoxUnit.stm", Tamber::Mesh::WritePartFile(UnitBox())},
        {"Misc/Models/CylinderUnit.stm", Tamber::Mesh::WritePartFile(UnitCylinder(16))},
        {"Models/PlaneUnit.stm", Tamber::Mesh::WritePartFile(UnitPlane())},
        {"Models/plane.x", text(MenuPlaneX(false))},
        {"Models/planeB.x", text(MenuPlaneX(true))},
        {"Models/number.x", text(MenuPlaneX(false))},
        {"Common/Models/hud_radar_enemy.stm", Tamber::Mesh::WritePartFile(UnitDisc(32))},
        // The stand-in level's ground: as wide as its quad tree, a tile every 40 feet.
        {"Models/GroundPlane.stm", Tamber::Mesh::WritePartFile(GroundPlane(8120.0f, 40.0f))},
    };
    // Further lists of parts can join inside the braces; they are appended after the fixed files,
    // in the order given.
    for (const std::vector<tbGeneratedFile>& more : {TrackPartFiles()}) {
        files.insert(files.end(), more.begin(), more.end());
    }
    return files;
}

}  // namespace tools::stmgen
