#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/mesh/Loft/LoftDescs.h"
#include "engine/mesh/LoftMeshData/LoftMeshData.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/spline/Spline/Spline.h"
#include "engine/spline/SplineManager/SplineManager.h"
#include "engine/testing/TestManagers.h"
#include "platform/math/Math.h"
#include "platform/os/Log.h"

namespace loft_test {

namespace pm = platform::math;
using Tamber::Mesh::tbLoftDesc;
using Tamber::Mesh::tbLoftLODDesc;
using Tamber::Spline::tbCrossSectionDesc;

// A root on `device` with the render-state and camera managers and
// initialised material, spline and mesh managers; all shut down afterwards.
class LoftWorld {
public:
    explicit LoftWorld(platform::gfx::Device* device, int width = 640, int height = 480) {
        platform::os::ResetWarningsForTests();
        m_Managers.WithRenderingCore();
        Tamber::TamberInitDirectX(device, nullptr, width, height, 0);
        m_Managers.Create<Tamber::Material::tbMaterialManager>()->Initialize();
        m_Managers.Create<Tamber::tbSplineManager>()->Initialize();
        m_Managers.Create<Tamber::Mesh::tbMeshManager>()->Initialize();
    }
    ~LoftWorld() {
        Tamber::Mesh::tbMeshManager::GetInstance()->Shutdown();
        Tamber::tbSplineManager::GetInstance()->Shutdown();
        Tamber::Material::tbMaterialManager::GetInstance()->Shutdown();
        Tamber::Tamber::GetInstance()->Shutdown();
    }
    LoftWorld(const LoftWorld&) = delete;
    LoftWorld& operator=(const LoftWorld&) = delete;

    Tamber::Mesh::tbMeshManager& Meshes() const { return *Tamber::Mesh::tbMeshManager::GetInstance(); }

    // A straight Bezier path from `start` to `end` of `segments` equal
    // segments of `steps` steps each (evenly spaced: control points at thirds).
    Tamber::tbSpline* MakeStraightPath(const std::wstring& name, const pm::Vec3& start, const pm::Vec3& end,
                                       int segments, int steps) const {
        const pm::Vec3 chord = (end - start) * (1.0f / static_cast<float>(segments));
        std::vector<pm::Vec3> points;
        for (int i = 0; i <= segments; ++i) {
            points.push_back(start + chord * static_cast<float>(i));
        }
        return MakePolyline(name, points, steps);
    }

    // A spline through `points` whose nodes face along their segment, each
    // segment straight with `steps` evenly spaced steps.
    Tamber::tbSpline* MakePolyline(const std::wstring& name, const std::vector<pm::Vec3>& points,
                                   int steps) const {
        auto* spline = dynamic_cast<Tamber::tbSpline*>(
            Tamber::tbSplineManager::GetInstance()->CreateSpline(name, {}, {}, 0, nullptr));
        for (std::size_t i = 0; i < points.size(); ++i) {
            const pm::Vec3 chord =
                i + 1 < points.size() ? points[i + 1] - points[i] : points[i] - points[i - 1];
            const float tangent = pm::Length(chord) / 3.0f;
            const pm::Vec3 rotation{std::atan2(chord.x, chord.z), -std::asin(chord.y / pm::Length(chord)),
                                    0.0f};
            spline->AddNode(std::to_wstring(i), points[i], rotation, steps, tangent, tangent, 0.0f, 0.0f, 0,
                            nullptr);
        }
        spline->ComputeBounds();
        return spline;
    }

    // A profile of `nodes` nodes from x = -halfWidth to +halfWidth at height
    // `height`, `steps` steps per node: (nodes - 1) x (steps - 1) + 1 points.
    Tamber::tbSpline* MakeFlatProfile(const std::wstring& name, int nodes, int steps, float halfWidth,
                                      float height = 0.0f) const {
        std::vector<pm::Vec3> points;
        for (int i = 0; i < nodes; ++i) {
            const float x =
                -halfWidth + 2.0f * halfWidth * static_cast<float>(i) / static_cast<float>(nodes - 1);
            points.push_back({x, height, 0.0f});
        }
        return MakePolyline(name, points, steps);
    }

    // A material drawn white by the data set's unlit static-mesh shaders.
    Tamber::Material::tbIMaterial* MakeMaterial(const std::wstring& name) const {
        return Tamber::Material::tbMaterialManager::GetInstance()->CreateSimpleMaterial(
            name, L"Textures/White.tga", L"Media\\Shaders\\UnOptVertexAtributes\\Tx1_Unlit_STM.vsh",
            L"Media\\Shaders\\UnOptVertexAtributes\\Tx1_Unlit.psh", 0, 0, 0, nullptr);
    }

private:
    Tamber::Testing::tbTestManagers m_Managers;
};

// The records a loft needs, owned by the test as the track owns them.
struct LoftRecords {
    std::vector<std::unique_ptr<tbCrossSectionDesc>> sections;
    std::vector<std::unique_ptr<tbLoftLODDesc>> levels;

    const tbCrossSectionDesc* Section(Tamber::tbISpline* spline, float position) {
        sections.push_back(std::make_unique<tbCrossSectionDesc>(
            L"Section " + std::to_wstring(sections.size()), spline, position));
        return sections.back().get();
    }
    // Levels at distances 0, 1000, 1500, 2000, ... with these step factors.
    std::vector<const tbLoftLODDesc*> Levels(const std::vector<float>& factors) {
        std::vector<const tbLoftLODDesc*> made;
        for (std::size_t i = 0; i < factors.size(); ++i) {
            const float distance = i == 0 ? 0.0f : 500.0f + 500.0f * static_cast<float>(i);
            levels.push_back(
                std::make_unique<tbLoftLODDesc>(L"Level " + std::to_wstring(i), distance, factors[i]));
            made.push_back(levels.back().get());
        }
        return made;
    }
};

// One loft description of texture mode `mode`, orient 1, no texture scale.
inline tbLoftDesc MakeDesc(const std::wstring& name, std::vector<const tbCrossSectionDesc*> sections,
                           std::vector<const tbLoftLODDesc*> levels, const std::wstring& material,
                           float start = 0.0f, float end = 1.0f, int mode = 1) {
    return tbLoftDesc(name, std::move(sections), std::move(levels), material, mode, start, end, 1.0f, 1.0f,
                      0.0f, 0.0f, 1);
}

inline pm::Vec3 PositionOf(const Tamber::Mesh::tbStaticMeshVertex& vertex) {
    return {vertex.position.x, vertex.position.y, vertex.position.z};
}

}  // namespace loft_test
