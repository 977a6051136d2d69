#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/mesh/Mesh/MeshDescs.h"
#include "platform/math/Types.h"

namespace Tamber {

class tbIBillboard;
class tbIBillboardMeshData;
class tbIBones;
class tbIBonesAnimation;
class tbIBonesMeshData;
class tbIEntity;
class tbIEventManager;
class tbILoft;
class tbILoftMeshData;
class tbIPrimitive;
class tbIPrimitiveMeshData;
class tbIProcess;
class tbISpline;
class tbIStaticMesh;
class tbIStaticMeshData;
struct tbProjectModel;

namespace Mesh {
class tbITrack;
class tbLoftDesc;
class tbPrimitiveDesc;
}  // namespace Mesh

// One record of the built-in bone-animation sequence table: the position of
// its first clip number in the manager's clip-index array, the clip count,
// the clip position playback continues from after the last clip (-1 holds the
// last frame), the clip time set when it loops back, and how the rig enters
// it when it is queued.
struct tbAnimationSequence {
    int clips = 0;
    int clipCount = 0;
    int loopPosition = 0;
    float loopTime = 0.0f;
    int transition = 0;
};

// The hub of the mesh subsystem: creates, finds and deletes the mesh kinds
// through the root's process factory (one process list per kind), fires the
// mesh render passes on its own event manager, holds the sequence table and
// registers the built-in mesh shaders. Every create passes `deferred` (1:
// made at the root's next update, null returned) and `eventManager` (may be
// null) to the root with the kind's list; a name already in the list returns
// the existing object. Every find answers null for an unknown name or a
// process of another kind; every get by index reads the list without a range
// check. Operations return 1 unless a result is named. Main thread only.
class tbIMeshManager {
public:
    virtual ~tbIMeshManager() = default;

    // The registered mesh manager, for other modules; a fatal error naming it
    // when none is registered.
    static tbIMeshManager* GetInstance();
    // The registered mesh manager, or null: for what outlives it.
    static tbIMeshManager* PeekInstance();

    // "MeshManager".
    virtual const std::wstring& GetName() const = 0;
    // Makes the statistics page and adds it to the statistics manager,
    // registers the creators, fills the sequence table and registers the
    // built-in shaders.
    virtual int Initialize() = 0;
    // Fires Events::kApplyQueuedAndUpdate on its own event manager.
    virtual int Update(std::uintptr_t argument) = 0;
    // Fires Events::kRender (z-tested meshes), then Events::kSecondRenderPass
    // (additive), then Events::kAfterRender (no z-test).
    virtual int Render(std::uintptr_t argument) = 0;
    // Fires Events::kUnloadContext, then queues the deletion of the meshes of
    // the root's current context (mesh data goes with its meshes).
    virtual int UnloadContext() = 0;
    // Fires Events::kReset, deletes every mesh at once, clears its own event
    // manager and subscriptions and registers the built-in shaders again.
    virtual int Reset() = 0;
    // Fire Events::kShadowCasterPass (the directional light's shadow pass),
    // Events::kWaterReflectionPass and Events::kWaterRefractionPass (the
    // water's reflection and refraction passes).
    virtual int RenderShadowCasters(std::uintptr_t argument) = 0;
    virtual int RenderReflection(std::uintptr_t argument) = 0;
    virtual int RenderRefraction(std::uintptr_t argument) = 0;
    // Fires Events::kShutdown and deletes every mesh at once; the owner
    // destroys the manager.
    virtual int Shutdown() = 0;

    virtual int GetStaticMeshCount() const = 0;
    virtual tbIStaticMesh* FindStaticMesh(std::wstring_view name) const = 0;
    virtual tbIStaticMesh* GetStaticMesh(int index) const = 0;
    // One group with one level at distance 0 holding the files in order.
    virtual tbIStaticMesh* CreateStaticMeshFromFiles(std::wstring name,
                                                     const std::vector<std::wstring>& partFiles,
                                                     std::wstring material, const tbProjectModel* model,
                                                     int deferred, tbIEventManager* eventManager) = 0;
    // The groups are copied.
    virtual tbIStaticMesh* CreateStaticMeshFromGroups(std::wstring name,
                                                      const std::vector<tbMeshGroupDesc>& groups,
                                                      int deferred, tbIEventManager* eventManager) = 0;
    // One group, one level, one file.
    virtual tbIStaticMesh* CreateStaticMesh(std::wstring name, std::wstring partFile, std::wstring material,
                                            const tbProjectModel* model, int deferred,
                                            tbIEventManager* eventManager) = 0;
    // Deleting a mesh that is not in the list is the root's fatal error.
    virtual int DeleteStaticMesh(tbIStaticMesh* mesh, int deferred) = 0;
    virtual tbIStaticMeshData* FindStaticMeshData(std::wstring_view name) const = 0;
    // The part records are copied into the request.
    virtual tbIStaticMeshData* CreateStaticMeshData(std::wstring name,
                                                    const std::vector<const tbMeshPartDesc*>& parts,
                                                    const tbProjectModel* model, float lodDistance,
                                                    int deferred, tbIEventManager* eventManager) = 0;
    virtual int DeleteStaticMeshData(tbIStaticMeshData* data, int deferred) = 0;

