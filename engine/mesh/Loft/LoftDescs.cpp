/*
 * Constructors of the records that describe a loft. They move their by-value arguments into place,
 * and the shorter tbLoftDesc form delegates to the full one. A tbDescLoft stores its descriptions
 * by value, so the caller's tbLoftDesc objects may go once it is built, though the cross sections
 * and levels they point to may not.
 */
#include "engine/mesh/Loft/LoftDescs.h"

#include <utility>

namespace Tamber::Mesh {

tbLoftDesc::tbLoftDesc(std::wstring name, std::vector<const Spline::tbCrossSectionDesc*> crossSections,
                       std::vector<const tbLoftLODDesc*> levels, std::wstring materialName, int textureMode,
                       float start, float end, float uScale, float vScale, float uOffset, float vOffset,
                       std::uint8_t orient)
    : name(std::move(name)),
      crossSections(std::move(crossSections)),
      levels(std::move(levels)),
      materialName(std::move(materialName)),
      textureMode(textureMode),
      start(start),
      end(end),
      uScale(uScale),
      vScale(vScale),
      uOffset(uOffset),
      vOffset(vOffset),
      orient(orient) {}

tbLoftDesc::tbLoftDesc(std::wstring name, std::vector<const Spline::tbCrossSectionDesc*> crossSections,
                       std::vector<const tbLoftLODDesc*> levels, std::wstring materialName, float start,
                       float end, float uScale, float vScale, float uOffset, float vOffset,
                       std::uint8_t orient)
    : tbLoftDesc(std::move(name), std::move(crossSections), std::move(levels), std::move(materialName), 0,
                 start, end, uScale, vScale, uOffset, vOffset, orient) {}

}  // namespace Tamber::Mesh

namespace Tamber {

tbDescLoft::tbDescLoft(std::wstring name, std::wstring pathSplineName,
                       const std::vector<const Mesh::tbLoftDesc*>& source)
    : tbDesc(std::move(name)), pathSplineName(std::move(pathSplineName)) {
    descs.reserve(source.size());
    // Null entries are dropped without leaving a gap, so {a, null, b} yields two descriptions and
    // b moves to index 1. Code that matches positions against the source list must allow for that.
    for (const Mesh::tbLoftDesc* desc : source) {
        if (desc != nullptr) {
            descs.push_back(*desc);
        }
    }
}

tbDescLoft::tbDescLoft(std::wstring name, std::wstring pathSplineName, const Mesh::tbLoftDesc& desc)
    : tbDesc(std::move(name)), pathSplineName(std::move(pathSplineName)), descs{desc} {}

}  // namespace Tamber
