#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/gui/GUIManager/GUIStatistics.h"
#include "engine/gui/Picture/IPicture.h"
#include "engine/mesh/Mesh/IMeshGroup.h"
#include "platform/math/Types.h"

namespace Tamber {
class tbIBillboardMeshData;
class tbIParameters;
}  // namespace Tamber

namespace Tamber::GUI {

struct tbDescPicture;

// The portable picture: its material and screen-space quad, its instances,
// their per-eye draw queues and the batching of their elements into draw
// calls. The platform class issues the calls.
class tbPicture : public tbIPicture, public tbProcess, public tbEventManager {
public:
    // The picture's one group: the material (the material manager's) and the
    // quad's mesh data (the mesh manager's).
    class tbMeshGroup : public tbIMeshGroup {
    public:
        tbMeshGroup(Material::tbIMaterial* material, tbIBillboardMeshData* data)
            : m_Material(material), m_Data(data) {}
        Material::tbIMaterial* GetMaterial() const override { return m_Material; }
        tbIMeshData* GetMeshData() const override;
        std::span<tbIBillboardMeshData* const, 1> GetLevels() const {
            return std::span<tbIBillboardMeshData* const, 1>(&m_Data, 1);
        }

    private:
        Material::tbIMaterial* m_Material;
        tbIBillboardMeshData* m_Data;
    };

    // A null Desc, or one of another kind, is the fatal "Picture constructor
    // error". A material that does not exist leaves the picture without a
    // group: it draws nothing and its instances get no groups.
    explicit tbPicture(const tbIParameters* desc);
    // Fires Events::kShutdown on its own event manager, deletes the quad's
    // mesh data when it belongs to the picture's context, then the group, the
    // instances and the post-render entries.
    ~tbPicture() override;
    tbPicture(const tbPicture&) = delete;
    tbPicture& operator=(const tbPicture&) = delete;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int GetInstanceCount() const override { return static_cast<int>(m_Instances.size()); }
    tbInstance* FindInstance(std::wstring_view name) const override;
    tbInstance* GetInstance(int index) const override;
    // An instance at `position` with `scale` (design units; their z is not
    // used, the instance keeps 1) converted to back-buffer pixels, holding
    // per group max(parts, `elementCount`) elements. Counted on the GUI
    // statistics page.
    tbInstance* CreateInstance(std::wstring_view name, const platform::math::Vec3& position,
                               const platform::math::Vec3& scale, const platform::math::Vec3& rotation,
                               int elementCount) override;
    // Also takes the instance out of both eyes' queues. An instance that is
    // not the picture's is the fatal "Unable to find instance to delete".
    int DeleteInstance(tbInstance* instance) override;
    float GetDrawDistance() const override { return m_DrawDistance; }
    int SetDrawDistance(float distance) override;
    int GetMeshGroupCount() const override { return static_cast<int>(m_Groups.size()); }
    tbIMeshGroup* GetMeshGroup(int index) const override;

    // Subscribes RenderGroup (`group`) for Events::kRender on
    // `eventManager`; returns 1.
    int SubscribeRender(tbIEventManager* eventManager, int group);
    // Draws the elements of group `group` of the instances queued for the
    // current eye; returns 1.
    int RenderGroup(std::uintptr_t group);
    // Issues the current batch of `instance`'s elements; returns 1.
    virtual int DrawBatch(tbIMeshData* data, tbInstance* instance) = 0;

    // Events::kRender of an instance: queues it for the current eye's pass
    // unless its first element lies beyond the draw distance from the active
    // camera (with no camera it is queued). Returns 1.
    int OnInstanceRender(std::uintptr_t instance);
    // The GUI manager's pass for the current eye: fires Events::kRender on
    // the picture (material, quad, render states, RenderGroup (0)) with the
    // active camera's far plane pushed out to the draw distance, then empties
    // that eye's queue. Returns 1.
    int OnPostRender(std::uintptr_t argument);
    // Cull mode 2 (clockwise) and fog off; returns 1.
    int SetRenderStates(std::uintptr_t argument);

    // Observers.
    const std::vector<tbInstance*>& GetQueue(int eye) const { return m_Queue[QueueIndex(eye)]; }

protected:
    // The constants of the current batch, one entry per element: c36 on the
    // positions, c46 the scales, c56 the texture offsets, transparency and
    // scale.
    struct tbBatch {
        std::array<platform::math::Vec4, 10> positions{};
        std::array<platform::math::Vec4, 10> scales{};
        std::array<platform::math::Vec4, 10> textures{};
        int count = 0;
        int vertices = 0;
        int triangles = 0;
        int startIndex = 0;
        int minVertex = 0;
    };
    const tbBatch& Batch() const { return m_Batch; }

private:
    explicit tbPicture(const tbDescPicture& desc);
    void Setup();
    void Flush(tbIMeshData* data, tbInstance* instance);
    void ReleaseResources();
    // 1 for stereo eye 2, 0 for every other eye.
    static int QueueIndex(int eye) { return eye == 2 ? 1 : 0; }
    static int CurrentQueue();

    std::wstring m_MaterialName;
    std::vector<std::unique_ptr<tbMeshGroup>> m_Groups;
    std::vector<std::unique_ptr<tbInstance>> m_Instances;
    std::array<std::vector<tbInstance*>, 2> m_Queue;
    std::array<bool, 2> m_Queued{};
    tbBatch m_Batch;
    float m_DrawDistance = 0.0f;
    std::array<tbIEventEntry*, 2> m_PostRenderEntry{};
    tbGUIManager::tbGUIStatistics* m_Statistics;
};

}  // namespace Tamber::GUI
