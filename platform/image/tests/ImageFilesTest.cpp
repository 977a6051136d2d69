// Image files built in code: decoded, checked byte for byte, loaded into the
// real GL device and sampled back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/gfx/Device.h"
#include "platform/gfx_testing/GLTestContext.h"
#include "platform/image/ImageFiles.h"
#include "platform/image/TextureFiles.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"

namespace platform::image {
namespace {

using gfx::Color32;
using gfx::Format;

// Stores the lowest byte first whatever the host's byte order, as DDS fields require. The vector
// must already reach `at + 4`, because nothing is grown here.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

// A DDS header for a simple 2-D image; `pixelFlags`, `fourCc` and masks as the format needs.
std::vector<std::uint8_t> DdsHeader(int width, int height, int mips, std::uint32_t pixelFlags,
                                    std::uint32_t fourCc, std::uint32_t bits = 0, std::uint32_t r = 0,
                                    std::uint32_t g = 0, std::uint32_t b = 0, std::uint32_t a = 0,
                                    std::uint32_t caps2 = 0, int depth = 0) {
    // 128 bytes are the 4-byte magic plus the 124-byte header; fields not set below stay zero.
    // Callers append the texels themselves.
    std::vector<std::uint8_t> h(128, 0);
    // Lowest byte first this gives 44 44 53 20, the characters "DDS ".
    Put32(h, 0, 0x20534444u);
    Put32(h, 4, 124);
    // 0x1007 marks caps, height, width and pixel format as present. The mip count flag is added
    // only above one level and the depth flag only for a positive depth, so a test wanting another
    // pairing has to overwrite offset 8 afterwards.
    Put32(h, 8, 0x1007u | (mips > 1 ? 0x20000u : 0u) | (depth > 0 ? 0x800000u : 0u));
    Put32(h, 12, static_cast<std::uint32_t>(height));
    Put32(h, 16, static_cast<std::uint32_t>(width));
    Put32(h, 24, static_cast<std::uint32_t>(depth));
    Put32(h, 28, static_cast<std::uint32_t>(mips));
    Put32(h, 76, 32);
    Put32(h, 80, pixelFlags);
    Put32(h, 84, fourCc);
    Put32(h, 88, bits);
    Put32(h, 92, r);
    Put32(h, 96, g);
    Put32(h, 100, b);
    Put32(h, 104, a);
    Put32(h, 108, 0x1000u);
    // Callers pass 0x200000 here for a volume, and 0x600 for a cube that declares just its
    // positive X face.
    Put32(h, 112, caps2);
    return h;
}

// A DDS file with the DX10 extension: `dxgi`, the resource dimension, misc
// flags and array size after the classic header, then `data`.
std::vector<std::uint8_t> Dx10File(int width, int height, int depth, std::uint32_t dxgi,
                                   std::uint32_t dimension, std::uint32_t misc, std::uint32_t arraySize,
                                   std::size_t dataBytes) {
    // Flag 0x4 says the four-character code is valid, and 0x30315844 reads "DX10" in file order,
    // which announces the extended header.
    std::vector<std::uint8_t> file = DdsHeader(width, height, 1, 0x4u, 0x30315844u, 0, 0, 0, 0, 0, 0, depth);
    // The extension adds five 32-bit fields to the 128 bytes, hence 148. The fifth, at offset 144,
    // stays zero.
    file.resize(148 + dataBytes, 0);
    Put32(file, 128, dxgi);
    Put32(file, 132, dimension);
    Put32(file, 136, misc);
    Put32(file, 140, arraySize);
    // Each texel byte is the low byte of its own file offset, starting with 148 = 0x94, so a
    // reader that starts at the wrong place returns visibly different data.
    for (std::size_t i = 148; i < file.size(); ++i) {
        file[i] = static_cast<std::uint8_t>(i);
    }
    return file;
}

// One DXT1 block: two RGB565 end points and sixteen 2-bit indices, all `index`.
void AppendDxt1Block(std::vector<std::uint8_t>& out, std::uint16_t c0, std::uint16_t c1,
                     std::uint32_t index) {
    // Repeats the index in all sixteen 2-bit fields: 1 gives 0x55555555 and 2 gives 0xAAAAAAAA.
    // `index` has to be 0 to 3, or its upper bits would spill into the neighbouring texel.
    std::uint32_t indices = 0;
    for (int i = 0; i < 16; ++i) {
        indices |= index << (2 * i);
    }
    out.push_back(static_cast<std::uint8_t>(c0));
    out.push_back(static_cast<std::uint8_t>(c0 >> 8));
    out.push_back(static_cast<std::uint8_t>(c1));
    out.push_back(static_cast<std::uint8_t>(c1 >> 8));
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(indices >> (8 * i)));
    }
}

