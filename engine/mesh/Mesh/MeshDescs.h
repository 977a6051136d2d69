#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/math/Types.h"

namespace Tamber {

struct tbProjectModel;

// One level of detail of a mesh group: the camera distance from which it
// applies (0 for the first level) and its part files in order.
class tbMeshLODDescription {
public:
    tbMeshLODDescription() = default;
    tbMeshLODDescription(float distance, std::vector<std::wstring> partFiles)
        : distance(distance), partFiles(std::move(partFiles)) {}
    virtual ~tbMeshLODDescription() = default;
    tbMeshLODDescription(const tbMeshLODDescription&) = default;
    tbMeshLODDescription& operator=(const tbMeshLODDescription&) = default;

    float distance = 0.0f;
    std::vector<std::wstring> partFiles;
};

// One group of a static or skinned mesh: its levels (first level first), the
// material's name and the scene model that supplies render values (may be
// null; not owned, it must outlive the meshes built from it).
struct tbMeshGroupDesc {
    tbMeshGroupDesc() = default;
    // One level at distance 0 holding `partFile`.
    tbMeshGroupDesc(std::wstring partFile, std::wstring material, const tbProjectModel* model);
    // One level at distance 0 holding the files in order.
    tbMeshGroupDesc(std::vector<std::wstring> partFiles, std::wstring material, const tbProjectModel* model);

    std::vector<tbMeshLODDescription> lods;
    std::wstring material;
    const tbProjectModel* model = nullptr;
};

// One part as handed to mesh data: its file (or resource) name, its offset
// and its resource id (-1: from the file).
struct tbMeshPartDesc {
    std::wstring fileName;
    platform::math::Vec3 offset;
    int resourceId = -1;
};

}  // namespace Tamber
