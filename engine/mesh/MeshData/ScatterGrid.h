#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/math/Types.h"

namespace Tamber::Mesh {

// One cell of the ground-cover scatter: where each of its copies stands (x,
// z in the grid, which spans 0 to kScatterExtent along both axes) and the
// bounds of what was placed in it.
struct tbScatterCell {
    std::vector<platform::math::Vec2> positions;
    platform::math::Box bounds;
};

// The random ranges every scattered copy draws from: scale per axis and yaw,
// pitch and roll in radians.
struct tbScatterRanges {
    platform::math::Vec3 scaleMin{1.0f, 1.0f, 1.0f};
    platform::math::Vec3 scaleMax{1.0f, 1.0f, 1.0f};
    platform::math::Vec3 rotationMin;
    platform::math::Vec3 rotationMax;
};

// The counts of a scatter grid as a scene model gives them.
struct tbScatterLayout {
    int columns = 1;
    int rows = 1;
    int cellColumns = 1;
    int cellRows = 1;
};

// What one copy drew: its place in the grid, its scale and its rotation.
struct tbScatterCopy {
    float x = 0.0f;
    float z = 0.0f;
    platform::math::Vec3 scale{1.0f, 1.0f, 1.0f};
    platform::math::Matrix rotation;
};

// One part as the scatter places it: its vertices (around its centre) and
// that centre.
template <class Vertex>
struct tbScatterPart {
    std::span<const Vertex> vertices;
    platform::math::Vec3 centre;
};

// The box of mesh data, a part or a cell before it has seen any vertex.
inline constexpr platform::math::Box kEmptyMeshBox{{1000000.0f, 1000000.0f, 1000000.0f},
                                                   {-1000000.0f, -1000000.0f, -1000000.0f}};

// The grid spans this many world units along x and along z.
inline constexpr float kScatterExtent = 160.0f;
// A grid holds at most this many cells.
inline constexpr int kMaxScatterCells = 16384;

// The placement of a part of `copy` whose centre is `centre`: the centre
// offset first, then the rotation, the scale and the move to the copy's
// place (row vectors).
platform::math::Matrix ScatterPlacement(const tbScatterCopy& copy, const platform::math::Vec3& centre);

// `vertex` placed by `placement`: its position as a point (w 0), its normal,
// tangent and binormal as directions, everything else as it was.
template <class Vertex>
Vertex PlaceScatterVertex(Vertex vertex, const platform::math::Matrix& placement);

// The ground-cover scatter of one mesh data: columns x rows cells of
// cell columns x cell rows copies each, strewn over the grid at random
// (the engine's random source), and the cells' bounds.
class tbScatterGrid {
public:
    // Lays the grid out: every position at 0, every cell's bounds empty. A
    // count below 1, more than kMaxScatterCells cells or more copies in a
    // cell than `maxCopiesPerCell` is fatal ("Error In File <sourceName> At
    // Line # <line>"); the name and line are kept for RequireIndexable.
    void Allocate(const tbScatterLayout& layout, int maxCopiesPerCell, std::string_view sourceName, int line);
    // Fatal as Allocate when one cell's copies of `verticesPerCopy` vertices
    // are more than 16-bit indices reach.
    void RequireIndexable(long long verticesPerCopy) const;

    bool IsAllocated() const { return !m_Cells.empty(); }
    int GetCellCount() const { return static_cast<int>(m_Cells.size()); }
    int GetCopiesPerCell() const { return m_Layout.cellColumns * m_Layout.cellRows; }
    const std::vector<tbScatterCell>& GetCells() const { return m_Cells; }

    // Empties the bounds of `cell`, before its copies are drawn again.
    void ResetCell(int cell);
    // The draws of copy `copy` of `cell`, in this order: x jitter, z jitter,
    // scale x, y and z, yaw, pitch and roll. The copy's place is its slot in
    // the cell plus the jitter; it is stored as the cell's position `copy`.
    tbScatterCopy DrawCopy(int cell, int copy, const tbScatterRanges& ranges);
    // Grows the bounds of `cell` and `whole` over `point`.
    void Grow(int cell, const platform::math::Vec3& point, platform::math::Box& whole);

    // ResetCell, then every copy of `cell`: DrawCopy and every part in order,
    // each vertex placed (PlaceScatterVertex with ScatterPlacement of its
    // part's centre), growing the cell's bounds and `whole`. Returns the
    // cell's vertices, copy after copy, part after part.
    template <class Vertex>
    std::vector<Vertex> PlaceCell(int cell, std::span<const tbScatterPart<Vertex>> parts,
                                  const tbScatterRanges& ranges, platform::math::Box& whole);

    // Empties `whole`, then PlaceCell for every cell in order, handing its
    // vertices to `write` (cell, vertices) -> bool. True when every write
    // was.
    template <class Vertex, class Write>
    bool PlaceCells(std::span<const tbScatterPart<Vertex>> parts, const tbScatterRanges& ranges,
                    platform::math::Box& whole, Write write) {
        whole = kEmptyMeshBox;
        bool written = true;
        for (int cell = 0; cell < GetCellCount(); ++cell) {
            written = write(cell, PlaceCell(cell, parts, ranges, whole)) && written;
        }
        return written;
    }

private:
    tbScatterLayout m_Layout;
    std::vector<tbScatterCell> m_Cells;
    std::string_view m_SourceName;
    int m_Line = 0;
};

template <class Vertex>
Vertex PlaceScatterVertex(Vertex vertex, const platform::math::Matrix& placement) {
    namespace pm = platform::math;
    const pm::Vec3 position =
        pm::TransformCoord({vertex.position.x, vertex.position.y, vertex.position.z}, placement);
    vertex.position = {position.x, position.y, position.z, 0.0f};
    vertex.normal = pm::TransformNormal(vertex.normal, placement);
    vertex.tangent = pm::TransformNormal(vertex.tangent, placement);
    vertex.binormal = pm::TransformNormal(vertex.binormal, placement);
    return vertex;
}

template <class Vertex>
std::vector<Vertex> tbScatterGrid::PlaceCell(int cell, std::span<const tbScatterPart<Vertex>> parts,
                                             const tbScatterRanges& ranges, platform::math::Box& whole) {
    ResetCell(cell);
    std::size_t perCopy = 0;
    for (const tbScatterPart<Vertex>& part : parts) {
        perCopy += part.vertices.size();
    }
    std::vector<Vertex> placed;
    placed.reserve(perCopy * static_cast<std::size_t>(GetCopiesPerCell()));
    for (int copy = 0; copy < GetCopiesPerCell(); ++copy) {
        const tbScatterCopy drawn = DrawCopy(cell, copy, ranges);
        for (const tbScatterPart<Vertex>& part : parts) {
            const platform::math::Matrix placement = ScatterPlacement(drawn, part.centre);
            for (const Vertex& vertex : part.vertices) {
                placed.push_back(PlaceScatterVertex(vertex, placement));
                const auto& p = placed.back().position;
                Grow(cell, {p.x, p.y, p.z}, whole);
            }
        }
    }
    return placed;
}

}  // namespace Tamber::Mesh
