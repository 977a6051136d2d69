/*
 * Holds the device-independent half of billboard mesh data: one generated part, the screen-space
 * flag and a copy of the model's billboard settings. The settings are read once, in the
 * constructor, so later changes to the model do not reach m_Billboard.
 */
#include "engine/mesh/BillboardMeshData/BillboardMeshData.h"

#include "engine/core/Node/RequireDesc.h"
#include "engine/mesh/BillboardMeshData/BillboardMeshDataDesc.h"
#include "engine/mesh/Mesh/ProjectModel.h"

namespace Tamber::Mesh {

namespace {

// Billboard data has exactly one part: generated, so it names no file.
const tbMeshPartDesc kGeneratedPart{L"NA", {}, -1};

}  // namespace

tbBillboardModelSettings tbBillboardModelSettings::FromModel(const tbProjectModel* model) {
    tbBillboardModelSettings settings;
    // Without a model the defaults of the struct stand, for example both scales at 1.
    if (model != nullptr) {
        settings.upright = model->billboardUpright;
        settings.scaleA = model->billboardScaleA;
        settings.scaleB = model->billboardScaleB;
        settings.frameValue = model->billboardFrame;
        settings.terrainMapFlag = model->terrainMapFlag;
        settings.keyColour = model->keyColour;
    }
    return settings;
}

tbBillboardMeshData::tbBillboardMeshData(const tbIParameters* desc)
    : tbBillboardMeshData(
          RequireDesc<tbDescBillboardMeshData>(desc, L"BillboardMeshData constructor error")) {}

// The span covers a single constant of static lifetime, so the base may read it throughout
// construction.
tbBillboardMeshData::tbBillboardMeshData(const tbDescBillboardMeshData& desc)
    : tbPartMeshData(desc, std::span<const tbMeshPartDesc>(&kGeneratedPart, 1), desc.model, 0.0f),
      m_ScreenSpace(desc.screenSpace),
      m_Billboard(tbBillboardModelSettings::FromModel(desc.model)) {}

int tbBillboardMeshData::Build(int) {
    return 1;
}

int tbBillboardMeshData::SetImposterFlag(int value) {
    Settings().imposterFlag = value;
    return 1;
}

}  // namespace Tamber::Mesh
