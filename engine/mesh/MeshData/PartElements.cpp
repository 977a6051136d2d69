/*
 * Creates and re-poses the elements through which a group shows the parts of its mesh data. Both
 * functions pair element k with part k mod parts, and must keep doing so for a reset to find the
 * right part. The instance's own pose has to be set beforehand, because it is read while
 * composing.
 */
#include "engine/mesh/MeshData/PartElements.h"

#include <fmt/xchar.h>

#include <algorithm>
#include <string>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/mesh/Mesh/IMeshData.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

void AddPartElements(tbInstance& instance, tbGroup& group, const tbIMeshData& data, const pm::Vec3& scale,
                     int count, tbPartTurn turn, const tbMakePartElementFn& make) {
    const int parts = data.GetPartCount();
    if (parts == 0) {
        return;
    }
    // Every part is shown at least once: 3 parts with count 7 give parts 0, 1, 2, 0, 1, 2, 0, and
    // count 0 still gives 3 elements.
    const int elements = std::max(parts, count);
    for (int k = 0; k < elements; ++k) {
        const int part = k % parts;
        const pm::Vec3& centre = *data.GetPartCentre(part);
        pm::Vec3 degrees;
        if (turn == tbPartTurn::kByOffset) {
            data.GetPartOffset(degrees, part);
        }
        const std::wstring name = fmt::format(L"{} Element {}", group.GetName(), k);
        const pm::Vec3 offset{centre.x * scale.x, centre.y * scale.y, centre.z * scale.z};
        const pm::Box& box = *data.GetPartBoundingBox(part);
        // A supplied `make` must not return null, since the result is used at once.
        tbElement* element = make ? make(name, offset, box, degrees, part)
                                  : group.CreateElement(name, offset, {}, box, degrees);
        element->ComposeTransform(instance.GetPosition(), instance.GetDirection(), instance.GetUp(),
                                  instance.GetScale(), 1);
    }
}

void ResetPartElements(const tbInstance& instance, tbGroup& group, const tbIMeshData& data) {
    const int parts = data.GetPartCount();
    if (parts == 0) {
        return;
    }
    // Keeps the existing number of elements even if the part count changed: after going from 3
    // parts to 2, element 2 shows part 0.
    for (int k = 0; k < group.GetElementCount(); ++k) {
        const int part = k % parts;
        tbElement* element = group.GetElement(k);
        element->ResetLocalPose(*data.GetPartCentre(part), {}, *data.GetPartBoundingBox(part));
        element->ComposeTransform(instance.GetPosition(), instance.GetDirection(), instance.GetUp(),
                                  instance.GetScale(), 1);
    }
}

}  // namespace Tamber::Mesh
