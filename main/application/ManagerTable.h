#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/EventManager/IEventManager.h"
#include "engine/framework/FrameworkManager/FrameworkNeighbours.h"

namespace platform::gfx {
class Device;
}

namespace Tamber {

class tbProcess;

// Everything the application initialises, subscribes, resets and shuts down
// besides the root's own core managers. The light manager's HDR object and
// the statistics manager (a core manager the root drives) appear only in
// the subscriptions.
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

// How the application reaches one manager. A manager that is not built yet
// has no hooks, and every list skips it; an operation without a hook is
// skipped alone.
struct tbManagerHooks {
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

// What the application asks of the rendering core (the camera and
// render-state managers); unset until that core is built.
struct tbRenderingCoreLinks {
    // Creates the "Menu Camera" (position and rotation 0, near 1, far 1400,
    // field of view 60 degrees, aspect 4:3, immediate) and makes it active.
    std::function<void()> createMenuCamera;
    // Vertex registers c2, c4 and c5 from the render-state manager's light
    // direction, ambient colour and fog range, then its forced apply.
    std::function<void(platform::gfx::Device& device)> loadRenderStateConstants;
    // Hands the camera and render-state managers to the root as its core
    // managers; runs before the root is initialised.
    std::function<void()> registerCoreManagers;
};

// Every place where a manager joins the application.
struct tbApplicationJoins {
    tbManagerTable managers;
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

// The hooks of a manager class with the usual operations (GetInstance,
// PeekInstance, Initialize, Update, Render, Reset, Shutdown): shutdown never
// creates the manager.
template <class Manager>
tbManagerHooks StandardManagerHooks() {
    tbManagerHooks hooks;
    hooks.process = [] { return static_cast<tbProcess*>(Manager::GetInstance()); };
    hooks.initialize = [] { return Manager::GetInstance()->Initialize(); };
    hooks.update = [] { return CallManagerOperation(Manager::GetInstance(), &Manager::Update); };
    hooks.render = [] { return CallManagerOperation(Manager::GetInstance(), &Manager::Render); };
    hooks.reset = [] { return CallManagerOperation(Manager::GetInstance(), &Manager::Reset); };
    hooks.shutdown = [] {
        Manager* manager = Manager::PeekInstance();
        return manager != nullptr ? manager->Shutdown() : 1;
    };
    return hooks;
}

}  // namespace Tamber
