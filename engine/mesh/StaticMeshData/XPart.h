#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/mesh/StaticMeshData/PartFile.h"

namespace Tamber::Mesh {

// A static part read from a text .x file: every mesh of the file in file
// order, its positions placed by its frame's combined matrix (the frame's
// transform times its parent's combined one), polygons cut into fans, the
// texture coordinates as written (zero without them); vertex and face order
// are kept, nothing is optimised or split. `textureNames` gets the first
// texture name of every material of every mesh, in order ("" for a material
// without one).
struct tbXPart {
    tbPartGeometry geometry;
    std::vector<std::wstring> textureNames;
};

// Parses the file's bytes; `name` names it in errors. Fails, leaving `out`
// untouched, when the reader refuses the file or the meshes hold more
// vertices than 16-bit indices address.
bool ReadXPart(std::span<const std::uint8_t> bytes, std::string_view name, tbXPart& out, std::string& error);

}  // namespace Tamber::Mesh
