#pragma once

#include <filesystem>
#include <string>

namespace tools::assetgen {

// Lays the generated part of the data set out under `outputRoot` from the
// sources under `sourceRoot` (the repository's data/): every texture
// description data/Textures/*.txt becomes its output file, every glyph grid
// data/Fonts/*.txt its texture (and width file), every sound
// description data/Sounds/*.txt its wave files, and every GLSL
// source that data/Shaders/Shaders.txt lists is copied to each data name its
// line gives; last, the track's textures that no description draws
// (TrackTextures.h). Output names are confined to `outputRoot`. False with `error`
// naming the file (and line) at the first fault.
bool GenerateDataSet(const std::filesystem::path& sourceRoot, const std::filesystem::path& outputRoot,
                     std::string& error);

}  // namespace tools::assetgen
