#pragma once

#include <array>

namespace Tamber {

class tbGame;

// One side of the sky box: its texture, material, mesh file, mesh and
// instance names.
struct tbSkyPart {
    const wchar_t* texture;
    const wchar_t* material;
    const wchar_t* meshFile;
    const wchar_t* mesh;
    const wchar_t* instance;
};

// The five sides in creation order: the lid, then the four walls.
inline constexpr std::array<tbSkyPart, 5> kSkyParts = {{
    {.texture = L"Textures\\skies\\dusko1_up.tga",
     .material = L"Sky Top Material",
     .meshFile = L"Misc\\Models\\Skybox_Top.stm",
     .mesh = L"Sky Top",
     .instance = L"Sky Top Instance"},
    {.texture = L"Textures\\skies\\dusko1_rt.tga",
     .material = L"Sky Side 1 Material",
     .meshFile = L"Misc\\Models\\Skybox_Side01.stm",
     .mesh = L"Sky Side 1",
     .instance = L"Sky Side 1 Instance"},
    {.texture = L"Textures\\skies\\dusko1_bk.tga",
     .material = L"Sky Side 2 Material",
     .meshFile = L"Misc\\Models\\Skybox_Side02.stm",
     .mesh = L"Sky Side 2",
     .instance = L"Sky Side 2 Instance"},
    {.texture = L"Textures\\skies\\dusko1_lf.tga",
     .material = L"Sky Side 3 Material",
     .meshFile = L"Misc\\Models\\Skybox_Side03.stm",
     .mesh = L"Sky Side 3",
     .instance = L"Sky Side 3 Instance"},
    {.texture = L"Textures\\skies\\dusko1_ft.tga",
     .material = L"Sky Side 4 Material",
     .meshFile = L"Misc\\Models\\Skybox_Side04.stm",
     .mesh = L"Sky Side 4",
     .instance = L"Sky Side 4 Instance"},
}};

// How far the sky is drawn, and where its five instances stand.
inline constexpr float kSkyDrawDistance = 100000.0f;
inline constexpr float kSkyHeight = -25000.0f;
inline constexpr float kSkyScale = 50000.0f;

// The sky box of the level set-up: per part an unlit material of its
// texture, the texture sampled with point filters, the mesh drawn up to
// kSkyDrawDistance and into the water's reflection, and one instance that
// ticks and draws with the game's world only (never in the quad tree). A
// texture the material manager does not hold keeps its filters and is
// logged once by name; a mesh that cannot be made leaves its part out.
// Returns 1.
int CreateSkyBox(tbGame& game);

}  // namespace Tamber
