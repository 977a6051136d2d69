/*
 * Lays out a grid of cells and strews copies over it at random while tracking bounds. Allocate
 * must come first, as it sizes the cells and positions that DrawCopy and Grow index without a
 * range check. For each copy, DrawCopy picks place, scale and rotation, ScatterPlacement turns
 * them into a matrix, and Grow takes in the placed points.
 */
#include "engine/mesh/MeshData/ScatterGrid.h"

#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Helpers/Random.h"
#include "engine/mesh/StaticMeshData/StaticMeshVertex.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

namespace {

float Unit() {
    return static_cast<float>(Rand()) / static_cast<float>(kRandMax);
}

// Equal bounds give a fixed value but still use up a random number. A Unit of 0.25 between 2 and 4
// gives 2.5.
float Between(float low, float high) {
    return Unit() * (high - low) + low;
}

}  // namespace

// Scaling after the rotation stretches along the grid's axes, not the turned part's own.
pm::Matrix ScatterPlacement(const tbScatterCopy& copy, const pm::Vec3& centre) {
    return pm::Translation(centre) * copy.rotation * pm::Scaling(copy.scale) *
           pm::Translation(copy.x, 0.0f, copy.z);
}

void tbScatterGrid::Allocate(const tbScatterLayout& layout, int maxCopiesPerCell, std::string_view sourceName,
                             int line) {
    // Only a view is kept, so the caller's text must outlive the grid's use of it.
    m_SourceName = sourceName;
    m_Line = line;
    // Multiplied as long long so that large counts, such as 100000 by 100000, reach the limit
    // check without overflowing int.
    const long long cells = static_cast<long long>(layout.columns) * layout.rows;
    const long long perCell = static_cast<long long>(layout.cellColumns) * layout.cellRows;
    // The counts come from a scene model: a grid that cannot be laid out is
    // refused, not half-built.
    if (layout.columns < 1 || layout.rows < 1 || layout.cellColumns < 1 || layout.cellRows < 1 ||
        cells > kMaxScatterCells || perCell > maxCopiesPerCell) {
        ReportErrorInFile(m_SourceName, m_Line);
    }
    m_Layout = layout;
    m_Cells.assign(static_cast<std::size_t>(cells), tbScatterCell{});
    for (tbScatterCell& cell : m_Cells) {
        cell.positions.assign(static_cast<std::size_t>(perCell), pm::Vec2{});
        cell.bounds = kEmptyMeshBox;
    }
}

void tbScatterGrid::RequireIndexable(long long verticesPerCopy) const {
    if (verticesPerCopy * GetCopiesPerCell() > kMaxIndexedVertices) {
        ReportErrorInFile(m_SourceName, m_Line);
    }
}

void tbScatterGrid::ResetCell(int cell) {
    m_Cells[static_cast<std::size_t>(cell)].bounds = kEmptyMeshBox;
}

// With 4 columns and 5 cell columns, cells are 40 wide and slots 8. Cell 6 is column 2, row 1, and
// copy 7 has columnInCell 2, so x starts at 80 + 16 = 96 and the jitter adds up to 7, short of the
// next slot at 104.
tbScatterCopy tbScatterGrid::DrawCopy(int cell, int copy, const tbScatterRanges& ranges) {
    const float cellWidth = kScatterExtent / static_cast<float>(m_Layout.columns);
    const float cellDepth = kScatterExtent / static_cast<float>(m_Layout.rows);
    const float stepX = cellWidth / static_cast<float>(m_Layout.cellColumns);
    const float stepZ = cellDepth / static_cast<float>(m_Layout.cellRows);
    const int column = cell % m_Layout.columns;
    const int row = cell / m_Layout.columns;
    const int columnInCell = copy % m_Layout.cellColumns;
    const int rowInCell = copy / m_Layout.cellColumns;

    tbScatterCopy drawn;
    const float jitterX = Unit() * (stepX - 1.0f);
    const float jitterZ = Unit() * (stepZ - 1.0f);
    drawn.x = static_cast<float>(column) * cellWidth + static_cast<float>(columnInCell) * stepX + jitterX;
    drawn.z = static_cast<float>(row) * cellDepth + static_cast<float>(rowInCell) * stepZ + jitterZ;
    m_Cells[static_cast<std::size_t>(cell)].positions[static_cast<std::size_t>(copy)] = {drawn.x, drawn.z};
    drawn.scale.x = Between(ranges.scaleMin.x, ranges.scaleMax.x);
    drawn.scale.y = Between(ranges.scaleMin.y, ranges.scaleMax.y);
    drawn.scale.z = Between(ranges.scaleMin.z, ranges.scaleMax.z);
    // Named locals fix the order of the draws, since C++ leaves the evaluation order of function
    // arguments open.
    const float yaw = Between(ranges.rotationMin.x, ranges.rotationMax.x);
    const float pitch = Between(ranges.rotationMin.y, ranges.rotationMax.y);
    const float roll = Between(ranges.rotationMin.z, ranges.rotationMax.z);
    drawn.rotation = pm::RotationYawPitchRoll(yaw, pitch, -roll);
    return drawn;
}

// An empty box has its min above its max, so the first point becomes both corners.
void tbScatterGrid::Grow(int cell, const pm::Vec3& point, pm::Box& whole) {
    pm::Box& bounds = m_Cells[static_cast<std::size_t>(cell)].bounds;
    bounds.min = pm::Minimize(bounds.min, point);
    bounds.max = pm::Maximize(bounds.max, point);
    whole.min = pm::Minimize(whole.min, point);
    whole.max = pm::Maximize(whole.max, point);
}

}  // namespace Tamber::Mesh
