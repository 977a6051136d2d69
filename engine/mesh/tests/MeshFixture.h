#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/Root/PickTypes.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/mesh/StaticMeshData/PartFile.h"
#include "engine/testing/ScratchDataRoot.h"
#include "engine/testing/TestManagers.h"
#include "platform/os/Clock.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/os/Paths.h"

namespace mesh_test {

namespace fs = std::filesystem;
using Tamber::Mesh::tbMeshManager;

// A data root of the test's own, holding a copy of the data set's shaders,
// textures and models and whatever the test writes.
class ScratchData : public Tamber::Testing::tbScratchDataRoot {
public:
    ScratchData()
        : tbScratchDataRoot("whirlcrest-mesh-data", {"Resources", "Textures", "Models", "Misc", "Media"}) {}

    void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::string error;
        ASSERT_TRUE(platform::os::WriteFileAtomically(Root() / name, bytes, error)) << error;
    }
    void WriteText(const std::string& name, const std::string& text) const {
        WriteBytes(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    void WritePart(const std::string& name, const Tamber::Mesh::tbPartGeometry& geometry) const {
        WriteBytes(name, Tamber::Mesh::WritePartFile(geometry));
    }
};

// A root on `device` with the render-state and camera managers as its core
// managers and initialised material and mesh managers; all shut down
// afterwards, the mesh manager first.
class MeshSession {
public:
    explicit MeshSession(platform::gfx::Device* device) {
        platform::os::ResetWarningsForTests();
        platform::os::SetPerformanceCounterSource([this] { return m_Counter += 1'000'000; });
        m_Managers.WithRenderingCore();
        m_Root = Tamber::TamberInitDirectX(device, nullptr, 640, 480, 0);
        m_Managers.Create<Tamber::Material::tbMaterialManager>()->Initialize();
        m_Managers.Create<tbMeshManager>()->Initialize();
    }
    ~MeshSession() {
        tbMeshManager::GetInstance()->Shutdown();
        Tamber::Material::tbMaterialManager::GetInstance()->Shutdown();
        Tamber::Tamber::GetInstance()->Shutdown();
        platform::os::SetPerformanceCounterSource({});
    }
    Tamber::Tamber* Root() const { return m_Root; }
    tbMeshManager* Meshes() const { return tbMeshManager::GetInstance(); }

private:
    std::int64_t m_Counter = 0;
    Tamber::Testing::tbTestManagers m_Managers;
    Tamber::Tamber* m_Root = nullptr;
};

// A unit-less quad part: corners (x0, y0) to (x1, y1) at depth z, wound
// clockwise as seen from -z (the side that culling keeps), uv 0 to 1.
Tamber::Mesh::tbPartGeometry Quad(float x0, float y0, float x1, float y1, float z = 0.0f);

// Clears the root's pick result, sets its pick ray from `start` to `end` and
// its filter, fires the pick event of `instance` and returns the result.
const Tamber::tbPickResult& PickSegment(Tamber::tbInstance* instance, const platform::math::Vec3& start,
                                        const platform::math::Vec3& end, int filter = Tamber::kPickAnyKind);

// The white unlit material every drawing test uses.
Tamber::Material::tbIMaterial* CreateWhiteMaterial(const std::wstring& name);

}  // namespace mesh_test
