#pragma once

// The constant registers of "Terrain Vertex Shader" and "Terrain Pixel
// Shader" that the terrain loads itself (the shaders name the same
// numbers). The render-state manager's shared registers (c0, c1, c2, c5)
// and the shadow code's c120 are read as they are.
namespace Tamber::Terrain::registers {

// Vertex registers.
inline constexpr int kTextureScales = 6;
inline constexpr int kWorldViewProjection = 8;
inline constexpr int kTextureOffset = 12;
inline constexpr int kTangent = 16;
inline constexpr int kCameraPosition = 18;
// Five slots each: the patch, then its -z, +x, +z and -x edges.
inline constexpr int kLevelSelector = 23;
inline constexpr int kNextLevelSelector = 28;
inline constexpr int kMorphFraction = 33;
inline constexpr int kWorldView = 38;
inline constexpr int kWorld = 90;
inline constexpr int kViewToLight = 94;

// Pixel registers.
inline constexpr int kAmbientLight = 0;
inline constexpr int kDirectionalLight = 1;
inline constexpr int kFogColor = 2;
inline constexpr int kLightingCoefficient = 3;

}  // namespace Tamber::Terrain::registers
