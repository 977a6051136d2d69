#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/terrain/TerrainMeshData/TerrainMeshData.h"
#include "platform/gfx/Resources.h"

namespace Tamber::Terrain {

// The terrain's mesh data on the graphics device: one buffer of 289
// vertices per patch (the heights of levels 0 to 3 and the normal), and per
// level its index strip and its grid. A patch draws as one strip over the
// shared grid (stream 0) and its own heights (stream 1); the vertex shader
// picks each vertex's height by the level of its edge.
class tbTerrainMeshDataPlatform : public tbTerrainMeshData {
public:
    // Builds everything (the device must exist); a terrain whose maps cannot
    // make one keeps no patches (see IsBuilt).
    explicit tbTerrainMeshDataPlatform(const tbIParameters* desc);

    // The creator of "tbTerrainMeshData": nothing (null) when the maps could
    // not make a terrain, so that nothing half-built is listed.
    static std::unique_ptr<tbIProcess> Create(const tbIParameters& desc);

    // On the terrain manager's events: Events::kUpdate runs SelectLevels;
    // on `eventManager` (the terrain's own): Events::kRender runs
    // BeginRender. Returns 1.
    int RegisterEvents(tbIEventManager* eventManager) override;
    // Sets the streams and the per-frame registers the patches share (the
    // camera, the lights, the fog, the view-to-light matrix). Returns 1.
    int BeginRender(std::uintptr_t argument = 0);
    int RenderPatch(int index, float x, float y, float z, float sx, float sy, float sz) override;

    // Device objects, for the tests: the patch's stream-1 buffer and the
    // level's index buffer (null when the device refused them).
    platform::gfx::VertexBuffer* GetPatchVertices(int patch) const;
    platform::gfx::IndexBuffer* GetLevelIndices(int level) const;

private:
    void CreateDeviceData();

    std::vector<std::unique_ptr<platform::gfx::VertexBuffer>> m_PatchVertices;
    std::array<std::unique_ptr<platform::gfx::IndexBuffer>, kLevelCount> m_LevelIndices;
    std::array<std::unique_ptr<platform::gfx::VertexBuffer>, kLevelCount> m_LevelGrids;
    std::unique_ptr<platform::gfx::VertexDeclaration> m_Declaration;
};

}  // namespace Tamber::Terrain
