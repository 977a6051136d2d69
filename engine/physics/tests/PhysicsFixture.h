#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Root/TamberPlatform.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/physics/PhysicsManager/PhysicsManagerPlatform.h"
#include "engine/testing/TestManagers.h"
#include "platform/math/Types.h"

namespace physics_test {

using platform::math::Vec3;
using Tamber::Physics::tbIPhysics;
using Tamber::Physics::tbIPhysicsBox;
using Tamber::Physics::tbIPhysicsMesh;

// A root without a device and an initialised physics manager, both shut
// down afterwards, so every test starts from an empty world.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Root = Tamber::TamberInitDirectX(nullptr, nullptr, 800, 600, 0);
        m_Manager =
            m_Managers.Create<Tamber::Physics::tbPhysicsManager, Tamber::Physics::tbPhysicsManagerPlatform>();
        m_Manager->Initialize();
    }

    void TearDown() override {
        m_Manager->Shutdown();
        Tamber::Tamber::GetInstance()->Shutdown();
    }

    // A dynamic unit-mass box.
    tbIPhysicsBox* Box(const std::wstring& name, const Vec3& size, const Vec3& position,
                       Tamber::tbINode* node = nullptr, Tamber::tbEventManager* events = nullptr) {
        tbIPhysicsBox* box = m_Manager->CreateBox(name, size, 1.0f, true, node, false, events);
        box->SetPosition(position);
        return box;
    }

    // A static slab 40 wide and 1 deep whose top is at y = 0.
    tbIPhysicsBox* FloorBox() {
        tbIPhysicsBox* floor =
            m_Manager->CreateBox(L"floor", {40.0f, 1.0f, 40.0f}, 1.0f, false, nullptr, false, nullptr);
        floor->SetPosition({0.0f, -0.5f, 0.0f});
        return floor;
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            m_Manager->Update(0);
        }
    }

    Tamber::Testing::tbTestManagers m_Managers;
    Tamber::Tamber* m_Root = nullptr;
    Tamber::Physics::tbPhysicsManagerPlatform* m_Manager = nullptr;
};

// Records what a body's collision callback was called with.
class ContactLog {
public:
    int OnContact(std::uintptr_t other) {
        others.push_back(reinterpret_cast<tbIPhysics*>(other));
        return 1;
    }
    std::vector<tbIPhysics*> others;
};

}  // namespace physics_test
