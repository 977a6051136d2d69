#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/mesh/Mesh/IMeshData.h"
#include "engine/mesh/MeshData/LevelMeshBuffers.h"
#include "engine/mesh/MeshData/ModelMeshData.h"
#include "engine/mesh/StaticMeshData/StaticMeshVertex.h"
#include "platform/math/Types.h"

namespace Tamber::Mesh {

// What every part of built mesh data keeps: its vertices (w = 0), their count
// and bounds, and the three part values.
class tbBuiltMeshPart {
public:
    explicit tbBuiltMeshPart(int partValueA) : partValueA(partValueA) {}
    virtual ~tbBuiltMeshPart() = default;

    int vertexCount = 0;
    platform::math::Box box;
    platform::math::Vec3 centre;
    std::vector<tbStaticMeshVertex> vertices;
    int partValueA = 0;
    float partValueB = 1.0f;
    float partValueC = 1.0f;
};

// What every level part of built mesh data keeps: its triangle count and its
// indices, three per triangle.
class tbBuiltLODPart {
public:
    virtual ~tbBuiltLODPart() = default;

    int triangleCount = 0;
    std::vector<std::uint16_t> indices;
};

// Sets `part`'s box to the box over its vertices (kEmptyMeshBox without any)
// and grows `whole` over them too.
void BoundPart(tbBuiltMeshPart& part, platform::math::Box& whole);

// Bounds every one of `parts` and returns the box over all their vertices
// (kEmptyMeshBox without any).
template <class Part>
platform::math::Box BoundParts(const std::vector<std::unique_ptr<Part>>& parts) {
    platform::math::Box whole = kEmptyMeshBox;
    for (const auto& part : parts) {
        BoundPart(*part, whole);
    }
    return whole;
}

// The record and the tbIMeshData operations of the mesh data kinds built in
// code from descriptions, each part with its own vertices and one index list
// per level (loft, primitive). `Interface` is the kind's interface, `Part`
// its part record (a tbBuiltMeshPart with a static Empty() record read for an
// invalid part of data without parts); `Levels` names the part's list of
// level parts (each a tbBuiltLODPart).
template <class Interface, class Part, auto Levels>
class tbBuiltMeshData : public tbModelMeshData<Interface>, public tbProcess, public tbEventManager {
public:
    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int IsDrawable() const override { return m_Drawable; }
    int GetPartCount() const override { return static_cast<int>(m_Parts.size()); }
    int GetPartVertexCount(int part) const override { return Valid(part) ? PartAt(part).vertexCount : 0; }
    // 0 when either index is out of range.
    int GetPartTriangleCount(int part, int level) const override {
        const auto* levelPart = LevelPart(part, level);
        return levelPart != nullptr ? levelPart->triangleCount : 0;
    }
    const platform::math::Box* GetPartBoundingBox(int part) const override { return &PartOrFirst(part)->box; }
    const platform::math::Vec3* GetPartCentre(int part) const override { return &PartOrFirst(part)->centre; }
    // Writes the zero vector. Returns 1.
    int GetPartOffset(platform::math::Vec3& out, int) const override {
        out = {};
        return 1;
    }
    int GetPartValueA(int part) const override { return Valid(part) ? PartAt(part).partValueA : 0; }
    int SetPartValueA(int part, int value) override { return Store(part, &Part::partValueA, value); }
    float GetPartValueB(int part) const override { return Valid(part) ? PartAt(part).partValueB : 0.0f; }
    int SetPartValueB(int part, float value) override { return Store(part, &Part::partValueB, value); }
    float GetPartValueC(int part) const override { return Valid(part) ? PartAt(part).partValueC : 0.0f; }
    int SetPartValueC(int part, float value) override { return Store(part, &Part::partValueC, value); }
    int GetLODCount() const override { return static_cast<int>(m_LODs.size()); }
    // The generic data binds nothing; the platform class binds the level's
    // index buffer. Returns 1.
    int SelectLOD(int) override { return 1; }
    tbLOD* GetLOD(int index) const override { return m_LODs[static_cast<std::size_t>(index)].get(); }
    int SetUserIndex(int index) override {
        m_UserIndex = index;
        return 1;
    }
    int GetUserIndex() const override { return m_UserIndex; }
    int SetLODLimit(int limit) override {
        m_LODLimit = limit;
        return 1;
    }
    int GetLODLimit() const override { return m_LODLimit; }

