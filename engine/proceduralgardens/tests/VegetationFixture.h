#pragma once

#include <gtest/gtest.h>

#include "engine/core/Root/TamberPlatform.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/proceduralgardens/ProceduralGardensManager/ProceduralGardensManager.h"
#include "engine/testing/TestManagers.h"
#include "platform/gfx_testing/RecordingDevice.h"

namespace Tamber::ProceduralGardens::Testing {

// A root on a recording device with the render-state and camera managers,
// the material and mesh managers and a vegetation manager whose generator
// starts from seed 1; all shut down afterwards, the vegetation first.
class VegetationTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Managers.WithRenderingCore();
        TamberInitDirectX(&m_Device, nullptr, 1280, 720, 0);
        m_Managers.Create<Material::tbMaterialManager>()->Initialize();
        m_Managers.Create<Mesh::tbMeshManager>()->Initialize();
        m_Manager = m_Managers.Create<tbIProceduralGardensManager, tbProceduralGardensManager>();
        m_Manager->SetSeedSource([] { return 1u; });
        m_Manager->Initialize();
    }

    void TearDown() override {
        m_Manager->Shutdown();
        Mesh::tbMeshManager::GetInstance()->Shutdown();
        Material::tbMaterialManager::GetInstance()->Shutdown();
        ::Tamber::Tamber::GetInstance()->Shutdown();
    }

    platform::gfx::testing::RecordingDevice m_Device;
    ::Tamber::Testing::tbTestManagers m_Managers;
    tbProceduralGardensManager* m_Manager = nullptr;
};

}  // namespace Tamber::ProceduralGardens::Testing
