#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/Types.h"

namespace Tamber {

class tbICamera;
class tbIEventManager;

// Creates cameras by type name through the root, keeps them in its own list
// and holds the active camera, which every renderer asks for. The active
// camera may be null: until a camera is initialised or set, after Reset, and
// after the active camera is destroyed. Operations return 1 unless a result
// is named. Main thread only.
class tbICameraManager {
public:
    virtual ~tbICameraManager() = default;

    // The registered camera manager, for other modules; a fatal error naming it
    // when none is registered.
    static tbICameraManager* GetInstance();

    // "CameraManager".
    virtual const std::wstring& GetName() const = 0;
    // Adds the statistics page, registers "tbCamera" and "tbCameraFlyThrough"
    // and clears the active camera.
    virtual int Initialize() = 0;
    // Fires Events::kApplyQueuedAndUpdate on the manager's own event manager
    // (the fly-through cameras move here). A delegate of the root's update
    // event.
    virtual int Update(std::uintptr_t argument) = 0;
    // Queues the deletion of the cameras of the root's current context.
    virtual int UnloadContext() = 0;
    // Destroys every camera, clears the handlers and the active camera.
    virtual int Reset() = 0;
    // Destroys every camera; the owner destroys the manager.
    virtual int Shutdown() = 0;

    // The camera of that name in the manager's list, or null.
    virtual tbICamera* FindCamera(std::wstring_view name) const = 0;
    // A "tbCamera" from the arguments (rotation is yaw, pitch, roll in
    // radians), made now or, with `deferred` 1, at the root's next update
    // (then null is returned). A camera of that name already in the list is
    // returned instead. The first camera made becomes the active one.
    virtual tbICamera* CreateCamera(std::wstring name, const platform::math::Vec3& position,
                                    const platform::math::Vec3& rotation, float nearPlane, float farPlane,
                                    float fieldOfView, float aspect, int deferred,
                                    tbIEventManager* eventManager) = 0;
    // Deletes the camera from the manager's list (now, or queued).
    virtual int DeleteCamera(tbICamera* camera, int deferred) = 0;
    // As CreateCamera, of the type "tbCameraFlyThrough".
    virtual tbICamera* CreateCameraFlyThrough(std::wstring name, const platform::math::Vec3& position,
                                              const platform::math::Vec3& rotation, float nearPlane,
                                              float farPlane, float fieldOfView, float aspect, int deferred,
                                              tbIEventManager* eventManager) = 0;
    // Not owned; null clears it.
    virtual int SetActiveCamera(tbICamera* camera) = 0;
    virtual tbICamera* GetActiveCamera() const = 0;
};

}  // namespace Tamber