    // The part's vertices, or null before a build; an invalid part reads the
    // first.
    const tbStaticMeshVertex* GetPartVertices(int part) const override {
        const auto& vertices = PartOrFirst(part)->vertices;
        return vertices.empty() ? nullptr : vertices.data();
    }
    // An invalid part means the first part and its last level, an invalid
    // level the last level; null when the part has no levels.
    const std::uint16_t* GetPartIndices(int part, int level) const override {
        const auto& levels = PartOrFirst(part)->*Levels;
        if (levels.empty()) {
            return nullptr;
        }
        const int last = static_cast<int>(levels.size()) - 1;
        if (!Valid(part) || level < 0 || level > last) {
            level = last;
        }
        const auto& indices = levels[static_cast<std::size_t>(level)]->indices;
        return indices.empty() ? nullptr : indices.data();
    }

    // The render values taken from the scene model (the defaults without one).
    const tbPartMeshSettings& GetSettings() const { return this->m_Settings; }
    // The box over every vertex of every part, or in the scatter over every
    // placed copy, as the last build left it.
    const platform::math::Box& GetBoundingBox() const { return m_Box; }

protected:
    // Name from `desc`; the model's values; no parts yet; drawable; user
    // index and LOD limit -1.
    tbBuiltMeshData(const tbIParameters& desc, const tbProjectModel* model)
        : tbModelMeshData<Interface>(model), tbProcess(&desc) {}

    bool Valid(int part) const { return part >= 0 && part < GetPartCount(); }
    const Part& PartAt(int part) const { return *m_Parts[static_cast<std::size_t>(part)]; }
    // The part, the first part for an invalid index, or Part::Empty() when
    // the data has no parts at all.
    const Part* PartOrFirst(int part) const {
        if (m_Parts.empty()) {
            return &Part::Empty();
        }
        return m_Parts[static_cast<std::size_t>(Valid(part) ? part : 0)].get();
    }
    using tbLevelPart =
        typename std::remove_cvref_t<decltype(std::declval<Part&>().*Levels)>::value_type::element_type;
    // The part's level part, or null when either index is out of range.
    const tbLevelPart* LevelPart(int part, int level) const {
        if (!Valid(part)) {
            return nullptr;
        }
        const auto& levels = PartAt(part).*Levels;
        if (level < 0 || level >= static_cast<int>(levels.size())) {
            return nullptr;
        }
        return levels[static_cast<std::size_t>(level)].get();
    }

    // Makes (keep 0) or refills `buffers` from the parts and their levels:
    // the model's copies, or in the scatter every cell's copies placed anew,
    // m_Box then growing over them. Returns what the buffers return.
    bool WriteLevelBuffers(tbLevelMeshBuffers& buffers, int keep) {
        std::vector<tbLevelPartView> views;
        for (const auto& part : m_Parts) {
            tbLevelPartView& view = views.emplace_back();
            view.vertices = part->vertices;
            view.centre = part->centre;
            for (const auto& level : part.get()->*Levels) {
                view.levels.emplace_back(level->indices);
            }
        }
        const tbLevelScatter scatter{&this->Grid(), this->GetScatterRanges(), &m_Box};
        const tbLevelScatter* cells = this->IsScatter() ? &scatter : nullptr;
        const int copies = this->GetBatchCopies();
        return keep == 0 ? buffers.Create(views, copies, GetLODCount(), cells)
                         : buffers.Refill(views, copies, cells);
    }

    std::vector<std::unique_ptr<Part>> m_Parts;
    platform::math::Box m_Box;
    int m_Drawable = 1;
    std::vector<std::unique_ptr<tbLOD>> m_LODs;
    int m_UserIndex = -1;
    int m_LODLimit = -1;

private:
    template <class Value>
    int Store(int part, Value tbBuiltMeshPart::*field, Value value) {
        if (!Valid(part)) {
            return 0;
        }
        m_Parts[static_cast<std::size_t>(part)].get()->*field = value;
        return 1;
    }
};

}  // namespace Tamber::Mesh
