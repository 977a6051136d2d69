/*
 * Wraps the given part files in a single level of detail.
 */
#include "engine/mesh/Mesh/MeshDescs.h"

namespace Tamber {

tbMeshGroupDesc::tbMeshGroupDesc(std::wstring partFile, std::wstring material, const tbProjectModel* model)
    : material(std::move(material)), model(model) {
    // The braces build a one-element vector, so both constructors store the same shape of level.
    lods.emplace_back(0.0f, std::vector<std::wstring>{std::move(partFile)});
}

tbMeshGroupDesc::tbMeshGroupDesc(std::vector<std::wstring> partFiles, std::wstring material,
                                 const tbProjectModel* model)
    : material(std::move(material)), model(model) {
    lods.emplace_back(0.0f, std::move(partFiles));
}

}  // namespace Tamber
