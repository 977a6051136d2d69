#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Root/TamberPlatform.h"
#include "engine/spline/Spline/Spline.h"
#include "engine/spline/SplineManager/SplineManager.h"
#include "engine/testing/TestManagers.h"
#include "platform/math/Vector.h"

namespace Tamber::testing {

// A root without a device and an initialised spline manager; both shut down
// afterwards, so every test starts from nothing.
class SplineTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Root = TamberInitDirectX(nullptr, nullptr, 1280, 720, 0);
        m_Manager = m_Managers.Create<tbSplineManager>();
        m_Manager->Initialize();
    }

    void TearDown() override {
        m_Manager->Shutdown();
        Tamber::GetInstance()->Shutdown();
    }

    // A straight Bezier spline from `start` to `end` whose nodes all face
    // along it with `rotation`: `segments` equal segments of `steps` steps,
    // control points at thirds, so the steps are evenly spaced.
    tbSpline* MakeStraight(const std::wstring& name, const Vec3& start, const Vec3& end, const Vec3& rotation,
                           int segments, int steps) {
        auto* spline = dynamic_cast<tbSpline*>(m_Manager->CreateSpline(name, {}, {}, 0, nullptr));
        const Vec3 chord = (end - start) * (1.0f / static_cast<float>(segments));
        const float tangent = platform::math::Length(chord) / 3.0f;
        for (int i = 0; i <= segments; ++i) {
            spline->AddNode(std::to_wstring(i), start + chord * static_cast<float>(i), rotation, steps,
                            tangent, tangent, 0.0f, 0.0f, 0, nullptr);
        }
        spline->ComputeBounds();
        return spline;
    }

    Testing::tbTestManagers m_Managers;
    Tamber* m_Root = nullptr;
    tbSplineManager* m_Manager = nullptr;
};

}  // namespace Tamber::testing