// An 8x8 DXT1 file of four blocks: red, blue, two thirds red, and the
// transparent entry of the three-colour mode.
std::vector<std::uint8_t> Dxt1File() {
    // 0x31545844 is "DXT1" in file order. With four 8-byte blocks the file is 128 + 32 = 160
    // bytes, and the blocks run left to right, then down.
    std::vector<std::uint8_t> file = DdsHeader(8, 8, 1, 0x4u, 0x31545844u);
    AppendDxt1Block(file, 0xF800, 0x001F, 0);
    AppendDxt1Block(file, 0xF800, 0x001F, 1);
    // The first end point is the larger number, which selects the four-colour mode, where index 2
    // means two thirds of the first colour and one third of the second: red 170, blue 85.
    AppendDxt1Block(file, 0xF800, 0x001F, 2);
    // With the end points swapped the first is the smaller one, which selects the three-colour
    // mode, where index 3 is transparent black.
    AppendDxt1Block(file, 0x001F, 0xF800, 3);
    return file;
}

// A 2x2 uncompressed TGA. Rows are stored from the bottom unless `topFirst`.
std::vector<std::uint8_t> TgaFile(int bits, bool topFirst, const std::vector<Color32>& topDownArgb) {
    // A TGA header is 18 bytes. Type 2 is uncompressed true colour, and the sizes at 12 and 14 are
    // 16-bit values whose high bytes stay zero.
    std::vector<std::uint8_t> file(18, 0);
    file[2] = 2;
    file[12] = 2;
    file[14] = 2;
    file[16] = static_cast<std::uint8_t>(bits);
    // Bit 0x20 declares the top row first; the low four bits hold the number of alpha bits, 8 for
    // a 32-bit file and 0 for a 24-bit one.
    file[17] = static_cast<std::uint8_t>((topFirst ? 0x20 : 0) | (bits == 32 ? 8 : 0));
    for (int row = 0; row < 2; ++row) {
        // `topDownArgb` is in picture order, so a bottom-first file writes picture row 1 before
        // row 0.
        const int y = topFirst ? row : 1 - row;
        for (int x = 0; x < 2; ++x) {
            const Color32 c = topDownArgb[y * 2 + x];
            // TGA stores blue, green, red and then alpha: 0xFFFF0000 becomes 00 00 FF, followed by
            // FF in a 32-bit file.
            file.push_back(static_cast<std::uint8_t>(c));
            file.push_back(static_cast<std::uint8_t>(c >> 8));
            file.push_back(static_cast<std::uint8_t>(c >> 16));
            if (bits == 32) {
                file.push_back(static_cast<std::uint8_t>(c >> 24));
            }
        }
    }
    return file;
}

// Compares the four channels, alpha included, with a tolerance of 1, because decoders may round
// interpolated DXT colours differently. The casts to int keep the difference signed, so 0x54
// against 0x55 gives -1 and not a huge unsigned number.
bool Near(Color32 a, Color32 b) {
    for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu)) > 1) {
            return false;
        }
    }
    return true;
}

