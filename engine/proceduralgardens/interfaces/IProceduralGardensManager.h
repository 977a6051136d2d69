#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Singleton/Singleton.h"
#include "engine/proceduralgardens/interfaces/IWind.h"

namespace Tamber {
class tbIEventManager;
struct tbProjectModel;
}  // namespace Tamber

namespace Tamber::ProceduralGardens {

class tbIBranch;
class tbIMeshDataBranch;
class tbIMeshDataLeaf;
struct tbBranchPartDesc;
struct tbLeafPartDesc;
struct tbTreeRecord;

// The number of random channels tree generation draws from.
inline constexpr int kRandomChannelCount = 29;

// The vegetation manager: the winds, the branch mesh data, the tree records
// read from tree files and the random numbers tree generation recorded. Its
// one instance is reached here, so that modules below the vegetation's own
// (the meshes) see it through this interface only. Create operations return
// the process of that name already listed when there is one, and null when
// the creation was deferred. Main thread only.
class tbIProceduralGardensManager : public tbSingleton<tbIProceduralGardensManager> {
public:
    static constexpr std::wstring_view kManagerName = L"tbProceduralGardensManager";
    virtual ~tbIProceduralGardensManager() = default;
    // "ProceduralGardensManager".
    virtual const std::wstring& GetName() const = 0;
    virtual int Initialize() = 0;
    // The manager's share of the frame's update (the global bus's
    // Events::kManagersUpdate): fires Events::kApplyQueuedAndUpdate on its
    // own event manager. Returns 1.
    virtual int Update() = 0;
    // Fires Events::kRender on its own event manager; also called by the
    // imposter renderer once per view. Returns 1.
    virtual int Render() = 0;
    // Queues the deletion of the current context's winds and descriptions.
    // Returns 1.
    virtual int UnloadContext() = 0;
    // Back to the state just after Initialize: no current wind, the default
    // winds made again, a new seed; the random histories stay. Returns 1.
    virtual int Reset() = 0;
    // Fires Events::kShadowCasterPass on its own event manager. Returns 1.
    virtual int RenderShadowCasters(std::uintptr_t unused) = 0;
    // Deletes everything; the owner destroys the manager. Returns 1.
    virtual int Shutdown() = 0;

    virtual int GetBranchCount() const = 0;
    virtual tbIBranch* FindBranch(std::wstring_view name) const = 0;
    // The tree at `index`, which must be below the count.
    virtual tbIBranch* GetBranch(int index) const = 0;
    // A tree grown from `tree` (not owned; it must outlive the tree) in the
    // wood material `woodMaterial`, with leaves in `leafMaterial` unless
    // that is empty, for the level's `model` (may be null).
    virtual tbIBranch* CreateBranch(std::wstring name, const tbTreeRecord* tree, std::wstring woodMaterial,
                                    std::wstring leafMaterial, const tbProjectModel* model, int deferred,
                                    tbIEventManager* eventManager) = 0;
    virtual int DeleteBranch(tbIBranch* branch, int deferred) = 0;

    virtual tbIMeshDataBranch* FindMeshDataBranch(std::wstring_view name) const = 0;
    // Grows the parts' trees into one level of detail (`lodLevel` 1, 2 or 3,
    // used from the camera distance `lodDistance`).
    virtual tbIMeshDataBranch* CreateMeshDataBranch(std::wstring name,
                                                    const std::vector<tbBranchPartDesc>& parts,
                                                    float lodLevel, float lodDistance, int deferred,
                                                    tbIEventManager* eventManager) = 0;
    virtual int DeleteMeshDataBranch(tbIMeshDataBranch* data, int deferred) = 0;

    virtual tbIMeshDataLeaf* FindMeshDataLeaf(std::wstring_view name) const = 0;
    // The leaves of the parts' clusters at one level of detail.
    virtual tbIMeshDataLeaf* CreateMeshDataLeaf(std::wstring name, const std::vector<tbLeafPartDesc>& parts,
                                                float lodLevel, float lodDistance, int deferred,
                                                tbIEventManager* eventManager) = 0;
    virtual int DeleteMeshDataLeaf(tbIMeshDataLeaf* data, int deferred) = 0;

    virtual tbIWindVelocityDesc* FindWindVelocityDesc(std::wstring_view name) const = 0;
    virtual tbIWindVelocityDesc* CreateWindVelocityDesc(std::wstring name, int deferred,
                                                        tbIEventManager* eventManager) = 0;
    virtual int DeleteWindVelocityDesc(tbIWindVelocityDesc* description, int deferred) = 0;

    virtual tbIWindDirectionDesc* FindWindDirectionDesc(std::wstring_view name) const = 0;
    virtual tbIWindDirectionDesc* CreateWindDirectionDesc(std::wstring name, int deferred,
                                                          tbIEventManager* eventManager) = 0;
    virtual int DeleteWindDirectionDesc(tbIWindDirectionDesc* description, int deferred) = 0;

    virtual tbIWind* FindWind(std::wstring_view name) const = 0;
    // The wind keeps both descriptions (not owned); with `staggerVelocity`
    // its instances start at successive velocity keys.
    virtual tbIWind* CreateWind(std::wstring name, tbIWindVelocityDesc* velocity,
                                tbIWindDirectionDesc* direction, int firstFlag, int staggerVelocity,
                                int thirdFlag, int instanceCount, int deferred,
                                tbIEventManager* eventManager) = 0;
    virtual int DeleteWind(tbIWind* wind, int deferred) = 0;

    // The wind billboard grass sways in now (not owned), or null. Returns 1.
    virtual int SetCurrentWind(const tbIWind* wind) = 0;
    // SetCurrentWind as an event handler, the wind (or 0) its argument: a
    // billboard sets its wind before each of its draws.
    int SetCurrentWindFromEvent(std::uintptr_t wind) {
        return SetCurrentWind(reinterpret_cast<const tbIWind*>(wind));
    }
    virtual const tbIWind* GetCurrentWind() const = 0;
    // While false, trees stand still.
    virtual bool IsBuildEnabled() const = 0;
    // Stores whether `enabled` is non-zero. Returns 1.
    virtual int SetBuildEnabled(int enabled) = 0;
    // Reads a tree file into the manager's tree records; the record (owned by
    // the manager), or null with the reason logged.
    virtual const tbTreeRecord* LoadTreeFile(std::wstring_view fileName) = 0;
    // The numbers tree generation has drawn on `channel` (0 to 28), in order.
    virtual std::vector<std::int32_t>& GetRandomHistory(int channel) = 0;
};

}  // namespace Tamber::ProceduralGardens
