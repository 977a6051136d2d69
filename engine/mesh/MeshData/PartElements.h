#pragma once

#include "platform/math/Types.h"

namespace Tamber {
class tbGroup;
class tbIMeshData;
class tbInstance;
}  // namespace Tamber

namespace Tamber::Mesh {

// Fills `group` of `instance` with max(parts, count) elements ("<group>
// Element <k>"), element k showing part k mod parts of `data` at the part's
// centre times `scale` with the part's box, composed into the instance's
// frame. Mesh data without parts leaves the group empty.
void AddPartElements(tbInstance& instance, tbGroup& group, const tbIMeshData& data,
                     const platform::math::Vec3& scale, int count);

// After `data` was rebuilt: puts every element k of `group` back at the
// centre and box of part k mod parts, composed into the frame of `instance`.
// Mesh data without parts changes nothing.
void ResetPartElements(const tbInstance& instance, tbGroup& group, const tbIMeshData& data);

}  // namespace Tamber::Mesh
