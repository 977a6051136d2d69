/*
 * Checks how a texture picks its picture and what it then gives the device: the lower-case DDS
 * form, the keyboard form of a name, numbered resources, volume and cube images, filters and the
 * constant. The tests write small solid-colour pictures under the fixture's data root, create a
 * texture through the manager and compare the name it loaded from, its size and its first texel.
 * Some load the same texture object again after a change, which shows that the choice is made at
 * each load. Loads that must be fatal are run inside CaptureFatalMessage and compared by their
 * text.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/material/tests/RecordingFixture.h"
#include "platform/os/Fatal.h"

namespace material_test {
namespace {

using platform::gfx::TextureType;

// The first texel of level 0 of a 2-D texture, 0xAARRGGBB.
std::uint32_t FirstTexel(Tamber::Material::tbITexture* texture) {
    void* bits = nullptr;
    int pitch = 0;
    // Lock reports success as 1. ADD_FAILURE records the error without ending the test, and the 0
    // returned then also fails a comparison with a non-zero colour.
    if (texture->Lock(bits, pitch, 0) != 1) {
        ADD_FAILURE() << "the texture does not lock";
        return 0;
    }
    std::uint32_t texel = 0;
    // Copying the bytes avoids assumptions about the alignment of `bits`. The pitch is not needed,
    // since the first texel lies at the very start.
    std::memcpy(&texel, bits, sizeof(texel));
    texture->Unlock();
    return texel;
}

TEST_F(MaterialTest, ATgaNameIsFirstTriedAsItsLowerCaseDds) {
    // The two files differ in both colour and width (red and 8 wide, blue and 4 wide), so the
    // texel and the size each tell which one was read.
    m_Data.WriteTga("Textures/Foo.tga", 8, 4, 0xFFFF0000u);
    m_Data.WriteDds("textures/foo.dds", SolidImage(TextureType::Texture2D, 4, 1, 0xFF0000FFu));
    auto* texture =
        AsTexture(m_Manager->CreateTexture(L"Textures/Foo.tga", L"Textures/Foo.tga", -1, 0, nullptr));
    EXPECT_EQ(texture->GetLoadedFrom(), L"textures/foo.dds");
    EXPECT_EQ(FirstTexel(texture), 0xFF0000FFu);
    EXPECT_EQ(texture->GetWidth(), 4);

    // With the DDS gone, the same texture falls back to the name as given, with its capitals, and
    // takes over the new size as well.
    fs::remove(m_Data.Root() / "textures/foo.dds");
    texture->Load(L"Textures/Foo.tga", -1);
    EXPECT_EQ(texture->GetLoadedFrom(), L"Textures/Foo.tga");
    EXPECT_EQ(FirstTexel(texture), 0xFFFF0000u);
    EXPECT_EQ(texture->GetWidth(), 8);
    EXPECT_EQ(texture->GetHeight(), 4);
}

TEST_F(MaterialTest, WithoutAControllerPicturesTakeTheirKeyboardForms) {
    // Both pictures exist, so only the controller query can decide between them. The keyboard form
    // puts a K before the extension.
    m_Data.WriteTga("MainMenu/Help/StuntList1.tga", 4, 4, 0xFF00FF00u);
    m_Data.WriteTga("MainMenu/Help/StuntList1K.tga", 4, 4, 0xFFFF00FFu);
    auto* keyboard =
        AsTexture(m_Manager->CreateTexture(L"Help", L"MainMenu/Help/StuntList1.tga", -1, 0, nullptr));
    EXPECT_EQ(keyboard->GetLoadedFrom(), L"MainMenu/Help/StuntList1K.tga");

    // The query is not part of the texture, so the existing one follows the new answer only once
    // it loads again.
    Tamber::Material::SetControllerPresenceQuery([] { return true; });
    keyboard->Load(L"MainMenu/Help/StuntList1.tga", -1);
    EXPECT_EQ(keyboard->GetLoadedFrom(), L"MainMenu/Help/StuntList1.tga");
    EXPECT_EQ(FirstTexel(keyboard), 0xFF00FF00u);
}

TEST_F(MaterialTest, ATextureThatLoadsFromNeitherNameIsFatal) {
    // The message carries the name as asked for, not the lower-case DDS name that is tried first.
    EXPECT_EQ(platform::os::CaptureFatalMessage(
                  [&] { m_Manager->CreateTexture(L"Missing", L"Textures/Missing.tga", -1, 0, nullptr); }),
              "Texture did not load: Textures/Missing.tga\n");
    // A file that exists but cannot be decoded ends in the same message as a missing one.
    m_Data.WriteText("Textures/Broken.tga", "not an image");
    EXPECT_EQ(platform::os::CaptureFatalMessage(
                  [&] { m_Manager->CreateTexture(L"Broken", L"Textures/Broken.tga", -1, 0, nullptr); }),
              "Texture did not load: Textures/Broken.tga\n");
}

TEST_F(MaterialTest, ALongTextureNameIsKeptWhole) {
    // Longer than the 260 characters a fixed buffer would hold.
    std::string folder = "Textures";
    // Each pass adds a slash and 50 letters, so the folder alone has 8 + 6 x 51 = 314 characters,
    // while no single part of the path is longer than 50.
    for (int level = 0; level < 6; ++level) {
        folder += "/" + std::string(50, static_cast<char>('a' + level));
    }
    m_Data.WriteTga(folder + "/Long.tga", 4, 4, 0xFF123456u);
    // Widening character by character is correct here because the folder is plain ASCII.
    const std::wstring name(folder.begin(), folder.end());
    auto* texture =
        AsTexture(m_Manager->CreateTexture(name + L"/Long.tga", name + L"/Long.tga", -1, 0, nullptr));
    EXPECT_EQ(texture->GetLoadedFrom(), name + L"/Long.tga");
    EXPECT_EQ(FirstTexel(texture), 0xFF123456u);
}

TEST_F(MaterialTest, TexturesLoadFromTheirResources) {
    // The number 5 in place of -1 selects the resource, whose file is named by that number alone;
    // "Logo.tga" plays no part in finding it.
    m_Data.WriteTga("Resources/Textures/5", 2, 2, 0xFF445566u);
    auto* texture = AsTexture(m_Manager->CreateTexture(L"Logo", L"Logo.tga", 5, 0, nullptr));
    EXPECT_EQ(texture->GetWidth(), 2);
    EXPECT_EQ(FirstTexel(texture), 0xFF445566u);

    // A missing resource leaves the texture empty, and nothing is fatal.
    auto* missing = AsTexture(m_Manager->CreateTexture(L"Absent", L"Absent.tga", 6, 0, nullptr));
    EXPECT_EQ(missing->GetDeviceTexture(), nullptr);
    EXPECT_EQ(missing->Load(L"Absent.tga", 6), 0);
    EXPECT_EQ(missing->GetWidth(), 0);

    // Unlike an absent resource, one that is present but unreadable is fatal.
    m_Data.WriteText("Resources/Textures/7", "garbage");
    EXPECT_EQ(platform::os::CaptureFatalMessage(
                  [&] { m_Manager->CreateTexture(L"Bad", L"Bad.tga", 7, 0, nullptr); }),
              "Texture did not load from memory: Bad.tga\n");
}

TEST_F(MaterialTest, AVolumeDdsMakesAVolumeTextureWithoutMipFiltering) {
    m_Data.WriteDds("textures/impostersize.dds", SolidImage(TextureType::Volume, 4, 8, 0xFF808080u));
    const std::vector<std::wstring> names(8, L"Textures/ImposterSize.tga");
    auto* texture = AsTexture(m_Manager->CreateTextureFromList(L"Imposter", names, -1, 0, nullptr));
    ASSERT_NE(texture->GetDeviceTexture(), nullptr);
    EXPECT_EQ(texture->GetDeviceTexture()->Type(), TextureType::Volume);
    EXPECT_EQ(texture->GetDepth(), 8);
    EXPECT_EQ(texture->GetMipFilter(), 0);
    void* bits = nullptr;
    int pitch = 0;
    // A volume texture refuses this lock, so FirstTexel cannot be used on it.
    EXPECT_EQ(texture->Lock(bits, pitch, 0), 0);
}

TEST_F(MaterialTest, ACubeDdsBindsTheCubeThatLoaded) {
    m_Data.WriteDds("Textures/Sky.dds", SolidImage(TextureType::Cube, 4, 1, 0xFF0080FFu));
    auto* texture =
        AsTexture(m_Manager->CreateTexture(L"Textures/Sky.dds", L"Textures/Sky.dds", -1, 0, nullptr));
    ASSERT_NE(texture->GetDeviceTexture(), nullptr);
    EXPECT_EQ(texture->GetDeviceTexture()->Type(), TextureType::Cube);
    EXPECT_EQ(texture->GetMipFilter(), 2);
    m_Device.Label(texture->GetDeviceTexture(), "sky");
    // Dropping the calls recorded so far leaves just those of Apply, which the exact comparison
    // below relies on.
    m_Device.ClearCalls();
    texture->Apply(0);
    EXPECT_EQ(m_Device.CallsStartingWith("SetTexture"), std::vector<std::string>{"SetTexture 0 sky"});
}

TEST_F(MaterialTest, FiltersAndTheConstantGoToTheStage) {
    auto* texture = AsTexture(m_Manager->CreateTexture(L"Textures/A.tga", L"Textures/A.tga", -1, 0, nullptr));
    // The three filters get different values, so a mix-up between sampler states would show.
    texture->SetMipFilter(0);
    texture->SetMinFilter(1);
    texture->SetMagFilter(3);
    texture->SetConstant({0.5f, 0.25f, 1.0f, 2.0f});
    // Starting the stage counter at 0 makes this texture use stage 0, and the counter must stand
    // at 1 afterwards.
    m_Manager->SetNextTextureStage(0);
    texture->Apply(0);
    EXPECT_EQ(m_Device.GetSamplerState(0, platform::gfx::SamplerState::MipFilter), 0u);
    EXPECT_EQ(m_Device.GetSamplerState(0, platform::gfx::SamplerState::MinFilter), 1u);
    EXPECT_EQ(m_Device.GetSamplerState(0, platform::gfx::SamplerState::MagFilter), 3u);
    // The constant comes back from vertex register c3. Its four components all differ, so the two
    // checked also prove their order.
    float c3[4] = {};
    m_Device.GetVertexShaderConstants(3, c3, 1);
    EXPECT_EQ(c3[1], 0.25f);
    EXPECT_EQ(c3[3], 2.0f);
    EXPECT_EQ(m_Manager->GetNextTextureStage(), 1);
}

}  // namespace
}  // namespace material_test
