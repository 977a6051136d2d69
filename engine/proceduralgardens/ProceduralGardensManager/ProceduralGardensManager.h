#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Process/ProcessList.h"
#include "engine/proceduralgardens/ProceduralGardensManager/ProceduralGardensStatistics.h"
#include "engine/proceduralgardens/TreeRecord/TreeRecord.h"
#include "engine/proceduralgardens/interfaces/IProceduralGardensManager.h"

namespace Tamber::ProceduralGardens {

// Where the generator's seed comes from at every Initialize and Reset: the
// root's milliseconds unless a fixed start seed replaces it.
using tbSeedSource = std::function<std::uint32_t()>;

// "ProceduralGardensManager": owns the vegetation's winds, their
// descriptions and the tree records read from tree files, and records the
// random numbers tree generation draws.
class tbProceduralGardensManager : public tbIProceduralGardensManager,
                                   public tbProcess,
                                   public tbEventManager {
public:
    tbProceduralGardensManager();
    ~tbProceduralGardensManager() override;

    // The registered instance, as its concrete class.
    static tbProceduralGardensManager* GetInstance() {
        return static_cast<tbProceduralGardensManager*>(tbIProceduralGardensManager::GetInstance());
    }
    // The registered instance, or null.
    static tbProceduralGardensManager* PeekInstance() {
        return static_cast<tbProceduralGardensManager*>(tbIProceduralGardensManager::PeekInstance());
    }

    const std::wstring& GetName() const override { return m_Name; }
    int Initialize() override;
    int Update() override;
    int Render() override;
    int UnloadContext() override;
    int Reset() override;
    int RenderShadowCasters(std::uintptr_t unused) override;
    int Shutdown() override;

    int GetBranchCount() const override;
    tbIBranch* FindBranch(std::wstring_view name) const override;
    tbIBranch* GetBranch(int index) const override;
    tbIBranch* CreateBranch(std::wstring name, const tbTreeRecord* tree, std::wstring woodMaterial,
                            std::wstring leafMaterial, const tbProjectModel* model, int deferred,
                            tbIEventManager* eventManager) override;
    int DeleteBranch(tbIBranch* branch, int deferred) override;
    tbIMeshDataBranch* FindMeshDataBranch(std::wstring_view name) const override;
    tbIMeshDataBranch* CreateMeshDataBranch(std::wstring name, const std::vector<tbBranchPartDesc>& parts,
                                            float lodLevel, float lodDistance, int deferred,
                                            tbIEventManager* eventManager) override;
    int DeleteMeshDataBranch(tbIMeshDataBranch* data, int deferred) override;
    tbIMeshDataLeaf* FindMeshDataLeaf(std::wstring_view name) const override;
    tbIMeshDataLeaf* CreateMeshDataLeaf(std::wstring name, const std::vector<tbLeafPartDesc>& parts,
                                        float lodLevel, float lodDistance, int deferred,
                                        tbIEventManager* eventManager) override;
    int DeleteMeshDataLeaf(tbIMeshDataLeaf* data, int deferred) override;
    tbIWindVelocityDesc* FindWindVelocityDesc(std::wstring_view name) const override;
    tbIWindVelocityDesc* CreateWindVelocityDesc(std::wstring name, int deferred,
                                                tbIEventManager* eventManager) override;
    int DeleteWindVelocityDesc(tbIWindVelocityDesc* description, int deferred) override;
    tbIWindDirectionDesc* FindWindDirectionDesc(std::wstring_view name) const override;
    tbIWindDirectionDesc* CreateWindDirectionDesc(std::wstring name, int deferred,
                                                  tbIEventManager* eventManager) override;
    int DeleteWindDirectionDesc(tbIWindDirectionDesc* description, int deferred) override;
    tbIWind* FindWind(std::wstring_view name) const override;
    tbIWind* CreateWind(std::wstring name, tbIWindVelocityDesc* velocity, tbIWindDirectionDesc* direction,
                        int firstFlag, int staggerVelocity, int thirdFlag, int instanceCount, int deferred,
                        tbIEventManager* eventManager) override;
    int DeleteWind(tbIWind* wind, int deferred) override;

    int SetCurrentWind(const tbIWind* wind) override;
    const tbIWind* GetCurrentWind() const override { return m_CurrentWind; }
    bool IsBuildEnabled() const override { return m_BuildEnabled; }
    int SetBuildEnabled(int enabled) override;
    const tbTreeRecord* LoadTreeFile(std::wstring_view fileName) override;
    std::vector<std::int32_t>& GetRandomHistory(int channel) override;

    // Replaces the seed source (null restores the root's milliseconds).
    void SetSeedSource(tbSeedSource source);
    // The page's counters (a page of the manager's own until Initialize
    // hands one to the statistics manager).
    tbProceduralGardensStatistics& GetStatistics() { return *m_Statistics; }
    const std::vector<std::unique_ptr<tbTreeRecord>>& GetTreeRecords() const { return m_TreeRecords; }
    // A wind on its way out: neither the current wind nor a branch mesh data
    // may keep it.
    void ForgetWind(const tbIWind* wind);
    // Why the latest LoadTreeFile failed; empty after a success.
    const std::string& GetLastLoadError() const { return m_LastLoadError; }

private:
    // The shaders, the default winds and a new seed.
    void LoadShaders();
    void CreateDefaultWinds();
    // Deletes (or, `deferred`, queues the deletion of) the winds and
    // descriptions stamped with `context`; an empty context matches all and
    // takes the branch mesh data and the tree records too.
    void DeleteProcesses(std::wstring_view context, int deferred);

    std::wstring m_Name = L"ProceduralGardensManager";
    tbProcessList m_Branches;
    tbProcessList m_MeshDataBranches;
    tbProcessList m_MeshDataLeaves;
    tbProcessList m_VelocityDescs;
    tbProcessList m_DirectionDescs;
    tbProcessList m_Winds;
    const tbIWind* m_CurrentWind = nullptr;
    bool m_BuildEnabled = true;
    std::vector<std::unique_ptr<tbTreeRecord>> m_TreeRecords;
    std::unique_ptr<tbProceduralGardensStatistics> m_OwnStatistics;
    tbProceduralGardensStatistics* m_Statistics;
    std::array<std::vector<std::int32_t>, kRandomChannelCount> m_RandomHistories;
    tbSeedSource m_SeedSource;
    std::string m_LastLoadError;
};

}  // namespace Tamber::ProceduralGardens
