/*
 * Fits the quads of a billboard scatter to a terrain for one instance by writing a second vertex
 * stream of heights and colours for the cells. PlaceOnTerrain first prepares the colour and mask
 * maps if the model asks for them, then tests the stored positions against mask, height range and
 * slope. Rejected quads stay in the stream far below the ground, so it keeps step with the shared
 * vertex and index buffers. The finished records belong to the mesh data, and the instance only
 * points at them.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/mesh/BillboardMeshData/BillboardMeshDataPlatform.h"
#include "engine/mesh/MeshData/MeshDevice.h"
#include "engine/terrain/interfaces/ITerrain.h"
#include "engine/terrain/interfaces/ITerrainMeshData.h"
#include "platform/framework/MessageBox.h"
#include "platform/gfx/Device.h"

namespace Tamber::Mesh {

namespace gfx = platform::gfx;

namespace {

constexpr char kMapSourceName[] = "..\\..\\Source\\BillboardMeshData\\Win32\\BillboardMeshData_Win32";
constexpr int kHeightMapSizeLine = 702;
constexpr int kColourMapSizeLine = 703;
constexpr int kMaskMapSizeLine = 704;
constexpr int kMaskTexelsLine = 800;
constexpr int kColourTexelsLine = 925;
// The one ground cover that lies at a fixed height whatever the terrain says.
constexpr wchar_t kFixedHeightData[] = L"Grass2 MD";
constexpr float kFixedHeight = 59.5f;
constexpr float kHiddenHeight = -100000.0f;
// World units per height-map texel.
constexpr float kTerrainSpacing = 10.0f;

// A map of the terrain: its size, its texels and the world size of one texel.
struct tbTerrainMap {
    int width = 0;
    int height = 0;
    const float* texels = nullptr;
    float texelWidth = 0.0f;
    float texelDepth = 0.0f;

    // The texel (four floats) under world (x, z) of a terrain whose corner
    // is at (-halfWidth, -halfDepth); `wrap` repeats the map, else null
    // outside it.
    const float* At(float x, float z, float halfWidth, float halfDepth, bool wrap) const {
        // The value is floored before the conversion because a plain cast cuts towards zero: -0.3
        // would become texel 0 instead of -1 and count as inside. With a half depth of 50 and
        // texels 5 deep, z = 0 falls in row 10.
        long long row = static_cast<long long>(std::floor((z + halfDepth) / texelDepth));
        long long column = static_cast<long long>(std::floor((x + halfWidth) / texelWidth));
        if (wrap) {
            row %= height;
            column %= width;
        }
        if (row < 0 || row >= height || column < 0 || column >= width) {
            return nullptr;
        }
        return texels + 4 * (row * width + column);
    }
};

// The terrain's colour and mask maps when the model asks for them and the
// terrain has mesh data.
struct tbTerrainMaps {
    bool present = false;
    float halfWidth = 0.0f;
    float halfDepth = 0.0f;
    tbTerrainMap colour;
    tbTerrainMap mask;
};

void ShowErrorInFile(int line) {
    platform::framework::ShowMessageBox("Tamber Error",
                                        fmt::format("Error In File {} At Line # {}", kMapSourceName, line));
}

// The map sizes (fatal when one cannot be had). False, after the message,
// when the texels cannot be had.
bool PrepareMaps(const Terrain::tbITerrainMeshData& data, tbTerrainMaps& maps) {
    int width = 0;
    int height = 0;
    // The height map's size is needed even though its texels are not read here, as the terrain's
    // extent and the texel sizes derive from it.
    if (data.GetHeightMapSize(width, height) == 0 || width < 1 || height < 1) {
        ReportErrorInFile(kMapSourceName, kHeightMapSizeLine);
    }
    if (data.GetSecondMapSize(maps.colour.width, maps.colour.height) == 0 || maps.colour.width < 1 ||
        maps.colour.height < 1) {
        ReportErrorInFile(kMapSourceName, kColourMapSizeLine);
    }
    if (data.GetThirdMapSize(maps.mask.width, maps.mask.height) == 0 || maps.mask.width < 1 ||
        maps.mask.height < 1) {
        ReportErrorInFile(kMapSourceName, kMaskMapSizeLine);
    }
    // There is one interval fewer than there are height samples: 257 samples span 256 * 10 = 2560
    // units, which makes the half width 1280.
    maps.halfWidth = static_cast<float>(width - 1) * kTerrainSpacing * 0.5f;
    maps.halfDepth = static_cast<float>(height - 1) * kTerrainSpacing * 0.5f;
    for (tbTerrainMap* map : {&maps.colour, &maps.mask}) {
        // Spreads the map over the terrain whatever its own resolution. A height map 256 wide and
        // a colour map 512 wide give 10 * 256 / 512 = 5 units per texel.
        map->texelWidth = kTerrainSpacing * static_cast<float>(width) / static_cast<float>(map->width);
        map->texelDepth = kTerrainSpacing * static_cast<float>(height) / static_cast<float>(map->height);
    }
    if (data.GetThirdMapData(maps.mask.texels) == 0 || maps.mask.texels == nullptr) {
        ShowErrorInFile(kMaskTexelsLine);
        return false;
    }
    if (data.GetSecondMapData(maps.colour.texels) == 0 || maps.colour.texels == nullptr) {
        ShowErrorInFile(kColourTexelsLine);
        return false;
    }
    // Set last, so that the maps count as present only when both texel pointers are valid.
    maps.present = true;
    return true;
}

// Whether the mask lets a quad at (x, z) stay: a black texel never does,
// another only when it is the key colour (stored blue, green, red); outside
// the map nothing is masked.
bool MaskPasses(const tbTerrainMaps& maps, const std::array<int, 3>& key, float x, float z) {
    const float* texel = maps.mask.At(x, z, maps.halfWidth, maps.halfDepth, false);
    if (texel == nullptr) {
        return true;
    }
    // Tested before the key, so a pure black texel is refused even when the key colour itself is
    // black.
    if (texel[0] == 0.0f && texel[1] == 0.0f && texel[2] == 0.0f) {
        return false;
    }
    // Rounds to the nearest whole value, as the key holds integers: 0.5 becomes 127.5 and then
    // 128.
    auto byte = [](float channel) { return static_cast<int>(std::lround(channel * 255.0f)); };
    return byte(texel[0]) == key[2] && byte(texel[1]) == key[1] && byte(texel[2]) == key[0];
}

}  // namespace

int tbBillboardMeshDataPlatform::PlaceOnTerrain(tbInstance* instance, float minimumHeight,
                                                float maximumHeight, float maximumSlope,
                                                const Terrain::tbITerrain* terrain) {
    if (instance == nullptr) {
        return 0;
    }
    if (!IsScatter()) {
        // Outside the scatter there are no cells to place, and clearing the reference keeps
        // GetCellColours from returning an older record.
        instance->SetReference(nullptr);
        return 1;
    }
    const tbBillboardModelSettings& settings = GetBillboardSettings();
    tbTerrainMaps maps;
    if (terrain != nullptr && settings.terrainMapFlag == 1) {
        const Terrain::tbITerrainGroup* group = terrain->GetGroupCount() > 0 ? terrain->GetGroup(0) : nullptr;
        // Without a group or its mesh data the maps stay absent. The quads are then judged by
        // height and slope alone and keep the colour white.
        if (const Terrain::tbITerrainMeshData* data = group != nullptr ? group->GetMeshData() : nullptr) {
            if (!PrepareMaps(*data, maps)) {
                return 0;
            }
        }
    }
    gfx::Device& device = RequireDevice();
    const bool fixedHeight = GetName() == kFixedHeightData;
    const int parts = GetPartCount();
    const platform::math::Vec3 origin = instance->GetPosition();
    const std::vector<tbScatterCell>& cells = GetScatterCells();
    // Holds one record per cell, under the cell's own number. Until the end it belongs to this
    // function, so a return of 0 discards it and leaves the instance's reference as it was.
    auto colours = std::make_unique<tbBillboardCellColours>(cells.size());
    bool placedAny = false;
    std::vector<tbBillboardCellVertex> stream;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        tbBillboardCellColour& record = (*colours)[c];
        stream.clear();
        bool placedInCell = false;
        for (const platform::math::Vec2& position : cells[c].positions) {
            const float x = origin.x + position.x;
            const float z = origin.z + position.y;
            float y = origin.y;
            bool hidden = maps.present && !MaskPasses(maps, settings.keyColour, x, z);
            if (!hidden) {
                float height = 0.0f;
                float slope = 0.0f;
                // The terrain must answer even for the data with the fixed height, whose slope is
                // still tested.
                if (terrain == nullptr || terrain->GetHeight(height, slope, x, z) == 0) {
                    hidden = true;
                } else {
                    y = fixedHeight ? kFixedHeight : height;
                    // Written as the negation of the accepted case, so a height or slope that is
                    // not a number hides the quad too.
                    hidden = !(minimumHeight <= y && y <= maximumHeight && slope <= maximumSlope);
                }
            }
            if (hidden) {
                y = kHiddenHeight;
            } else {
                // The range starts at (0, 0) and widens with every quad placed.
                record.lowest = std::min(record.lowest, y - origin.y);
                // With the instance at height 10 and quads placed at 14 and 17, lowest stays 0 and
                // highest becomes 7.
                record.highest = std::max(record.highest, y - origin.y);
                placedInCell = true;
            }
            // The stream stores the height relative to the instance, not the world height. White
            // stands unless a colour texel replaces it.
            tbBillboardCellVertex element{y - origin.y, 1.0f, 1.0f, 1.0f};
            if (maps.present) {
                if (const float* texel = maps.colour.At(x, z, maps.halfWidth, maps.halfDepth, true)) {
                    element.red = texel[0];
                    element.green = texel[1];
                    element.blue = texel[2];
                }
            }
            // The four vertices of a quad share one element, repeated for the parts. Hidden quads
            // are written as well, because leaving one out would shift the later quads against
            // stream 0.
            for (int i = 0; i < 4 * parts; ++i) {
                stream.push_back(element);
            }
        }
        // The record keeps its null buffer, which tells a reader that the cell has nothing to
        // draw.
        if (!placedInCell) {
            continue;
        }
        const std::size_t bytes = stream.size() * sizeof(tbBillboardCellVertex);
        auto buffer = device.CreateVertexBuffer(bytes, gfx::BufferUsage::Static);
        void* bits = buffer != nullptr ? buffer->Lock() : nullptr;
        // A refused buffer loses only this cell; the remaining ones are still tried, and one
        // success is enough for a return of 1.
        if (bits == nullptr) {
            continue;
        }
        std::memcpy(bits, stream.data(), bytes);
        buffer->Unlock();
        record.buffer = std::move(buffer);
        placedAny = true;
    }
    if (!placedAny) {
        return 0;
    }
    // The raw pointer is taken before ownership moves into m_CellColours. It stays valid when that
    // vector grows, since only the owning pointers are moved and not the records.
    instance->SetReference(colours.get());
    m_CellColours.push_back(std::move(colours));
    return 1;
}

}  // namespace Tamber::Mesh
