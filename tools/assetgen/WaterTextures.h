#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/image/Image.h"

namespace tools::assetgen {

// The water's textures, made from formulas rather than descriptions.

// Bump frame `frame` (0 to 16) as its file holds it: the slopes of a few
// travelling waves over a 128-square tile that wraps, as (u, v) signed-byte
// pairs, followed by two box-filtered mip levels. Every wave runs a whole
// number of cycles in 17 frames, so frame 17 would be frame 0 again.
std::vector<std::uint8_t> WaterBumpFrame(int frame);

// The Fresnel texture, 128 x 128 A8R8G8B8: texel (u, v) stands for the view
// vector V = (2u - 1, √(max(0, 1 - V.x² - V.z²)), 2v - 1); alpha is
// Schlick's reflectance with R0 = 0.02 at cos θ = V.y and rgb is 0.5 +
// 0.5 (V.x, -V.z, V.y).
platform::image::Image FresnelImage();

// Writes "Textures/BumpData/0.bum" to "16.bum", and the Fresnel texture as
// "Textures/Fresnel.dds" and as the texture resource 184, under `outputRoot`.
// False with `error` naming the file at the first fault.
bool GenerateWaterTextures(const std::filesystem::path& outputRoot, std::string& error);

}  // namespace tools::assetgen