// Draws a texture 1:1 into the top-left corner with the fixed-function
// stand-in (point sampling) and reads the pixels back.
std::vector<Color32> SampleOnScreen(gfx::testing::GLTestContext& context, gfx::Texture& texture) {
    // The texture has to fit in the back buffer, since the result is read from a rectangle of the
    // texture's own size. The returned pixels run row by row from the top, `width` to a row.
    gfx::Device& device = context.GetDevice();
    struct Vertex {
        float x, y, z, rhw, u, v;
    };
    const float w = static_cast<float>(texture.Width());
    const float h = static_cast<float>(texture.Height());
    // In the Direct3D 9 convention pixel centres lie on whole coordinates, so the half-pixel shift
    // puts texel centres on them. For a width of 2 the quad spans -0.5 to 1.5, and pixel 0 samples
    // u = 0.25, the middle of texel 0.
    const Vertex quad[] = {{-0.5f, -0.5f, 0.5f, 1.0f, 0.0f, 0.0f},
                           {w - 0.5f, -0.5f, 0.5f, 1.0f, 1.0f, 0.0f},
                           {-0.5f, h - 0.5f, 0.5f, 1.0f, 0.0f, 1.0f},
                           {w - 0.5f, h - 0.5f, 0.5f, 1.0f, 1.0f, 1.0f}};
    // The offsets have to follow Vertex: four floats of position take 16 bytes, then come the two
    // texture coordinates.
    const gfx::VertexElement elements[] = {
        {0, 0, gfx::DeclType::Float4, gfx::DeclUsage::PositionTransformed, 0},
        {0, 16, gfx::DeclType::Float2, gfx::DeclUsage::TexCoord, 0}};
    auto declaration = device.CreateVertexDeclaration(elements);
    device.SetVertexDeclaration(declaration.get());
    device.SetVertexShader(nullptr);
    device.SetPixelShader(nullptr);
    device.SetTexture(0, &texture);
    // Culling and the depth test are switched off so that neither the winding of the strip nor old
    // depth values can reject the quad.
    device.SetRenderState(gfx::RenderState::CullMode, static_cast<std::uint32_t>(gfx::Cull::None));
    device.SetRenderState(gfx::RenderState::ZEnable, 0);
    // Mid grey is a colour no caller expects, so a pixel the quad misses fails the comparison
    // instead of passing by chance.
    device.Clear(gfx::kClearTarget, 0xFF808080u, 1.0f, 0);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
    // function has to return one.
    EXPECT_TRUE(device.DrawPrimitiveFromMemory(gfx::PrimitiveType::TriangleStrip, 2, quad, sizeof(Vertex)));
    // The caller owns the texture and may destroy it after this call, so it is not left bound.
    device.SetTexture(0, nullptr);
    std::vector<Color32> pixels;
    device.ReadPixels(device.BackBuffer(), gfx::Rect{0, 0, texture.Width(), texture.Height()}, pixels);
    return pixels;
}

class ImageOnDeviceTest : public gfx::testing::GLTest {};

