#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tools::assetgen {

// A texture described in text, one command a line ('#' starts a comment):
//   output <data name>...    where it goes: the first ending in .tga or .dds
//                            (required), which sets the file's kind; the
//                            same file is laid out under the others too
//   format A8R8G8B8 | DXT1   the DDS texel format (default A8R8G8B8; DXT1
//                            needs sizes that are multiples of 4)
//   size <width> <height>    1 to 4096 each; before any drawing command
//   fill <colour>            every texel
//   gradient <top> <bottom>  every row, blended from the top colour to the
//                            bottom one (the last row's)
//   checker <n> <a> <b>      n x n squares, colour a at the top-left
//   rect <x> <y> <w> <h> <c> a rectangle, clipped to the texture
//   polygon <c> <x> <y> ...  the outline through three or more corners
//                            (texel units, fractions allowed), filled by the
//                            even-odd rule: every texel whose centre lies
//                            inside, clipped to the texture
//   noise, bump, flat        ground shapes (TerrainShapes.h)
//   leaves, blades, bark, barknormal  tree and grass shapes (FoliageShapes.h)
// Colours are eight hex digits AARRGGBB.
struct TextureDescription {
    enum class Format { A8R8G8B8, Dxt1 };
    std::string output;
    // Further data names of the same file (a resource id's, say).
    std::vector<std::string> copies;
    Format format = Format::A8R8G8B8;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, rows from the top
};

// Parses a description. False with `error` naming `source` and the line when
// the text is malformed; `out` is then left as it was.
bool ParseTextureDescription(std::string_view text, std::string_view source, TextureDescription& out,
                             std::string& error);

// Writes the file the description asks for (a 32-bit TGA, or a DDS of one
// level) to `path`, through a temporary file. False with `error` naming the
// file on failure.
bool WriteTexture(const TextureDescription& description, const std::filesystem::path& path,
                  std::string& error);

}  // namespace tools::assetgen
