#pragma once

#include <vector>

#include "engine/mesh/StaticMeshData/PartFile.h"
#include "tools/stmgen/Shapes.h"

namespace tools::stmgen {

// The coaster's part files, in feet in the frame the track gives them (x
// across, y up, z along the track):
// - the entity parts under "Level1/Models/steel/": ties ("rc_1_br*", from the
//   spine up to the two rails), the start frame ("rc_1_tf*"), side stairs
//   ("rc_1_ls*"), lamp posts ("rc_1_lp*"), the lamp arms ("rc_1_ltr",
//   "rc_1_ltl") and lamp heads ("rc_1_lt"), three levels of detail where the
//   track asks for three, each level fewer boxes than the one before;
// - the node markers "Models/Node.stm" (a cube of side 2) and
//   "Models/NodeArrow.stm" (an arrow 10 long along +z).
std::vector<tbGeneratedFile> TrackPartFiles();

// A box of `size` centred on `centre`, wound to be seen from outside.
Tamber::Mesh::tbPartGeometry Box(const platform::math::Vec3& centre, const platform::math::Vec3& size);

}  // namespace tools::stmgen
