#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Process/ProcessList.h"
#include "engine/core/Singleton/Singleton.h"
#include "engine/core/Statistics/IStatistics.h"
#include "engine/spt/SPTManager/ISPTManager.h"
#include "engine/spt/SPTManager/SPTCounters.h"

namespace Tamber::SPT {

// The spatial-partition manager singleton, "SPTManager". The application
// initialises it, subscribes its Update (Events::kManagersUpdate), Render
// (Events::kManagersRender) and Reset (Events::kReset) on the root's event
// manager, updates it again before the second stereo eye, and shuts it down.
class tbSPTManager : public tbISPTManager,
                     public tbProcess,
                     public tbEventManager,
                     public tbSingleton<tbSPTManager> {
public:
    static constexpr std::wstring_view kManagerName = L"tbSPTManager";
    using tbSingleton<tbSPTManager>::GetInstance;
    tbSPTManager();
    // The manager's page: its heading and the seven counters.
    class tbSPTStatistics : public tbIStatistics {
    public:
        explicit tbSPTStatistics(std::shared_ptr<tbSPTCounters> counters);
        // Zeroes the counters; returns 1.
        int Reset() override;
        // The heading at y 50 and one line per counter from y 100 in steps
        // of 20; returns 1.
        int Print() override;

    private:
        std::shared_ptr<tbSPTCounters> m_Counters;
    };

    // Frees the list (Reset and Shutdown have deleted the trees through the
    // root; what is left goes with the list).
    ~tbSPTManager() override;

    const std::wstring& GetName() const override { return m_Name; }
    int Initialize() override;
    int Update(std::uintptr_t argument) override;
    int Render(std::uintptr_t argument) override;
    int UnloadContext() override;
    int Reset(std::uintptr_t argument) override;
    int Shutdown() override;
    tbIQuadTree* FindQuadTree(std::wstring_view name) const override;
    tbIQuadTree* CreateQuadTree(std::wstring name, int levels, int width, int depth, const float* origin,
                                int deferred, tbIEventManager* eventManager) override;
    int DeleteQuadTree(tbIQuadTree* tree, int deferred) override;

    // The counters the page prints; the trees made under this manager share
    // them.
    const tbSPTCounters& GetCounters() const { return *m_Counters; }
    std::shared_ptr<tbSPTCounters> ShareCounters() const { return m_Counters; }
    std::size_t GetQuadTreeCount() const { return m_QuadTrees.Size(); }

private:
    // Deletes (or, `deferred`, queues the deletion of) every tree stamped
    // with `context`; an empty context matches all.
    void DeleteQuadTrees(std::wstring_view context, int deferred);

    std::wstring m_Name = L"SPTManager";
    tbProcessList m_QuadTrees;
    std::shared_ptr<tbSPTCounters> m_Counters = std::make_shared<tbSPTCounters>();
};

}  // namespace Tamber::SPT
