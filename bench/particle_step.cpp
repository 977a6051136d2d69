// 1,000 live particles: 10 emitters of 100 over the unit box (shape 0,
// gravity, fade-in and fade-out by age, colours by age, spins).
// - ParticleStep: the emitters' step per frame, against FlatArrayStep, a
//   plain loop doing the same per-particle arithmetic on flat arrays.
// - ParticleDraw: drawing them through the engine, against RawGlFrames, the
//   raw-GL baseline of 1,000 instances of the static-mesh benchmark.
// Needs the built data set; run with SDL_VIDEODRIVER=offscreen where there
// is no display.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/BenchScene.h"
#include "bench/support/UnitBoxBaseline.h"
#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Node/Node.h"
#include "engine/core/Parameters/CoreDescs.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/mesh/Mesh/ProjectObject.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/mesh/StaticMeshData/PartFile.h"
#include "engine/mesh/StaticMeshData/StaticMeshBuild.h"
#include "engine/particle/ParticleEmitter/ParticleEmitter.h"
#include "engine/particle/ParticleManager/ParticleManager.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "engine/testing/TestManagers.h"
#include "platform/gfx/DeviceFactory.h"
#include "platform/gfx_testing/RawGlBaseline.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/window/Window.h"

namespace {

using namespace platform;
namespace pm = platform::math;

constexpr int kEmitters = 10;
constexpr int kPerEmitter = 100;
// The flat arrays and the raw-GL draw are sized from this product, 10 * 100 = 1,000, so changing
// either factor keeps all four benchmarks at the same particle count.
constexpr int kParticles = kEmitters * kPerEmitter;
constexpr int kSize = 64;

// Particles that live far longer than a run: they fall slowly and fade in,
// fade out and change colour over minutes.
Tamber::tbProjectObject BenchDefinition() {
    // The values given as pairs are ranges, and MakeFlatParticles uses the middle of several of
    // them: scale 0.2 to 0.4 becomes 0.3, and the fade-in end 1000 to 2000 becomes 1500. A change
    // here needs the matching change there, or the two step benchmarks no longer compare like with
    // like.
    Tamber::tbProjectObject definition;
    definition.name = L"Bench Effect";
    definition.poolSize = kPerEmitter;
    definition.spawnLimit = 1;
    // One spawn asks for as many particles as the pool has slots, so with a spawn limit of 1 a
    // single spawn is meant to fill the pool of 100.
    definition.particlesPerSpawn = kPerEmitter;
    definition.shape = 0;
    definition.boxSize = {4.0f, 4.0f, 4.0f};
    definition.gravity = 1;
    definition.innerSpeed = 0.001f;
    definition.scale = {0.2f, 0.4f};
    definition.fadeInMode = 1;
    definition.fadeInStart = {0.0f, 1.0f};
    definition.fadeInEnd = {1000.0f, 2000.0f};
    definition.fadeOutMode = 3;
    definition.fadeOutStart = {3000.0f, 4000.0f};
    definition.fadeOutEnd = {5000.0f, 6000.0f};
    definition.colourMode = 1;
    definition.startColourA = {0.0f, 0.0f, 0.0f};
    definition.startColourB = {1.0f, 1.0f, 1.0f};
    definition.endColourA = {0.0f, 0.0f, 0.0f};
    definition.endColourB = {1.0f, 1.0f, 1.0f};
    definition.colourStart = {0.0f, 1.0f};
    definition.colourEnd = {1000.0f, 2000.0f};
    definition.placementDirection = {0.0f, 1.0f, 0.0f};
    definition.placementUp = {0.0f, 0.0f, -1.0f};
    return definition;
}

// The managers, the unit box and ten emitters that have spawned their
// particles, drawing on `device`.
class ParticleScene {
public:
    // The order matters: the rendering core and the root come before the managers, the material
    // exists before the box names it, and the box and host node exist before the emitters receive
    // pointers to them. m_Definition is already filled in, since member initialisers run before
    // this body.
    ParticleScene(gfx::Device* device, window::Window* window) {
        m_Managers.WithRenderingCore();
        m_Root = Tamber::TamberInitDirectX(device, window, kSize, kSize, 0);
        m_Managers.Create<Tamber::Material::tbMaterialManager>()->Initialize();
        m_Meshes = m_Managers.Create<Tamber::Mesh::tbMeshManager>();
        m_Meshes->Initialize();
        m_Particles = m_Managers.Create<Tamber::Particle::tbParticleManager>();
        m_Particles->Initialize();
        Tamber::Material::tbMaterialManager::GetInstance()->CreateSimpleMaterial(
            L"Bench", L"Textures\\White.tga", L"Unlit Vertex Shader", L"Unlit Pixel Shader", 0, 0, 0,
            nullptr);
        Tamber::tbICamera* camera = Tamber::Camera::tbCameraManager::GetInstance()->CreateCamera(
            L"Eye", {0.0f, 0.0f, -50.0f}, {}, 1.0f, 200.0f, 1.0f, 1.0f, 0, nullptr);
        camera->SetOrthographic(40.0f, 40.0f, 1.0f, 200.0f);
        m_Box = m_Meshes->CreateStaticMesh(L"Box", L"Models\\BoxUnit.stm", L"Bench", nullptr, 0, nullptr);
        Tamber::tbDescNode node(L"Host");
        m_Host = std::make_unique<Tamber::tbNode>(&node);
        m_Host->SetDirection({0.0f, 0.0f, 1.0f});
        m_Host->SetUp({0.0f, 1.0f, 0.0f});
        // The same value as the gravity constant in FlatArrayStep; the two must change together.
        m_Root->SetGravity(0.0001f);
        for (int e = 0; e < kEmitters; ++e) {
            auto* emitter = dynamic_cast<Tamber::Particle::tbParticleEmitter*>(
                m_Particles->CreateParticleEmitter(L"Bench " + std::to_wstring(e), &m_Definition, m_Box,
                                                   m_Host.get(), 0, -1, 1, false, nullptr));
            // This first step runs in the constructor, outside any timed loop, so the cost of
            // spawning stays out of the measurements.
            emitter->Step();
            m_Emitters.push_back(emitter);
        }
    }
    // Shuts down in the reverse of the order of creation, users before what they use. The host
    // node and the definition, whose addresses the emitters were given, are members and so still
    // exist while this body runs.
    ~ParticleScene() {
        m_Particles->Shutdown();
        m_Meshes->Shutdown();
        Tamber::Material::tbMaterialManager::GetInstance()->Shutdown();
        m_Root->Shutdown();
    }

