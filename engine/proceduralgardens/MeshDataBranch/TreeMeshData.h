/*
 * Gives the wood and leaf mesh data one common store of parts and the interface answers that
 * depend only on it. Derived classes fill the store through AddPart while they are constructed,
 * and a part's index is its place in that order. Queries from outside check the index and fall
 * back to a harmless answer, while GetPart does not check and is meant for loops already within
 * range. The two member pointers in the template arguments let each part type choose which fields
 * serve as values B and C.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/mesh/Mesh/SingleLevelMeshData.h"
#include "platform/math/Types.h"

namespace Tamber {
class tbIParameters;
struct tbProjectModel;
}  // namespace Tamber

namespace Tamber::ProceduralGardens {

// What the wood and the leaf mesh data answer alike: parts held in order,
// each with its counts, box, model and animated flag (value A), and no grid,
// levels, level limit or model values. `valueB` and `valueC` are the part's
// members that the per-part values B and C read and write.
template <class Interface, class Part, float Part::*valueB, float Part::*valueC>
class tbTreeMeshData : public Mesh::tbSingleLevelMeshData<Interface>,
                       public tbProcess,
                       public tbEventManager {
public:
    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int GetPartCount() const override { return static_cast<int>(m_Parts.size()); }
    int GetPartVertexCount(int part) const override { return IsPart(part) ? GetPart(part).vertexCount : 0; }
    // The second argument is ignored, as there is only one level to count.
    int GetPartTriangleCount(int part, int) const override {
        return IsPart(part) ? GetPart(part).triangleCount : 0;
    }
    // The array is static, so the returned pointer stays valid for the whole run and is shared by
    // the objects of one instantiation.
    const std::uint32_t* GetModelBlock() const override {
        static constexpr std::array<std::uint32_t, 18> kNoModelValues = {};
        return kNoModelValues.data();
    }
    // A bad index gets the first part's box; null comes back only when there are no parts.
    const platform::math::Box* GetPartBoundingBox(int part) const override {
        return m_Parts.empty() ? nullptr : &GetPart(IsPart(part) ? part : 0).box;
    }
    int GetGridFlag() const override { return 0; }
    int GetCellColumns() const override { return 1; }
    int GetCellRows() const override { return 1; }
    int GetGridColumns() const override { return 1; }
    int GetGridRows() const override { return 1; }
    int BuildGeometry() override { return 1; }
    // Answers for the first part alone, and may be null even when parts exist.
    const tbProjectModel* GetModel() const override {
        return m_Parts.empty() ? nullptr : m_Parts.front()->model;
    }
    // The animated flag.
    int GetPartValueA(int part) const override { return IsPart(part) ? GetPart(part).animated : 0; }
    int SetPartValueA(int part, int value) override { return Set(part, &Part::animated, value); }
    float GetPartValueB(int part) const override { return IsPart(part) ? GetPart(part).*valueB : 0.0f; }
    int SetPartValueB(int part, float value) override { return Set(part, valueB, value); }
    float GetPartValueC(int part) const override { return IsPart(part) ? GetPart(part).*valueC : 0.0f; }
    int SetPartValueC(int part, float value) override { return Set(part, valueC, value); }
    float GetLodDistance() const override { return m_LodDistance; }

    float GetLodLevel() const { return m_LodLevel; }
    // The index must satisfy IsPart; nothing is checked here.
    const Part& GetPart(int part) const { return *m_Parts[static_cast<std::size_t>(part)]; }
    Part& GetPart(int part) { return *m_Parts[static_cast<std::size_t>(part)]; }

protected:
    tbTreeMeshData(const tbIParameters* desc, float lodLevel, float lodDistance)
        : tbProcess(desc), m_LodLevel(lodLevel), m_LodDistance(lodDistance) {}

    bool IsPart(int part) const { return part >= 0 && static_cast<std::size_t>(part) < m_Parts.size(); }
    const std::vector<std::unique_ptr<Part>>& Parts() const { return m_Parts; }
    // Takes ownership. Parts live on the heap, so references to them survive growth of the vector.
    void AddPart(std::unique_ptr<Part> part) { m_Parts.push_back(std::move(part)); }
    // Destroys the parts, so pointers got from GetPartBoundingBox dangle afterwards.
    void ClearParts() { m_Parts.clear(); }

private:
    // Writes through a member pointer, so one bounds check serves all three setters. With three
    // parts, setting part 3 returns 0 and changes nothing.
    template <class Value>
    int Set(int part, Value Part::*member, Value value) {
        if (!IsPart(part)) {
            return 0;
        }
        GetPart(part).*member = value;
        return 1;
    }

    float m_LodLevel;
    float m_LodDistance;
    std::vector<std::unique_ptr<Part>> m_Parts;
};

}  // namespace Tamber::ProceduralGardens