// Runs the four blocks of Dxt1File from decoding to sampling. The format must still be DXT1 on the
// texture, and the level count stays 1 although the loader asks for a full chain, because
// compressed images are not extended.
TEST_F(ImageOnDeviceTest, ADxt1DdsLoadsAsS3tcAndItsTexelsDecode) {
    const std::vector<std::uint8_t> file = Dxt1File();
    TextureInfo info;
    std::string error;
    auto texture = LoadTextureFromMemory(device(), file, "blocks.dds", &info, error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(info.format, Format::DXT1);
    EXPECT_EQ(info.type, gfx::TextureType::Texture2D);
    EXPECT_EQ(info.width, 8);
    EXPECT_EQ(info.levels, 1);
    const std::vector<Color32> pixels = SampleOnScreen(context(), *texture);
    ASSERT_EQ(pixels.size(), 64u);
    // Index 0 and index 3 * 8 + 3 are opposite corners of the first 4x4 block, and index 4 is the
    // first texel of the block to its right.
    EXPECT_EQ(pixels[0], 0xFFFF0000u);
    EXPECT_EQ(pixels[3 * 8 + 3], 0xFFFF0000u);
    EXPECT_EQ(pixels[4], 0xFF0000FFu);
    // The third block starts at row 4. 0xAA is 170, two thirds of 255, and 0x55 is 85, one third.
    EXPECT_TRUE(Near(pixels[4 * 8 + 0], 0xFFAA0055u)) << std::hex << pixels[32];
    // The last texel lies in the fourth block, so alpha has to be zero along with the colour.
    EXPECT_EQ(pixels[7 * 8 + 7], 0x00000000u);
    EXPECT_EQ(device().FallbackDrawCount(), 0);
}

// Loads the same picture from three file layouts and expects the same screen pixels from each,
// which covers the row flip and the handling of files without alpha.
TEST_F(ImageOnDeviceTest, TgaRowsArriveTopFirstWhateverTheFileOrder) {
    // Four different colours make any flip or channel swap visible. All are opaque, so the 24-bit
    // file, which stores no alpha, can be compared with the same list.
    const std::vector<Color32> argb = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    for (const auto& [bits, topFirst] : {std::pair{24, false}, std::pair{32, true}, std::pair{32, false}}) {
        const std::vector<std::uint8_t> file = TgaFile(bits, topFirst, argb);
        TextureInfo info;
        std::string error;
        auto texture = LoadTextureFromMemory(device(), file, "tiny.tga", &info, error);
        ASSERT_NE(texture, nullptr) << error;
        EXPECT_EQ(info.format, bits == 32 ? Format::A8R8G8B8 : Format::X8R8G8B8);
        // A 2x2 image has the levels 2x2 and 1x1; the file held just the first.
        EXPECT_EQ(info.levels, 2) << "the mip chain is completed";
        EXPECT_EQ(SampleOnScreen(context(), *texture), argb) << bits << " bits, top first " << topFirst;
    }
}

// Clears the back buffer to one colour, saves it in the three formats, then decodes each file and
// compares its first texel with that colour.
TEST_F(ImageOnDeviceTest, ASurfaceSavesAsTgaPngAndDds) {
    // Red, green and blue differ, so a writer or reader that swaps channels changes the value.
    device().Clear(gfx::kClearTarget, 0xFF336699u, 1.0f, 0);
    // The test does not create `dumps` itself, so saving has to cope with a folder that may not
    // exist yet.
    const std::filesystem::path folder = os::SaveFolder() / "dumps";
    std::string error;
    ASSERT_TRUE(
        SaveSurfaceToFile(device(), *device().BackBuffer(), folder / "shot.tga", FileFormat::Tga, error))
        << error;
    ASSERT_TRUE(
        SaveSurfaceToFile(device(), *device().BackBuffer(), folder / "shot.png", FileFormat::Png, error))
        << error;
    ASSERT_TRUE(
        SaveSurfaceToFile(device(), *device().BackBuffer(), folder / "shot.dds", FileFormat::Dds, error))
        << error;
    for (const char* name : {"shot.tga", "shot.png", "shot.dds"}) {
        auto bytes = os::ReadWholeFile(folder / name, error);
        ASSERT_TRUE(bytes) << error;
        Image image;
        ASSERT_TRUE(DecodeImage(*bytes, name, image, error)) << error;
        // 64 is the width of the test context's back buffer.
        EXPECT_EQ(image.width, 64);
        std::uint32_t first = 0;
        // The bytes B, G, R, A read as one little-endian number give 0xAARRGGBB. The copy avoids
        // reading a byte buffer through a pointer of another type.
        std::memcpy(&first, image.At(0, 0).bytes.data(), 4);
        EXPECT_EQ(first, 0xFF336699u) << name;
    }
}

// Covers the path from a data name to a texture: writes a TGA below a temporary data root, loads
// it as a 2-D texture and as a volume, then asks for a name that does not exist.
TEST_F(ImageOnDeviceTest, TexturesLoadByDataNameAndVolumesRepeatA2DImage) {
    const std::filesystem::path root = os::SaveFolder() / "data-root";
    std::string error;
    ASSERT_TRUE(os::WriteFileAtomically(
        root / "Textures" / "Tiny.tga",
        TgaFile(32, true, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu}), error));
    // Has to come before the loads, which resolve their names against this root.
    os::SetDataRoot(root);
    TextureInfo info;
    // The name differs from the file on disk in case and uses a backslash, so this also checks
    // that resolving a data name accepts both.
    auto texture = LoadTextureFile(device(), L"textures\\tiny.TGA", &info, error);
    ASSERT_NE(texture, nullptr) << error;
    auto volume = LoadVolumeTextureFile(device(), L"Textures/Tiny.tga", 8, &info, error);
    ASSERT_NE(volume, nullptr) << error;
    EXPECT_EQ(info.type, gfx::TextureType::Volume);
    EXPECT_EQ(info.depth, 8);
    const gfx::LockedRegion region = volume->Lock(0);
    // Each slice holds 2 * 2 = 4 texels, so 4 * 7 + 1 = 29 is the second texel of the last slice,
    // green in the source. Reading the last slice shows that the repetition reached the end. The
    // index assumes locked rows and slices without padding.
    EXPECT_EQ(static_cast<const std::uint32_t*>(region.bits)[4 * 7 + 1], 0xFF00FF00u);
    volume->Unlock();
    EXPECT_EQ(LoadTextureFile(device(), L"Textures/Missing.tga", &info, error), nullptr);
    EXPECT_NE(error.find("Missing.tga"), std::string::npos) << error;
}

