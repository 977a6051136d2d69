#pragma once

#include <gtest/gtest.h>

#include "engine/core/Root/TamberPlatform.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/proceduralgardens/ProceduralGardensManager/ProceduralGardensManager.h"

namespace Tamber::ProceduralGardens::Testing {

// A root without a device, the material manager and a vegetation manager
// whose generator starts from seed 1; all shut down afterwards.
class VegetationTest : public ::testing::Test {
protected:
    void SetUp() override {
        TamberInitDirectX(nullptr, nullptr, 1280, 720, 0);
        Material::tbMaterialManager::GetInstance()->Initialize();
        m_Manager = tbProceduralGardensManager::GetInstance();
        m_Manager->SetSeedSource([] { return 1u; });
        m_Manager->Initialize();
    }

    void TearDown() override {
        if (tbProceduralGardensManager* manager = tbProceduralGardensManager::PeekInstance()) {
            manager->Shutdown();
        }
        if (Material::tbMaterialManager* materials = Material::tbMaterialManager::PeekInstance()) {
            materials->Shutdown();
        }
        ::Tamber::Tamber::GetInstance()->Shutdown();
    }

    tbProceduralGardensManager* m_Manager = nullptr;
};

}  // namespace Tamber::ProceduralGardens::Testing
