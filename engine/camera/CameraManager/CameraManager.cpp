/*
 * Creates, finds and deletes cameras through the root's process calls, which work on the manager's
 * own list. Initialize has to run before the first creation, because it registers the type names
 * that Create asks the root for. Update passes the root's tick on by firing an event on the
 * manager's own event manager, and that is how fly-through cameras get their step. The active
 * camera is a plain pointer, cleared through ForgetCamera when that camera is destroyed.
 */
#include "engine/camera/CameraManager/CameraManager.h"

#include <memory>
#include <utility>

#include "engine/camera/Camera/Camera.h"
#include "engine/camera/Camera/CameraDesc.h"
#include "engine/camera/CameraFlyThrough/CameraFlyThrough.h"
#include "engine/core/Process/Creator.h"
#include "engine/core/Root/Tamber.h"
#include "engine/core/Statistics/IStatisticsManager.h"

namespace Tamber::Camera {

tbCameraManager::tbCameraStatistics::tbCameraStatistics()
    : tbHeadingStatistics(L"******************** Camera Statistics ********************") {}

tbCameraManager::tbCameraManager() = default;

tbCameraManager::~tbCameraManager() {
    // The cameras go while the manager is whole: each one asks it to forget it.
    m_Cameras.Clear();
}

int tbCameraManager::Initialize() {
    Statistics::tbIStatisticsManager::GetInstance()->AddStatistics(std::make_unique<tbCameraStatistics>());
    ::Tamber::Tamber* root = ::Tamber::Tamber::GetInstance();
    // These two names must match the strings that CreateCamera and CreateCameraFlyThrough pass to
    // Create; changing one side alone breaks the lookup.
    root->RegisterCreator(L"tbCamera", std::make_unique<tbProcessCreator<tbCamera>>());
    root->RegisterCreator(L"tbCameraFlyThrough", std::make_unique<tbProcessCreator<tbCameraFlyThrough>>());
    m_ActiveCamera = nullptr;
    return 1;
}

int tbCameraManager::Update(std::uintptr_t) {
    Fire(Events::kApplyQueuedAndUpdate);
    return 1;
}

int tbCameraManager::RegisterEvents(tbIEventManager* eventManager) {
    eventManager->Subscribe(Events::kUpdate, MakeDelegate(this, &tbCameraManager::Update), this);
    return 1;
}

int tbCameraManager::UnloadContext() {
    // Handlers are told first, while the cameras of the context still exist.
    Fire(Events::kUnloadContext);
    // Deferred is 1 here, so the cameras live on until the root's next update; Reset and Shutdown
    // pass 0 and delete at once.
    ReleaseCameras(::Tamber::Tamber::GetInstance()->GetContext(), 1);
    return 1;
}

int tbCameraManager::Reset() {
    Fire(Events::kReset);
    ReleaseCameras({}, 0);
    // Clearing comes after the event and the deletions: done earlier, nobody would be left to hear
    // kReset.
    tbEventManager::Clear();
    ReleaseEvents();
    m_ActiveCamera = nullptr;
    return 1;
}

int tbCameraManager::Shutdown() {
    Fire(Events::kShutdown);
    ReleaseCameras({}, 0);
    return 1;
}

void tbCameraManager::ReleaseCameras(std::wstring_view context, int deferred) {
    ::Tamber::Tamber* root = ::Tamber::Tamber::GetInstance();
    // The loop walks a snapshot because an immediate delete takes the process out of m_Cameras
    // while the loop is still running.
    for (tbIProcess* process : m_Cameras.Snapshot()) {
        if (!context.empty() && context != process->GetContext()) {
            continue;
        }
        root->DeleteProcess(process, deferred, &m_Cameras);
    }
}

tbICamera* tbCameraManager::FindCamera(std::wstring_view name) const {
    // The result is null both when the list has no such name and when the process found is not a
    // camera.
    return dynamic_cast<tbICamera*>(::Tamber::Tamber::GetInstance()->FindProcess(name, &m_Cameras));
}

tbICamera* tbCameraManager::Create(std::wstring_view type, std::wstring name,
                                   const platform::math::Vec3& position, const platform::math::Vec3& rotation,
                                   float nearPlane, float farPlane, float fieldOfView, float aspect,
                                   int deferred, tbIEventManager* eventManager) {
    tbDescCamera desc(std::move(name));
    desc.position = position;
    desc.rotation = rotation;
    desc.nearPlane = nearPlane;
    desc.farPlane = farPlane;
    desc.fieldOfView = fieldOfView;
    desc.aspectRatio = aspect;
    // If the list already holds the name, the existing camera comes back and the values filled in
    // above go unused. A deferred creation gives null, which the cast passes through.
    return dynamic_cast<tbICamera*>(
        ::Tamber::Tamber::GetInstance()->CreateProcess(type, desc, deferred, eventManager, &m_Cameras));
}

tbICamera* tbCameraManager::CreateCamera(std::wstring name, const platform::math::Vec3& position,
                                         const platform::math::Vec3& rotation, float nearPlane,
                                         float farPlane, float fieldOfView, float aspect, int deferred,
                                         tbIEventManager* eventManager) {
    return Create(L"tbCamera", std::move(name), position, rotation, nearPlane, farPlane, fieldOfView, aspect,
                  deferred, eventManager);
}

tbICamera* tbCameraManager::CreateCameraFlyThrough(std::wstring name, const platform::math::Vec3& position,
                                                   const platform::math::Vec3& rotation, float nearPlane,
                                                   float farPlane, float fieldOfView, float aspect,
                                                   int deferred, tbIEventManager* eventManager) {
    return Create(L"tbCameraFlyThrough", std::move(name), position, rotation, nearPlane, farPlane,
                  fieldOfView, aspect, deferred, eventManager);
}

int tbCameraManager::DeleteCamera(tbICamera* camera, int deferred) {
    // The cast crosses from the camera interface to the process interface the root works with; a
    // null camera stays null.
    return ::Tamber::Tamber::GetInstance()->DeleteProcess(dynamic_cast<tbIProcess*>(camera), deferred,
                                                          &m_Cameras);
}

int tbCameraManager::SetActiveCamera(tbICamera* camera) {
    m_ActiveCamera = camera;
    return 1;
}

void tbCameraManager::ForgetCamera(const tbICamera* camera) {
    // Destroying some other camera changes nothing. When the active one goes, no remaining camera
    // is promoted, so the pointer stays null until a camera is made or set.
    if (m_ActiveCamera == camera) {
        m_ActiveCamera = nullptr;
    }
}

}  // namespace Tamber::Camera

namespace Tamber {

tbICameraManager* tbICameraManager::GetInstance() {
    return Camera::tbCameraManager::GetInstance();
}

}  // namespace Tamber
