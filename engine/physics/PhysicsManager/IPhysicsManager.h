#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/Types.h"

namespace Tamber {
class tbINode;
class tbEventManager;
}  // namespace Tamber

namespace Tamber::Physics {

class tbIPhysicsBox;
class tbIPhysicsCylinder;
class tbIPhysicsMesh;

// The engine's one rigid-body simulation: it makes, finds and deletes the
// bodies (one list per shape, names unique within a list) and advances the
// simulation one fixed step per update. Operations return 1 unless a result
// is named. Main thread only.
class tbIPhysicsManager {
public:
    virtual ~tbIPhysicsManager() = default;
    // The registered physics manager, for other modules; a fatal error naming
    // it when none is registered.
    static tbIPhysicsManager* GetInstance();
    virtual const std::wstring& GetName() const = 0;
    // Registers the body creators and builds the world.
    virtual int Initialize() = 0;
    // One step of 0.05 simulated seconds (the global bus's
    // Events::kManagersUpdate), nothing while paused: the manager's own
    // Events::kApplyQueuedAndUpdate, the collide pass with the bodies'
    // callbacks, the integration.
    virtual int Update(std::uintptr_t argument) = 0;
    // Fires Events::kRender on the manager's own events; draws nothing.
    virtual int Render(std::uintptr_t argument) = 0;
    // Fires Events::kUnloadContext on its own events, then queues the
    // deletion of every body of the root's current context for the root's
    // next update.
    virtual int UnloadContext(std::uintptr_t argument) = 0;
    // Fires Events::kReset on its own events, deletes every body at once and
    // drops its own subscriptions; the world stays.
    virtual int Reset(std::uintptr_t argument) = 0;
    // Fires Events::kShutdown, deletes every body and the world; the
    // manager's owner destroys it afterwards.
    virtual int Shutdown() = 0;
    // While paused, Update does nothing at all.
    virtual int SetPaused(bool paused) = 0;

    // The body of that name in its shape's list, or null.
    virtual tbIPhysicsBox* FindBox(std::wstring_view name) const = 0;
    // A box of full side lengths `size` (engine axes). With `events`, the
    // body's RegisterEvents runs on it. Deferred: made at the root's next
    // update, null now. A name already in the list answers that body.
    virtual tbIPhysicsBox* CreateBox(std::wstring name, const platform::math::Vec3& size, float mass,
                                     bool dynamic, tbINode* node, bool deferred, tbEventManager* events) = 0;
    // The root's DeleteProcess of the body in its list (fatal when it is not there).
    virtual int DeleteBox(tbIPhysicsBox* box, bool deferred) = 0;
    virtual tbIPhysicsCylinder* FindCylinder(std::wstring_view name) const = 0;
    // A cylinder along the engine's y; otherwise as CreateBox.
    virtual tbIPhysicsCylinder* CreateCylinder(std::wstring name, float radius, float length, float mass,
                                               bool dynamic, tbINode* node, bool deferred,
                                               tbEventManager* events) = 0;
    virtual int DeleteCylinder(tbIPhysicsCylinder* cylinder, bool deferred) = 0;
    virtual tbIPhysicsMesh* FindMesh(std::wstring_view name) const = 0;
    // A static triangle mesh over copies of the arrays (see tbDescMesh);
    // null when they do not make a mesh (logged with the body's name).
    // Otherwise as CreateBox.
    virtual tbIPhysicsMesh* CreateMesh(std::wstring name, const float* vertices, int vertexCount,
                                       const std::uint16_t* indices, int indexCount, float mass, bool dynamic,
                                       tbINode* node, bool deferred, tbEventManager* events) = 0;
    virtual int DeleteMesh(tbIPhysicsMesh* mesh, bool deferred) = 0;
};

}  // namespace Tamber::Physics
