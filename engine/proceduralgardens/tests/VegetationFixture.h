#pragma once

#include <gtest/gtest.h>

#include "engine/core/Root/TamberPlatform.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/proceduralgardens/ProceduralGardensManager/ProceduralGardensManager.h"
#include "engine/testing/TestManagers.h"

namespace Tamber::ProceduralGardens::Testing {

// A root without a device, the material manager and a vegetation manager
// whose generator starts from seed 1; all shut down afterwards.
class VegetationTest : public ::testing::Test {
protected:
    void SetUp() override {
        TamberInitDirectX(nullptr, nullptr, 1280, 720, 0);
        m_Managers.Create<Material::tbMaterialManager>()->Initialize();
        m_Manager = m_Managers.Create<tbIProceduralGardensManager, tbProceduralGardensManager>();
        m_Manager->SetSeedSource([] { return 1u; });
        m_Manager->Initialize();
    }

    void TearDown() override {
        m_Manager->Shutdown();
        Material::tbMaterialManager::GetInstance()->Shutdown();
        ::Tamber::Tamber::GetInstance()->Shutdown();
    }

    ::Tamber::Testing::tbTestManagers m_Managers;
    tbProceduralGardensManager* m_Manager = nullptr;
};

}  // namespace Tamber::ProceduralGardens::Testing
