/*
 * Makes, finds and deletes bodies through the root's process functions, handing over the list of
 * the shape concerned, and runs the manager's lifecycle. Each Create function fills a Desc on the
 * stack and passes it on with a type name that Initialize has registered, so Initialize must come
 * first. Update fires the manager's own event and then calls the derived class's Step; the paused
 * flag holds back both. Unload, reset and shutdown share ClearProcesses and differ in whether it
 * filters by context and defers.
 */
#include "engine/physics/PhysicsManager/PhysicsManager.h"

#include <memory>

#include "engine/core/Process/Creator.h"
#include "engine/core/Root/Tamber.h"
#include "engine/core/Statistics/IStatisticsManager.h"
#include "engine/physics/PhysicsBox/PhysicsBox.h"
#include "engine/physics/PhysicsCylinder/PhysicsCylinder.h"
#include "engine/physics/PhysicsMesh/PhysicsMesh.h"

namespace Tamber::Physics {
namespace {

::Tamber::Tamber& Root() {
    return *::Tamber::Tamber::GetInstance();
}

// The root answers a process, and the cast leads from it to the shape's interface. Null passes
// through the cast, so a missing name needs no check of its own.
template <class Body>
Body* FindIn(const tbProcessList& list, std::wstring_view name) {
    return dynamic_cast<Body*>(Root().FindProcess(name, &list));
}

// The Desc lives only as long as the caller's call, so a deferred creation has to work from a
// clone of it.
template <class Body>
Body* CreateIn(tbProcessList& list, std::wstring_view type, const tbIParameters& desc, bool deferred,
               tbEventManager* events) {
    return dynamic_cast<Body*>(Root().CreateProcess(type, desc, deferred ? 1 : 0, events, &list));
}

// The body is one object behind several interfaces; the cast finds the one by which the root
// deletes.
template <class Body>
int DeleteFrom(tbProcessList& list, Body* body, bool deferred) {
    return Root().DeleteProcess(dynamic_cast<tbIProcess*>(body), deferred ? 1 : 0, &list);
}

void FillBody(tbDescPhysics& desc, float mass, bool dynamic, tbINode* node) {
    desc.mass = mass;
    desc.dynamic = dynamic;
    desc.node = node;
}

}  // namespace

tbPhysicsManager::tbPhysicsStatistics::tbPhysicsStatistics()
    : tbHeadingStatistics(L"******************** Physics Statistics ********************") {}

tbPhysicsManager::tbPhysicsManager() = default;

tbPhysicsManager::~tbPhysicsManager() = default;

int tbPhysicsManager::Initialize() {
    Statistics::tbIStatisticsManager::GetInstance()->AddStatistics(std::make_unique<tbPhysicsStatistics>());
    ::Tamber::Tamber& root = Root();
    // These names must match the ones the Create functions pass to the root.
    root.RegisterCreator(L"tbPhysicsBox", std::make_unique<tbProcessCreator<tbPhysicsBoxPlatform>>());
    root.RegisterCreator(L"tbPhysicsCylinder",
                         std::make_unique<tbProcessCreator<tbPhysicsCylinderPlatform>>());
    // Meshes need their own creator because making one can throw; it turns a refused mesh into
    // null.
    root.RegisterCreator(L"tbPhysicsMesh", std::make_unique<tbPhysicsMeshCreator>());
    return 1;
}

int tbPhysicsManager::Update(std::uintptr_t) {
    if (m_Paused) {
        return 1;
    }
    // Handlers run before the step, so a force or pose they set counts in this step and not only
    // in the next.
    Fire(Events::kApplyQueuedAndUpdate);
    Step();
    return 1;
}

int tbPhysicsManager::Render(std::uintptr_t) {
    Fire(Events::kRender);
    return 1;
}

int tbPhysicsManager::UnloadContext(std::uintptr_t) {
    Fire(Events::kUnloadContext);
    // ClearProcesses takes an empty name as no filter, so without a current context the bodies of
    // every context go.
    ClearProcesses(Root().GetContext(), true);
    return 1;
}

int tbPhysicsManager::Reset(std::uintptr_t) {
    // Fired while the bodies still exist, so a handler can still look at them.
    Fire(Events::kReset);
    ClearProcesses({}, false);
    Clear();
    ReleaseEvents();
    return 1;
}

int tbPhysicsManager::Shutdown() {
    Fire(Events::kShutdown);
    // The platform class destroys its simulation only after this returns, so the bodies go while
    // their world still stands.
    ClearProcesses({}, false);
    return 1;
}

int tbPhysicsManager::SetPaused(bool paused) {
    m_Paused = paused;
    return 1;
}

void tbPhysicsManager::ClearProcesses(std::wstring_view context, bool deferred) {
    for (tbProcessList* list : {&m_Boxes, &m_Cylinders, &m_Meshes}) {
        // The loop runs over a snapshot because an immediate delete takes the body out of the list
        // being cleared.
        for (tbIProcess* body : list->Snapshot()) {
            if (!context.empty() && context != body->GetContext()) {
                continue;
            }
            Root().DeleteProcess(body, deferred ? 1 : 0, list);
        }
    }
}

tbIPhysicsBox* tbPhysicsManager::FindBox(std::wstring_view name) const {
    return FindIn<tbIPhysicsBox>(m_Boxes, name);
}

tbIPhysicsBox* tbPhysicsManager::CreateBox(std::wstring name, const platform::math::Vec3& size, float mass,
                                           bool dynamic, tbINode* node, bool deferred,
                                           tbEventManager* events) {
    tbDescBox desc(std::move(name));
    FillBody(desc, mass, dynamic, node);
    // The size goes in as given; the body's constructor raises sides of 0 or less.
    desc.size = size;
    return CreateIn<tbIPhysicsBox>(m_Boxes, L"tbPhysicsBox", desc, deferred, events);
}

int tbPhysicsManager::DeleteBox(tbIPhysicsBox* box, bool deferred) {
    return DeleteFrom(m_Boxes, box, deferred);
}

tbIPhysicsCylinder* tbPhysicsManager::FindCylinder(std::wstring_view name) const {
    return FindIn<tbIPhysicsCylinder>(m_Cylinders, name);
}

tbIPhysicsCylinder* tbPhysicsManager::CreateCylinder(std::wstring name, float radius, float length,
                                                     float mass, bool dynamic, tbINode* node, bool deferred,
                                                     tbEventManager* events) {
    tbDescCylinder desc(std::move(name));
    FillBody(desc, mass, dynamic, node);
    desc.radius = radius;
    desc.length = length;
    return CreateIn<tbIPhysicsCylinder>(m_Cylinders, L"tbPhysicsCylinder", desc, deferred, events);
}

int tbPhysicsManager::DeleteCylinder(tbIPhysicsCylinder* cylinder, bool deferred) {
    return DeleteFrom(m_Cylinders, cylinder, deferred);
}

tbIPhysicsMesh* tbPhysicsManager::FindMesh(std::wstring_view name) const {
    return FindIn<tbIPhysicsMesh>(m_Meshes, name);
}

tbIPhysicsMesh* tbPhysicsManager::CreateMesh(std::wstring name, const float* vertices, int vertexCount,
                                             const std::uint16_t* indices, int indexCount, float mass,
                                             bool dynamic, tbINode* node, bool deferred,
                                             tbEventManager* events) {
    tbDescMesh desc(std::move(name));
    // Mass and the dynamic flag travel in the Desc, but the mesh's solid is made without either.
    FillBody(desc, mass, dynamic, node);
    desc.vertices = vertices;
    desc.vertexCount = vertexCount;
    desc.indices = indices;
    desc.indexCount = indexCount;
    return CreateIn<tbIPhysicsMesh>(m_Meshes, L"tbPhysicsMesh", desc, deferred, events);
}

int tbPhysicsManager::DeleteMesh(tbIPhysicsMesh* mesh, bool deferred) {
    return DeleteFrom(m_Meshes, mesh, deferred);
}

tbIPhysicsManager* tbIPhysicsManager::GetInstance() {
    return tbPhysicsManager::GetInstance();
}

}  // namespace Tamber::Physics
