/*
 * Writes the values of one tbParkLight into the loaded level: height, reflection bumps and
 * refraction into the record of the water "Water Level 1", and the reflection switch into the
 * first mesh group of the sky meshes in kSkyParts. Managers, water and meshes may each be absent;
 * a missing one is passed over and the rest still get their values.
 */
#include "engine/mesh/Mesh/IMeshGroup.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/water/Water/IWater.h"
#include "engine/water/WaterManager/IWaterManager.h"
#include "engine/water/WaterRecord/WaterRecord.h"
#include "game/core/Game.h"
#include "game/level/SkyBox.h"
#include "game/train/RideRules.h"

namespace Tamber {

void tbGame::ApplyParkLight(const tbParkLight& light) {
    Water::tbIWaterManager* waters = Water::tbIWaterManager::PeekInstance();
    Water::tbIWater* water = waters != nullptr ? waters->FindWater(L"Water Level 1") : nullptr;
    if (Water::tbWaterRecord* record = water != nullptr ? water->GetWaterData() : nullptr) {
        record->height = light.waterHeight;
        record->reflectionBumpScale = light.reflectionBumpScale;
        record->refractionOn = light.refractionOn;
    }
    const tbIMeshManager* meshes = tbIMeshManager::PeekInstance();
    for (const tbSkyPart& part : kSkyParts) {
        const tbIStaticMesh* sky = meshes != nullptr ? meshes->FindStaticMesh(part.mesh) : nullptr;
        // The count is checked first because GetMeshGroup(0) needs a group to return.
        if (sky != nullptr && sky->GetMeshGroupCount() > 0) {
            static_cast<tbIStaticGroup*>(sky->GetMeshGroup(0))->SetGroupValueB(light.skyReflected ? 1 : 0);
        }
    }
}

}  // namespace Tamber
