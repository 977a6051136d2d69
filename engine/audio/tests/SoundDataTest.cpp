/*
 * Checks which wave files the sound loader accepts and which ones end in a fatal message. Wave and
 * Chunk build the files in memory, the fixture writes them to disk, and Load passes the path to
 * the audio manager. Accepted files are compared by format and sample bytes, rejected ones by the
 * exact text of the captured message. The last test constructs the sound data directly, to reach
 * the check on its descriptor.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioManager/AudioManagerPlatform.h"
#include "engine/audio/SoundData/SoundData.h"
#include "engine/audio/tests/AudioTestSupport.h"
#include "platform/os/Fatal.h"
#include "platform/os/LittleEndian.h"
#include "platform/os/Text.h"

namespace audio_test {
namespace {

using Tamber::Audio::tbSoundData;

// A wave file: header, a format chunk of `formatSize` bytes, the chunks given
// and (unless `withData` is false) 8 bytes of samples.
std::vector<std::uint8_t> Wave(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                               std::uint16_t bits, std::uint32_t formatSize = 16,
                               const std::vector<std::uint8_t>& chunks = {}, bool withData = true) {
    // 12 bytes of RIFF header, 8 of chunk header, then the format body: 36 bytes for a format size
    // of 16, 38 for 18, where the two extra bytes stay zero.
    std::vector<std::uint8_t> file(20 + formatSize);
    // The length is given because the text holds zero bytes. The RIFF size stays zero in every
    // file built here.
    std::memcpy(file.data(), "RIFF\0\0\0\0WAVEfmt ", 16);
    platform::os::PutU32(file.data() + 16, formatSize);
    platform::os::PutU16(file.data() + 20, tag);
    platform::os::PutU16(file.data() + 22, channels);
    platform::os::PutU32(file.data() + 24, rate);
    // Bytes per second: 22050 mono samples of 16 bits give 22050 * 1 * 16 / 8 = 44100.
    platform::os::PutU32(file.data() + 28, rate * channels * bits / 8);
    platform::os::PutU16(file.data() + 32, static_cast<std::uint16_t>(channels * bits / 8));
    platform::os::PutU16(file.data() + 34, bits);
    // Extra chunks go between format and samples, so a loader has to step over them to find the
    // data.
    file.insert(file.end(), chunks.begin(), chunks.end());
    if (withData) {
        const std::uint8_t data[] = {'d', 'a', 't', 'a', 8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
        file.insert(file.end(), std::begin(data), std::end(data));
    }
    return file;
}

// The size field leaves out the pad byte, as RIFF requires for odd chunks: Chunk("junk", 5, true)
// is 8 + 5 + 1 = 14 bytes long but states 5.
std::vector<std::uint8_t> Chunk(const char* id, std::uint32_t size, bool pad) {
    std::vector<std::uint8_t> chunk(8 + size + (pad ? 1 : 0), 0x55);
    std::memcpy(chunk.data(), id, 4);
    platform::os::PutU32(chunk.data() + 4, size);
    return chunk;
}

// A valid descriptor of an unrelated type, used to fail the constructor's type check.
struct tbDescOther : Tamber::tbDesc<tbDescOther> {
    using tbDesc::tbDesc;
};

class SoundDataTest : public RecordingAudioTest {
protected:
    tbSoundData* Load(const std::wstring& file) {
        return static_cast<tbSoundData*>(m_Manager->CreateSoundData(file + L" SD", file, 0, 0, nullptr));
    }
};

TEST_F(SoundDataTest, PlayableFilesLoad) {
    struct Case {
        std::string name;
        std::vector<std::uint8_t> file;
        std::uint32_t rate;
    };
    // The rates 11025 and 48000 load, while 8000 and 96000 are refused in the next test. The other
    // cases vary the layout: a chunk before the data, an 18-byte format chunk, and an odd chunk
    // with its pad byte.
    const Case cases[] = {
        {"11025.wav", Wave(1, 1, 11025, 16), 11025},
        {"48000.wav", Wave(1, 1, 48000, 16), 48000},
        {"list.wav", Wave(1, 1, 22050, 16, 16, Chunk("LIST", 26, false)), 22050},
        {"fmt18.wav", Wave(1, 1, 22050, 16, 18), 22050},
        {"odd.wav", Wave(1, 1, 22050, 16, 16, Chunk("junk", 5, true)), 22050},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const tbSoundData* data = Load(WriteFile(c.name, c.file));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->GetFormat().samplesPerSecond, c.rate);
        EXPECT_EQ(data->GetFormat().averageBytesPerSecond, 2 * c.rate);
        EXPECT_EQ(data->GetFormat().blockAlign, 2);
        // An exact match shows that the samples start at the right byte: miscounting a skipped
        // chunk or its padding would shift them or lose the data chunk.
        EXPECT_EQ(data->GetSamples(), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    }
}

TEST_F(SoundDataTest, UnplayableFilesStopTheProgramWithTheirMessage) {
    struct Case {
        std::string name;
        std::vector<std::uint8_t> file;
        std::string message;
    };
    // Each of the first five cases spoils one property of an otherwise playable file. The sixth
    // ends after its LIST chunk with no data chunk, and the last has no bytes at all.
    const Case cases[] = {
        {"8000.wav", Wave(1, 1, 8000, 16), "Unsupported rate: "},
        {"96000.wav", Wave(1, 1, 96000, 16), "Unsupported rate: "},
        {"stereo.wav", Wave(1, 2, 22050, 16), "Wave file must be mono for 3D control: "},
        {"8bit.wav", Wave(1, 1, 22050, 8), "Unsupported bits: "},
        {"float.wav", Wave(3, 1, 22050, 16), "Invalid wave file format: "},
        {"nodata.wav", Wave(1, 1, 22050, 16, 16, Chunk("LIST", 4, false), false), "End of file reached: "},
        {"empty.wav", {}, "Invalid wave file format: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring file = WriteFile(c.name, c.file);
        EXPECT_EQ(platform::os::CaptureFatalMessage([&] { Load(file); }),
                  c.message + platform::os::ToUtf8(file) + "\n");
    }
}

TEST_F(SoundDataTest, AMissingFileStopsTheProgram) {
    // Only the path is made; nothing is written there.
    const std::wstring file = platform::os::FromUtf8((m_Folder / "missing.wav").string());
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { Load(file); }),
              "Sound did not load: " + platform::os::ToUtf8(file) + "\n");
}

TEST_F(SoundDataTest, ADescOfAnotherKindIsFatal) {
    const tbDescOther wrong(L"Wrong");
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { tbSoundData data(&wrong); }),
              "SoundData constructor error");
    // A null descriptor ends in the same message as one of the wrong type.
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { tbSoundData data(nullptr); }),
              "SoundData constructor error");
}

}  // namespace
}  // namespace audio_test