// Encodes images built in memory and decodes them again, comparing type, format, depth and the
// bytes of each level.
TEST(DdsTest, CubesAndVolumesWithMipsSurviveARoundTrip) {
    for (gfx::TextureType type :
         {gfx::TextureType::Cube, gfx::TextureType::Volume, gfx::TextureType::Texture2D}) {
        Image image;
        image.type = type;
        // The 2-D case uses 8-byte texels, so a float format wider than 32 bits is covered as
        // well.
        image.format = type == gfx::TextureType::Texture2D ? Format::A16B16G16R16F : Format::A8R8G8B8;
        image.width = 4;
        image.height = 4;
        image.depth = type == gfx::TextureType::Volume ? 4 : 1;
        // Two levels of a 4x4 image stop at 2x2, which also checks that a chain need not run down
        // to 1x1.
        image.levelCount = 2;
        image.faceCount = type == gfx::TextureType::Cube ? 6 : 1;
        // The counter runs on across levels and faces and wraps after 255. A cube face takes 64 +
        // 16 = 80 bytes, so the six faces start at 1, 81, 161, 241, 65 and 145, and swapped faces
        // cannot compare equal.
        std::uint8_t value = 1;
        for (int face = 0; face < image.faceCount; ++face) {
            for (int level = 0; level < image.levelCount; ++level) {
                // The depth shrinks with the level too: a volume of 4x4x4 has a second level of
                // 2x2x2.
                ImageLevel l = MakeLevel(image.format, gfx::MipExtent(4, level), gfx::MipExtent(4, level),
                                         gfx::MipExtent(image.depth, level));
                for (auto& byte : l.bytes) {
                    byte = value++;
                }
                image.levels.push_back(std::move(l));
            }
        }
        const std::vector<std::uint8_t> file = EncodeDds(image);
        Image back;
        std::string error;
        ASSERT_TRUE(DecodeDds(file, "round.dds", back, error)) << error;
        EXPECT_EQ(back.type, type);
        EXPECT_EQ(back.format, image.format);
        EXPECT_EQ(back.depth, image.depth);
        ASSERT_EQ(back.levels.size(), image.levels.size());
        for (std::size_t i = 0; i < back.levels.size(); ++i) {
            EXPECT_EQ(back.levels[i].bytes, image.levels[i].bytes);
        }
        // Encoding the decoded image has to give the identical file, so header fields not compared
        // above are covered too.
        EXPECT_EQ(EncodeDds(back), file);
    }
}

// Legacy DDS files name no format for uncompressed texels; the reader has to derive it from the
// flags, the bit count and the channel masks together.
TEST(DdsTest, UncompressedLayoutsAreRecognisedByTheirMasks) {
    struct Case {
        std::uint32_t flags, bits, r, g, b, a;
        Format expected;
    };
    // Flag 0x40 means RGB, 0x20000 luminance and 0x2 alpha alone, while the added 0x1 says the
    // alpha mask counts. The first two rows differ only in that flag and the alpha mask, and must
    // give A8R8G8B8 and X8R8G8B8.
    const Case cases[] = {
        {0x41, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u, Format::A8R8G8B8},
        {0x40, 32, 0xFF0000, 0xFF00, 0xFF, 0, Format::X8R8G8B8},
        {0x40, 24, 0xFF0000, 0xFF00, 0xFF, 0, Format::R8G8B8},
        {0x40, 16, 0xF800, 0x7E0, 0x1F, 0, Format::R5G6B5},
        {0x41, 16, 0xF00, 0xF0, 0xF, 0xF000, Format::A4R4G4B4},
        {0x20000, 8, 0xFF, 0, 0, 0, Format::L8},
        {0x20001, 16, 0xFF, 0, 0, 0xFF00, Format::A8L8},
        {0x2, 8, 0, 0, 0, 0xFF, Format::A8},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> file = DdsHeader(2, 2, 1, c.flags, 0, c.bits, c.r, c.g, c.b, c.a);
        // Four texels of `bits` each, 12 bytes for the 24-bit case. The filler value is not
        // checked.
        file.resize(file.size() + 2 * 2 * c.bits / 8, 0x5A);
        Image image;
        std::string error;
        ASSERT_TRUE(DecodeDds(file, "masks.dds", image, error)) << error;
        EXPECT_EQ(image.format, c.expected);
        // Rows are packed without padding: two 24-bit texels give a pitch of 6, not 8.
        EXPECT_EQ(image.At(0, 0).rowPitch, 2 * static_cast<int>(c.bits) / 8);
    }
}

