// Frame time of 1,000 static-mesh instances of a unit box drawn through the
// engine (queueing, the mesh manager's passes, the material and render-state
// chain, one batch per instance), against the same 1,000 draws of the same
// box made straight with OpenGL in the same process. Needs the built data set
// (the shaders and "Models/BoxUnit.stm"); run with SDL_VIDEODRIVER=offscreen
// where there is no display.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/BenchScene.h"
#include "bench/support/UnitBoxBaseline.h"
#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/mesh/StaticMeshData/PartFile.h"
#include "engine/mesh/StaticMeshData/StaticMeshBuild.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "engine/testing/TestManagers.h"
#include "platform/gfx/DeviceFactory.h"
#include "platform/gfx_testing/RawGlBaseline.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/window/Window.h"

namespace {

using namespace platform;

constexpr int kInstances = 1000;
constexpr int kSize = 64;

void EngineFrames(benchmark::State& state) {
    const bench::HiddenDevice opened = bench::OpenHiddenDevice(state, "mesh_static", kSize, kSize);
    gfx::Device* device = opened.device.get();
    if (device == nullptr) {
        return;
    }
    Tamber::Testing::tbTestManagers managers;
    managers.WithRenderingCore();
    Tamber::Tamber* root = Tamber::TamberInitDirectX(device, opened.window.get(), kSize, kSize, 0);
    managers.Create<Tamber::Material::tbMaterialManager>()->Initialize();
    Tamber::Mesh::tbMeshManager* meshes = managers.Create<Tamber::Mesh::tbMeshManager>();
    meshes->Initialize();
    Tamber::Material::tbMaterialManager::GetInstance()->CreateSimpleMaterial(
        L"Bench", L"Textures\\White.tga", L"Unlit Vertex Shader", L"Unlit Pixel Shader", 0, 0, 0, nullptr);
    Tamber::tbICamera* camera = Tamber::Camera::tbCameraManager::GetInstance()->CreateCamera(
        L"Eye", {0.0f, 0.0f, -50.0f}, {}, 1.0f, 200.0f, 1.0f, 1.0f, 0, nullptr);
    // The raw side draws the box at half size in clip space, a quarter of the
    // target: the same here, so both fill the same pixels.
    camera->SetOrthographic(2.0f, 2.0f, 1.0f, 200.0f);
    Tamber::tbIStaticMesh* mesh =
        meshes->CreateStaticMesh(L"Box", L"Models\\BoxUnit.stm", L"Bench", nullptr, 0, nullptr);
    std::vector<Tamber::tbInstance*> instances;
    for (int i = 0; i < kInstances; ++i) {
        const int column = i % 40;
        const int row = i / 40;
        const float x = static_cast<float>(column) - 20.0f;
        const float y = static_cast<float>(row) - 12.0f;
        instances.push_back(mesh->CreateInstance(L"Box " + std::to_wstring(i), {x, y, 0.0f},
                                                 {0.5f, 0.5f, 0.5f}, {0.3f, 0.2f, 0.0f}, 0));
    }
    std::vector<gfx::Color32> pixel;
    Tamber::Mesh::tbMeshStatistics::tbBlock& counters =
        meshes->GetStatistics()->Block(Tamber::Mesh::tbMeshStatistics::kStatic);
    for (auto _ : state) {
        counters.renderCalls = 0;
        device->BeginScene();
        Tamber::RenderState::tbRenderStateManager::GetInstance()->Render(0);
        for (Tamber::tbInstance* instance : instances) {
            instance->Fire(Tamber::Events::kRender);
        }
        meshes->Render(0);
        device->EndScene();
        // Reading a pixel waits for the draws, as glFinish does on the raw side.
        device->ReadPixels(device->BackBuffer(), gfx::Rect{0, 0, 1, 1}, pixel);
    }
    if (device->FallbackDrawCount() != 0) {
        state.SkipWithError("the mesh shaders fell back: is the data set built?");
    }
    state.counters["draws_per_frame"] = static_cast<double>(counters.renderCalls);
    meshes->Shutdown();
    Tamber::Material::tbMaterialManager::GetInstance()->Shutdown();
    root->Shutdown();
}

void RawGlFrames(benchmark::State& state) {
    auto window = bench::OpenHiddenWindow(state, "mesh_static", kSize, kSize);
    if (window == nullptr) {
        return;
    }
    const auto baseline = bench::UnitBoxRawBaseline(state);
    if (baseline == nullptr) {
        return;
    }
    for (auto _ : state) {
        baseline->Draw(kInstances);
    }
    state.counters["draws_per_frame"] = static_cast<double>(kInstances);
}

BENCHMARK(EngineFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawGlFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
