/*
 * Supplies the test doubles and the fixture for stepping vehicle controllers without a real world
 * around them. The recording body notes each contact and force and passes it on to the real
 * physics box; the terrain gives the same prepared answer to each ray; the probe keeps an
 * element's last position and colour. The fixture adds physics, a camera and a hand-driven clock
 * to the input test. A test sets up ground and input, steps a controller, and reads the
 * recordings, calling Forget() when it wants to count from zero.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Root/PickTypes.h"
#include "engine/core/Root/Tamber.h"
#include "engine/core/StopWatch/IStopWatch.h"
#include "engine/input/Controller/IController.h"
#include "engine/input/InputManager/InputState.h"
#include "engine/input/tests/InputFixture.h"
#include "engine/physics/PhysicsBox/PhysicsBox.h"
#include "engine/physics/PhysicsManager/PhysicsManagerPlatform.h"
#include "engine/terrain/interfaces/ITerrain.h"
#include "platform/math/Vector.h"
#include "platform/os/Clock.h"

namespace input_test {

using platform::math::Vec3;

// A unit box that remembers the world contacts and forces it was given.
class RecordingBody : public Tamber::Physics::tbPhysicsBoxPlatform {
public:
    // The friction direction is passed on to the box but not recorded here.
    struct Contact {
        Vec3 position;
        Vec3 normal;
        float depth = 0.0f;
        float softErp = 0.0f;
        float softCfm = 0.0f;
        float mu = 0.0f;
    };

    explicit RecordingBody(const Tamber::tbIParameters* desc) : tbPhysicsBoxPlatform(desc) {}

    int AddWorldContact(const Vec3& position, const Vec3& normal, float depth, float softErp, float softCfm,
                        float mu, const Vec3& frictionDirection) override {
        // The members are filled by position, so the order of the fields in Contact must match
        // this list.
        contacts.push_back({position, normal, depth, softErp, softCfm, mu});
        return tbPhysicsBoxPlatform::AddWorldContact(position, normal, depth, softErp, softCfm, mu,
                                                     frictionDirection);
    }
    int AddForce(const Vec3& force) override {
        forces.push_back(force);
        return tbPhysicsBoxPlatform::AddForce(force);
    }
    // Clears only the recordings; contacts and forces already handed to the physics box stay
    // there.
    void Forget() {
        contacts.clear();
        forces.clear();
    }

    std::vector<Contact> contacts;
    std::vector<Vec3> forces;
};

// Ground that answers every ray with `answer` (the point and normal as
// given) and knows no heights, so nothing is lifted.
class AnsweringTerrain : public Tamber::Terrain::tbITerrain {
public:
    int CreateInstance(const Vec3&, const Vec3&, std::vector<Tamber::tbInstance*>&) override { return 1; }
    int GetInstanceCount() const override { return 0; }
    Tamber::tbInstance* GetInstance(int) const override { return nullptr; }
    Tamber::tbPickResult& IntersectRay(Tamber::tbPickResult& result,
                                       const Tamber::tbPickRay& segment) override {
        // The segment is kept before answering, so tests can check how many probes a step made and
        // how far they reached.
        rays.push_back(segment);
        // Overwrites all of the caller's result, old hit included, and returns that same object.
        return result = answer;
    }
    // Returns 0 and leaves both output arguments unwritten, so a caller must check the return
    // value before using them.
    int GetHeight(float&, float&, float, float) const override { return 0; }
    int GetGroupCount() const override { return 0; }
    const Tamber::Terrain::tbITerrainGroup* GetGroup(int) const override { return nullptr; }
    int SetActive(int) override { return 1; }
    int IsActive() const override { return 1; }
    int Unload() override { return 0; }

    Tamber::tbPickResult answer;
    std::vector<Tamber::tbPickRay> rays;
};

// An element that remembers where it was put and its colour.
class ElementProbe : public Tamber::Input::tbIControllerElement {
public:
    int SetPosition(float x, float y, float z) override {
        position = {x, y, z};
        return 1;
    }
    int SetColor(float red, float green, float blue, float alpha) override {
        colour = {red, green, blue, alpha};
        return 1;
    }
    Vec3 position;
    platform::math::Vec4 colour;
};

// The input test with an initialised physics manager, an active camera, a
// recording body at (0, 50, 0) without gravity and a clock the test drives.
class VehicleTest : public InputTest {
protected:
    void SetUp() override {
        // Comes before the base SetUp(), which starts the root, so that time read from then on
        // comes from m_Counter.
        platform::os::SetPerformanceCounterSource([this] { return m_Counter; });
        InputTest::SetUp();
        m_Physics =
            m_Managers.Create<Tamber::Physics::tbPhysicsManager, Tamber::Physics::tbPhysicsManagerPlatform>();
        // Physics is initialised before the body is made below.
        m_Physics->Initialize();
        Tamber::Camera::tbCameraManager* cameras = Tamber::Camera::tbCameraManager::GetInstance();
        // The tank's aiming ray starts from the active camera, placed here at the origin and
        // looking along +z.
        cameras->SetActiveCamera(
            cameras->CreateCamera(L"Test Camera", {}, {}, 1.0f, 1400.0f, 1.0471976f, 1.3333334f, 0, nullptr));
        Tamber::Physics::tbDescBox desc(L"body");
        desc.size = {1.0f, 1.0f, 1.0f};
        desc.mass = 1.0f;
        desc.dynamic = true;
        m_Body = std::make_unique<RecordingBody>(&desc);
        // Fifty up leaves room for ground at several distances below, and the ground points in the
        // tests are worked out from this height.
        m_Body->SetPosition({0.0f, 50.0f, 0.0f});
        // Gravity would add a fall of its own to what the controllers do.
        m_Body->SetGravityEnabled(0);
    }

    void TearDown() override {
        // Taken down in the reverse order of set-up: the body goes before the physics manager that
        // it was created under.
        m_Body.reset();
        m_Physics->Shutdown();
        InputTest::TearDown();
        // The source captures this fixture, so it has to be removed before the fixture is
        // destroyed. It goes last because the root's shutdown may still read the time.
        platform::os::SetPerformanceCounterSource({});
    }

    // Moves the root's clock on by `seconds`.
    void Wait(float seconds) {
        // The counter runs at 1e9 counts a second, so half a second adds 500,000,000.
        m_Counter += static_cast<std::int64_t>(seconds * 1e9);
        // The returned time is not needed; the call makes the stop watch take in the new count.
        Tamber::Tamber::GetInstance()->GetSystemStopWatch()->GetElapsed();
    }

    // Ground `height` below the body, straight up.
    void GroundBelow(float height) {
        // Starts from an empty answer, so nothing from an earlier hit or miss remains.
        m_Terrain.answer = {};
        m_Terrain.answer.hit = 1;
        // Fixed at the moment of the call: with the body at y 50, a height of 9.9 puts the ground
        // at 40.1, and it does not follow the body afterwards.
        m_Terrain.answer.point = m_Body->GetPosition() - Vec3{0.0f, height, 0.0f};
        m_Terrain.answer.normal = {0.0f, 1.0f, 0.0f};
    }

    // Writable access to the record the controllers read. A Poll() in between would replace stick
    // values set here with those of the keyboard.
    Tamber::Input::tbInputState& State() { return *m_Manager->GetState(0); }

    std::int64_t m_Counter = 0;
    Tamber::Physics::tbPhysicsManagerPlatform* m_Physics = nullptr;
    // Owned by the fixture; controllers are handed the bare pointer.
    std::unique_ptr<RecordingBody> m_Body;
    AnsweringTerrain m_Terrain;
};

}  // namespace input_test
