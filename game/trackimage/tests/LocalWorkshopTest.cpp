/*
 * Checks the Workshop list, the raw read, name lookup and image loading against real files in two
 * temporary folders. A test writes its files first and lists them afterwards, because entries keep
 * the sizes found while listing; one test changes a file in between to make the two disagree.
 * Expected indices follow from the folder order, data before save, and from the sorting by name
 * inside each folder. Image bytes come from WriteTrackImage, so the loading tests rely on writer
 * and reader agreeing on the format.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cmake/TestFolder.h"
#include "game/trackimage/TrackImageFile/TrackImageFile.h"
#include "game/trackimage/Workshop/LocalWorkshop.h"
#include "game/trackimage/tests/TrackImageSamples.h"
#include "platform/os/Files.h"
#include "platform/os/Text.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::string error;
    ASSERT_TRUE(platform::os::WriteFileAtomically(path, bytes, error)) << error;
}

// The data set's folder and the save folder's, as two temporary folders.
class LocalWorkshopTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the folders are requested anew each time.
    // Index 0 is the data folder and 1 the save folder, the order WorkshopFolders uses.
    LocalWorkshopTest()
        : m_Folders{wc_test::FreshTempFolder("workshop-data"), wc_test::FreshTempFolder("workshop-save")} {}

    const fs::path& DataFolder() const { return m_Folders[0]; }
    const fs::path& SaveFolder() const { return m_Folders[1]; }
    const std::array<fs::path, 2>& Folders() const { return m_Folders; }

private:
    std::array<fs::path, 2> m_Folders;
};

TEST_F(LocalWorkshopTest, TheImagesOfBothFoldersMakeTheListInOrder) {
    WriteFile(DataFolder() / "b.wcr", std::vector<std::uint8_t>(7, 1));
    WriteFile(DataFolder() / "A.WCR", std::vector<std::uint8_t>(3, 1));
    // Three things that must stay out of the list: a wrong extension, a directory with the right
    // one, and an image one level too deep.
    WriteFile(DataFolder() / "notes.txt", std::vector<std::uint8_t>(5, 1));
    fs::create_directories(DataFolder() / "folder.wcr");
    WriteFile(DataFolder() / "Tracks" / "deeper.wcr", std::vector<std::uint8_t>(5, 1));
    // An empty file is still listed, with size 0; only reading it as an image would refuse it.
    WriteFile(SaveFolder() / "mine.wcr", {});
    // The third folder does not exist and must add nothing rather than fail the listing.
    const std::array<fs::path, 3> folders{DataFolder(), SaveFolder(), SaveFolder() / "missing"};

    const Tamber::tbWorkshopEntryList entries = Tamber::ListWorkshopEntries(folders);
    ASSERT_EQ(entries.size(), 3u);
    // Capital A sorts before small b, so A.WCR leads although it was written second. The save
    // folder's file follows whatever its name, since folders are not sorted together.
    const std::array<std::wstring, 3> names{L"A.WCR", L"b.wcr", L"mine.wcr"};
    const std::array<std::int32_t, 3> sizes{3, 7, 0};
    for (std::size_t index = 0; index < entries.size(); ++index) {
        // Handles run on across folders: mine.wcr has 2, not 0.
        EXPECT_EQ(entries[index].contentHandle, index);
        EXPECT_EQ(entries[index].name, names[index]);
        EXPECT_EQ(entries[index].contentSize, sizes[index]);
    }
    EXPECT_EQ(entries[2].path, SaveFolder() / "mine.wcr");
}

TEST_F(LocalWorkshopTest, AReadCopiesAsFarAsTheBufferAndTheItemReach) {
    WriteFile(DataFolder() / "a.wcr", {1, 2, 3, 4, 5, 6});
    const Tamber::tbWorkshopEntryList entries = Tamber::ListWorkshopEntries(Folders());

    // The buffer is longer than the item, so the last four zeros must survive.
    std::vector<std::uint8_t> large(10, 0);
    EXPECT_EQ(Tamber::UGCRead(entries, 0, large), 6);
    EXPECT_EQ(large, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 0, 0, 0, 0}));
    std::vector<std::uint8_t> small(4, 0);
    EXPECT_EQ(Tamber::UGCRead(entries, 0, small), 4);
    EXPECT_EQ(small, (std::vector<std::uint8_t>{1, 2, 3, 4}));
    // With one entry listed, handle 1 is the first that no entry has.
    EXPECT_EQ(Tamber::UGCRead(entries, 1, large), 0);
}

// One request name and where it should lead.
struct NameCase {
    const wchar_t* name;
    // Empty: refused. "data" or "save": the folder the name resolves in.
    const char* folder;
    // The expected path below that folder, in the spelling it has on disk; unused for a refusal.
    const char* relative;
};

class WorkshopNameTest : public LocalWorkshopTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(WorkshopNameTest, ResolvesInsideTheWorkshopFoldersOnly) {
    WriteFile(DataFolder() / "Sample.wcr", {1});
    // Held by the save folder alone, so finding it proves that the search goes past the data
    // folder.
    WriteFile(SaveFolder() / "Tracks" / "Track3.wcr", {1});
    const NameCase& name = GetParam();

    const platform::os::PathResult result = Tamber::ResolveWorkshopName(Folders(), name.name);
    // Made a std::string because comparing two char pointers would compare addresses, not text.
    if (std::string(name.folder).empty()) {
        EXPECT_FALSE(result.ok) << result.path;
        EXPECT_THAT(result.error, HasSubstr(platform::os::ToUtf8(name.name)));
        return;
    }
    ASSERT_TRUE(result.ok) << result.error;
    const fs::path& folder = std::string(name.folder) == "data" ? DataFolder() : SaveFolder();
    EXPECT_EQ(result.path, folder / name.relative);
}

// New.wcr exists in neither folder and so resolves in the first. The name sample.WCR must come
// back as Sample.wcr, and a backslash must separate folders as a slash does. The refusals cover
// climbing out with "..", also from a subfolder, leading slashes of both kinds, a drive, and a
// wrong or absent extension.
INSTANTIATE_TEST_SUITE_P(
    Names, WorkshopNameTest,
    ::testing::Values(NameCase{L"Sample.wcr", "data", "Sample.wcr"},
                      NameCase{L"sample.WCR", "data", "Sample.wcr"},
                      NameCase{L"Tracks/Track3.wcr", "save", "Tracks/Track3.wcr"},
                      NameCase{L"Tracks\\Track3.wcr", "save", "Tracks/Track3.wcr"},
                      NameCase{L"New.wcr", "data", "New.wcr"}, NameCase{L"../Sample.wcr", "", ""},
                      NameCase{L"Tracks/../../Sample.wcr", "", ""}, NameCase{L"/etc/Sample.wcr", "", ""},
                      NameCase{L"\\Sample.wcr", "", ""}, NameCase{L"C:/Sample.wcr", "", ""},
                      NameCase{L"Sample.txt", "", ""}, NameCase{L"Sample", "", ""}, NameCase{L"", "", ""}));

TEST_F(LocalWorkshopTest, TheSelectedEntrysImageIsRead) {
    // The data folder stays empty, so the save folder's file is entry 0.
    WriteFile(SaveFolder() / "Sample.wcr", Tamber::WriteTrackImage(trackimage_test::MakeSampleImage()));
    const Tamber::tbWorkshopEntryList entries = Tamber::ListWorkshopEntries(Folders());

    Tamber::tbTrackImage image;
    std::string error;
    ASSERT_EQ(Tamber::ReadWorkshopImage(entries, 0, image, error), Tamber::tbWorkshopRead::kRead) << error;
    EXPECT_EQ(image.pieces.size(), 2u);
    EXPECT_EQ(image.supports.size(), 1u);
}

TEST_F(LocalWorkshopTest, NoSelectedEntryReadsNothing) {
    WriteFile(DataFolder() / "Sample.wcr", Tamber::WriteTrackImage(trackimage_test::MakeSampleImage()));
    const Tamber::tbWorkshopEntryList entries = Tamber::ListWorkshopEntries(Folders());

    // One index below the list, the first one past its single entry, and one far beyond.
    for (const int selected : {-1, 1, 100}) {
        Tamber::tbTrackImage image;
        std::string error;
        EXPECT_EQ(Tamber::ReadWorkshopImage(entries, selected, image, error),
                  Tamber::tbWorkshopRead::kNoEntry);
        EXPECT_TRUE(image.pieces.empty());
        EXPECT_TRUE(error.empty());
    }
}

// Three refusals at three stages: Huge on its listed size, Shrunk on the count of bytes copied,
// and Torn inside the image reader.
TEST_F(LocalWorkshopTest, AnItemThatCannotBeReadWholeIsRefused) {
    const std::vector<std::uint8_t> bytes = Tamber::WriteTrackImage(trackimage_test::MakeSampleImage());
    WriteFile(DataFolder() / "Shrunk.wcr", bytes);
    WriteFile(DataFolder() / "Torn.wcr", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 500));
    // Not const, because an entry without a file is added below. Sorted by name, Shrunk is 0 and
    // Torn is 1.
    Tamber::tbWorkshopEntryList entries = Tamber::ListWorkshopEntries(Folders());
    ASSERT_EQ(entries.size(), 2u);
    // Shrunk after the list was made.
    WriteFile(DataFolder() / "Shrunk.wcr", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 100));
    Tamber::tbWorkshopEntry& huge = entries.emplace_back();
    huge.contentHandle = 2;
    // One byte above the limit. The entry needs no path, since the size is refused before a file
    // is opened.
    huge.contentSize = 5'000'001;
    huge.name = L"Huge.wcr";

    struct Refusal {
        int selected;
        std::string error;
    };
    // Torn was listed at its 500 bytes and is read whole, but its steps start at byte 216 and need
    // 12000 bytes. The error gives the start of the steps, not the end of the file.
    const std::array<Refusal, 3> refusals{{
        {0, "Shrunk.wcr: byte 100: only 100 of the item's 12527 bytes could be read"},
        {1, "Torn.wcr: byte 216: the image ends inside the free-form piece's steps"},
        {2, "Huge.wcr: byte 0: the item is 5000001 bytes, not 0 to 5000000"},
    }};
    for (const Refusal& refusal : refusals) {
        Tamber::tbTrackImage image;
        std::string error;
        EXPECT_EQ(Tamber::ReadWorkshopImage(entries, refusal.selected, image, error),
                  Tamber::tbWorkshopRead::kRefused);
        // Only the start is compared, which leaves the reader free to add details after it.
        EXPECT_THAT(error, StartsWith(refusal.error));
        EXPECT_TRUE(image.pieces.empty());
    }
}

}  // namespace
