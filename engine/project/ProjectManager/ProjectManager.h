#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Process/ProcessList.h"
#include "engine/core/Singleton/Singleton.h"
#include "engine/project/ProjectManager/IProjectManager.h"

namespace Tamber::Project {

// The project manager singleton: it owns the projects in one list, names
// unique within it.
class tbProjectManager : public tbIProjectManager,
                         public tbProcess,
                         public tbEventManager,
                         public tbSingleton<tbProjectManager> {
public:
    static constexpr std::wstring_view kManagerName = L"tbProjectManager";
    using tbSingleton<tbProjectManager>::GetInstance;
    using tbSingleton<tbProjectManager>::PeekInstance;
    tbProjectManager();
    // Deletes the projects still listed.
    ~tbProjectManager() override;

    const std::wstring& GetName() const override { return m_Name; }
    int Init() override;
    int UnloadContext(std::uintptr_t argument) override;
    int Reset(std::uintptr_t argument) override;
    int Shutdown() override;
    tbIProject* GetProject(std::wstring_view name) const override;
    tbIProject* CreateProject(std::wstring name, std::wstring fileName, GUI::tbIMenu* loadingMenu,
                              int deferred, tbIEventManager* eventManager) override;
    int DestroyProject(tbIProject* project, int deferred) override;

    // Fire Events::kApplyQueuedAndUpdate and Events::kRender on the manager's
    // own event manager; nothing subscribes there yet.
    int Update(std::uintptr_t argument);
    int Render(std::uintptr_t argument);

    std::size_t GetProjectCount() const { return m_Projects.Size(); }

private:
    // Deletes (or, `deferred`, queues the deletion of) the projects stamped
    // with `context`; an empty context matches all.
    void ClearProjects(std::wstring_view context, int deferred);

    std::wstring m_Name = L"ProjectManager";
    tbProcessList m_Projects;
};

}  // namespace Tamber::Project
