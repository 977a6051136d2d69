#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Process/ProcessList.h"
#include "engine/core/Singleton/Singleton.h"
#include "engine/core/Statistics/IStatistics.h"
#include "engine/physics/PhysicsManager/IPhysicsManager.h"

namespace Tamber::Physics {

// The physics manager's portable part: the three body lists, the paused
// flag, the creators and the lifecycle; the simulation itself is the
// platform class's (tbPhysicsManagerPlatform, the class the application's
// table creates).
class tbPhysicsManager : public tbIPhysicsManager,
                         public tbProcess,
                         public tbEventManager,
                         public tbSingleton<tbPhysicsManager> {
public:
    static constexpr std::wstring_view kManagerName = L"tbPhysicsManager";
    using tbSingleton<tbPhysicsManager>::GetInstance;

    // The heading only.
    class tbPhysicsStatistics : public tbHeadingStatistics {
    public:
        tbPhysicsStatistics();
    };

    const std::wstring& GetName() const override { return m_Name; }
    // Adds the statistics page and registers "tbPhysicsBox",
    // "tbPhysicsCylinder" and "tbPhysicsMesh".
    int Initialize() override;
    int Update(std::uintptr_t argument) override;
    int Render(std::uintptr_t argument) override;
    int UnloadContext(std::uintptr_t argument) override;
    int Reset(std::uintptr_t argument) override;
    int Shutdown() override;
    int SetPaused(bool paused) override;
    bool IsPaused() const { return m_Paused; }

    tbIPhysicsBox* FindBox(std::wstring_view name) const override;
    tbIPhysicsBox* CreateBox(std::wstring name, const platform::math::Vec3& size, float mass, bool dynamic,
                             tbINode* node, bool deferred, tbEventManager* events) override;
    int DeleteBox(tbIPhysicsBox* box, bool deferred) override;
    tbIPhysicsCylinder* FindCylinder(std::wstring_view name) const override;
    tbIPhysicsCylinder* CreateCylinder(std::wstring name, float radius, float length, float mass,
                                       bool dynamic, tbINode* node, bool deferred,
                                       tbEventManager* events) override;
    int DeleteCylinder(tbIPhysicsCylinder* cylinder, bool deferred) override;
    tbIPhysicsMesh* FindMesh(std::wstring_view name) const override;
    tbIPhysicsMesh* CreateMesh(std::wstring name, const float* vertices, int vertexCount,
                               const std::uint16_t* indices, int indexCount, float mass, bool dynamic,
                               tbINode* node, bool deferred, tbEventManager* events) override;
    int DeleteMesh(tbIPhysicsMesh* mesh, bool deferred) override;

    // Deletes the bodies of `context` (every body when empty), boxes first,
    // then cylinders, then meshes, each list in order: through the root's
    // deferred delete, or at once.
    void ClearProcesses(std::wstring_view context, bool deferred);

protected:
    tbPhysicsManager();
    ~tbPhysicsManager() override;

    // One step of the simulation with the bodies' callbacks.
    virtual void Step() = 0;

private:
    std::wstring m_Name = L"PhysicsManager";
    bool m_Paused = false;
    tbProcessList m_Boxes;
    tbProcessList m_Cylinders;
    tbProcessList m_Meshes;
};

}  // namespace Tamber::Physics
