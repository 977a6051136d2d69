#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/mesh/StaticMeshData/PartFile.h"

namespace tools::stmgen {

// Unit shapes for the data set's part files. Every face is wound clockwise
// as seen from outside (the side Direct3D-style culling keeps), with texture
// coordinates (0, 0) at a face's top left and (1, 1) at its bottom right.

// A cube from -0.5 to 0.5: four vertices per face, 24 in all, 12 triangles.
Tamber::Mesh::tbPartGeometry UnitBox();
// A cylinder of radius 0.5 from y -0.5 to 0.5 around the y axis, with
// `segments` sides (at least 3) and both caps.
Tamber::Mesh::tbPartGeometry UnitCylinder(int segments);
// A square from -0.5 to 0.5 in the x-z plane, facing +y.
Tamber::Mesh::tbPartGeometry UnitPlane();
// Flat-shaded solids within the cube from -0.5 to 0.5, three vertices per
// triangle: the octahedron of the six face centres (8 triangles); the
// sphere of radius 0.5 in `rings` bands of `segments` (at least 2 and 3);
// and the cone of radius 0.5 with its base at y 0.5 and its apex at y -0.5,
// pointing down (a marker's head), with `segments` sides and its base.
Tamber::Mesh::tbPartGeometry UnitOctahedron();
Tamber::Mesh::tbPartGeometry UnitSphere(int rings, int segments);
Tamber::Mesh::tbPartGeometry UnitCone(int segments);

// The flat ground of a level without terrain: a square of side `side`
// centred on the origin in the x-z plane, facing +y, its texture repeated
// once every `tile` along both edges.
Tamber::Mesh::tbPartGeometry GroundPlane(float side, float tile);

// A disc of radius 0.5 around the origin in the x-y plane facing -z, made of
// `segments` (at least 3) triangles around its centre: the radar's disc and
// blips.
Tamber::Mesh::tbPartGeometry UnitDisc(int segments);

// A text .x file of one square from -0.5 to 0.5 in the x-y plane facing -z
// (`back`: facing +z), with texture coordinates and one untextured white
// material: the menus' picture planes and the 3D numbers' glyph quad.
std::string MenuPlaneX(bool back);

// A text .x file of `part`'s positions, triangles and texture coordinates
// as one mesh `meshName` with one untextured white material.
std::string PartX(const Tamber::Mesh::tbPartGeometry& part, std::string_view meshName);

// One output of the generator: a data name and its bytes.
struct tbGeneratedFile {
    std::string dataName;
    std::vector<std::uint8_t> bytes;
};

// Every file the generator writes.
std::vector<tbGeneratedFile> GeneratedFiles();

}  // namespace tools::stmgen
