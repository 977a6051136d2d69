/*
 * Checks three free-standing helpers: asset name normalisation, the seeded random generator and
 * the fatal error texts. They need no kernel, so these are plain tests without a fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/Helpers/AssetName.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Helpers/Random.h"
#include "platform/os/Fatal.h"

TEST(ChangeAssetExtension, NormalisesNamesToTheLoadedFormat) {
    struct Case {
        std::wstring name;
        const wchar_t* wanted;
        std::wstring expected;
    };
    const std::wstring longName = std::wstring(300, L'A') + L".TGA";
    // Names are lower-cased whatever their extension, but only known extensions are swapped: .PNG
    // becomes .png and stays. "Tree.tga.x" loses both endings and gives tree.dds. The accented
    // capital is left alone, so lower-casing covers plain ASCII letters, and the 300-letter row
    // shows that long names are not cut.
    const Case cases[] = {
        {L"Textures\\Grass.TGA", L".dds", L"textures\\grass.dds"},
        {L"Textures\\Rock.dds", L".dds", L"textures\\rock.dds"},
        {L"Models\\Tree.X", L".stm", L"models\\tree.stm"},
        {L"Models\\Tree.tga.x", L".dds", L"models\\tree.dds"},
        {L"Textures\\Sky.bmp", L".dds", L"textures\\sky.dds"},
        {L"NoExtension", L".dds", L"noextension"},
        {L"Pic.PNG", L".dds", L"pic.png"},
        {L"Caf\u00C9.TGA", L".dds", L"caf\u00C9.dds"},
        {longName, L".dds", std::wstring(300, L'a') + L".dds"},
    };
    for (const Case& c : cases) {
        std::wstring name = c.name;
        // The result is 1 even for names whose extension is missing or left as it was, so it does
        // not tell whether a swap took place.
        EXPECT_EQ(Tamber::ChangeAssetExtension(name, c.wanted), 1);
        EXPECT_EQ(name, c.expected);
    }
}

TEST(Random, FirstOutputsForSeedOne) {
    Tamber::SeedRand(1);
    // Pins the exact sequence, so a different generator fails even if its range is right.
    EXPECT_EQ(Tamber::Rand(), 41);
    EXPECT_EQ(Tamber::Rand(), 18467);
    EXPECT_EQ(Tamber::Rand(), 6334);
    EXPECT_EQ(Tamber::Rand(), 26500);
}

TEST(Random, StaysInFifteenBitsAndRepeatsForOneSeed) {
    Tamber::SeedRand(12345);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i) {
        const int value = Tamber::Rand();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, Tamber::kRandMax);
        first.push_back(value);
    }
    // Seeding again must restart the sequence fully, with nothing carried over from the 1000
    // earlier draws.
    Tamber::SeedRand(12345);
    for (int expected : first) {
        ASSERT_EQ(Tamber::Rand(), expected);
    }
}

TEST(FatalError, ReportsTheExactTexts) {
    // While this is in scope a fatal report is thrown as FatalReported, so the test can inspect
    // it. Reaching FAIL would mean the call returned to its caller.
    platform::os::ScopedFatalCapture capture;
    try {
        Tamber::ShowFatalError(L"Texture did not load: a.tga\n");
        FAIL() << "returned";
    } catch (const platform::os::FatalReported& report) {
        EXPECT_EQ(report.Caption(), "Tamber Error");
        EXPECT_EQ(report.Message(), "Texture did not load: a.tga\n");
    }
    EXPECT_EQ(platform::os::CaptureFatalMessage([] { Tamber::ReportErrorInFile("Mesh.cpp", 42); }),
              "Error In File Mesh.cpp At Line # 42");
}
