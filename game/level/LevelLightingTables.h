/*
 * Holds the data behind the level's dim and lit looks: the station meshes with their lightmap
 * textures, and the numbers for exposure, sun, ambient light and fog. LevelLighting.cpp walks the
 * mesh table twice, once to create a material per row and once to assign it. The colour and fog
 * values go both to the render states and to the project's environment, so a change here reaches
 * both.
 */
#pragma once

#include <array>
#include <string_view>

#include "platform/math/Types.h"

namespace Tamber {

// A station mesh and the two textures of its lightmapped material: names
// that start with a backslash follow the level folder, the others stand as
// they are.
struct tbLightmappedMesh {
    // Serves as the lookup name of the mesh and as the first part of its material's name, so it
    // must be unique in the table.
    std::wstring_view mesh;
    std::wstring_view texture1;
    std::wstring_view texture2;
};

// Has no leading backslash on purpose of the rule above: it is shared by all levels rather than
// taken from a level's folder.
inline constexpr std::wstring_view kBlankNormal = L"Textures\\blank_normal.tga";

// The size must equal the number of rows: too small does not compile, and too large adds rows with
// empty names that would still be looked up.
inline constexpr std::array<tbLightmappedMesh, 27> kLightmappedStation = {{
    {L"Walkway", L"\\Textures\\walkwayb.tga", L"\\Textures\\walkwaybn.tga"},
    {L"WalkwayConcrete", L"\\Textures\\walkwayc.tga", L"\\Textures\\walkwaycn.tga"},
    {L"TSArch", L"\\Textures\\tsarch.tga", L"\\Textures\\tsarchn.tga"},
    {L"TSBrick", L"\\Textures\\tsbrick.tga", L"\\Textures\\tsbrickn.tga"},
    {L"TSControls", L"\\Textures\\tscontrol.tga", kBlankNormal},
    {L"TSExrails", L"\\Textures\\tsexrails.tga", L"\\Textures\\tsexrailsn.tga"},
    {L"TSFlrlattice", L"\\Textures\\tsflrlattice.tga", kBlankNormal},
    {L"TSInasphalt", L"\\Textures\\tsasphalt.tga", L"\\Textures\\tsasphaltn.tga"},
    {L"TSInconc", L"\\Textures\\tsconc.tga", L"\\Textures\\tsconcn.tga"},
    {L"TSRails", L"\\Textures\\tsrailing.tga", L"\\Textures\\tsrailingn.tga"},
    {L"TSRidedrs", L"\\Textures\\tstrains.tga", L"\\Textures\\tstrainsn.tga"},
    {L"TSRWStripe", L"\\Textures\\tsstripes.tga", L"\\Textures\\tsstripesn.tga"},
    {L"TSSideconc", L"\\Textures\\tssideconc.tga", L"\\Textures\\tssideconcn.tga"},
    {L"TSSignage", L"\\Textures\\tsbrick.tga", L"\\Textures\\tsbrickn.tga"},
    {L"TSTurnstile", L"\\Textures\\tsturnstile.tga", L"\\Textures\\tsturnstilen.tga"},
    {L"TSWdpost", L"\\Textures\\tswd.tga", L"\\Textures\\tswdn.tga"},
    {L"TSWdshed", L"\\Textures\\tsshedwd.tga", L"\\Textures\\tsshedwdn.tga"},
    {L"TSYBStripe", L"\\Textures\\tsybstripe.tga", L"\\Textures\\tsybstripen.tga"},
    {L"TSBenchwd", L"\\Textures\\tsbenchwd.tga", L"\\Textures\\tsbenchwdn.tga"},
    {L"TSLightBulb", L"\\Textures\\tslightbtm.tga", L"\\Textures\\tslightbtmn.tga"},
    {L"TSMisc", L"\\Textures\\tsmisc.tga", L"\\Textures\\tsmiscn.tga"},
    {L"TSLauncharch", L"\\Textures\\tsarch.tga", L"\\Textures\\tsarchn.tga"},
    {L"TSLaunchasph", L"\\Textures\\tsasphalt.tga", L"\\Textures\\tsasphaltn.tga"},
    {L"TSLaunchbrk", L"\\Textures\\tsbrick.tga", L"\\Textures\\tsbrickn.tga"},
    {L"TSLaunchlb", L"\\Textures\\tslightbtm.tga", L"\\Textures\\tslightbtmn.tga"},
    {L"TSLaunchrail", L"\\Textures\\tsrailing.tga", L"\\Textures\\tsrailingn.tga"},
    {L"TSLaunchstco", L"\\Textures\\TSStucco.tga", L"\\Textures\\TSStuccoN.tga"},
}};

// Racing's dim look.
inline constexpr float kDimMiddleGray = 0.007f;
// Used for every look except the dim one.
inline constexpr float kLitMiddleGray = 1.5f;
// A grey of 128 on the 0 to 255 scale, about 0.502 as the 0 to 1 value the setters receive.
inline constexpr float kDimGrey = 128.0f / 255.0f;
// On the same scale, about 0.125, a quarter of kDimGrey.
inline constexpr float kDimAmbient = 32.0f / 255.0f;
inline constexpr platform::math::Vec3 kDimSunPosition{-250.0f, 800.0f, 250.0f};
// This is kDimSunPosition divided by 1000, so the two should change together. Its length is about
// 0.87, not 1.
inline constexpr platform::math::Vec3 kDimSunDirection{-0.25f, 0.8f, 0.25f};
inline constexpr float kDimFogStart = 50.0f;
inline constexpr float kDimFogEnd = 3000.0f;

}  // namespace Tamber
