#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Process/ProcessList.h"
#include "engine/core/Singleton/Singleton.h"
#include "engine/core/Statistics/IStatistics.h"
#include "engine/framework/FrameworkManager/IFrameworkManager.h"

namespace Tamber::Framework {

class tbFrameworkManagerPlatform;

// "FrameworkManager": the portable half. Its four process lists stay empty
// in this program; Reset, Shutdown and UnloadContext release what they hold.
class tbFrameworkManager : public tbIFrameworkManager,
                           public tbProcess,
                           public tbEventManager,
                           public tbSingleton<tbFrameworkManager> {
public:
    static constexpr std::wstring_view kManagerName = L"tbFrameworkManager";

    // The page that prints only the manager's heading.
    class tbFrameworkStatistics : public tbHeadingStatistics {
    public:
        tbFrameworkStatistics()
            : tbHeadingStatistics(L"******************** Framework Statistics ********************") {}
    };

    ~tbFrameworkManager() override;

    // Runs the registered manager's Create with the delegate; the three
    // integers are not read. Returns the manager.
    static tbIFrameworkManager* InitInstance(int, int, int, tbDelegate applicationDelegate);

    const std::wstring& GetName() const override { return m_Name; }
    // Fires Events::kApplyQueuedAndUpdate on the manager's own event manager.
    int Update() override;
    // Fires Events::kRender on the manager's own event manager.
    int Render() override;
    // Fires Events::kShutdown and releases every process.
    int Shutdown() override;
    // Fires Events::kReset, releases every process, clears the own event
    // manager and the manager's handlers elsewhere.
    int Reset() override;
    tbEventManager* GetEventManager() override { return this; }
    int RegisterEventsDeferred(tbIProcess* process) override { return QueueRegisterEvents(process); }
    int ReleaseEventsDeferred(tbIProcess* process) override { return QueueUnsubscribe(process); }
    int ReleaseEventsByNameDeferred(std::wstring_view name) override { return QueueUnsubscribeByName(name); }
    int Run() override { return 0; }
    // Adds the manager's statistics page.
    int Initialize() override;
    // Fires Events::kUnloadContext and hands the processes of the root's
    // current context to the root for deferred deletion.
    int UnloadContext() override;
    int Create(tbDelegate) override { return 1; }

    // Deletes (or, `deferred`, hands to the root for deletion) the processes
    // of the first three lists stamped with `context` (empty: all); the
    // fourth list is emptied only for the empty context.
    void ReleaseProcesses(std::wstring_view context, int deferred);

    // The lists, for observers.
    tbProcessList& GetList(std::size_t index) { return m_Lists.at(index); }

protected:
    tbFrameworkManager() = default;

private:
    std::wstring m_Name = L"FrameworkManager";
    std::array<tbProcessList, 4> m_Lists;
};

}  // namespace Tamber::Framework
