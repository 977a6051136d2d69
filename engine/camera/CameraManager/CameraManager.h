#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Process/ProcessList.h"
#include "engine/core/Singleton/Singleton.h"
#include "engine/core/Statistics/IStatistics.h"

namespace Tamber::Camera {

// The camera manager singleton, "CameraManager".
class tbCameraManager : public tbICameraManager,
                        public tbProcess,
                        public tbEventManager,
                        public tbSingleton<tbCameraManager> {
public:
    static constexpr std::wstring_view kManagerName = L"tbCameraManager";
    // As its own class (its interface answers other modules).
    using tbSingleton<tbCameraManager>::GetInstance;
    tbCameraManager();
    // The manager's page: the heading only.
    class tbCameraStatistics : public tbHeadingStatistics {
    public:
        tbCameraStatistics();
    };

    ~tbCameraManager() override;

    const std::wstring& GetName() const override { return m_Name; }
    int Initialize() override;
    int Update(std::uintptr_t argument) override;
    int UnloadContext() override;
    int Reset() override;
    int Shutdown() override;
    // Its subscription as a core manager: Update on the root's update event.
    int RegisterEvents(tbIEventManager* eventManager) override;

    tbICamera* FindCamera(std::wstring_view name) const override;
    tbICamera* CreateCamera(std::wstring name, const platform::math::Vec3& position,
                            const platform::math::Vec3& rotation, float nearPlane, float farPlane,
                            float fieldOfView, float aspect, int deferred,
                            tbIEventManager* eventManager) override;
    int DeleteCamera(tbICamera* camera, int deferred) override;
    tbICamera* CreateCameraFlyThrough(std::wstring name, const platform::math::Vec3& position,
                                      const platform::math::Vec3& rotation, float nearPlane, float farPlane,
                                      float fieldOfView, float aspect, int deferred,
                                      tbIEventManager* eventManager) override;
    int SetActiveCamera(tbICamera* camera) override;
    tbICamera* GetActiveCamera() const override { return m_ActiveCamera; }

    // Called by a camera as it is destroyed: clears the active camera when it
    // was that one.
    void ForgetCamera(const tbICamera* camera);
    std::size_t GetCameraCount() const { return m_Cameras.Size(); }

private:
    tbICamera* Create(std::wstring_view type, std::wstring name, const platform::math::Vec3& position,
                      const platform::math::Vec3& rotation, float nearPlane, float farPlane,
                      float fieldOfView, float aspect, int deferred, tbIEventManager* eventManager);
    // Deletes (or, `deferred`, queues the deletion of) every camera stamped
    // with `context`; an empty context matches all.
    void ReleaseCameras(std::wstring_view context, int deferred);

    std::wstring m_Name = L"CameraManager";
    tbICamera* m_ActiveCamera = nullptr;
    tbProcessList m_Cameras;
};

}  // namespace Tamber::Camera
