#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/EventManager/IEventManager.h"
#include "engine/core/Root/CoreManagers.h"
#include "engine/core/Singleton/OwnedManager.h"
#include "engine/framework/FrameworkManager/FrameworkNeighbours.h"

namespace platform::gfx {
class Device;
}

namespace Tamber {

class tbProcess;

// Everything the application creates, initialises, subscribes, resets and
// shuts down besides the root's core managers. The light manager's HDR
// object and the statistics manager (a core manager the root drives) appear
// only in the subscriptions.
enum class tbManagerSlot : std::size_t {
    HDR,
    Input,
    Physics,
    SPT,
    Material,
    Light,
    ProceduralGardens,
    Terrain,
    Mesh,
    Spline,
    Project,
    GUI,
    Water,
    Particle,
    Audio,
    Statistics,
};
inline constexpr std::size_t kManagerSlotCount = 16;

// Creates one manager and registers it as its class's instance for as long
// as the result lives.
using tbManagerCreator = std::function<std::unique_ptr<tbIOwnedManager>()>;

template <class Manager, class Concrete = Manager>
tbManagerCreator ManagerCreator() {
    return [] { return std::make_unique<tbOwnedManager<Manager, Concrete>>(); };
}

// How the application reaches one manager. A slot without hooks is skipped by
// every list; an operation without a hook is skipped alone.
struct tbManagerHooks {
    // Run at start-up in the initialisation order; the application owns the
    // manager until just after its shutdown.
    tbManagerCreator create;
    // The manager's process part: the target of its subscriptions.
    std::function<tbProcess*()> process;
    std::function<int()> initialize;
    std::function<int()> update;
    std::function<int()> render;
    std::function<int()> reset;
    std::function<int()> shutdown;
};
using tbManagerTable = std::array<tbManagerHooks, kManagerSlotCount>;

// The start-up and shutdown orders.
inline constexpr tbManagerSlot kInitializeOrder[] = {
    tbManagerSlot::Input,    tbManagerSlot::Physics, tbManagerSlot::SPT,
    tbManagerSlot::Material, tbManagerSlot::Light,   tbManagerSlot::ProceduralGardens,
    tbManagerSlot::Terrain,  tbManagerSlot::Mesh,    tbManagerSlot::Spline,
    tbManagerSlot::Project,  tbManagerSlot::GUI,     tbManagerSlot::Water,
    tbManagerSlot::Particle, tbManagerSlot::Audio,
};
inline constexpr tbManagerSlot kShutdownOrder[] = {
    tbManagerSlot::Audio,    tbManagerSlot::Particle,
    tbManagerSlot::GUI,      tbManagerSlot::Project,
    tbManagerSlot::Spline,   tbManagerSlot::Water,
    tbManagerSlot::Terrain,  tbManagerSlot::ProceduralGardens,
    tbManagerSlot::Mesh,     tbManagerSlot::Light,
    tbManagerSlot::Material, tbManagerSlot::SPT,
    tbManagerSlot::Physics,  tbManagerSlot::Input,
};

enum class tbManagerOperation { Update, Render, Reset };

struct tbManagerSubscription {
    std::uint32_t mask = 0;
    tbManagerSlot subscriber = tbManagerSlot::HDR;
    tbManagerOperation operation = tbManagerOperation::Update;
};

// The managers' subscriptions on the global bus, in the order they are added
// (handlers of one mask run in this order). The light manager's render is
// its shadow-map render; the statistics manager's draws the shown page.
inline constexpr tbManagerSubscription kManagerSubscriptions[] = {
    {Events::kUpdate, tbManagerSlot::HDR, tbManagerOperation::Update},

    {Events::kManagersUpdate, tbManagerSlot::Input, tbManagerOperation::Update},
    {Events::kManagersUpdate, tbManagerSlot::Physics, tbManagerOperation::Update},
    {Events::kManagersUpdate, tbManagerSlot::SPT, tbManagerOperation::Update},
    {Events::kManagersUpdate, tbManagerSlot::Light, tbManagerOperation::Update},
    {Events::kManagersUpdate, tbManagerSlot::ProceduralGardens, tbManagerOperation::Update},
    {Events::kManagersUpdate, tbManagerSlot::Terrain, tbManagerOperation::Update},
    {Events::kManagersUpdate, tbManagerSlot::Mesh, tbManagerOperation::Update},
    {Events::kManagersUpdate, tbManagerSlot::GUI, tbManagerOperation::Update},
    {Events::kManagersUpdate, tbManagerSlot::Water, tbManagerOperation::Update},
    {Events::kManagersUpdate, tbManagerSlot::Particle, tbManagerOperation::Update},
    {Events::kManagersUpdate, tbManagerSlot::Audio, tbManagerOperation::Update},

    {Events::kManagersRender, tbManagerSlot::SPT, tbManagerOperation::Render},
    {Events::kManagersRender, tbManagerSlot::Light, tbManagerOperation::Render},
    {Events::kManagersRender, tbManagerSlot::Water, tbManagerOperation::Render},
    {Events::kManagersRender, tbManagerSlot::ProceduralGardens, tbManagerOperation::Render},
    {Events::kManagersRender, tbManagerSlot::Terrain, tbManagerOperation::Render},
    {Events::kManagersRender, tbManagerSlot::Mesh, tbManagerOperation::Render},
    {Events::kManagersRender, tbManagerSlot::GUI, tbManagerOperation::Render},
    {Events::kManagersRender, tbManagerSlot::Audio, tbManagerOperation::Render},
    {Events::kManagersRender, tbManagerSlot::Statistics, tbManagerOperation::Render},

    {Events::kReset, tbManagerSlot::HDR, tbManagerOperation::Reset},
    {Events::kReset, tbManagerSlot::Input, tbManagerOperation::Reset},
    {Events::kReset, tbManagerSlot::Physics, tbManagerOperation::Reset},
    {Events::kReset, tbManagerSlot::SPT, tbManagerOperation::Reset},
    {Events::kReset, tbManagerSlot::Material, tbManagerOperation::Reset},
    {Events::kReset, tbManagerSlot::Light, tbManagerOperation::Reset},
    {Events::kReset, tbManagerSlot::ProceduralGardens, tbManagerOperation::Reset},
    {Events::kReset, tbManagerSlot::Terrain, tbManagerOperation::Reset},
    {Events::kReset, tbManagerSlot::Water, tbManagerOperation::Reset},
    {Events::kReset, tbManagerSlot::Mesh, tbManagerOperation::Reset},
    {Events::kReset, tbManagerSlot::Spline, tbManagerOperation::Reset},
    {Events::kReset, tbManagerSlot::Project, tbManagerOperation::Reset},
    {Events::kReset, tbManagerSlot::GUI, tbManagerOperation::Reset},
    {Events::kReset, tbManagerSlot::Particle, tbManagerOperation::Reset},
    {Events::kReset, tbManagerSlot::Audio, tbManagerOperation::Reset},
};

// The object of one subscription's delegate: it runs the manager operation
// the table names.
class tbManagerCall {
public:
    explicit tbManagerCall(std::function<int()> call) : m_Call(std::move(call)) {}
    int Call(std::uintptr_t) { return m_Call(); }

private:
    std::function<int()> m_Call;
};

// One of the root's core managers: created with the root and driven by it
// through the hooks (see CoreManagers.h).
struct tbCoreManagerJoin {
    tbManagerCreator create;
    tbCoreManagerHooks hooks;
};
using tbCoreManagerTable = std::array<tbCoreManagerJoin, kCoreManagerCount>;

template <class Manager, class Concrete = Manager>
tbCoreManagerJoin CoreManagerJoin() {
    return {ManagerCreator<Manager, Concrete>(), CoreManagerHooks<Manager>()};
}

// What the application asks of the rendering core (the camera and
// render-state managers).
struct tbRenderingCoreLinks {
    // Creates the "Menu Camera" (position and rotation 0, near 1, far 1400,
    // field of view 60 degrees, aspect 4:3, immediate) and makes it active.
    std::function<void()> createMenuCamera;
    // Vertex registers c2, c4 and c5 from the render-state manager's light
    // direction, ambient colour and fog range, then its forced apply.
    std::function<void(platform::gfx::Device& device)> loadRenderStateConstants;
};

// Every place where a manager joins the application.
struct tbApplicationJoins {
    tbManagerTable managers;
    tbCoreManagerTable coreManagers;
    Framework::tbFrameworkNeighbours neighbours;
    tbRenderingCoreLinks renderingCore;
    // Subscriptions of one manager on another's event manager (the mesh
    // manager's shadow casters on the light's pass); made with the managers'
    // own subscriptions, so again after every reset.
    std::function<void()> subscribeBetweenManagers;
};

// The joins of the managers this build has.
tbApplicationJoins DefaultApplicationJoins();

// Runs a manager operation that is either plain or an event handler taking
// the (ignored) event argument.
template <class Manager, class Operation>
int CallManagerOperation(Manager* manager, Operation operation) {
    if constexpr (std::is_invocable_v<Operation, Manager*>) {
        return std::invoke(operation, manager);
    } else {
        return std::invoke(operation, manager, std::uintptr_t{0});
    }
}

// The hooks of a manager class with the usual operations (Initialize,
// Update, Render, Reset, Shutdown), created as a `Concrete`.
template <class Manager, class Concrete = Manager>
tbManagerHooks StandardManagerHooks() {
    tbManagerHooks hooks;
    hooks.create = ManagerCreator<Manager, Concrete>();
    hooks.process = [] { return static_cast<tbProcess*>(Manager::GetInstance()); };
    hooks.initialize = [] { return Manager::GetInstance()->Initialize(); };
    hooks.update = [] { return CallManagerOperation(Manager::GetInstance(), &Manager::Update); };
    hooks.render = [] { return CallManagerOperation(Manager::GetInstance(), &Manager::Render); };
    hooks.reset = [] { return CallManagerOperation(Manager::GetInstance(), &Manager::Reset); };
    hooks.shutdown = [] { return Manager::GetInstance()->Shutdown(); };
    return hooks;
}

}  // namespace Tamber