    void Step() {
        for (Tamber::Particle::tbParticleEmitter* emitter : m_Emitters) {
            emitter->Step();
        }
    }
    void Render() {
        for (Tamber::Particle::tbParticleEmitter* emitter : m_Emitters) {
            emitter->Render(0);
        }
        // Runs once, after all ten emitters have had their turn, because their particles share the
        // single box mesh.
        m_Meshes->Render(0);
    }
    // Derives the count from the particles' heights instead of asking the emitters for one: a slot
    // counts as live while its particle is above kRetiredHeight. With all ten pools of 100 in use
    // the result is 1,000.
    int Live() const {
        int live = 0;
        for (const Tamber::Particle::tbParticleEmitter* emitter : m_Emitters) {
            for (int slot = 0; slot < emitter->GetPoolSize(); ++slot) {
                live +=
                    emitter->GetParticle(slot)->GetPosition().y > Tamber::Particle::kRetiredHeight ? 1 : 0;
            }
        }
        return live;
    }
    Tamber::Mesh::tbMeshManager* Meshes() const { return m_Meshes; }

private:
    // Declared first and so destroyed last, after the members below it. The raw manager pointers
    // are borrowed from it, and the scene never deletes them.
    Tamber::Testing::tbTestManagers m_Managers;
    Tamber::Tamber* m_Root = nullptr;
    Tamber::Mesh::tbMeshManager* m_Meshes = nullptr;
    Tamber::Particle::tbParticleManager* m_Particles = nullptr;
    Tamber::tbIStaticMesh* m_Box = nullptr;
    // Owned here and lent to the emitters as a raw pointer, so it must outlive the particle
    // manager's Shutdown.
    std::unique_ptr<Tamber::tbNode> m_Host;
    Tamber::tbProjectObject m_Definition = BenchDefinition();
    std::vector<Tamber::Particle::tbParticleEmitter*> m_Emitters;
};

void ParticleStep(benchmark::State& state) {
    const bench::HiddenDevice opened = bench::OpenHiddenDevice(state, "particle_step", kSize, kSize);
    if (opened.device == nullptr) {
        return;
    }
    // Declared after `opened`, so the scene is torn down while its device and window still exist.
    ParticleScene scene(opened.device.get(), opened.window.get());
    for (auto _ : state) {
        scene.Step();
    }
    // Counted after the loop, off the clock. A figure below 1,000 means that particles retired
    // during the run, and the time then covers less work than the flat loop does.
    state.counters["live_particles"] = scene.Live();
}

// The particles' state as flat arrays, one entry per particle.
struct FlatParticles {
    // `fall` and `horizontal` are distances per step, not per second: the loop adds them to the
    // position without multiplying by the frame time.
    std::vector<float> age, fall, horizontal, alpha, fadeInStart, fadeInEnd, fadeOutStart, fadeOutEnd;
    std::vector<float> colourStart, colourEnd, scale;
    std::vector<pm::Vec3> position, heading, colour, startColour, endColour;
    std::vector<std::array<float, 3>> angles, rates;
    std::vector<std::array<pm::Vec3, 3>> axes;
    std::vector<pm::Matrix> base, world;
};

// All particles get the same values. `horizontal` stays 0, so the sideways terms move nothing, but
// their arithmetic is still done and timed.
FlatParticles MakeFlatParticles() {
    FlatParticles p;
    const auto n = static_cast<std::size_t>(kParticles);
    // The list holds addresses because a braced list of the vectors themselves would hold copies,
    // and the fill would be lost. colourEnd and scale get their real values further down.
    for (auto* list : {&p.age, &p.fall, &p.horizontal, &p.alpha, &p.colourStart, &p.colourEnd, &p.scale}) {
        list->assign(n, 0.0f);
    }
    p.fadeInStart.assign(n, 0.5f);
    p.fadeInEnd.assign(n, 1500.0f);
    p.fadeOutStart.assign(n, 3500.0f);
    p.fadeOutEnd.assign(n, 5500.0f);
    p.colourEnd.assign(n, 1500.0f);
    p.scale.assign(n, 0.3f);
    p.position.assign(n, {1.0f, 2.0f, 3.0f});
    p.heading.assign(n, {0.0f, 0.0f, 1.0f});
    p.colour.assign(n, {0.2f, 0.4f, 0.6f});
    p.startColour.assign(n, {0.2f, 0.4f, 0.6f});
    p.endColour.assign(n, {0.8f, 0.6f, 0.4f});
    p.angles.assign(n, {0.0f, 0.0f, 0.0f});
    p.rates.assign(n, {0.001f, -0.002f, 0.003f});
    // Each axis has unit length, 0.36 + 0.64 = 1, as an axis of rotation should.
    p.axes.assign(n, {pm::Vec3{0.6f, 0.8f, 0.0f}, pm::Vec3{0.0f, 0.6f, 0.8f}, pm::Vec3{0.8f, 0.0f, 0.6f}});
    p.base.assign(n, pm::Identity());
    p.world.assign(n, pm::Identity());
    return p;
}

float Ramp(float t, float start, float end) {
    return t <= start ? 0.0f : (t >= end ? 1.0f : (t - start) / (end - start));
}

void FlatArrayStep(benchmark::State& state) {
    FlatParticles p = MakeFlatParticles();
    // Thirty steps add up to one unit of age, so the fade-in that ends at 1500 takes about 45,000
    // steps.
    const float delta = 1.0f / 30.0f;
    const float gravity = 0.0001f;
    for (auto _ : state) {
        for (std::size_t i = 0; i < p.age.size(); ++i) {
            p.age[i] += delta;
            // The speed grows by a fixed amount per step, so the drop grows with the square of the
            // step count: after 1,000 steps the speed is 0.1 and the particle has fallen about 50
            // units.
            p.fall[i] += gravity;
            pm::Vec3& at = p.position[i];
            at.y -= p.fall[i];
            at.x += p.horizontal[i] * p.heading[i].x;
            at.z += p.horizontal[i] * p.heading[i].z;
            for (std::size_t k = 0; k < 3; ++k) {
                p.angles[i][k] += p.rates[i][k];
            }
            // The fade-out is looked at only once the fade-in is complete. At age 4500 the first
            // ramp gives 1, the second (4500 - 3500) / 2000 = 0.5, and alpha ends at 0.5.
            float alpha = Ramp(p.age[i], p.fadeInStart[i], p.fadeInEnd[i]);
            if (alpha >= 1.0f) {
                alpha = 1.0f - Ramp(p.age[i], p.fadeOutStart[i], p.fadeOutEnd[i]);
            }
            p.alpha[i] = alpha;
            const float k = Ramp(p.age[i], p.colourStart[i], p.colourEnd[i]);
            // Halfway, at age 750, k is 0.5 and the three channels meet at 0.5, for example 0.2 +
            // (0.8 - 0.2) * 0.5.
            p.colour[i] = p.startColour[i] + (p.endColour[i] - p.startColour[i]) * k;
            // Matrix products do not commute, so the order is part of the result: rotations about
            // axes 2, 1 and 0, then scale, base and translation. The base is the identity here but
            // is still multiplied in, which keeps five matrix products per particle.
            pm::Matrix world = pm::RotationAxis(p.axes[i][2], p.angles[i][2]);
            world = world * pm::RotationAxis(p.axes[i][1], p.angles[i][1]);
            world = world * pm::RotationAxis(p.axes[i][0], p.angles[i][0]);
            world = world * pm::Scaling(p.scale[i], p.scale[i], p.scale[i]);
            world = world * p.base[i];
            p.world[i] = world * pm::Translation(at);
        }
        // Nothing else reads the matrices, so without this the compiler could drop the work that
        // makes them.
        benchmark::DoNotOptimize(p.world.data());
    }
    state.counters["live_particles"] = kParticles;
}

// The scene is not stepped between frames, so each iteration draws the particles where the
// constructor's single step left them, and the time is for drawing alone.
void ParticleDraw(benchmark::State& state) {
    const bench::HiddenDevice opened = bench::OpenHiddenDevice(state, "particle_step", kSize, kSize);
    gfx::Device* device = opened.device.get();
    if (device == nullptr) {
        return;
    }
    ParticleScene scene(device, opened.window.get());
    std::vector<gfx::Color32> pixel;
    for (auto _ : state) {
        device->BeginScene();
        Tamber::RenderState::tbRenderStateManager::GetInstance()->Render(0);
        scene.Render();
        device->EndScene();
        // Reading a pixel waits for the draws, as glFinish does on the raw side.
        device->ReadPixels(device->BackBuffer(), gfx::Rect{0, 0, 1, 1}, pixel);
    }
    // One fallback draw is enough to reject the result, since the time would then include shaders
    // other than the intended ones.
    if (device->FallbackDrawCount() != 0) {
        state.SkipWithError("the mesh shaders fell back: is the data set built?");
    }
    state.counters["live_particles"] = scene.Live();
}

void RawGlFrames(benchmark::State& state) {
    auto window = bench::OpenHiddenWindow(state, "particle_step", kSize, kSize);
    if (window == nullptr) {
        return;
    }
    const auto baseline = bench::UnitBoxRawBaseline(state);
    if (baseline == nullptr) {
        return;
    }
    for (auto _ : state) {
        // One call draws all 1,000 instances, the count that the engine's side has in its pools.
        baseline->Draw(kParticles);
    }
}

// Wall-clock time is used throughout, because CPU time would leave out what the draw benchmarks
// spend waiting for the GPU.
BENCHMARK(ParticleStep)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(FlatArrayStep)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ParticleDraw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawGlFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
