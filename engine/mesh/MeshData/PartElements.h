#pragma once

#include <functional>
#include <string_view>

#include "platform/math/Types.h"

namespace Tamber {
class tbElement;
class tbGroup;
class tbIMeshData;
class tbInstance;
}  // namespace Tamber

namespace Tamber::Mesh {

// Whether the elements of a part are turned by the part's offset, read as
// degrees.
enum class tbPartTurn { kNone, kByOffset };

// Makes the element named `name` of a group at `offset` with `box`, turned by
// `degrees`, to show part `part`; returns it (owned by the group).
using tbMakePartElementFn =
    std::function<tbElement*(std::wstring_view name, const platform::math::Vec3& offset,
                             const platform::math::Box& box, const platform::math::Vec3& degrees, int part)>;

// Fills `group` of `instance` with max(parts, count) elements ("<group>
// Element <k>"), element k showing part k mod parts of `data` at the part's
// centre times `scale` with the part's box (turned as `turn` says), composed
// into the instance's frame. `make` makes each element; without it the
// group's own CreateElement does. Mesh data without parts leaves the group
// empty.
void AddPartElements(tbInstance& instance, tbGroup& group, const tbIMeshData& data,
                     const platform::math::Vec3& scale, int count, tbPartTurn turn = tbPartTurn::kNone,
                     const tbMakePartElementFn& make = {});

// After `data` was rebuilt: puts every element k of `group` back at the
// centre and box of part k mod parts, composed into the frame of `instance`.
// Mesh data without parts changes nothing.
void ResetPartElements(const tbInstance& instance, tbGroup& group, const tbIMeshData& data);

}  // namespace Tamber::Mesh
