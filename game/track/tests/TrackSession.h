/*
 * Brings up the engine managers that track code needs on a 64 by 64 test context and takes them
 * down again. Without a context the constructor stops early and Ready returns false; the managers
 * and Context must then be left alone. Shutdown runs in the reverse of the initialisation order,
 * with the platform root last, while the members are still alive.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/core/Root/TamberPlatform.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/spline/SplineManager/SplineManager.h"
#include "engine/spt/SPTManager/SPTManager.h"
#include "engine/testing/TestManagers.h"
#include "platform/gfx_testing/GLTestContext.h"
#include "platform/os/Clock.h"
#include "platform/os/Log.h"

namespace track_test {

// A root on a real device over the laid-out data set, with the managers the
// track builds through: material, mesh, spline and spatial partition, all
// initialised and shut down afterwards in the program's order.
class TrackSession {
public:
    TrackSession() {
        platform::os::ResetWarningsForTests();
        // Each read moves the counter on by 1,000,000, so time depends on the number of reads and
        // not on the machine. The lambda holds this object's address, so the object must not be
        // copied or moved.
        platform::os::SetPerformanceCounterSource([this] { return m_Counter += 1'000'000; });
        m_Context = platform::gfx::testing::GLTestContext::Create(64, 64);
        if (m_Context == nullptr) {
            return;
        }
        m_Managers.WithRenderingCore();
        Tamber::TamberInitDirectX(&m_Context->GetDevice(), nullptr, 64, 64, 0);
        m_Managers.Create<Tamber::SPT::tbSPTManager>()->Initialize();
        m_Managers.Create<Tamber::Material::tbMaterialManager>()->Initialize();
        m_Managers.Create<Tamber::Mesh::tbMeshManager>()->Initialize();
        m_Managers.Create<Tamber::tbSplineManager>()->Initialize();
    }
    ~TrackSession() {
        if (m_Context != nullptr) {
            Tamber::tbSplineManager::GetInstance()->Shutdown();
            Tamber::Mesh::tbMeshManager::GetInstance()->Shutdown();
            Tamber::Material::tbMaterialManager::GetInstance()->Shutdown();
            Tamber::SPT::tbSPTManager::GetInstance()->Shutdown();
            Tamber::Tamber::GetInstance()->Shutdown();
        }
        // Runs even without a context, because the source was set before that check; otherwise the
        // clock would keep calling into a dead object.
        platform::os::SetPerformanceCounterSource({});
    }
    TrackSession(const TrackSession&) = delete;
    TrackSession& operator=(const TrackSession&) = delete;

    bool Ready() const { return m_Context != nullptr; }
    platform::gfx::testing::GLTestContext& Context() { return *m_Context; }

private:
    std::int64_t m_Counter = 0;
    // Declared before m_Managers and so destroyed after it: the device outlives the managers.
    std::unique_ptr<platform::gfx::testing::GLTestContext> m_Context;
    Tamber::Testing::tbTestManagers m_Managers;
};

}  // namespace track_test
