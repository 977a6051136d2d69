#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/mesh/StaticMeshData/PartFile.h"
#include "tools/stmgen/Shapes.h"

namespace tools::stmgen {

// A part built from a text description (data/Models/<name>.txt): one solid
// per line, in feet,
//   box <size x y z> <offset x y z> [yaw degrees]
//   cylinder <diameter> <height> <offset x y z> [yaw degrees]
// each the unit box or cylinder scaled to its size, turned about y by the
// yaw and moved by the offset;
//   quad <width> <height> <centre x y z> <facing x y z>
// one face seen from the side the facing axis (1 or -1 on one axis) points
// to, its texture upright (top along +y, or +z when it faces up or down),
// and optionally
//   output <data name>
// where the part goes (into `output`, left as it is without the line).
// '#' starts a comment. Null with `error` naming the file and line on a bad
// line, or when the part would hold more vertices than a part file may.
std::optional<Tamber::Mesh::tbPartGeometry> ParseShapeDescription(std::string_view text,
                                                                  std::string_view source, std::string& error,
                                                                  std::string* output = nullptr);

// Every description <name>.txt in `folder`: as "Models/<name>.stm", or at
// its output, a text ".x" file when that name ends so; false with `error` at
// the first that cannot be read. A missing folder has none.
bool DescribedShapeFiles(const std::filesystem::path& folder, std::vector<tbGeneratedFile>& files,
                         std::string& error);

}  // namespace tools::stmgen
