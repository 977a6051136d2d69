/*
 * Keeps the projects in one process list and leaves creating, finding and deleting them by request
 * to the root object. Init must run before CreateProject, because it registers the creator under
 * the name that CreateProject asks the root for. UnloadContext, Reset and Shutdown fire their
 * event before they clear the list, so handlers run while the projects still exist.
 */
#include "engine/project/ProjectManager/ProjectManager.h"

#include <memory>

#include "engine/core/Process/Creator.h"
#include "engine/core/Root/Tamber.h"
#include "engine/core/Statistics/IStatisticsManager.h"
#include "engine/project/Project/Project.h"
#include "engine/project/Project/ProjectDesc.h"
#include "engine/project/ProjectManager/ProjectStatistics.h"

namespace Tamber::Project {

tbIProjectManager* tbIProjectManager::GetInstance() {
    return tbProjectManager::GetInstance();
}

tbIProjectManager* tbIProjectManager::PeekInstance() {
    return tbProjectManager::PeekInstance();
}

tbProjectManager::tbProjectManager() = default;

tbProjectManager::~tbProjectManager() {
    ClearProjects({}, 0);
}

int tbProjectManager::Init() {
    Statistics::tbIStatisticsManager::GetInstance()->AddStatistics(std::make_unique<tbProjectStatistics>());
    Tamber::GetInstance()->RegisterCreator(L"tbProject", std::make_unique<tbProcessCreator<tbProject>>());
    return 1;
}

int tbProjectManager::Update(std::uintptr_t) {
    Fire(Events::kApplyQueuedAndUpdate);
    return 1;
}

int tbProjectManager::Render(std::uintptr_t) {
    Fire(Events::kRender);
    return 1;
}

int tbProjectManager::UnloadContext(std::uintptr_t) {
    Fire(Events::kUnloadContext);
    // If the root's current context is empty, this removes every project, since ClearProjects
    // reads an empty context as a match for all.
    ClearProjects(Tamber::GetInstance()->GetContext(), 0);
    return 1;
}

int tbProjectManager::Reset(std::uintptr_t) {
    Fire(Events::kReset);
    ClearProjects({}, 0);
    // Handlers are dropped last, because firing the reset event above still needs them.
    Clear();
    ReleaseEvents();
    return 1;
}

int tbProjectManager::Shutdown() {
    Fire(Events::kShutdown);
    ClearProjects({}, 0);
    return 1;
}

void tbProjectManager::ClearProjects(std::wstring_view context, int deferred) {
    // Loops over a snapshot because Remove changes m_Projects during the loop. Given context Park,
    // projects stamped Park go and those stamped Menu stay.
    for (tbIProcess* project : m_Projects.Snapshot()) {
        if (!context.empty() && project->GetContext() != context) {
            continue;
        }
        if (deferred != 0) {
            Tamber::GetInstance()->DeleteProcess(project, 1, &m_Projects);
        } else {
            m_Projects.Remove(project);
        }
    }
}

tbIProject* tbProjectManager::GetProject(std::wstring_view name) const {
    return dynamic_cast<tbIProject*>(Tamber::GetInstance()->FindProcess(name, &m_Projects));
}

tbIProject* tbProjectManager::CreateProject(std::wstring name, std::wstring fileName,
                                            GUI::tbIMenu* loadingMenu, int deferred,
                                            tbIEventManager* eventManager) {
    tbDescProject desc(std::move(name));
    desc.fileName = std::move(fileName);
    desc.loadingMenu = loadingMenu;
    // The descriptor only carries the arguments to the root. When a deferred creation yields a
    // null process, the cast passes that null on to the caller.
    return dynamic_cast<tbIProject*>(
        Tamber::GetInstance()->CreateProcess(L"tbProject", desc, deferred, eventManager, &m_Projects));
}

int tbProjectManager::DestroyProject(tbIProject* project, int deferred) {
    return Tamber::GetInstance()->DeleteProcess(dynamic_cast<tbIProcess*>(project), deferred, &m_Projects);
}

}  // namespace Tamber::Project
