/*
 * Exercises tbFileManager against real files in a fresh temporary folder, and against its
 * in-memory image, which later calls address with a null handle. The same Open, Read, Write,
 * GetLength and Close calls serve both, but for the image GetLength reports the cursor position.
 * Other tests cover word scanning, XML loading, and the events the manager fires on itself when a
 * context is unloaded or it is reset. Streams are closed by the test that opened them.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "cmake/TestFolder.h"
#include "engine/core/FileManager/FileManager.h"
#include "engine/core/FileManager/XmlDocument.h"
#include "engine/core/tests/KernelFixture.h"
#include "platform/os/Paths.h"

namespace {

using Tamber::File::tbFileManager;

class FileManagerTest : public kernel_test::KernelTest {
protected:
    // The base SetUp runs first, so the manager is requested once the kernel fixture is ready.
    void SetUp() override {
        KernelTest::SetUp();
        m_Folder = wc_test::FreshTempFolder("whirlcrest-files");
        m_Files = tbFileManager::GetInstance();
    }

    // The temporary stream closes at the end of its statement, so the bytes are on disk before the
    // path is returned. Binary mode keeps \r and \n exactly as given, which the line-end test
    // depends on. An existing file of that name is replaced.
    std::wstring Write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = m_Folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.wstring();
    }

    std::filesystem::path m_Folder;
    // Borrowed from GetInstance; the fixture does not delete it.
    tbFileManager* m_Files = nullptr;
};

TEST_F(FileManagerTest, OpenReportsTheLengthAndAnEmptyFileStillOpens) {
    std::FILE* handle = nullptr;
    // The third argument selects the direction: 1 opens for reading and returns the length, 0
    // opens for writing.
    EXPECT_EQ(m_Files->Open(Write("five.bin", "12345"), &handle, 1, nullptr), 5);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(m_Files->GetLength(handle), 5);
    m_Files->Close(handle);

    const std::wstring empty = Write("empty.bin", "");
    // A return of 0 is ambiguous, since an empty file and a missing one both give it. The handle
    // tells them apart: non-null here, null for the missing file below.
    EXPECT_EQ(m_Files->Open(empty, &handle, 1, nullptr), 0);
    EXPECT_NE(handle, nullptr);
    m_Files->Close(handle);
    EXPECT_TRUE(m_Files->Exists(empty));

    const std::wstring missing = (m_Folder / "missing.bin").wstring();
    EXPECT_EQ(m_Files->Open(missing, &handle, 1, nullptr), 0);
    // The variable still held the closed stream's value before that call, so null shows that a
    // failed Open overwrites it.
    EXPECT_EQ(handle, nullptr);
    EXPECT_FALSE(m_Files->Exists(missing));
}

TEST_F(FileManagerTest, WritesAndReadsBackStreams) {
    const std::wstring path = (m_Folder / "out.bin").wstring();
    std::FILE* handle = nullptr;
    EXPECT_EQ(m_Files->Open(path, &handle, 0, nullptr), 0);
    ASSERT_NE(handle, nullptr);
    const std::uint32_t value = 0x11223344u;
    m_Files->Write(handle, &value, sizeof(value));
    m_Files->Write(handle, "ab", 2);
    m_Files->Close(handle);

    EXPECT_EQ(m_Files->Open(path, &handle, 1, nullptr), 6);
    std::array<std::uint8_t, 4> word{};
    EXPECT_EQ(m_Files->Read(handle, word.data(), 4, 1), 1);
    // The 32-bit value was written in memory order, low byte first, so 0x11223344 comes back as 44
    // 33 22 11.
    EXPECT_EQ(word, (std::array<std::uint8_t, 4>{0x44, 0x33, 0x22, 0x11}));
    // Offsets 0 to 3 hold the word and 4 holds 'a', so 5 is the last of the six bytes, 'b'.
    EXPECT_EQ(m_Files->Seek(handle, 5, SEEK_SET), 0);
    char last = 0;
    EXPECT_EQ(m_Files->Read(handle, &last, 1, 1), 1);
    EXPECT_EQ(last, 'b');
    m_Files->Close(handle);
}

TEST_F(FileManagerTest, AShortStreamReadCountsWholeItemsAndZeroFillsTheRest) {
    std::FILE* handle = nullptr;
    m_Files->Open(Write("short.bin", "abcdef"), &handle, 1, nullptr);
    std::array<char, 8> items;
    // Filled with 'x' so that zeros found later must come from Read itself.
    items.fill('x');
    // Six bytes hold one whole 4-byte item, so the count is 1. The leftover "ef" is not delivered;
    // that half of the buffer is zeroed.
    EXPECT_EQ(m_Files->Read(handle, items.data(), 4, 2), 1);
    EXPECT_EQ(std::string(items.data(), 8), std::string("abcd\0\0\0\0", 8));
    m_Files->Close(handle);
}

TEST_F(FileManagerTest, DataNamesResolveUnderTheDataRoot) {
    platform::os::SetDataRoot(m_Folder);
    std::filesystem::create_directories(m_Folder / "Tracks");
    std::ofstream(m_Folder / "Tracks" / "Loop.trk", std::ios::binary) << "track";
    std::FILE* handle = nullptr;
    // The file on disk is Tracks/Loop.trk. The name finds it despite the backslash and the
    // different letter case.
    EXPECT_EQ(m_Files->Open(L"tracks\\loop.TRK", &handle, 1, nullptr), 5);
    m_Files->Close(handle);
    EXPECT_FALSE(m_Files->Exists(L"..\\outside.trk"));
}

TEST_F(FileManagerTest, TheMemoryImageReadsAndWritesWithinItsBounds) {
    // Starts as a non-null dummy that is never dereferenced, so the null check below proves that
    // Open cleared it.
    std::FILE* handle = reinterpret_cast<std::FILE*>(1);
    std::uint8_t* image = nullptr;
    EXPECT_EQ(m_Files->Open(L"", &handle, 1, &image), 1);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(handle, nullptr);
    for (std::uint8_t i = 0; i < 12; ++i) {
        image[i] = i;
    }
    std::uint32_t word = 0;
    // Reads share one cursor, so the third read covers bytes 8 to 11 and gives 0x0B0A0908 with the
    // low byte first. The cursor then stands at 12, which GetLength reports.
    for (int read = 0; read < 3; ++read) {
        EXPECT_EQ(m_Files->Read(nullptr, &word, 4, 1), 1);
    }
    EXPECT_EQ(word, 0x0B0A0908u);
    EXPECT_EQ(m_Files->GetLength(nullptr), 12);

    // Walk the cursor to 4,999,980 by writing; a 4-byte read there still fits.
    std::vector<std::uint8_t> block(4'999'980 - 12, 0xAB);
    // Writing continues from the cursor the reads left at 12, so 4,999,968 bytes bring it to
    // 4,999,980.
    m_Files->Write(nullptr, block.data(), block.size());
    ASSERT_EQ(m_Files->GetLength(nullptr), 4'999'980);
    image[4'999'980] = 0x5A;
    EXPECT_EQ(m_Files->Read(nullptr, &word, 4, 1), 1);
    EXPECT_EQ(word & 0xFFu, 0x5Au);

    // At 4,999,984 (past the limit) nothing is copied and the destination is zeroed.
    word = 0xFFFFFFFFu;
    // The refused read leaves the cursor where it was, as the length check below shows; Close then
    // puts it back to 0.
    EXPECT_EQ(m_Files->Read(nullptr, &word, 4, 1), 0);
    EXPECT_EQ(word, 0u);
    EXPECT_EQ(m_Files->GetLength(nullptr), 4'999'984);
    m_Files->Close(nullptr);
    EXPECT_EQ(m_Files->GetLength(nullptr), 0);
}

TEST_F(FileManagerTest, AMemoryReadAtTheFirstOffsetPastTheLimitCopiesNothing) {
    std::FILE* handle = nullptr;
    std::uint8_t* image = nullptr;
    m_Files->Open(L"", &handle, 1, &image);
    std::vector<std::uint8_t> block(4'999'981, 1);
    m_Files->Write(nullptr, block.data(), 4'999'980);
    // Moves the cursor one byte on, to 4,999,981. A read starting at 4,999,980 works in the test
    // above, so this pins the limit to a single offset.
    m_Files->Write(nullptr, block.data(), 1);
    ASSERT_EQ(m_Files->GetLength(nullptr), 4'999'981);
    // Starts at 7 so that the zero written by the refused read is visible.
    std::uint8_t byte = 7;
    EXPECT_EQ(m_Files->Read(nullptr, &byte, 1, 1), 0);
    EXPECT_EQ(byte, 0);
    m_Files->Close(nullptr);
}

TEST_F(FileManagerTest, ScanReadsBoundedWordsAndReportsTheEnd) {
    const std::string longWord(300, 'w');
    std::FILE* handle = nullptr;
    m_Files->Open(Write("words.txt", "alpha beta\tgamma\n" + longWord + " tail"), &handle, 1, nullptr);

    std::array<std::string, 3> three;
    // The size of the array sets how many words are wanted. Space, tab and newline all separate
    // words.
    Tamber::File::tbScanResult result = m_Files->Scan(handle, three);
    EXPECT_EQ(result.wordsRead, 3);
    EXPECT_FALSE(result.endOfFile);
    EXPECT_EQ(three, (std::array<std::string, 3>{"alpha", "beta", "gamma"}));

    std::array<std::string, 1> one;
    // The 300-letter word is cut to kScanWordLimit and flagged. The rest of it is skipped, since
    // the next scan starts at "tail" and not at leftover letters.
    result = m_Files->Scan(handle, one);
    EXPECT_EQ(result.wordsRead, 1);
    EXPECT_TRUE(result.truncated);
    EXPECT_EQ(one[0], std::string(Tamber::File::kScanWordLimit, 'w'));

    std::array<std::string, 2> two;
    // Two words are wanted but one remains, so the count says how many elements of the array are
    // valid.
    result = m_Files->Scan(handle, two);
    EXPECT_EQ(result.wordsRead, 1);
    EXPECT_TRUE(result.endOfFile);
    EXPECT_EQ(two[0], "tail");

    std::array<std::string, 13> tooMany;
    EXPECT_EQ(m_Files->Scan(handle, tooMany).wordsRead, 0);
    m_Files->Close(handle);
}

TEST_F(FileManagerTest, XmlLoadsThroughTheManagerWithTheSameLinesForAnyLineEnd) {
    const std::string lf = "<root>\n<a/>\n\n<b/>\n</root>\n";
    const std::string crlf = "<root>\r\n<a/>\r\n\r\n<b/>\r\n</root>\r\n";
    const std::string cr = "<root>\r<a/>\r\r<b/>\r</root>\r";
    for (const std::string& text : {lf, crlf, cr}) {
        TiXmlDocument document;
        const std::string path = (m_Folder / "doc.xml").string();
        Write("doc.xml", text);
        ASSERT_TRUE(Tamber::File::LoadXmlDocument(document, path.c_str()));
        const TiXmlElement* b = document.RootElement()->FirstChildElement("b");
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Row(), 4);
    }
}

TEST_F(FileManagerTest, XmlFailuresCarryTheLibraryTexts) {
    TiXmlDocument missing;
    EXPECT_FALSE(Tamber::File::LoadXmlDocument(missing, (m_Folder / "none.xml").string().c_str()));
    EXPECT_STREQ(missing.ErrorDesc(), "Failed to open file");
    TiXmlDocument empty;
    Write("empty.xml", "");
    EXPECT_FALSE(Tamber::File::LoadXmlDocument(empty, (m_Folder / "empty.xml").string().c_str()));
    EXPECT_STREQ(empty.ErrorDesc(), "Error document empty.");
    TiXmlDocument longName;
    EXPECT_FALSE(Tamber::File::LoadXmlDocument(longName, std::string(300, 'n').c_str()));
}

// The manager is itself an event manager, so the listener subscribes to it directly. Passing the
// event bits as the argument makes heard a record of which event came and in what order.
TEST_F(FileManagerTest, TheLifecycleFiresOnTheManagersOwnEvents) {
    struct Listener : Tamber::tbProcess {
        int Heard(std::uintptr_t bits) {
            heard.push_back(static_cast<int>(bits));
            return 1;
        }
        std::vector<int> heard;
    } listener;
    auto* files = dynamic_cast<Tamber::tbEventManager*>(m_Files);
    for (std::uint32_t bits : {Tamber::Events::kUnloadContext, Tamber::Events::kReset}) {
        files->Subscribe(bits, Tamber::MakeDelegate(&listener, &Listener::Heard), &listener, bits);
    }
    // Applies the queued subscriptions; without it the two lifecycle events would find no
    // listener.
    files->Fire(Tamber::Events::kApplyQueued);
    m_Root->UnloadContext(L"Level");
    m_Files->Reset();
    EXPECT_EQ(listener.heard, (std::vector<int>{0x200000, 64}));
    // Reset fires its event first and then drops the entries, on the manager's side and in the
    // listener's own list.
    EXPECT_TRUE(files->GetActiveEntries().empty());
    EXPECT_TRUE(listener.GetEventEntries().empty());
}

}  // namespace
