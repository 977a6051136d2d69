#pragma once

#include "engine/core/Root/PickTypes.h"
#include "engine/terrain/TerrainMeshData/TerrainPatches.h"

namespace Tamber::Terrain {

// The ground under world (x, z): 1 with the height of the cell's triangle
// there and the steepest corner-to-corner rise of the cell in degrees; 0
// and height 0 (slope untouched) off the patches. A point on a border
// between patches is answered by the patch on its +x or +z side; one on the
// terrain's far border by the last cell.
int TerrainHeight(const tbTerrainPatches& patches, float& height, float& slope, float x, float z);

// Walks the cells under the segment from its start, testing the level-2
// surface of each that the segment can still reach, and fills `result`
// (see tbITerrainMeshData::IntersectRay). `triangleTests` is raised by the
// ray-triangle tests made.
void IntersectTerrain(const tbTerrainPatches& patches, tbPickResult& result, const tbPickRay& segment,
                      int& triangleTests);

}  // namespace Tamber::Terrain
