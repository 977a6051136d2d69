#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/mesh/Loft/LoftDescs.h"
#include "engine/mesh/LoftMeshData/ILoftMeshData.h"
#include "engine/mesh/MeshData/PartMeshData.h"
#include "engine/mesh/StaticMeshData/StaticMeshVertex.h"
#include "platform/math/Types.h"

namespace Tamber {
class tbISpline;
struct tbDescLoftMeshData;
}  // namespace Tamber

namespace Tamber::Mesh {

// The portable loft mesh data: the parts, the sweep, the level records and
// the assembly of every copy of every part for the device buffers, which the
// platform class provides through the protected operations below.
class tbLoftMeshData : public tbILoftMeshData, public tbProcess, public tbEventManager {
public:
    // One part at one level of detail: its full triangle count, the triangles
    // to draw (the visible-step limit), its indices and the sweep's working
    // values.
    class tbLODPart {
    public:
        virtual ~tbLODPart() = default;
        int triangleCount = 0;
        int drawTriangleCount = 0;
        std::vector<std::uint16_t> indices;
        float accumulator = 0.0f;
        int writePosition = 0;
        int currentRing = 0;
        int nextRing = 0;
    };

    // One part: its own copy of its description, its swept vertices, bounds
    // and level parts.
    class tbLoftMeshDataBasePart {
    public:
        tbLoftMeshDataBasePart(const tbLoftDesc& desc, int partValueA) : desc(desc), partValueA(partValueA) {}
        virtual ~tbLoftMeshDataBasePart() = default;

        tbLoftDesc desc;
        platform::math::Vec3 vector;
        int word = -1;
        int vertexCount = 0;
        platform::math::Box box;
        platform::math::Vec3 centre;
        std::vector<tbStaticMeshVertex> vertices;
        int partValueA = 0;
        float partValueB = 1.0f;
        float partValueC = 1.0f;
        std::vector<std::unique_ptr<tbLODPart>> levels;
    };

    // A null Desc, or one of another kind, is the fatal "LoftMeshData
    // constructor error". One part per description; nothing is swept yet.
    explicit tbLoftMeshData(const tbIParameters* desc);
    // ReleaseLevels, then the parts go.
    ~tbLoftMeshData() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int IsDrawable() const override { return m_Drawable; }
    int GetPartCount() const override { return static_cast<int>(m_Parts.size()); }
    int GetPartVertexCount(int part) const override;
    int GetPartTriangleCount(int part, int level) const override;
    int GetBatchCopies() const override { return m_Settings.batchCopies; }
    const std::uint32_t* GetModelBlock() const override { return m_Settings.modelBlock.data(); }
    const platform::math::Box* GetPartBoundingBox(int part) const override;
    int GetGridFlag() const override { return m_Settings.gridFlag; }
    int GetCellColumns() const override { return m_Settings.cellColumns; }
    int GetCellRows() const override { return m_Settings.cellRows; }
    int GetGridColumns() const override { return m_Settings.gridColumns; }
    int GetGridRows() const override { return m_Settings.gridRows; }
    const platform::math::Vec3* GetPartCentre(int part) const override;
    // Writes the zero vector. Returns 1.
    int GetPartOffset(platform::math::Vec3& out, int part) const override;
    int BuildGeometry() override { return 1; }
    const tbProjectModel* GetModel() const override { return m_Model; }
    int GetPartValueA(int part) const override;
    int SetPartValueA(int part, int value) override;
    float GetPartValueB(int part) const override;
    int SetPartValueB(int part, float value) override;
    float GetPartValueC(int part) const override;
    int SetPartValueC(int part, float value) override;
    int GetLODCount() const override { return static_cast<int>(m_LODs.size()); }
    // The generic data binds nothing; the platform class binds the level's
    // index buffer. Returns 1.
    int SelectLOD(int index) override;
    tbLOD* GetLOD(int index) const override { return m_LODs[static_cast<std::size_t>(index)].get(); }
    int SetUserIndex(int index) override;
    int GetUserIndex() const override { return m_UserIndex; }
    int SetLODLimit(int limit) override;
    int GetLODLimit() const override { return m_LODLimit; }

    int BuildLODs(int flags, int step) override;
    int SetVisibleSteps(int steps) override;
    int GetVisibleSteps() const override { return m_VisibleSteps; }
    const tbStaticMeshVertex* GetPartVertices(int part) const override;
    const std::uint16_t* GetPartIndices(int part, int level) const override;
    int GetPartDrawTriangleCount(int part, int level) const override;

    // Copies the part's vector (zero) into `out` and returns it; the first
    // part's for an invalid index.
    platform::math::Vec3& GetPartVector(platform::math::Vec3& out, int part) const;
    // The render values taken from the scene model (the defaults without one).
    const tbPartMeshSettings& GetSettings() const { return m_Settings; }
    tbISpline* GetPathSpline() const { return m_PathSpline; }
    int GetTotalVertexCount() const { return m_TotalVertices; }
    // The box over every vertex of every part, as the last assembly left it.
    const platform::math::Box& GetBoundingBox() const { return m_Box; }
    const tbLoftMeshDataBasePart& GetPart(int part) const { return *m_Parts[static_cast<std::size_t>(part)]; }

    // Fires 256 on its own event manager, then frees every level part and
    // every level record. Returns 1.
    int ReleaseLevels();

protected:
    // Fills the vertex buffer with every copy of every part, each vertex's w
    // the copy's instance slot; keep 0 makes the buffers (index buffers
    // first), non-zero refills the existing vertex buffer. Recomputes the
    // data's and the parts' boxes. Returns 1, 0 when the device gave no
    // destination.
    int AssembleBuffers(int keep);

    // The device half. CreateIndexBuffers makes one 16-bit index buffer per
    // level record holding `copies` copies of every part's level indices.
    // CreateVertexBuffer makes a buffer of `copies` x the total vertex count
    // and returns it locked (null on failure); LockVertexBuffer locks the
    // existing one (null without one). Cells below 0 mean the data's own
    // buffer. Return 1.
    virtual int CreateIndexBuffers(int copies) = 0;
    virtual void* CreateVertexBuffer(int copies, int cell) = 0;
    virtual void* LockVertexBuffer(int cell) = 0;
    virtual int UnlockVertexBuffer(int cell) = 0;

    const std::vector<std::unique_ptr<tbLoftMeshDataBasePart>>& Parts() const { return m_Parts; }

private:
    explicit tbLoftMeshData(const tbDescLoftMeshData& desc);
    bool Valid(int part) const { return part >= 0 && part < GetPartCount(); }
    const tbLoftMeshDataBasePart* PartOrFirst(int part) const;
    // The sweep of one part (see BuildLODs); a full build allocates the
    // part's vertices and level parts first.
    void SweepPart(tbLoftMeshDataBasePart& part, bool fullBuild, int step);
    void AllocatePart(tbLoftMeshDataBasePart& part, int rings, int ringPoints, int windowPoints);

    tbISpline* m_PathSpline = nullptr;
    std::vector<std::unique_ptr<tbLoftMeshDataBasePart>> m_Parts;
    tbPartMeshSettings m_Settings;
    const tbProjectModel* m_Model = nullptr;
    int m_Drawable = 1;
    platform::math::Box m_Box;
    int m_TotalVertices = 0;
    std::vector<std::unique_ptr<tbLOD>> m_LODs;
    int m_VisibleSteps = 0;
    int m_UserIndex = -1;
    int m_LODLimit = -1;
};

}  // namespace Tamber::Mesh
