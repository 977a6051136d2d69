/*
 * Gives the particle tests a small world they step by hand, with a controlled clock, fixed answers
 * to picks and a terrain with hard edges. A test takes a StillDefinition, changes what it is about
 * and passes it to Make, which creates the emitter through the particle manager. Each Frame then
 * advances time, steps the emitters and carries out deletions, after which the test reads the
 * emitter or LiveCount. The emitters share the fixture's host, meshes, scene and events, so a
 * change to one of these can reach them all.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Node/Node.h"
#include "engine/core/Parameters/CoreDescs.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Root/Tamber.h"
#include "engine/core/StopWatch/StopWatch.h"
#include "engine/input/InputManager/InputManagerPlatform.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/Mesh/ProjectObject.h"
#include "engine/mesh/Mesh/SceneRecord.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/mesh/tests/MeshFixture.h"
#include "engine/particle/ParticleEmitter/ParticleEmitter.h"
#include "engine/particle/ParticleManager/ParticleManager.h"
#include "engine/terrain/interfaces/ITerrain.h"
#include "platform/gfx_testing/RecordingDevice.h"
#include "platform/math/tests/MathTestSupport.h"
#include "platform/os/Clock.h"

namespace particle_test {

namespace pm = platform::math;
using Tamber::tbElement;
using Tamber::tbProjectObject;
using Tamber::Particle::kFreeHeight;
using Tamber::Particle::kRetiredHeight;
using Tamber::Particle::tbParticleEmitter;
using Tamber::Particle::tbParticleManager;

inline constexpr float kFrame = 1.0f / 30.0f;

// A definition that spawns one still particle per step at the host, with
// nothing random in it: the cases change what they test.
inline tbProjectObject StillDefinition(int poolSize = 4) {
    tbProjectObject definition;
    definition.name = L"Test Effect";
    definition.poolSize = poolSize;
    // No limit and no interval: one particle appears in each step until the pool is full, so the
    // live count equals the frame number up to poolSize.
    definition.spawnLimit = -1;
    definition.spawnInterval = 0.0f;
    definition.particlesPerSpawn = 1;
    definition.shape = 4;
    definition.scale = {1.0f, 1.0f};
    definition.placementDirection = {0.0f, 0.0f, 1.0f};
    definition.placementUp = {0.0f, 1.0f, 0.0f};
    return definition;
}

// Answers every pick on the events it registers on with `code`.
class PickAnswer : public Tamber::tbProcess {
public:
    explicit PickAnswer(int code) : m_Code(code) {}
    int RegisterEvents(Tamber::tbIEventManager* events) override {
        // The delegate calls back into this object, so it has to stay alive while picks are fired
        // on these events.
        events->Subscribe(Tamber::Events::kPick, MakeDelegate(this, &PickAnswer::Answer), this);
        return 1;
    }
    int Answer(std::uintptr_t) {
        // Writes into the root's shared pick result and sets the hit code alone; the other fields
        // keep what they held.
        Tamber::Tamber::GetInstance()->GetPickResult().hit = m_Code;
        return 1;
    }

private:
    int m_Code;
};

// Ground at `height` where |x| < `edge`, nothing beyond.
class IslandTerrain final : public Tamber::Terrain::tbITerrain {
public:
    IslandTerrain(float height, float edge) : m_Height(height), m_Edge(edge) {}
    int CreateInstance(const pm::Vec3&, const pm::Vec3&, std::vector<Tamber::tbInstance*>&) override {
        return 1;
    }
    int GetInstanceCount() const override { return 0; }
    Tamber::tbInstance* GetInstance(int) const override { return nullptr; }
    // Returns the result as it came, so this terrain never adds a hit to a pick.
    Tamber::tbPickResult& IntersectRay(Tamber::tbPickResult& result, const Tamber::tbPickRay&) override {
        return result;
    }
    int GetHeight(float& height, float& slope, float x, float) const override {
        slope = 0.0f;
        // Both comparisons are strict and z is ignored. With an edge of 5, x = 4.9 gives m_Height
        // and returns 1, while x = 5 gives height 0 and returns 0. The return value is what tells
        // missing ground from ground at height 0.
        height = x > -m_Edge && x < m_Edge ? m_Height : 0.0f;
        return x > -m_Edge && x < m_Edge ? 1 : 0;
    }
    int GetGroupCount() const override { return 0; }
    const Tamber::Terrain::tbITerrainGroup* GetGroup(int) const override { return nullptr; }
    int SetActive(int) override { return 1; }
    int IsActive() const override { return 1; }
    int Unload() override { return 0; }

private:
    float m_Height;
    float m_Edge;
};

// A root on a recording device with the material, mesh, input and particle
// managers; the unit box of the data set as "Box" (no model) and as "Rock"
// (the test's model `m_Model`, in the scene `m_Scene`); a plain node "Host"
// at the origin facing +z; a clock that a frame moves on by 1/30 second.
// Emitters register on `m_SceneEvents`.
class ParticleTest : public ::testing::Test {
protected:
    ParticleTest() : m_Session(&m_Device) {
        // Read before the source is replaced, so that test time carries on from the real counter.
        // After the swap this call would return m_Counter itself.
        m_Counter = platform::os::PerformanceCounter();
        platform::os::SetPerformanceCounterSource([this] { return m_Counter; });
        m_Input = m_Managers.Create<Tamber::Input::tbInputManager, Tamber::Input::tbInputManagerPlatform>();
        m_Particles = m_Managers.Create<tbParticleManager>();
        // Registers the emitter creator, without which Make could not create anything.
        m_Particles->Initialize();
        // Both meshes below name this material, so it is created first.
        Tamber::Material::tbMaterialManager::GetInstance()->CreateSimpleMaterial(
            L"White", L"Textures\\White.tga", L"Unlit Vertex Shader", L"Unlit Pixel Shader", 0, 0, 0,
            nullptr);
        m_Box = m_Session.Meshes()->CreateStaticMesh(L"Box", L"Models\\BoxUnit.stm", L"White", nullptr, 0,
                                                     nullptr);
        m_Model.name = L"Rock";
        m_Model.parts.push_back({L"Models\\BoxUnit.stm", {}, 0.0f});
        // The mesh keeps to this model and scene, so tests set up attachments and sounds by
        // editing m_Model and m_Scene directly.
        m_Model.scene = &m_Scene;
        m_Rock = m_Session.Meshes()->CreateStaticMesh(L"Rock", L"Models\\BoxUnit.stm", L"White", &m_Model, 0,
                                                      nullptr);
        Tamber::tbDescNode node(L"Host");
        m_Host = std::make_unique<Tamber::tbNode>(&node);
        m_Host->SetDirection({0.0f, 0.0f, 1.0f});
        m_Host->SetUp({0.0f, 1.0f, 0.0f});
        // A gravity of 1 keeps falls easy to work out: 1, 2, 3 and so on units in successive
        // frames.
        Root().SetGravity(1.0f);
        // Ticks the stopwatch before the test body starts, so a test's first Frame is not also the
        // clock's first tick.
        Frame();
    }
    ~ParticleTest() override {
        // Deletes the emitters at once, while the meshes, host and events they were created with
        // still exist.
        m_Particles->Shutdown();
        m_Managers.Clear();
    }

    Tamber::Tamber& Root() { return *Tamber::Tamber::GetInstance(); }
    Tamber::Input::tbInputState& Input() { return *m_Input->GetState(0); }

    tbParticleEmitter* Make(const tbProjectObject& definition, Tamber::tbIMesh* mesh = nullptr,
                            const std::wstring& name = L"Emitter", int hideHost = 0, int trigger = -1,
                            Tamber::tbINode* host = nullptr) {
        // Passes the definition on by address, so callers keep it in a named variable for as long
        // as they step the emitter. A null mesh or host selects the box or the fixture's host.
        auto* emitter = dynamic_cast<tbParticleEmitter*>(m_Particles->CreateParticleEmitter(
            name, &definition, mesh != nullptr ? mesh : m_Box, host != nullptr ? host : m_Host.get(),
            hideHost, trigger, 1, false, &m_SceneEvents));
        // Applies what creation queued on the scene's events, so that the emitter takes part in
        // the first Frame. It also fires when creation failed and null is returned.
        m_SceneEvents.Fire(Tamber::Events::kApplyQueued);
        return emitter;
    }

    // One frame: the clock moves on by `seconds`, the scene's events update
    // (every emitter registered there steps), then the root's update runs
    // the deferred deletions.
    void Frame(float seconds = kFrame) {
        // Computed in double and cut to whole ticks: at a frequency of 10,000,000 a frame adds
        // 333,333. The clock has to move before the stopwatch ticks, and the tick has to come
        // before the update that uses the new time.
        m_Counter +=
            static_cast<std::int64_t>(static_cast<double>(platform::os::PerformanceFrequency()) * seconds);
        dynamic_cast<Tamber::tbStopWatch*>(Root().GetSystemStopWatch())->Tick(0);
        m_SceneEvents.Fire(Tamber::Events::kApplyQueuedAndUpdate);
        Root().Update();
    }

    static int LiveCount(const tbParticleEmitter& emitter) {
        int live = 0;
        for (int slot = 0; slot < emitter.GetPoolSize(); ++slot) {
            const float y = emitter.GetParticle(slot)->GetPosition().y;
            // Exact comparison works because unused slots are parked at precisely these two
            // heights; anything else counts as live.
            live += y != kFreeHeight && y != kRetiredHeight ? 1 : 0;
        }
        return live;
    }

    std::int64_t m_Counter = 0;
    mesh_test::ScratchData m_Data;
    // Declared before m_Session, which takes its address on construction, and therefore destroyed
    // after it.
    platform::gfx::testing::RecordingDevice m_Device;
    mesh_test::MeshSession m_Session;
    Tamber::tbManagerOwner m_Managers;
    Tamber::Input::tbInputManager* m_Input = nullptr;
    tbParticleManager* m_Particles = nullptr;
    Tamber::tbSceneRecord m_Scene;
    Tamber::tbProjectModel m_Model;
    Tamber::tbIStaticMesh* m_Box = nullptr;
    Tamber::tbIStaticMesh* m_Rock = nullptr;
    std::unique_ptr<Tamber::tbNode> m_Host;
    Tamber::tbEventManager m_SceneEvents;
};

}  // namespace particle_test
