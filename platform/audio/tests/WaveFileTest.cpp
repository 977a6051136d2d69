/*
 * Checks the wave reader against files assembled in memory, both well formed and damaged, and
 * checks the encoder by reading its output back. WaveBuilder appends chunks in call order,
 * starting with Riff and then Format, and the finished bytes go to ReadWave. Sample bytes count up
 * from 0 while filler chunks hold 0x7f, so a reader that starts at the wrong offset gives itself
 * away by the values it returns.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/audio/WaveFile.h"
#include "platform/os/LittleEndian.h"

namespace platform::audio {
namespace {

// A wave file built chunk by chunk, so that tests can lay out what real
// files and broken ones hold.
class WaveBuilder {
public:
    // Writes the 12 header bytes. The size field stays 0, so these tests also expect the reader to
    // find its chunks without a true RIFF size.
    WaveBuilder& Riff() {
        Append("RIFF");
        U32(0);
        Append("WAVE");
        return *this;
    }
    // `size` must be at least 16, because the unsigned `size - 16` below would wrap. A size of 18
    // adds two zero bytes after the standard fields.
    WaveBuilder& Format(std::uint32_t size, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
        Append("fmt ");
        U32(size);
        U16(1);
        U16(channels);
        U32(rate);
        // Bytes per second, then bytes per frame: 22050 Hz mono at 16 bits gives 44100 and 2.
        U32(rate * channels * bits / 8);
        U16(static_cast<std::uint16_t>(channels * bits / 8));
        U16(bits);
        m_Bytes.resize(m_Bytes.size() + (size - 16), 0);
        return *this;
    }
    // The pad byte is written but not counted in the size field, as RIFF requires for chunks of
    // odd size.
    WaveBuilder& Chunk(const char* id, std::uint32_t size, bool pad) {
        Append(id);
        U32(size);
        m_Bytes.resize(m_Bytes.size() + size + (pad ? 1 : 0), 0x7f);
        return *this;
    }
    // The declared and the actual size are separate, so that a chunk can claim more bytes than the
    // file holds.
    WaveBuilder& Data(std::uint32_t declared, std::size_t actual) {
        Append("data");
        U32(declared);
        for (std::size_t i = 0; i < actual; ++i) {
            m_Bytes.push_back(static_cast<std::uint8_t>(i));
        }
        return *this;
    }
    const std::vector<std::uint8_t>& Bytes() const { return m_Bytes; }

private:
    // Copies the text without its terminator, so a chunk id takes exactly four bytes.
    void Append(const char* text) { m_Bytes.insert(m_Bytes.end(), text, text + std::strlen(text)); }
    void U16(std::uint16_t v) {
        // Grows first and takes the pointer afterwards, since resizing may move the storage.
        m_Bytes.resize(m_Bytes.size() + 2);
        os::PutU16(m_Bytes.data() + m_Bytes.size() - 2, v);
    }
    void U32(std::uint32_t v) {
        m_Bytes.resize(m_Bytes.size() + 4);
        os::PutU32(m_Bytes.data() + m_Bytes.size() - 4, v);
    }
    std::vector<std::uint8_t> m_Bytes;
};

// `sampleBytes` is what the reader should return, which can be less than the chunk declares.
struct LayoutCase {
    std::string name;
    std::vector<std::uint8_t> file;
    std::size_t sampleBytes;
};

TEST(WaveFileTest, FindsTheDataChunkInEveryLayout) {
    // The last two cases trim: 1000 declared bytes with 10 present give 10, and 9 bytes of 2-byte
    // frames give 8.
    const LayoutCase cases[] = {
        {"plain", WaveBuilder().Riff().Format(16, 1, 22050, 16).Data(8, 8).Bytes(), 8},
        {"LIST chunk first",
         WaveBuilder().Riff().Format(16, 1, 22050, 16).Chunk("LIST", 26, false).Data(8, 8).Bytes(), 8},
        {"18-byte format chunk", WaveBuilder().Riff().Format(18, 1, 22050, 16).Data(8, 8).Bytes(), 8},
        {"odd chunk with its pad",
         WaveBuilder().Riff().Format(16, 1, 22050, 16).Chunk("junk", 3, true).Data(8, 8).Bytes(), 8},
        {"data cut short", WaveBuilder().Riff().Format(16, 1, 22050, 16).Data(1000, 10).Bytes(), 10},
        {"half a frame at the end", WaveBuilder().Riff().Format(16, 1, 22050, 16).Data(9, 9).Bytes(), 8},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const WaveFile wave = ReadWave(c.file);
        ASSERT_TRUE(wave.hasData);
        EXPECT_EQ(wave.format.formatTag, 1);
        EXPECT_EQ(wave.format.channels, 1);
        EXPECT_EQ(wave.format.samplesPerSecond, 22050u);
        EXPECT_EQ(wave.format.bitsPerSample, 16);
        ASSERT_EQ(wave.samples.size(), c.sampleBytes);
        for (std::size_t i = 0; i < wave.samples.size(); ++i) {
            // Correct values from index 0 on show that the samples start right after the data
            // chunk's header.
            EXPECT_EQ(wave.samples[i], static_cast<std::uint8_t>(i));
        }
    }
}

TEST(WaveFileTest, WithoutADataChunkNamesWhereItStopped) {
    const std::vector<std::uint8_t> file =
        WaveBuilder().Riff().Format(16, 1, 22050, 16).Chunk("LIST", 4, false).Bytes();
    const WaveFile wave = ReadWave(file);
    EXPECT_FALSE(wave.hasData);
    // The header takes 12 bytes, the format chunk 24 and the LIST chunk 12, so the search should
    // end at 48.
    EXPECT_EQ(wave.endOffset, file.size());
    EXPECT_TRUE(wave.samples.empty());
}

TEST(WaveFileTest, AChunkSizeBeyondTheFileEndsTheSearch) {
    std::vector<std::uint8_t> file =
        WaveBuilder().Riff().Format(16, 1, 22050, 16).Chunk("LIST", 4, false).Bytes();
    // Offset 40 is the LIST chunk's size field. Added to the body's offset 44 in 32 bits, this
    // size would wrap to 28 and send the search backwards.
    os::PutU32(file.data() + 40, 0xFFFFFFF0u);
    const WaveFile wave = ReadWave(file);
    EXPECT_FALSE(wave.hasData);
    EXPECT_EQ(wave.endOffset, file.size());
}

TEST(WaveFileTest, AShortFileReadsItsMissingFieldsAsZero) {
    // Six bytes end well before the format tag at offset 20.
    const std::vector<std::uint8_t> file = {'R', 'I', 'F', 'F', 0, 0};
    const WaveFile wave = ReadWave(file);
    EXPECT_EQ(wave.format.formatTag, 0);
    EXPECT_EQ(wave.format.samplesPerSecond, 0u);
    EXPECT_FALSE(wave.hasData);
}

TEST(WaveFileTest, EncodedFilesReadBack) {
    // Three stereo frames, including both ends of the 16-bit range to catch lost signs or
    // clipping.
    const std::vector<std::int16_t> samples = {0, 1000, -1000, 32767, -32768, 5};
    const std::vector<std::uint8_t> file = EncodeWave(2, 44100, samples);
    const WaveFile wave = ReadWave(file);
    ASSERT_TRUE(wave.hasData);
    EXPECT_EQ(wave.format.channels, 2);
    EXPECT_EQ(wave.format.samplesPerSecond, 44100u);
    ASSERT_EQ(wave.samples.size(), 2 * samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Samples are stored low byte first. GetU16 joins the two bytes and the cast restores the
        // sign.
        EXPECT_EQ(static_cast<std::int16_t>(os::GetU16(wave.samples.data() + 2 * i)), samples[i]);
    }
}

}  // namespace
}  // namespace platform::audio
