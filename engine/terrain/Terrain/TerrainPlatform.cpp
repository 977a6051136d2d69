/*
 * Builds the terrain's group from an existing material and newly created mesh data, then prepares
 * one manager entry for each water pass, both leading to RenderVisible. If the material or the
 * mesh data cannot be had, construction stops early and leaves a terrain with no groups and null
 * pass entries.
 */
#include "engine/terrain/Terrain/TerrainPlatform.h"

#include "engine/core/Root/Tamber.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/terrain/TerrainManager/TerrainManager.h"
#include "engine/terrain/TerrainMeshData/TerrainMeshDataPlatform.h"

namespace Tamber::Terrain {

tbTerrainPlatform::tbTerrainPlatform(const tbIParameters* desc) : tbTerrain(desc) {
    Material::tbIMaterial* material =
        Material::tbIMaterialManager::GetInstance()->FindMaterial(GetMaterialName());
    if (material == nullptr) {
        return;
    }
    tbTerrainManager* manager = tbTerrainManager::GetInstance();
    // The mesh data is named after the terrain: "Ground" gives "Ground MD".
    auto* data = dynamic_cast<tbTerrainMeshDataPlatform*>(manager->CreateTerrainMeshData(
        GetName() + L" MD", GetHeightMapName(), GetSecondMapName(), GetThirdMapName(), 0, nullptr));
    if (data == nullptr) {
        return;
    }
    // The material's set-up runs first when the terrain draws.
    dynamic_cast<tbIProcess*>(material)->RegisterEvents(this);
    AddGroup(std::make_unique<tbTerrainGroup>(material, data));
    const float now = Tamber::GetInstance()->GetTime();
    // Only created here; CollectVisibleInstance activates them once a patch has been seen.
    SetPassEntries(
        manager->CreateEntry(Events::kWaterReflectionPass, MakeDelegate(this, &tbTerrain::RenderVisible),
                             this, 0, 0.0f, now, kAppend, 0),
        manager->CreateEntry(Events::kWaterRefractionPass, MakeDelegate(this, &tbTerrain::RenderVisible),
                             this, 0, 0.0f, now, kAppend, 0));
    Fire(Events::kApplyQueued);
}

}  // namespace Tamber::Terrain