    virtual tbIBillboard* FindBillboard(std::wstring_view name) const = 0;
    // A billboard of the named material (none: it never draws) with its
    // billboard data "<name> MD"; the model may be null.
    virtual tbIBillboard* CreateBillboard(std::wstring name, std::wstring material,
                                          const tbProjectModel* model, int deferred,
                                          tbIEventManager* eventManager) = 0;
    virtual int DeleteBillboard(tbIBillboard* billboard, int deferred) = 0;
    virtual tbIBillboardMeshData* FindBillboardMeshData(std::wstring_view name) const = 0;
    // `screenSpace` 1 places the quads in back-buffer pixels (the GUI's
    // pictures); billboards pass 0.
    virtual tbIBillboardMeshData* CreateBillboardMeshData(std::wstring name, int screenSpace,
                                                          const tbProjectModel* model, int deferred,
                                                          tbIEventManager* eventManager) = 0;
    virtual int DeleteBillboardMeshData(tbIBillboardMeshData* data, int deferred) = 0;
    // Whether one of the mesh-data lists still holds `data` (another owner
    // may have deleted it first).
    virtual bool HoldsMeshData(const tbIProcess* data) const = 0;

    virtual tbILoft* FindLoft(std::wstring_view name) const = 0;
    // A loft swept along the spline named `pathSpline` (the spline manager's)
    // from a copy of `desc`, or of each of `descs` in order; the cross
    // sections and levels the copies point to must outlive the loft.
    virtual tbILoft* CreateLoft(std::wstring name, std::wstring pathSpline, const Mesh::tbLoftDesc& desc,
                                int deferred, tbIEventManager* eventManager) = 0;
    virtual tbILoft* CreateLoftFromDescs(std::wstring name, std::wstring pathSpline,
                                         const std::vector<const Mesh::tbLoftDesc*>& descs, int deferred,
                                         tbIEventManager* eventManager) = 0;
    virtual int DeleteLoft(tbILoft* loft, int deferred) = 0;
    virtual tbILoftMeshData* FindLoftMeshData(std::wstring_view name) const = 0;
    // The descriptions need only outlive the creation, at the root's next
    // update when deferred (the mesh data copies them); the path spline and
    // the model (may be null) must outlive the mesh data.
    virtual tbILoftMeshData* CreateLoftMeshData(std::wstring name, tbISpline* pathSpline,
                                                const std::vector<const Mesh::tbLoftDesc*>& descs,
                                                const tbProjectModel* model, int deferred,
                                                tbIEventManager* eventManager) = 0;
    virtual int DeleteLoftMeshData(tbILoftMeshData* data, int deferred) = 0;

    virtual tbIPrimitive* FindPrimitive(std::wstring_view name) const = 0;
    // A primitive in the frame at `position` facing the direction of
    // `rotation` (yaw, pitch, roll) from a copy of `desc`, or of each of
    // `descs` in order; the shape and level records the copies point to, and
    // `groundEvents` (whose pick pass finds the ground for legs; may be
    // null), must outlive the primitive.
    virtual tbIPrimitive* CreatePrimitive(std::wstring name, const platform::math::Vec3& position,
                                          const platform::math::Vec3& rotation,
                                          const Mesh::tbPrimitiveDesc& desc, tbIEventManager* groundEvents,
                                          int deferred, tbIEventManager* eventManager) = 0;
    virtual tbIPrimitive* CreatePrimitiveFromDescs(std::wstring name, const platform::math::Vec3& position,
                                                   const platform::math::Vec3& rotation,
                                                   const std::vector<const Mesh::tbPrimitiveDesc*>& descs,
                                                   tbIEventManager* groundEvents, int deferred,
                                                   tbIEventManager* eventManager) = 0;
    virtual int DeletePrimitive(tbIPrimitive* primitive, int deferred) = 0;
    virtual tbIPrimitiveMeshData* FindPrimitiveMeshData(std::wstring_view name) const = 0;
    // The descriptions need only outlive the creation, at the root's next
    // update when deferred (the mesh data copies them); their shape records,
    // `groundEvents` and the model (each may be null) must outlive the mesh
    // data.
    virtual tbIPrimitiveMeshData* CreatePrimitiveMeshData(
        std::wstring name, const platform::math::Vec3& position, const platform::math::Vec3& rotation,
        const std::vector<const Mesh::tbPrimitiveDesc*>& descs, tbIEventManager* groundEvents,
        const tbProjectModel* model, int deferred, tbIEventManager* eventManager) = 0;
    virtual int DeletePrimitiveMeshData(tbIPrimitiveMeshData* data, int deferred) = 0;

