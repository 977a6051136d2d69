#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/image/Image.h"

namespace tools::assetgen {

// The track's textures that a flat description cannot draw: the lamp flare
// "Textures/lf2.tga" (a white glow fading out to a transparent rim) and the
// sky the steel reflects, the cube map "Level1/Textures/Steel/Cref_track.dds"
// (blue above the horizon, brown below). False with `error` naming the file
// on failure.
bool GenerateTrackTextures(const std::filesystem::path& outputRoot, std::string& error);

// The flare's 0xAARRGGBB texels, `size` x `size`, rows from the top.
std::vector<std::uint32_t> LensFlarePixels(int size);
// The sky cube of `size` texels a face edge, A8R8G8B8, one level a face.
platform::image::Image SkyCube(int size);

}  // namespace tools::assetgen
