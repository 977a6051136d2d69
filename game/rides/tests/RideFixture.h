#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/physics/PhysicsManager/IPhysicsManager.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "game/core/GameGlobals.h"
#include "game/core/tests/GameSession.h"
#include "game/objectives/ObjectiveModel.h"
#include "platform/math/Types.h"
#include "platform/os/Log.h"

namespace rides_test {

using Tamber::tbGame;
using Tamber::tbInstance;
using Tamber::tbPlacement;
namespace pm = platform::math;

inline constexpr float kPi = 3.14159265f;

inline void ExpectNear(const pm::Vec3& actual, const pm::Vec3& expected, const std::string& what = {},
                       float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

inline std::string Narrow(const std::wstring& text) {
    return {text.begin(), text.end()};
}

// A Campaign game on the flat stand-in world, whose scene the tests fill
// with the meshes they need; the start flags as each test sets them.
class RideTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = session.StartGame(L"Level1", L"Campaign");
        ASSERT_NE(game, nullptr);
        Tamber::g_RideStarted.fill(0);
        Tamber::g_Report = {};
        Tamber::Material::tbIMaterialManager::GetInstance()->CreateSimpleMaterial(
            kWhite, L"Textures\\White.tga", L"Unlit Vertex Shader", L"Unlit Pixel Shader", 0, 0, 0, nullptr);
        platform::os::ResetWarningsForTests();
    }
    void TearDown() override {
        Tamber::g_RideStarted.fill(0);
        Tamber::g_Report = {};
    }

    // A static mesh of `elements` parts whose `count` instances are named
    // `name` + " #" + i and stand at the origin, filed in the quad tree as
    // the scene build files them.
    Tamber::tbIStaticMesh* Mesh(const std::wstring& name, int count = 1, int elements = 1) {
        const std::vector<std::wstring> parts(static_cast<std::size_t>(elements), L"Models\\BoxUnit.stm");
        Tamber::tbIStaticMesh* mesh = Tamber::tbIMeshManager::GetInstance()->CreateStaticMeshFromFiles(
            name, parts, kWhite, nullptr, 0, nullptr);
        for (int i = 0; i < count; ++i) {
            game->m_QuadTree->InsertNode(
                mesh->CreateInstance(name + L" #" + std::to_wstring(i), {}, {1.0f, 1.0f, 1.0f}, {}, 0));
        }
        return mesh;
    }
    void Meshes(const std::vector<std::wstring>& names, int count = 1) {
        for (const std::wstring& name : names) {
            Mesh(name, count);
        }
    }
    // A static box named `name`.
    static Tamber::Physics::tbIPhysicsBox* Box(const std::wstring& name) {
        return Tamber::Physics::tbIPhysicsManager::GetInstance()->CreateBox(name, {1.0f, 1.0f, 1.0f}, 1.0f,
                                                                            false, nullptr, false, nullptr);
    }
    static std::vector<std::wstring> Numbered(const std::wstring& prefix, int count, bool twoDigits) {
        std::vector<std::wstring> names;
        for (int i = 1; i <= count; ++i) {
            names.push_back(prefix + (twoDigits && i < 10 ? L"0" : L"") + std::to_wstring(i));
        }
        return names;
    }
    // Shows `instance` and places it at `at`.
    void Place(tbGame::tbObjectiveInstance& instance, const tbPlacement& at) {
        instance.SetHidden(false);
        instance.Reset(game->m_QuadTree, &at);
    }

    static constexpr const wchar_t* kWhite = L"Ride Test White";

    Tamber::Testing::tbGameSession session;
    tbGame* game = nullptr;
};

}  // namespace rides_test