// Without the flag the count is ignored, and with the flag a count of 0 is read as one level.
TEST(DdsTest, TheMipCountCountsOnlyWithItsFlag) {
    // An 8x8 DXT1 chain of four levels: 8x8 (four blocks), 4x4, 2x2, 1x1 (one each).
    struct Case {
        bool flag;
        std::uint32_t count;
        int levels;
    };
    const Case cases[] = {{false, 4, 1}, {false, 0, 1}, {true, 0, 1},
                          {true, 1, 1},  {true, 3, 3},  {true, 4, 4}};
    for (const Case& c : cases) {
        std::vector<std::uint8_t> file = Dxt1File();
        // Overwrites both fields directly, since DdsHeader ties the flag to the count and could
        // not build pairs such as a count of 4 without the flag.
        Put32(file, 8, 0x1007u | (c.flag ? 0x20000u : 0u));
        Put32(file, 28, c.count);
        // Supplies the three smaller levels in every case, so a wrong level count shows up as such
        // and not as missing data. Cases using fewer levels also show that bytes left over are
        // accepted.
        for (int block = 0; block < 3; ++block) {
            AppendDxt1Block(file, 0x07E0, 0x001F, 0);
        }
        Image image;
        std::string error;
        ASSERT_TRUE(DecodeDds(file, "mips.dds", image, error)) << error;
        EXPECT_EQ(image.levelCount, c.levels) << c.flag << " " << c.count;
        EXPECT_EQ(image.levels.size(), static_cast<std::size_t>(c.levels)) << c.flag << " " << c.count;
    }
}