    virtual Mesh::tbITrack* FindTrack(std::wstring_view name) const = 0;
    // A track from its name, the main, fence and road material names, and
    // the options, side, middle, full cross-section, spline-offset and fence
    // files, built while it is made.
    virtual Mesh::tbITrack* CreateTrack(std::wstring name, std::wstring mainMaterial,
                                        std::wstring fenceMaterial, std::wstring roadMaterial,
                                        std::wstring optionsFile, std::wstring sideFile,
                                        std::wstring middleFile, std::wstring fullFile,
                                        std::wstring offsetFile, std::wstring fenceFile, int deferred,
                                        tbIEventManager* eventManager) = 0;
    virtual int DeleteTrack(Mesh::tbITrack* track, int deferred) = 0;

    // Record `index` of the 200-record sequence table (114 filled), without a
    // range check.
    virtual const tbAnimationSequence* GetAnimationSequence(int index) const = 0;

    // The clip at `index` of the bones-animation list; null outside the list.
    virtual tbIBonesAnimation* GetBonesAnimation(int index) const = 0;
    virtual tbIBonesAnimation* FindBonesAnimation(std::wstring_view name) const = 0;
    // A clip read from `fileName` (a bad file is fatal, Mesh::tbBonesAnimation).
    virtual tbIBonesAnimation* CreateBonesAnimation(std::wstring name, std::wstring fileName, int deferred,
                                                    tbIEventManager* eventManager) = 0;
    virtual int DeleteBonesAnimation(tbIBonesAnimation* clip, int deferred) = 0;
    virtual int GetBonesAnimationCount() const = 0;
    virtual int GetBonesCount() const = 0;
    virtual tbIBones* FindBones(std::wstring_view name) const = 0;
    virtual tbIBones* GetBones(int index) const = 0;
    // As the static-mesh creations, for "tbBones".
    virtual tbIBones* CreateBonesFromFiles(std::wstring name, const std::vector<std::wstring>& partFiles,
                                           std::wstring material, const tbProjectModel* model, int deferred,
                                           tbIEventManager* eventManager) = 0;
    virtual tbIBones* CreateBonesFromGroups(std::wstring name, const std::vector<tbMeshGroupDesc>& groups,
                                            int deferred, tbIEventManager* eventManager) = 0;
    virtual tbIBones* CreateBones(std::wstring name, std::wstring partFile, std::wstring material,
                                  const tbProjectModel* model, int deferred,
                                  tbIEventManager* eventManager) = 0;
    virtual int DeleteBones(tbIBones* mesh, int deferred) = 0;
    virtual tbIBonesMeshData* FindBonesMeshData(std::wstring_view name) const = 0;
    // The part records are copied into the request.
    virtual tbIBonesMeshData* CreateBonesMeshData(std::wstring name,
                                                  const std::vector<const tbMeshPartDesc*>& parts,
                                                  const tbProjectModel* model, float lodDistance,
                                                  int deferred, tbIEventManager* eventManager) = 0;
    virtual int DeleteBonesMeshData(tbIBonesMeshData* data, int deferred) = 0;

    // A billboard named `name` whose texture frames show `tree` from
    // `frameCount` directions around the vertical axis: the texture "<name>
    // Texture" (made from `frameCount` names "Textures\\ImposterSize.tga",
    // whose width and height are the frames' size; no names and no frames
    // for a count of 0 or less), the material "<name> Material" (alpha-tested
    // "Billboard 3D" shaders) and the billboard itself, immediately, its data
    // marked as an imposter's. `size` grows to the largest horizontal extent
    // (times 0.75) and height of the tree seen. A null tree renders nothing.
    virtual tbIBillboard* CreateImposter(std::wstring name, tbIEntity* tree, int frameCount,
                                         platform::math::Vec2& size) = 0;
};

}  // namespace Tamber
