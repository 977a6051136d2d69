#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Tamber {
class tbIEventManager;
}

namespace Tamber::GUI {
class tbIMenu;
}

namespace Tamber::Project {

class tbIProject;

// The owner of the scene projects, "ProjectManager". Operations return 1
// unless a result is named. Main thread only.
class tbIProjectManager {
public:
    virtual ~tbIProjectManager() = default;
    // The registered manager, for other modules; a fatal error naming it
    // when none is registered.
    static tbIProjectManager* GetInstance();
    // The registered manager, or null when none is.
    static tbIProjectManager* PeekInstance();

    virtual const std::wstring& GetName() const = 0;
    // Adds the statistics page and registers the creator "tbProject".
    virtual int Init() = 0;
    // Fires Events::kUnloadContext, then deletes the projects of the root's
    // current context.
    virtual int UnloadContext(std::uintptr_t argument) = 0;
    // Fires Events::kReset, deletes every project and drops its handlers.
    virtual int Reset(std::uintptr_t argument) = 0;
    // Fires Events::kShutdown and deletes every project; the owner destroys
    // the manager.
    virtual int Shutdown() = 0;
    // The project of that name, or null.
    virtual tbIProject* GetProject(std::wstring_view name) const = 0;
    // A "tbProject" that reads `fileName` (none when empty) as it is made,
    // drawing `loadingMenu` (may be null) meanwhile. A name already listed
    // answers the listed project and reads nothing. Null when deferred (the
    // project is made, and its file read, at the root's next update).
    virtual tbIProject* CreateProject(std::wstring name, std::wstring fileName, GUI::tbIMenu* loadingMenu,
                                      int deferred, tbIEventManager* eventManager) = 0;
    // The root's deletion of the project from the manager's list, at once or
    // at the next update; a project not listed is the root's fatal error.
    virtual int DestroyProject(tbIProject* project, int deferred) = 0;
};

}  // namespace Tamber::Project
