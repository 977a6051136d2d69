#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Parameters/IParameters.h"
#include "engine/spline/Distribution/CrossSectionDesc.h"
#include "platform/math/Types.h"

namespace Tamber {
class tbISpline;
struct tbProjectModel;
}  // namespace Tamber

namespace Tamber::Mesh {

// One level of detail of a loft: the camera distance from which it is used
// (0 for the first level) and the step factor (only every n-th path step
// becomes a ring; 1 keeps them all).
class tbLoftLODDesc {
public:
    tbLoftLODDesc(std::wstring name, float distance, float stepFactor, float thirdValue = 1.0f)
        : name(std::move(name)), distance(distance), stepFactor(stepFactor), thirdValue(thirdValue) {}
    virtual ~tbLoftLODDesc() = default;
    tbLoftLODDesc(const tbLoftLODDesc&) = default;
    tbLoftLODDesc& operator=(const tbLoftLODDesc&) = default;

    std::wstring name;
    float distance = 0.0f;
    float stepFactor = 1.0f;
    // 1.0 in every record the engine builds; not read.
    float thirdValue = 1.0f;
};

// One swept surface: its profiles (in increasing order of position, all with
// the same node count and the same step count at each node), its levels of
// detail (nearest first) and how its vertices are textured and placed.
// Copying copies the pointer lists, not the records: the cross sections and
// levels are owned by whoever built them and must outlive the lofts.
class tbLoftDesc {
public:
    // Texture mode 1: u along the loft, v across; 2: u across, v the path
    // step's distance from its segment start; otherwise world-planar. `start`
    // and `end` are the part of every path segment that is swept. `orient` 1
    // turns the profile with the path step's frame, 0 only moves it.
    tbLoftDesc(std::wstring name, std::vector<const Spline::tbCrossSectionDesc*> crossSections,
               std::vector<const tbLoftLODDesc*> levels, std::wstring materialName, int textureMode,
               float start, float end, float uScale, float vScale, float uOffset, float vOffset,
               std::uint8_t orient);
    // Texture mode 0.
    tbLoftDesc(std::wstring name, std::vector<const Spline::tbCrossSectionDesc*> crossSections,
               std::vector<const tbLoftLODDesc*> levels, std::wstring materialName, float start, float end,
               float uScale, float vScale, float uOffset, float vOffset, std::uint8_t orient);
    virtual ~tbLoftDesc() = default;
    tbLoftDesc(const tbLoftDesc&) = default;
    tbLoftDesc& operator=(const tbLoftDesc&) = default;

    std::wstring name;
    std::vector<const Spline::tbCrossSectionDesc*> crossSections;
    std::vector<const tbLoftLODDesc*> levels;
    std::wstring materialName;
    // Not read by the sweep.
    platform::math::Vec3 scale{1.0f, 1.0f, 1.0f};
    int textureMode = 0;
    float start = 0.0f;
    float end = 1.0f;
    float uScale = 1.0f;
    float vScale = 1.0f;
    float uOffset = 0.0f;
    float vOffset = 0.0f;
    std::uint8_t orient = 1;
};

}  // namespace Tamber::Mesh

namespace Tamber::Spline {

// A spline paired with a list of profiles (the track builder keeps one per
// section). Neither the spline nor the profiles are owned.
class tb2DSplineDesc {
public:
    tb2DSplineDesc(std::wstring name, tbISpline* spline, std::vector<const tbCrossSectionDesc*> crossSections)
        : name(std::move(name)), spline(spline), crossSections(std::move(crossSections)) {}
    virtual ~tb2DSplineDesc() = default;

    std::wstring name;
    tbISpline* spline = nullptr;
    std::vector<const tbCrossSectionDesc*> crossSections;
};

}  // namespace Tamber::Spline

namespace Tamber {

// Asks for a "tbLoft": the loft's name, the name of the path spline (known
// to the spline manager) and its own copies of the descriptions, in order.
struct tbDescLoft : tbDesc<tbDescLoft> {
    tbDescLoft(std::wstring name, std::wstring pathSplineName,
               const std::vector<const Mesh::tbLoftDesc*>& descs);
    tbDescLoft(std::wstring name, std::wstring pathSplineName, const Mesh::tbLoftDesc& desc);

    std::wstring pathSplineName;
    std::vector<Mesh::tbLoftDesc> descs;
};

// Asks for a "tbLoftMeshData": the path spline and the descriptions of one
// loft group (pointers, not owned: the mesh data copies them while it is
// made, so they need only outlive the creation), and a scene model or null
// (not owned; it must outlive the mesh data).
struct tbDescLoftMeshData : tbDesc<tbDescLoftMeshData> {
    tbDescLoftMeshData(std::wstring name, tbISpline* pathSpline, std::vector<const Mesh::tbLoftDesc*> descs,
                       const tbProjectModel* model)
        : tbDesc(std::move(name)), pathSpline(pathSpline), descs(std::move(descs)), model(model) {}

    tbISpline* pathSpline = nullptr;
    std::vector<const Mesh::tbLoftDesc*> descs;
    const tbProjectModel* model = nullptr;
};

}  // namespace Tamber
