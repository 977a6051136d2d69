#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Tamber {

class tbIEventManager;
class tbIQuadTree;

// The spatial-partition manager: it makes quad trees through the root's
// factory into a list of its own and carries the event manager on which the
// trees' cull (Events::kUpdate) and render (Events::kRender) entries run.
// "deferred" 1 queues a creation or deletion for the root's next update (a
// deferred creation returns null); a name already in its list gives the
// existing tree. Operations return 1 unless a result is named. Main thread
// only.
class tbISPTManager {
public:
    virtual ~tbISPTManager() = default;
    // The registered spatial-partition manager, for other modules; a fatal
    // error naming it when none is registered.
    static tbISPTManager* GetInstance();
    // "SPTManager".
    virtual const std::wstring& GetName() const = 0;
    // Hands a new statistics page to the statistics manager and registers
    // the creator "tbQuadTree".
    virtual int Initialize() = 0;
    // Fires Events::kApplyQueuedAndUpdate on the manager's event manager:
    // activates the entries the trees armed and runs the culls. A delegate;
    // the argument is ignored.
    virtual int Update(std::uintptr_t argument) = 0;
    // Fires Events::kRender on the manager's event manager: runs the armed
    // renders. A delegate; the argument is ignored.
    virtual int Render(std::uintptr_t argument) = 0;
    // Fires Events::kUnloadContext, then queues the deletion of every tree
    // made in the root's current context.
    virtual int UnloadContext() = 0;
    // Fires Events::kReset, deletes every tree at once, clears the manager's
    // event manager and releases the manager's own handlers. A delegate; the
    // argument is ignored.
    virtual int Reset(std::uintptr_t argument) = 0;
    // Fires Events::kShutdown and deletes every tree at once; the owner
    // destroys the manager.
    virtual int Shutdown() = 0;
    // The tree of that name in the manager's list, or null.
    virtual tbIQuadTree* FindQuadTree(std::wstring_view name) const = 0;
    // A "tbQuadTree" of `levels` levels over `width` by `depth` centred on
    // origin[0] (x), origin[1] (z) (null: the world origin; the two floats
    // are copied), registered on `eventManager` when one is given.
    virtual tbIQuadTree* CreateQuadTree(std::wstring name, int levels, int width, int depth,
                                        const float* origin, int deferred, tbIEventManager* eventManager) = 0;
    // Deletes the tree from the manager's list (now, or queued); null does
    // nothing. A tree not in the list is fatal (the root's DeleteProcess).
    virtual int DeleteQuadTree(tbIQuadTree* tree, int deferred) = 0;
};

}  // namespace Tamber
