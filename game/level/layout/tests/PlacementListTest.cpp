#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cmake/TestFolder.h"
#include "engine/core/FileManager/IFileManager.h"
#include "engine/testing/TestManagers.h"
#include "game/level/layout/PlacementList.h"
#include "game/level/layout/tests/LayoutTestSupport.h"

namespace {

using Tamber::tbPlacement;
using Tamber::File::tbIFileManager;

class PlacementListTest : public ::testing::Test {
protected:
    // The placements of `text` read as a placement list, after those in `placements`.
    void Read(const std::string& text, std::vector<std::unique_ptr<tbPlacement>>& placements) {
        const std::filesystem::path file = wc_test::FreshTempFolder("placements") / "Pads.mi";
        std::ofstream(file, std::ios::binary) << text;
        tbIFileManager* files = tbIFileManager::GetInstance();
        std::FILE* stream = nullptr;
        files->Open(file.wstring(), &stream, 1, nullptr);
        ASSERT_NE(stream, nullptr);
        Tamber::Layout::ReadPlacementStream(*files, stream, placements);
        files->Close(stream);
    }

    Tamber::Testing::tbTestManagers m_Managers;
};

TEST_F(PlacementListTest, NineNumbersMakeAPlacementWithItsAnglesInRadians) {
    std::vector<std::unique_ptr<tbPlacement>> placements;
    Read("0 10 0 0 90 0 1 1 1\n-5.5 1e2x abc -180 0 0 2 3 4\n", placements);
    ASSERT_EQ(placements.size(), 2u);
    layout_test::ExpectExactly(placements[0]->position, {0.0f, 10.0f, 0.0f});
    EXPECT_EQ(placements[0]->rotation.y, static_cast<float>(90.0 * 0.01745329238474369));
    EXPECT_EQ(placements[0]->rotation.y, 1.5707964f);
    layout_test::ExpectExactly(placements[0]->scale, {1.0f, 1.0f, 1.0f});
    layout_test::ExpectExactly(placements[1]->position, {-5.5f, 100.0f, 0.0f});
    EXPECT_EQ(placements[1]->rotation.x, -3.14159274f);
    layout_test::ExpectExactly(placements[1]->scale, {2.0f, 3.0f, 4.0f});
}

TEST_F(PlacementListTest, CompleteGroupsAreAppendedInFileOrderAndAPartialOneIsDropped) {
    struct Case {
        std::string text;
        std::size_t read;
    };
    const Case cases[] = {
        {"", 0},
        {"1 2 3 4 5 6 7 8 9", 1},
        {"1 2 3 4 5 6 7 8 9\r\n", 1},
        {"1 2 3 4 5 6 7 8 9\n1 2 3 4", 1},
        {"1 2 3\t4 5 6\n7 8 9 1 2 3 4 5 6 7 8 9", 2},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<tbPlacement>> placements;
        placements.push_back(std::make_unique<tbPlacement>(platform::math::Vec3{-1.0f, -1.0f, -1.0f},
                                                           platform::math::Vec3{}, platform::math::Vec3{}));
        Read(c.text, placements);
        ASSERT_EQ(placements.size(), 1 + c.read) << c.text;
        EXPECT_EQ(placements[0]->position.x, -1.0f) << "what the list held stays first";
        for (std::size_t i = 1; i < placements.size(); ++i) {
            EXPECT_EQ(placements[i]->position.x, 1.0f) << c.text;
            EXPECT_EQ(placements[i]->scale.z, 9.0f) << c.text;
        }
    }
}

}  // namespace
