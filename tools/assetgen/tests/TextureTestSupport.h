#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/assetgen/TextureDescription.h"

namespace tools::assetgen::tests {

// The description "output T.tga" followed by `commands`; a parse error
// fails the test.
inline TextureDescription ParseTexture(const std::string& commands) {
    TextureDescription d;
    std::string error;
    EXPECT_TRUE(ParseTextureDescription("output T.tga\n" + commands, "T.txt", d, error)) << error;
    return d;
}

// The texel at (x, y), which must lie in the texture.
inline std::uint32_t TexelAt(const TextureDescription& d, int x, int y) {
    return d.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(d.width) +
                    static_cast<std::size_t>(x)];
}

}  // namespace tools::assetgen::tests
