#pragma once

#include <array>
#include <string_view>

#include "platform/math/Types.h"

namespace Tamber {

class tbGame;

// Logs once per name that the level lacks the `kind` ("texture", "light",
// "mesh" ...) named `name`, and that what needs it is left out.
void LogMissingLevelName(std::wstring_view kind, std::wstring_view name);

// A texture made from the program's resource of type "Textures" `resource`
// under its file name, so that a scene project asking for that name gets it.
struct tbResourceTexture {
    const wchar_t* name;
    int resource;
};

// The grass and tree textures of "Level1", in creation order.
inline constexpr std::array<tbResourceTexture, 13> kResourceTextures = {{
    {.name = L"Level1\\Textures\\grass_tex.dds", .resource = 220},
    {.name = L"Level1\\Textures\\tree01_tex.dds", .resource = 221},
    {.name = L"Level1\\Textures\\tree01_nor.dds", .resource = 224},
    {.name = L"Level1\\Textures\\tree01_leaf_tex.dds", .resource = 223},
    {.name = L"Level1\\Textures\\tree01_leaf_spc.dds", .resource = 222},
    {.name = L"Level1\\Textures\\tree04_leaf_tex.dds", .resource = 226},
    {.name = L"Level1\\Textures\\tree04_leaf_spc.dds", .resource = 225},
    {.name = L"Level1\\Textures\\tree05_leaf_tex.dds", .resource = 228},
    {.name = L"Level1\\Textures\\tree05_leaf_spc.dds", .resource = 227},
    {.name = L"Level1\\Textures\\tree06_leaf_tex.dds", .resource = 230},
    {.name = L"Level1\\Textures\\tree06_leaf_spc.dds", .resource = 229},
    {.name = L"Level1\\Textures\\Tree11_leaf_tex.dds", .resource = 232},
    {.name = L"Level1\\Textures\\Tree11_leaf_spc.dds", .resource = 231},
}};

// Creates the thirteen textures of kResourceTextures from the resources, in
// table order. Returns 1.
int CreateResourceTextures();

// The support blocker's unlit material and its unit box "SupportBlocker",
// which the objective builders place. Returns 1.
int CreateSupportBlocker();

// The destructible objective's scrolling, additively blended material and
// its unit cylinder "DestructibleObjective". Returns 1.
int CreateDestructibleObjective();

// The four waterfall materials that make the token gems glow ("Kids").
// Returns 1.
int CreateTokenGemGlowMaterials();

// The station props of "Kids" for the set-up's station (turned by -pi/3 and
// moved 120 ft along z): the project "Vegetation" from the level folder's
// "/Vegetation.ttl" (when there is a project manager), four "SmallTree"
// trees, six "StreetLamp"s, four "TrashCan"s and three "Bench"es, each
// filed in the quad tree; then the "CastleDoor" mesh's instance 0 becomes
// m_CastleDoor. A prop or door that the level lacks is logged once by name
// and left out. Returns 1.
int PlaceKidsStationProps(tbGame& game);

// The station prop position `position` turned by the station's `turn` about
// the vertical axis and moved by `offset` (row vector times R x T).
platform::math::Vec3 TurnStationProp(const platform::math::Vec3& position, float turn,
                                     const platform::math::Vec3& offset);

// The static shadow map's file for the level folder: the Kids map for
// "Kids", the Tropical map for every other.
const wchar_t* StaticShadowFileOf(std::wstring_view levelFolder);

// World to static-shadow-map texture space for a sun at `sun`: the
// left-handed view from 1500 ft toward the sun at the origin (up (0, 1,
// 0.0001)), an orthographic 2560 ft square from 1 to 3000 ft, then the
// texture bias (u right, v down).
platform::math::Matrix StaticShadowMatrix(const platform::math::Vec3& sun);

// The static shadow: "Static Shadow Depth Map" from the level's file, given
// to the light manager with the shadow matrix of the light "Sun"'s instance
// 0. Without a sun the name is logged once and the light manager keeps no
// static map (a map without its matrix would shade the park at random).
// Returns 1.
int CreateStaticShadow(const tbGame& game);

}  // namespace Tamber
