/*
 * Checks that texture descriptions parse and draw to exact texels, that DXT1 encoding yields the
 * expected block bytes, and that a whole source folder is laid out as a data set. The drawing
 * tests feed text to the parser and compare its pixels, while the fault table pins the exact error
 * messages. The last test runs the full path through real files in a fresh temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cmake/TestFolder.h"
#include "platform/image/ImageFiles.h"
#include "platform/os/Files.h"
#include "tools/assetgen/DataLayout.h"
#include "tools/assetgen/Dxt1.h"
#include "tools/assetgen/TextureDescription.h"

namespace {

namespace fs = std::filesystem;
using tools::assetgen::TextureDescription;

// Builds 0xAARRGGBB from bytes stored blue, green, red, alpha, so it suits only images of four
// bytes a texel. Rows are stepped by rowPitch, not by width * 4, so padding at a row's end would
// do no harm.
std::uint32_t TexelOf(const platform::image::Image& image, int x, int y) {
    const platform::image::ImageLevel& level = image.At(0, 0);
    const std::size_t at = static_cast<std::size_t>(y) * level.rowPitch + std::size_t{4} * x;
    return static_cast<std::uint32_t>(level.bytes[at]) |
           static_cast<std::uint32_t>(level.bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(level.bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(level.bytes[at + 3]) << 24;
}

TEST(TextureDescription, DrawsItsCommandsInOrder) {
    TextureDescription d;
    std::string error;
    // Covers comments on their own line and after a command. The rectangle starts in the last
    // column and runs past both edges, so it must be clipped; coming last, it covers the checker
    // beneath it.
    ASSERT_TRUE(tools::assetgen::ParseTextureDescription(
        "# comment\noutput Textures/T.tga\nsize 4 2\nfill FF000000\nchecker 1 FFFFFFFF FF0000FF # squares\n"
        "rect 3 0 5 5 FF00FF00\n",
        "T.txt", d, error))
        << error;
    EXPECT_EQ(d.width, 4);
    EXPECT_EQ(d.height, 2);
    // The checker's first colour starts at (0, 0) and alternates along x and y, so the second row
    // starts with the other colour. Column 3 is green in both rows.
    EXPECT_EQ(d.pixels, (std::vector<std::uint32_t>{0xFFFFFFFFu, 0xFF0000FFu, 0xFFFFFFFFu, 0xFF00FF00u,
                                                    0xFF0000FFu, 0xFFFFFFFFu, 0xFF0000FFu, 0xFF00FF00u}));
}

// The sky's textures: every row one colour, blended from the top row's to the
// bottom row's, each channel rounded on its own.
TEST(TextureDescription, AGradientBlendsTheRowsFromTheTopColourToTheBottomOne) {
    TextureDescription d;
    std::string error;
    ASSERT_TRUE(tools::assetgen::ParseTextureDescription(
        "output Textures/G.tga\nsize 2 5\ngradient FF0040FF 8020C000\n", "G.txt", d, error))
        << error;
    // Row y blends by y / 4. In row 1 alpha is 255 - 127 / 4 = 223.25, so 0xDF; in row 2 alpha
    // 191.5 and blue 127.5 are expected as 191 and 127, so a change in how halves round fails
    // here.
    const std::uint32_t rows[] = {0xFF0040FFu, 0xDF0860BFu, 0xBF10807Fu, 0xA018A040u, 0x8020C000u};
    for (int y = 0; y < 5; ++y) {
        EXPECT_EQ(d.pixels[static_cast<std::size_t>(2 * y)], rows[y]) << y;
        EXPECT_EQ(d.pixels[static_cast<std::size_t>(2 * y + 1)], rows[y]) << y;
    }
}

// A five-pointed star, outer radius 10 and inner 4 around (10, 10), over a
// grey ground: the texels whose centres fall inside its outline take its
// colour, those in the notches between its points keep the ground.
TEST(TextureDescription, APolygonFillsTheTexelsWhoseCentresLieInsideItsOutline) {
    TextureDescription d;
    std::string error;
    ASSERT_TRUE(tools::assetgen::ParseTextureDescription(
        "output Textures/Star.tga\nsize 20 20\nfill FF808080\n"
        "polygon FFFFD700 10 0 12.35 6.76 19.51 6.91 13.8 11.24 15.88 18.09 10 14 4.12 18.09 6.2 11.24 "
        "0.49 6.91 7.65 6.76\n",
        "Star.txt", d, error))
        << error;
    auto at = [&](int x, int y) {
        return d.pixels[(static_cast<std::size_t>(y) * 20) + static_cast<std::size_t>(x)];
    };
    struct Texel {
        int x;
        int y;
        bool star;
        const char* where;
    };
    // A texel (x, y) is judged at (x + 0.5, y + 0.5). For (9, 0) that is (9.5, 0.5), while the
    // star's left edge at that height is at about x = 9.83, so the ground shows.
    const Texel texels[] = {
        {9, 9, true, "the centre"},           {9, 2, true, "the top point"},
        {18, 7, true, "the right point"},     {15, 17, true, "the lower right point"},
        {3, 17, false, "below the left arm"}, {15, 3, false, "the notch at the upper right"},
        {10, 17, false, "between the feet"},  {0, 0, false, "the corner"},
        {19, 19, false, "the far corner"},    {9, 0, false, "the top texel's centre lies left of the tip"},
    };
    for (const Texel& t : texels) {
        EXPECT_EQ(at(t.x, t.y), t.star ? 0xFFFFD700u : 0xFF808080u) << t.where;
    }
    // Counting the whole texture catches stray or missing fill that the sample points would miss.
    // Ten triangles of 0.5 * 10 * 4 * sin 36° give 117.6; the margin of 8 allows for texels cut by
    // the outline.
    int filled = 0;
    for (std::uint32_t texel : d.pixels) {
        filled += texel == 0xFFFFD700u ? 1 : 0;
    }
    // The star's area: ten triangles of sides 10 and 4 at 36 degrees.
    EXPECT_NEAR(filled, 117.6, 8.0);
}

// Corners beyond the texture are clipped; an outline crossing itself fills
// by the even-odd rule, so a bow tie fills both wings.
TEST(TextureDescription, APolygonIsClippedAndFilledEvenOdd) {
    TextureDescription d;
    std::string error;
    ASSERT_TRUE(tools::assetgen::ParseTextureDescription(
        "output Textures/Tie.tga\nsize 4 2\nfill 00000000\npolygon FF0000FF -4 -2 8 4 8 -2 -4 4\n", "Tie.txt",
        d, error))
        << error;
    // The two slanted edges cross at (2, 1). At the first row's centre height of 0.5 they lie at x
    // = 1 and x = 3, so only the centres 0.5 and 3.5 are inside; the second row mirrors this.
    EXPECT_EQ(d.pixels,
              (std::vector<std::uint32_t>{0xFF0000FFu, 0, 0, 0xFF0000FFu, 0xFF0000FFu, 0, 0, 0xFF0000FFu}));
}

struct BadCase {
    const char* text;
    const char* message;
    // GoogleTest finds this by argument-dependent lookup and prints the expected message as the
    // parameter, instead of the struct's raw bytes.
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.message; }
};

class BadDescriptionTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadDescriptionTest, FailsNamingTheFileAndLine) {
    TextureDescription d;
    // A marker value: the parser must leave the caller's description untouched when it fails, even
    // after it has accepted a valid size line.
    d.width = 99;
    std::string error;
    EXPECT_FALSE(tools::assetgen::ParseTextureDescription(GetParam().text, "Bad.txt", d, error));
    EXPECT_EQ(error, GetParam().message);
    EXPECT_EQ(d.width, 99);
}

// A fault in one command is reported with its line number; one that shows only once the whole text
// is read, such as a missing output or a DXT1 size of 6, names just the file. The polygon cases
// cover too few corners, an odd number of coordinates and a missing colour, which share one
// message.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadDescriptionTest,
    ::testing::Values(
        BadCase{"output a.png\n", "Bad.txt:1: output 'a.png' must end in .tga or .dds"},
        BadCase{"output a.tga\nfill FFFFFFFF\n", "Bad.txt:2: 'fill' before size"},
        BadCase{"output a.tga\nsize 0 4\n", "Bad.txt:2: size must be two whole numbers from 1 to 4096"},
        BadCase{"output a.tga\nsize 4 4\nfill red\n", "Bad.txt:3: 'red' is not an AARRGGBB colour"},
        BadCase{"output a.tga\nsize 4 4\npolygon FFFFFFFF 0 0 4 4\n",
                "Bad.txt:3: polygon takes an AARRGGBB colour and at least three corners, each an x and a y"},
        BadCase{"output a.tga\nsize 4 4\npolygon FFFFFFFF 0 0 4 4 0\n",
                "Bad.txt:3: polygon takes an AARRGGBB colour and at least three corners, each an x and a y"},
        BadCase{"output a.tga\nsize 4 4\npolygon 0 0 4 4 0 4\n",
                "Bad.txt:3: polygon takes an AARRGGBB colour and at least three corners, each an x and a y"},
        BadCase{"output a.tga\nsize 4 4\nblur 2\n", "Bad.txt:3: unknown command 'blur'"},
        BadCase{"output a.tga\nsize 4 4\ngradient FFFFFFFF\n", "Bad.txt:3: 'gradient' takes 2 values, not 1"},
        BadCase{"output a.tga\nsize 4 4\ngradient FFFFFFFF blue\n",
                "Bad.txt:3: gradient takes two AARRGGBB colours, the top row's and the bottom row's"},
        BadCase{"size 4 4\n", "Bad.txt: needs an output and a size"},
        BadCase{"output a.dds\nformat DXT1\nsize 6 4\n",
                "Bad.txt: DXT1 needs a .dds output whose sizes are multiples of 4"}));

TEST(Dxt1, TwoColourBlocksDecodeToTheirColours) {
    // A block of black and white halves, and a block of one grey.
    std::vector<std::uint32_t> pixels(std::size_t{8} * 4);
    // Columns 0 to 3 form the first 4 x 4 block and columns 4 to 7 the second. Each block takes 8
    // bytes, hence the 16 expected below.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            pixels[static_cast<std::size_t>(y) * 8 + x] =
                x < 4 ? (x < 2 ? 0xFF000000u : 0xFFFFFFFFu) : 0xFF808080u;
        }
    }
    platform::image::Image image;
    image.format = platform::gfx::Format::DXT1;
    image.width = 8;
    image.height = 4;
    image.levelCount = 1;
    platform::image::ImageLevel level = platform::image::MakeLevel(image.format, 8, 4, 1);
    level.bytes = tools::assetgen::EncodeDxt1(pixels, 8, 4);
    ASSERT_EQ(level.bytes.size(), 16u);
    image.levels.push_back(level);
    const std::vector<std::uint8_t> file = platform::image::EncodeDds(image);

    // Decoded through the game's reader as a texture would be, then compared.
    const fs::path root = wc_test::FreshTempFolder("whirlcrest-assetgen-dxt1");
    std::string error;
    ASSERT_TRUE(platform::os::WriteFileAtomically(root / "t.dds", file, error)) << error;
    platform::image::Image decoded;
    ASSERT_TRUE(platform::image::DecodeDds(file, "t.dds", decoded, error)) << error;
    // Decoding the file keeps the texels compressed, so the checks below read raw block bytes: two
    // little-endian 16-bit end points, then one index byte a row.
    EXPECT_EQ(decoded.format, platform::gfx::Format::DXT1);
    const auto& bytes = decoded.At(0, 0).bytes;
    // Block 0: end points white (0xFFFF) and black (0x0000), indices 1 then 0.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes[2], 0x00);
    EXPECT_EQ(bytes[3], 0x00);
    // Two bits a texel, the leftmost in the lowest bits: indices 1, 1, 0, 0 make binary 00000101.
    // The larger end point comes first, which in DXT1 selects the mode without transparent texels.
    EXPECT_EQ(bytes[4], 0x05);  // x 0, 1: index 1 (black); x 2, 3: index 0 (white)
    // Block 1: one colour, no indices needed.
    EXPECT_EQ(bytes[8] | bytes[9] << 8, bytes[10] | bytes[11] << 8);
}

TEST(DataLayout, WritesTexturesAndLaysShadersOut) {
    const fs::path scratch = wc_test::FreshTempFolder("whirlcrest-assetgen");
    const fs::path source = scratch / "source";
    const fs::path output = scratch / "output";
    std::string error;
    // An ASSERT inside a lambda leaves only the lambda, so a failed write is recorded but the test
    // goes on.
    auto write = [&](const fs::path& path, const std::string& text) {
        ASSERT_TRUE(platform::os::WriteFileAtomically(
            path, std::vector<std::uint8_t>(text.begin(), text.end()), error));
    };
    write(source / "Textures" / "Red.txt", "output Textures/Red.dds\nsize 2 2\nfill FFFF0000\n");
    write(source / "Shaders" / "A.vsh", "void main() {}\n");
    // One source may name several destinations, and the trailing comment must not be taken for
    // another.
    write(source / "Shaders" / "Shaders.txt", "A.vsh Media/Shaders/A.vsh Resources/RawData/7 # both\n");
    ASSERT_TRUE(tools::assetgen::GenerateDataSet(source, output, error)) << error;

    auto bytes = platform::os::ReadWholeFile(output / "Textures" / "Red.dds", error);
    ASSERT_TRUE(bytes) << error;
    platform::image::Image image;
    ASSERT_TRUE(platform::image::DecodeImage(*bytes, "Red.dds", image, error)) << error;
    EXPECT_EQ(TexelOf(image, 1, 1), 0xFFFF0000u);
    for (const fs::path& laid :
         {output / "Media" / "Shaders" / "A.vsh", output / "Resources" / "RawData" / "7"}) {
        auto text = platform::os::ReadWholeFile(laid, error);
        ASSERT_TRUE(text) << error;
        EXPECT_EQ(std::string(text->begin(), text->end()), "void main() {}\n");
    }

    // Replaces the list with a destination that climbs out of the output folder. The run must fail
    // and name the list's line, not write there.
    write(source / "Shaders" / "Shaders.txt", "A.vsh ../../escape.vsh\n");
    EXPECT_FALSE(tools::assetgen::GenerateDataSet(source, output, error));
    EXPECT_NE(error.find("Shaders.txt:1"), std::string::npos) << error;
}

}  // namespace
