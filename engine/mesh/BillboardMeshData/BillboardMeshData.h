#pragma once

#include <array>

#include "engine/mesh/BillboardMeshData/IBillboardMeshData.h"
#include "engine/mesh/MeshData/PartMeshData.h"
#include "platform/math/Types.h"

namespace Tamber {
struct tbDescBillboardMeshData;
}

namespace Tamber::Mesh {

// The one part of billboard data, "NA" at no offset.
class tbBillboardMeshDataPart : public tbMeshDataPart {
public:
    using tbMeshDataPart::tbMeshDataPart;
};

// What billboard data reads of its scene model besides the part-based
// settings, with the defaults of a data without one.
struct tbBillboardModelSettings {
    int upright = 0;
    float scaleA = 1.0f;
    float scaleB = 1.0f;
    float frameValue = 0.0f;
    int terrainMapFlag = 0;
    // Blue, green, red.
    std::array<int, 3> keyColour = {};

    static tbBillboardModelSettings FromModel(const tbProjectModel* model);
};

// The portable billboard data: its one part and its settings. The platform
// class generates the quads.
class tbBillboardMeshData : public tbPartMeshData<tbIBillboardMeshData, tbBillboardMeshDataPart> {
public:
    // A null Desc, or one of another kind, is the fatal "BillboardMeshData
    // constructor error". Builds nothing (the platform class does).
    explicit tbBillboardMeshData(const tbIParameters* desc);

    // Does nothing; returns 1.
    int Build(int value) override;

    // The class operation that billboard data has beyond the record's:
    // marks the data as an imposter's. Returns 1.
    int SetImposterFlag(int value);
    // 1: the quads are placed in back-buffer pixels.
    int GetScreenSpace() const { return m_ScreenSpace; }
    const tbBillboardModelSettings& GetBillboardSettings() const { return m_Billboard; }

private:
    explicit tbBillboardMeshData(const tbDescBillboardMeshData& desc);

    int m_ScreenSpace = 0;
    tbBillboardModelSettings m_Billboard;
};

}  // namespace Tamber::Mesh
