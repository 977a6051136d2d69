/*
 * Turns sound descriptions into 16-bit samples and measures them, then checks that a data set run
 * writes real wave files. Parse feeds text to the parser, SynthesizeSound renders the result, and
 * Frequency and Peak reduce the samples to numbers that can be compared within a tolerance. A
 * table of faulty texts pins the error messages, and the last test goes through files on disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cmake/TestFolder.h"
#include "platform/audio/WaveFile.h"
#include "platform/os/Files.h"
#include "tools/assetgen/DataLayout.h"
#include "tools/assetgen/SoundDescription.h"

namespace {

namespace fs = std::filesystem;
using tools::assetgen::SoundDescription;

SoundDescription Parse(const std::string& text) {
    SoundDescription d;
    std::string error;
    // Records a failure without stopping, because ASSERT cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(tools::assetgen::ParseSoundDescription(text, "S.txt", d, error)) << error;
    return d;
}

// Upward zero crossings per second of channel `channel`.
double Frequency(const std::vector<std::int16_t>& samples, int channels, int rate, int channel = 0) {
    int crossings = 0;
    // Stereo samples are interleaved, so a frame holds one sample for each channel.
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    for (std::size_t i = 1; i < frames; ++i) {
        // Counts a step from below zero to zero or above, so a sample of exactly 0 is not missed.
        // A wave that starts at zero has no crossing there, which can leave the count one short.
        if (samples[(i - 1) * channels + channel] < 0 && samples[i * channels + channel] >= 0) {
            ++crossings;
        }
    }
    return crossings * static_cast<double>(rate) / static_cast<double>(frames);
}

double Peak(const std::vector<std::int16_t>& samples, int channels, int channel) {
    int peak = 0;
    // Starts at the channel's own sample and skips the others. The result is a fraction of full
    // scale, and 0 for an empty list.
    for (std::size_t i = static_cast<std::size_t>(channel); i < samples.size(); i += channels) {
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    return peak / 32767.0;
}

TEST(SoundDescription, ATonePlaysItsFrequencyAtItsGain) {
    const SoundDescription d =
        Parse("output A\\a.wav\nrate 22050\nlength 1\ntone sine 441 0 1 0.5 # a tone\n");
    const std::vector<std::int16_t> samples = tools::assetgen::SynthesizeSound(d);
    ASSERT_EQ(samples.size(), 22050u);
    // Over one second a missed crossing costs 1 Hz, hence the margin of 2.
    EXPECT_NEAR(Frequency(samples, 1, 22050), 441.0, 2.0);
    EXPECT_NEAR(Peak(samples, 1, 0), 0.5, 0.01);
}

TEST(SoundDescription, AMelodyPlaysItsNotesOneStepEach) {
    const SoundDescription d = Parse("output a.wav\nlength 1\nmelody sine 0 0.5 0.5 : A4 -\n");
    // The rest makes no voice, so two steps leave one voice.
    ASSERT_EQ(d.voices.size(), 1u);
    EXPECT_NEAR(d.voices[0].frequency, 440.0, 1e-9);
    const std::vector<std::int16_t> samples = tools::assetgen::SynthesizeSound(d);
    // The text gives no rate, so the default of 22050 applies and a step of 0.5 seconds is 11025
    // samples. In that half second one missed crossing already costs 2 Hz.
    const std::vector<std::int16_t> first(samples.begin(), samples.begin() + 11025);
    EXPECT_NEAR(Frequency(first, 1, 22050), 440.0, 4.0);
    EXPECT_EQ(Peak(std::vector<std::int16_t>(samples.begin() + 11025, samples.end()), 1, 0), 0.0) << "a rest";
    // Equal temperament from A4 = 440: C4 is 9 semitones lower, 440 * 2^(-9/12) = 261.63, and Fs3
    // is 15 lower, 185.0.
    EXPECT_NEAR(Parse("output a.wav\nlength 1\nmelody sine 0 1 1 : C4\n").voices[0].frequency, 261.63, 0.01);
    EXPECT_NEAR(Parse("output a.wav\nlength 1\nmelody sine 0 1 1 : Fs3\n").voices[0].frequency, 185.0, 0.01);
}

TEST(SoundDescription, PanLeansAStereoVoiceToOneSide) {
    const SoundDescription d =
        Parse("output a.wav\nchannels 2\nlength 0.5\ntone square 100 0 0.5 0.5 pan -1\n");
    const std::vector<std::int16_t> samples = tools::assetgen::SynthesizeSound(d);
    ASSERT_EQ(samples.size(), 2u * 11025u);
    // Full left pan keeps the left channel at the plain gain, without a boost, and silences the
    // right one entirely.
    EXPECT_NEAR(Peak(samples, 2, 0), 0.5, 0.01);
    EXPECT_EQ(Peak(samples, 2, 1), 0.0);
}

TEST(SoundDescription, EnvelopesRampAndNoiseIsTheSameEveryTime) {
    const SoundDescription d = Parse("output a.wav\nlength 1\nnoise 0 1 0.8 attack 0.5 smooth 0.5\n");
    const std::vector<std::int16_t> samples = tools::assetgen::SynthesizeSound(d);
    // The first 1000 samples are about 45 ms of a 500 ms attack; a straight ramp would have
    // reached 0.8 * 1000 / 11025, about 0.07.
    EXPECT_LT(Peak(std::vector<std::int16_t>(samples.begin(), samples.begin() + 1000), 1, 0), 0.1);
    // The last 5000 samples lie past the attack. The bound is well under the gain of 0.8 because
    // smoothing lowers the noise's peaks.
    EXPECT_GT(Peak(std::vector<std::int16_t>(samples.end() - 5000, samples.end()), 1, 0), 0.3);
    EXPECT_EQ(samples, tools::assetgen::SynthesizeSound(d));
}

// The unnamed namespace keeps this apart from the struct of the same name in the texture tests.
struct BadCase {
    const char* text;
    const char* message;
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.message; }
};

class BadSoundDescriptionTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadSoundDescriptionTest, FailsNamingTheFileAndLine) {
    SoundDescription d;
    std::string error;
    EXPECT_FALSE(tools::assetgen::ParseSoundDescription(GetParam().text, "S.txt", d, error));
    EXPECT_EQ(error, GetParam().message);
    // The outputs must be empty even when a valid output line came before the faulty one.
    EXPECT_TRUE(d.outputs.empty());
}

// Voices are checked against the sound's length, so 'length' must come first, and a start of 2 in
// a sound of 1 second is refused. The pan case has a valid value but fails because the sound has
// the default single channel.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSoundDescriptionTest,
    ::testing::Values(
        BadCase{"output a.ogg\n", "S.txt:1: 'output' takes one data name ending in .wav"},
        BadCase{"rate 8000\n", "S.txt:1: 'rate' takes one value in its range"},
        BadCase{"channels 3\n", "S.txt:1: 'channels' takes one value in its range"},
        BadCase{"output a.wav\ntone sine 440 0 1 0.5\n", "S.txt:2: 'tone' comes after 'length'"},
        BadCase{"length 1\ntone hum 440 0 1 0.5\n",
                "S.txt:2: 'tone' needs a wave (sine, square, triangle, saw) and a frequency above 0"},
        BadCase{"length 1\ntone sine 440 0 1 2\n",
                "S.txt:2: start, length and gain must be numbers: start and length from 0, gain 0 to 1"},
        BadCase{"length 1\ntone sine 440 2 1 0.5\n", "S.txt:2: the voice starts after the sound ends"},
        BadCase{"length 1\ntone sine 440 0 1 0.5 pan 0.5\n",
                "S.txt:2: the option 'pan 0.5' is unknown or out of range here"},
        BadCase{"length 1\nnoise 0 1 0.5 attack\n", "S.txt:2: the option 'attack' has no value"},
        BadCase{"length 1\nmelody sine 0 0.5 0.5 : H4\n",
                "S.txt:2: 'H4' is not a note (C4, Fs3, Bb5) or a rest (-)"},
        BadCase{"length 1\nmelody sine 0 0.5 0.5 C4\n",
                "S.txt:2: 'melody' takes a wave, a start, a step and a gain, then ':' and its notes"},
        BadCase{"length 1\nbeep\n", "S.txt:2: unknown command 'beep'"},
        BadCase{"length 1\n", "S.txt: a sound needs an output and a length"}));

TEST(SoundDataSet, EveryOutputOfADescriptionGetsTheWaveFile) {
    const fs::path root = wc_test::FreshTempFolder("wc-assetgen-sounds");
    fs::create_directories(root / "src" / "Sounds");
    std::string error;
    // Backslashes in an output name separate folders, so the files are looked for below as
    // A/one.wav and B/two.wav.
    const std::string text = "output A\\one.wav\noutput B\\two.wav\nlength 0.1\ntone sine 440 0 0.1 0.5\n";
    ASSERT_TRUE(platform::os::WriteFileAtomically(
        root / "src" / "Sounds" / "s.txt", std::vector<std::uint8_t>(text.begin(), text.end()), error));
    ASSERT_TRUE(tools::assetgen::GenerateDataSet(root / "src", root / "out", error)) << error;
    for (const char* name : {"A/one.wav", "B/two.wav"}) {
        SCOPED_TRACE(name);
        const auto bytes = platform::os::ReadWholeFile(root / "out" / name, error);
        ASSERT_TRUE(bytes) << error;
        const platform::audio::WaveFile wave = platform::audio::ReadWave(*bytes);
        EXPECT_TRUE(wave.hasData);
        EXPECT_EQ(wave.format.channels, 1);
        EXPECT_EQ(wave.format.samplesPerSecond, 22050u);
        // The samples are held as bytes here: 0.1 seconds at 22050 is 2205 mono samples of two
        // bytes each.
        EXPECT_EQ(wave.samples.size(), 2u * 2205u);
    }
}

}  // namespace
