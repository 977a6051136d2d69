#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/MeshData/ScatterGrid.h"
#include "platform/math/Types.h"

namespace Tamber::Mesh {

// The render values mesh data copies from its scene model, with
// the defaults of a data without one.
struct tbPartMeshSettings {
    int batchCopies = 1;
    int gridColumns = 1;
    int gridRows = 1;
    int cellColumns = 1;
    int cellRows = 1;
    int gridFlag = 0;
    std::array<std::uint32_t, 18> modelBlock = {};
    int settingA = 2;
    int modelKind = 2;
    int settingB = 0;
    int settingC = 5;
    int settingD = 1;
    int settingE = 0;
    int alphaBlendEnable = 0;
    int srcBlend = 0;
    int destBlend = 0;
    int alphaTestEnable = 0;
    int alphaRef = 0;
    int shaderOptionY = 0;
    int shaderOptionX = 0;
    int imposterFlag = 0;
    platform::math::Vec4 modelVector{1.0f, 1.0f, 0.0f, 0.0f};
    tbScatterRanges scatterRanges;

    // The values of `model` (the defaults for null), with the grid forcing
    // one copy and the first layer's shader type setting the options.
    static tbPartMeshSettings FromModel(const tbProjectModel* model);
};

// The tbIMeshData operations every mesh data kind with render values from a
// scene model answers from them. `Interface` is the kind's interface.
template <class Interface>
class tbModelMeshData : public Interface {
public:
    int GetBatchCopies() const override { return m_Settings.batchCopies; }
    const std::uint32_t* GetModelBlock() const override { return m_Settings.modelBlock.data(); }
    int GetGridFlag() const override { return m_Settings.gridFlag; }
    int GetCellColumns() const override { return m_Settings.cellColumns; }
    int GetCellRows() const override { return m_Settings.cellRows; }
    int GetGridColumns() const override { return m_Settings.gridColumns; }
    int GetGridRows() const override { return m_Settings.gridRows; }
    int BuildGeometry() override { return 1; }
    // The scene model (not owned; may be null).
    const tbProjectModel* GetModel() const override { return m_Model; }

    // 1 in the ground-cover scatter: the model asked for it and the platform
    // class laid the cells out.
    bool IsScatter() const { return m_Grid.IsAllocated(); }
    const std::vector<tbScatterCell>& GetScatterCells() const { return m_Grid.GetCells(); }
    int GetCellCount() const { return m_Grid.GetCellCount(); }
    const tbScatterRanges& GetScatterRanges() const { return m_Settings.scatterRanges; }

protected:
    // The values of `model` (the defaults for null).
    explicit tbModelMeshData(const tbProjectModel* model)
        : m_Settings(tbPartMeshSettings::FromModel(model)), m_Model(model) {}

    tbPartMeshSettings& Settings() { return m_Settings; }
    const tbPartMeshSettings& Settings() const { return m_Settings; }

    // When the model's grid flag is 1, lays the scatter grid out
    // (tbScatterGrid::Allocate: a grid that cannot be laid out is fatal with
    // `sourceName` and `line`).
    void AllocateScatterCells(int maxCopiesPerCell, std::string_view sourceName, int line) {
        if (m_Settings.gridFlag == 1) {
            m_Grid.Allocate(
                {m_Settings.gridColumns, m_Settings.gridRows, m_Settings.cellColumns, m_Settings.cellRows},
                maxCopiesPerCell, sourceName, line);
        }
    }
    tbScatterGrid& Grid() { return m_Grid; }

    tbPartMeshSettings m_Settings;
    const tbProjectModel* m_Model;
    tbScatterGrid m_Grid;
};

}  // namespace Tamber::Mesh
