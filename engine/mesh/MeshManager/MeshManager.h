/*
 * Keeps the engine's mesh objects in one process list per kind, and offers calls to find, create
 * and delete them next to the frame and lifecycle operations that fire events to the meshes.
 * Entities and mesh data are listed apart: the context deletion walks the entity lists, while
 * HoldsMeshData asks the data lists. Initialize registers the creators under the kind names, fills
 * the sequence table and sets the statistics pointer, so it belongs before the first create call.
 * The using-declarations for GetInstance and PeekInstance settle which function a call means, as
 * the interface declares the same names.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Process/ProcessList.h"
#include "engine/core/Singleton/Singleton.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/MeshManager/SequenceTable.h"
#include "engine/mesh/MeshStatistics/MeshStatistics.h"

namespace Tamber::Mesh {

// The mesh manager singleton, "MeshManager". Meshes subscribe their pass
// entries on its event manager, so each pass operation draws every mesh of
// the pass with one fire.
class tbMeshManager : public tbIMeshManager,
                      public tbProcess,
                      public tbEventManager,
                      public tbSingleton<tbMeshManager> {
public:
    // Not the name the manager reports: GetName returns m_Name, which has no "tb" prefix.
    static constexpr std::wstring_view kManagerName = L"tbMeshManager";
    using tbSingleton<tbMeshManager>::GetInstance;
    using tbSingleton<tbMeshManager>::PeekInstance;
    tbMeshManager();
    using tbMeshStatistics = Mesh::tbMeshStatistics;

    // Deletes the meshes still listed.
    ~tbMeshManager() override;

    // Returns a reference to the member, so it must not be kept longer than the manager lives.
    const std::wstring& GetName() const override { return m_Name; }
    // Each call makes a new statistics page and points m_Statistics at it. Reset does not call
    // this method; it repeats only the shader registration.
    int Initialize() override;
    // Ignores its argument, as do Render and the shadow, reflection and refraction passes. The
    // result is 1 whatever the subscribers do, so it says nothing about their success.
    int Update(std::uintptr_t argument) override;
    int Render(std::uintptr_t argument) override;
    // Deletes only the processes stamped with the root's current context. If that context is
    // empty, the filter lets every listed entity through.
    int UnloadContext() override;
    // Deletes the entities of all contexts. Set-up that a reset undoes has to be repeated at its
    // end, as is done for the built-in shaders; the creators and the sequence table are not set up
    // a second time there.
    int Reset() override;
    // This pass and the two below fire one event each and are not called from Render, so whoever
    // drives the frame has to call them separately.
    int RenderShadowCasters(std::uintptr_t argument) override;
    int RenderReflection(std::uintptr_t argument) override;
    int RenderRefraction(std::uintptr_t argument) override;
    // The destructor makes the same walk again later and picks up whatever is listed by then.
    int Shutdown() override;

    int GetStaticMeshCount() const override { return static_cast<int>(m_StaticMeshes.Size()); }
    tbIStaticMesh* FindStaticMesh(std::wstring_view name) const override;
    tbIStaticMesh* GetStaticMesh(int index) const override;
    tbIStaticMesh* CreateStaticMeshFromFiles(std::wstring name, const std::vector<std::wstring>& partFiles,
                                             std::wstring material, const tbProjectModel* model, int deferred,
                                             tbIEventManager* eventManager) override;
    tbIStaticMesh* CreateStaticMeshFromGroups(std::wstring name, const std::vector<tbMeshGroupDesc>& groups,
                                              int deferred, tbIEventManager* eventManager) override;
    tbIStaticMesh* CreateStaticMesh(std::wstring name, std::wstring partFile, std::wstring material,
                                    const tbProjectModel* model, int deferred,
                                    tbIEventManager* eventManager) override;
    int DeleteStaticMesh(tbIStaticMesh* mesh, int deferred) override;
    tbIStaticMeshData* FindStaticMeshData(std::wstring_view name) const override;
    tbIStaticMeshData* CreateStaticMeshData(std::wstring name,
                                            const std::vector<const tbMeshPartDesc*>& parts,
                                            const tbProjectModel* model, float lodDistance, int deferred,
                                            tbIEventManager* eventManager) override;
    int DeleteStaticMeshData(tbIStaticMeshData* data, int deferred) override;
    tbIBillboard* FindBillboard(std::wstring_view name) const override;
    tbIBillboard* CreateBillboard(std::wstring name, std::wstring material, const tbProjectModel* model,
                                  int deferred, tbIEventManager* eventManager) override;
    int DeleteBillboard(tbIBillboard* billboard, int deferred) override;
    tbIBillboardMeshData* FindBillboardMeshData(std::wstring_view name) const override;
    tbIBillboardMeshData* CreateBillboardMeshData(std::wstring name, int screenSpace,
                                                  const tbProjectModel* model, int deferred,
                                                  tbIEventManager* eventManager) override;
    int DeleteBillboardMeshData(tbIBillboardMeshData* data, int deferred) override;
    // Searches the five mesh data lists and stops at the first that contains the process. The
    // entity lists are not searched.
    bool HoldsMeshData(const tbIProcess* data) const override;
    tbILoft* FindLoft(std::wstring_view name) const override;
    tbILoft* CreateLoft(std::wstring name, std::wstring pathSpline, const Mesh::tbLoftDesc& desc,
                        int deferred, tbIEventManager* eventManager) override;
    tbILoft* CreateLoftFromDescs(std::wstring name, std::wstring pathSpline,
                                 const std::vector<const Mesh::tbLoftDesc*>& descs, int deferred,
                                 tbIEventManager* eventManager) override;
    int DeleteLoft(tbILoft* loft, int deferred) override;
    tbILoftMeshData* FindLoftMeshData(std::wstring_view name) const override;
    tbILoftMeshData* CreateLoftMeshData(std::wstring name, tbISpline* pathSpline,
                                        const std::vector<const Mesh::tbLoftDesc*>& descs,
                                        const tbProjectModel* model, int deferred,
                                        tbIEventManager* eventManager) override;
    int DeleteLoftMeshData(tbILoftMeshData* data, int deferred) override;
    tbIPrimitive* FindPrimitive(std::wstring_view name) const override;
    tbIPrimitive* CreatePrimitive(std::wstring name, const platform::math::Vec3& position,
                                  const platform::math::Vec3& rotation, const Mesh::tbPrimitiveDesc& desc,
                                  tbIEventManager* groundEvents, int deferred,
                                  tbIEventManager* eventManager) override;
    tbIPrimitive* CreatePrimitiveFromDescs(std::wstring name, const platform::math::Vec3& position,
                                           const platform::math::Vec3& rotation,
                                           const std::vector<const Mesh::tbPrimitiveDesc*>& descs,
                                           tbIEventManager* groundEvents, int deferred,
                                           tbIEventManager* eventManager) override;
    int DeletePrimitive(tbIPrimitive* primitive, int deferred) override;
    tbIPrimitiveMeshData* FindPrimitiveMeshData(std::wstring_view name) const override;
    tbIPrimitiveMeshData* CreatePrimitiveMeshData(std::wstring name, const platform::math::Vec3& position,
                                                  const platform::math::Vec3& rotation,
                                                  const std::vector<const Mesh::tbPrimitiveDesc*>& descs,
                                                  tbIEventManager* groundEvents, const tbProjectModel* model,
                                                  int deferred, tbIEventManager* eventManager) override;
    int DeletePrimitiveMeshData(tbIPrimitiveMeshData* data, int deferred) override;
    tbITrack* FindTrack(std::wstring_view name) const override;
    tbITrack* CreateTrack(std::wstring name, std::wstring mainMaterial, std::wstring fenceMaterial,
                          std::wstring roadMaterial, std::wstring optionsFile, std::wstring sideFile,
                          std::wstring middleFile, std::wstring fullFile, std::wstring offsetFile,
                          std::wstring fenceFile, int deferred, tbIEventManager* eventManager) override;
    int DeleteTrack(tbITrack* track, int deferred) override;
    // The index is not checked and must lie between 0 and kSequenceCount - 1. To read a sequence's
    // clips, start at its `clips` position in GetClipIndices: with `clips` 5 and `clipCount` 2,
    // the entries are 5 and 6.
    const tbAnimationSequence* GetAnimationSequence(int index) const override { return &m_Sequences[index]; }
    tbIBonesAnimation* GetBonesAnimation(int index) const override;
    tbIBonesAnimation* FindBonesAnimation(std::wstring_view name) const override;
    tbIBonesAnimation* CreateBonesAnimation(std::wstring name, std::wstring fileName, int deferred,
                                            tbIEventManager* eventManager) override;
    int DeleteBonesAnimation(tbIBonesAnimation* clip, int deferred) override;
    // The size is cast to int to match the index type of GetBonesAnimation.
    int GetBonesAnimationCount() const override { return static_cast<int>(m_BonesAnimations.Size()); }
    int GetBonesCount() const override { return static_cast<int>(m_Bones.Size()); }
    tbIBones* FindBones(std::wstring_view name) const override;
    tbIBones* GetBones(int index) const override;
    // All the files share one material and one model, because they become a single group. Parts
    // that need different materials go through CreateBonesFromGroups.
    tbIBones* CreateBonesFromFiles(std::wstring name, const std::vector<std::wstring>& partFiles,
                                   std::wstring material, const tbProjectModel* model, int deferred,
                                   tbIEventManager* eventManager) override;
    // The other two ways to create bones end here, so a change to how bones are made belongs in
    // this method.
    tbIBones* CreateBonesFromGroups(std::wstring name, const std::vector<tbMeshGroupDesc>& groups,
                                    int deferred, tbIEventManager* eventManager) override;
    // The shortest form, for one file with one material: it makes a list of one group.
    tbIBones* CreateBones(std::wstring name, std::wstring partFile, std::wstring material,
                          const tbProjectModel* model, int deferred, tbIEventManager* eventManager) override;
    int DeleteBones(tbIBones* mesh, int deferred) override;
    tbIBonesMeshData* FindBonesMeshData(std::wstring_view name) const override;
    tbIBonesMeshData* CreateBonesMeshData(std::wstring name, const std::vector<const tbMeshPartDesc*>& parts,
                                          const tbProjectModel* model, float lodDistance, int deferred,
                                          tbIEventManager* eventManager) override;
    int DeleteBonesMeshData(tbIBonesMeshData* data, int deferred) override;
    tbIBillboard* CreateImposter(std::wstring name, tbIEntity* tree, int frameCount,
                                 platform::math::Vec2& size) override;

    // The clip numbers the sequences' `clips` positions point into.
    const int* GetClipIndices() const { return m_ClipIndices.data(); }
    // The statistics page (owned by the statistics manager once Initialize
    // has added it), or null before Initialize.
    tbMeshStatistics* GetStatistics() const { return m_Statistics; }
    // The page of the manager if there is one (never makes the manager).
    static tbMeshStatistics* Statistics() {
        // The result is null in two cases, when there is no manager and when Initialize has not
        // yet set the page, so callers have to test it before use.
        const tbMeshManager* manager = PeekInstance();
        return manager != nullptr ? manager->m_Statistics : nullptr;
    }
    // The kinds' lists, in the order the context deletion walks them.
    tbProcessList& GetStaticMeshList() { return m_StaticMeshes; }
    // Like the other list getters, this hands out the manager's own list and not a copy, so
    // changes made through it affect the manager directly.
    tbProcessList& GetStaticMeshDataList() { return m_StaticMeshData; }
    tbProcessList& GetLoftList() { return m_Lofts; }
    tbProcessList& GetLoftMeshDataList() { return m_LoftMeshData; }
    tbProcessList& GetPrimitiveList() { return m_Primitives; }
    tbProcessList& GetPrimitiveMeshDataList() { return m_PrimitiveMeshData; }
    tbProcessList& GetBonesMeshDataList() { return m_BonesMeshData; }
    tbProcessList& GetBillboardList() { return m_Billboards; }
    tbProcessList& GetBillboardMeshDataList() { return m_BillboardMeshData; }

private:
    // Deletes (or, `deferred`, queues the deletion of) the entity processes
    // stamped with `context`, list by list; an empty context matches all.
    void DeleteProcessesOfContext(std::wstring_view context, int deferred);
    // Runs in Initialize and again in Reset, so it has to work when called more than once on the
    // same manager.
    void RegisterBuiltInShaders();
    // Relies on the table constants agreeing: kFilledSequenceCount may not exceed kSequenceCount,
    // and the clip counts of the filled rows may not add up to more than kClipIndexCount, as the
    // writes are not bounds-checked.
    void FillSequenceTable();
    // "tbBonesAnimation", "tbBones" and "tbBonesMeshData".
    void RegisterBonesCreators();
    // "tbBillboard" and "tbBillboardMeshData".
    void RegisterBillboardCreators();
    // "tbPrimitive" and "tbPrimitiveMeshData".
    void RegisterPrimitiveCreators();
    tbIStaticMesh* CreateStaticMeshFromDesc(const tbIParameters& desc, int deferred,
                                            tbIEventManager* eventManager);

    std::wstring m_Name = L"MeshManager";
    // A new entity kind needs its list added to the array in DeleteProcessesOfContext, and a new
    // mesh data kind to the one in HoldsMeshData; otherwise the walk or the search passes over it.
    tbProcessList m_StaticMeshes;
    tbProcessList m_StaticMeshData;
    tbProcessList m_Billboards;
    tbProcessList m_BillboardMeshData;
    tbProcessList m_Lofts;
    tbProcessList m_LoftMeshData;
    tbProcessList m_Primitives;
    tbProcessList m_PrimitiveMeshData;
    // Tracks are the one mesh entity kind here without a mesh data list beside them.
    tbProcessList m_Tracks;
    // Does not own the page, so the destructor leaves it alone. It stays null until Initialize
    // runs.
    tbMeshStatistics* m_Statistics = nullptr;
    // Comes before m_Bones in the deletion walk, so when everything is deleted at once the clips
    // are handled before the bones that are still listed.
    tbProcessList m_BonesAnimations;
    tbProcessList m_Bones;
    tbProcessList m_BonesMeshData;
    // FillSequenceTable writes only the first kFilledSequenceCount entries; any after those keep
    // the values they get from this initializer.
    std::array<tbAnimationSequence, kSequenceCount> m_Sequences = {};
    // One flat array shared by all sequences. Each sequence stores a start position and a count,
    // so changing the clip count of one row shifts the start of all the rows after it.
    std::array<int, kClipIndexCount> m_ClipIndices = {};
};

}  // namespace Tamber::Mesh