// Each file has one defect, and the message has to contain the file name and a fragment that
// identifies that defect.
TEST(DdsTest, ABadFileFailsWholeWithTheFileAndTheFault) {
    struct Case {
        std::vector<std::uint8_t> file;
        const char* fault;
    };
    // One byte short: 31 of the 32 bytes of level 0 remain.
    std::vector<std::uint8_t> truncated = Dxt1File();
    truncated.pop_back();
    std::vector<std::uint8_t> badMagic = Dxt1File();
    badMagic[0] = 'X';
    // An 8x8 image has at most four levels (8, 4, 2, 1), so five are refused. The file has no
    // texels either, so the count has to be checked before the data.
    std::vector<std::uint8_t> tooManyMips = DdsHeader(8, 8, 5, 0x4u, 0x31545844u);
    std::vector<std::uint8_t> halfCube =
        DdsHeader(4, 4, 1, 0x41, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u, 0x600);
    std::vector<std::uint8_t> unknownCode = DdsHeader(4, 4, 1, 0x4u, 0x12345678u);
    std::vector<std::uint8_t> zeroSize = DdsHeader(0, 4, 1, 0x4u, 0x31545844u);
    // Used only cut down to 100 bytes, short of the 128-byte header; its mip count plays no part.
    std::vector<std::uint8_t> hugeMipChain = DdsHeader(1, 1, 1, 0x4u, 0x31545844u);
    // Counts of 2^31 and more once passed the check as negative numbers and
    // gave an image without levels.
    std::vector<std::uint8_t> negativeMips = DdsHeader(8, 8, 2, 0x4u, 0x31545844u);
    // The message has to show the count unsigned, as 2147483649.
    Put32(negativeMips, 28, 0x80000001u);
    std::vector<std::uint8_t> allOnesMips = DdsHeader(8, 8, 2, 0x4u, 0x31545844u);
    Put32(allOnesMips, 28, 0xFFFFFFFFu);
    // Headers promising gigabytes of float texels in a 128-byte file once made
    // the reader allocate the whole level before it looked at the file size,
    // or wrap the level's size to nothing.
    const std::vector<std::uint8_t> hugeLevel = DdsHeader(16384, 16384, 1, 0x4u, 116);
    // Code 116 is the Direct3D number of A32B32G32R32F, 16 bytes a texel. One slice needs 16384 *
    // 16384 * 16 = 2^32 bytes and 2048 slices need 2^43, both of which would be 0 in 32-bit
    // arithmetic.
    const std::vector<std::uint8_t> hugeVolume =
        DdsHeader(16384, 16384, 1, 0x4u, 116, 0, 0, 0, 0, 0, 0x200000u, 2048);
    const Case cases[] = {
        {negativeMips, "2147483649 mip levels"},
        {allOnesMips, "4294967295 mip levels"},
        {truncated, "inside level 0 of face 0"},
        {hugeLevel, "which needs 4294967296 bytes"},
        {hugeVolume, "which needs 8796093022208 bytes"},
        {badMagic, "not a readable"},
        {tooManyMips, "5 mip levels"},
        {halfCube, "six faces"},
        {unknownCode, "pixel format"},
        {zeroSize, "size 0x4"},
        {std::vector<std::uint8_t>(hugeMipChain.begin(), hugeMipChain.begin() + 100), "header"},
    };
    for (const Case& c : cases) {
        Image image;
        // A marker value: decoding may assign `out` only once it has succeeded, so 99 must still
        // be there afterwards.
        image.width = 99;
        std::string error;
        EXPECT_FALSE(DecodeImage(c.file, "Textures/bad.dds", image, error));
        EXPECT_NE(error.find("Textures/bad.dds"), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        EXPECT_EQ(image.width, 99) << "nothing half-read is kept";
    }
    Image image;
    std::string error;
    // Called directly, the DDS reader reports the magic itself. DecodeImage above chooses by the
    // magic, so there the same bytes count as some other unreadable image.
    EXPECT_FALSE(DecodeDds(badMagic, "magic.dds", image, error));
    EXPECT_NE(error.find("not a DDS file"), std::string::npos) << error;
    EXPECT_FALSE(DecodeImage(std::vector<std::uint8_t>{1, 2, 3}, "junk.tga", image, error));
    EXPECT_NE(error.find("junk.tga"), std::string::npos);
}

// An uncompressed TGA header of `width` x `height` 32-bit texels with no
// texels after it.
std::vector<std::uint8_t> BareTgaHeader(int width, int height) {
    // Sizes are 16-bit, low byte first: 16384 is 0x4000 and is stored as 00 40. Values above 65535
    // would lose their upper bits.
    std::vector<std::uint8_t> header(18, 0);
    header[2] = 2;
    header[12] = static_cast<std::uint8_t>(width);
    header[13] = static_cast<std::uint8_t>(width >> 8);
    header[14] = static_cast<std::uint8_t>(height);
    header[15] = static_cast<std::uint8_t>(height >> 8);
    header[16] = 32;
    return header;
}

// The decoder reads a short file as zeros past its end: a header alone once
// made it fill a gigabyte of texels before the size was looked at.
TEST(ImageFilesTest, AHeaderStatingTooManyOrNoTexelsIsRefusedBeforeItIsRead) {
    struct Case {
        std::vector<std::uint8_t> file;
        const char* fault;
    };
    // 16384 passes the limit on the side length and is refused for its missing texels, while 16385
    // is already over the limit. The remaining entries are recognised by their first bytes, two
    // being enough for a PNM.
    const Case cases[] = {
        {BareTgaHeader(16384, 16384), "states 16384x16384 texels, more than its 18 bytes can hold"},
        {BareTgaHeader(16385, 4), "the image is 16385x4, larger than a texture can be"},
        {BareTgaHeader(4, 65535), "the image is 4x65535, larger than a texture can be"},
        {{'P', '5'}, "a PNM image, not a TGA, BMP, PNG or DDS image"},
        // A 16-bit PNM far short of its texels made the decoder read past
        // the buffer; the formats the game does not use are not read at all.
        {{'P', '6', '5', '1', '\n', '7', '5', '5', '\n', '2', '7', '2', '7', '5', 0xC5},
         "a PNM image, not a TGA, BMP, PNG or DDS image"},
        {{0xFF, 0xD8, 0xFF, 0xE0}, "a JPEG image"},
        {{'G', 'I', 'F', '8', '9', 'a'}, "a GIF image"},
    };
    for (const Case& c : cases) {
        Image image;
        image.width = 99;
        std::string error;
        // The name ends in .tga for each case, so the kind of image reported has to come from the
        // contents.
        EXPECT_FALSE(DecodeImage(c.file, "Level1/Terrain/Height.tga", image, error));
        EXPECT_NE(error.find("Level1/Terrain/Height.tga: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        EXPECT_EQ(image.width, 99) << "nothing half-read is kept";
    }
    // A header with its texels, however few, still reads.
    std::vector<std::uint8_t> small = BareTgaHeader(2, 2);
    // 2 * 2 texels of 4 bytes are exactly 16 bytes, the least that satisfies the size check.
    small.resize(small.size() + 16, 0x7F);
    Image image;
    std::string error;
    ASSERT_TRUE(DecodeImage(small, "small.tga", image, error)) << error;
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.levels.front().bytes[0], 0x7F);
}

// Builds one file for each combination of format code, dimension and misc flag, and checks the
// format, the kind and where the texels begin.
TEST(DdsTest, TheDx10HeaderNamesTheFormatAndTheKind) {
    struct Case {
        std::uint32_t dxgi, dimension, misc;
        int width, height, depth;
        std::size_t bytes;
        Format format;
        gfx::TextureType type;
    };
    // Codes 91 and 78 are sRGB variants and map to the same formats as their linear counterparts.
    // Dimension 3 is a 2-D texture and 4 a volume; misc flag 0x4 makes a cube, whose six 1x1 faces
    // of 8 bytes take 48 bytes.
    const Case cases[] = {
        {28, 3, 0, 2, 2, 0, 16, Format::A8B8G8R8, gfx::TextureType::Texture2D},
        {91, 3, 0, 2, 2, 0, 16, Format::A8R8G8B8, gfx::TextureType::Texture2D},
        {71, 3, 0, 8, 8, 0, 32, Format::DXT1, gfx::TextureType::Texture2D},
        {78, 3, 0, 4, 4, 0, 16, Format::DXT5, gfx::TextureType::Texture2D},
        {10, 3, 0x4, 1, 1, 0, std::size_t{6} * 8, Format::A16B16G16R16F, gfx::TextureType::Cube},
        {61, 4, 0, 2, 2, 3, 12, Format::L8, gfx::TextureType::Volume},
    };
    for (const Case& c : cases) {
        // The array size stays 1 for the cube too, since the field counts whole cubes and not
        // faces.
        const std::vector<std::uint8_t> file =
            Dx10File(c.width, c.height, c.depth, c.dxgi, c.dimension, c.misc, 1, c.bytes);
        Image image;
        std::string error;
        ASSERT_TRUE(DecodeDds(file, "dx10.dds", image, error)) << c.dxgi << ": " << error;
        EXPECT_EQ(image.format, c.format) << c.dxgi;
        EXPECT_EQ(image.type, c.type) << c.dxgi;
        // Joining the levels in order and comparing them with everything from offset 148 checks
        // the start and the order together. A reader starting at 128 would begin with 0x80 instead
        // of 0x94.
        std::vector<std::uint8_t> texels;
        for (const ImageLevel& level : image.levels) {
            texels.insert(texels.end(), level.bytes.begin(), level.bytes.end());
        }
        EXPECT_EQ(texels, std::vector<std::uint8_t>(file.begin() + 148, file.end()))
            << c.dxgi << ": the texels start after the extended header";
    }
}

// Here the classic header is valid, so each refusal has to come from the extended fields or from
// the length of the file.
TEST(DdsTest, ADx10FileItCannotReadFailsNamingTheField) {
    struct Case {
        std::vector<std::uint8_t> file;
        const char* fault;
    };
    // A valid file of 148 + 16 = 164 bytes. Cut to 140 it ends before the array size field, and
    // without its last byte it has a full header but a short level 0.
    const std::vector<std::uint8_t> short2D = Dx10File(2, 2, 0, 28, 3, 0, 1, 16);
    // The array case brings 64 bytes, enough for four 2x2 images, so it is the count that is
    // refused and not a lack of data.
    const Case cases[] = {
        {Dx10File(2, 2, 0, 9999, 3, 0, 1, 16), "DXGI format 9999 at offset 128"},
        {Dx10File(2, 2, 0, 28, 2, 0, 1, 16), "resource dimension 2"},
        {Dx10File(2, 2, 0, 28, 3, 0, 4, 64), "array size 4"},
        {std::vector<std::uint8_t>(short2D.begin(), short2D.begin() + 140), "DX10 header needs 148 bytes"},
        {std::vector<std::uint8_t>(short2D.begin(), short2D.end() - 1), "inside level 0"},
    };
    for (const Case& c : cases) {
        Image image;
        std::string error;
        EXPECT_FALSE(DecodeDds(c.file, "Textures/dx10.dds", image, error));
        EXPECT_NE(error.find("Textures/dx10.dds"), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace platform::image
