/*
 * Tests music from the text of a bank up to audible output. The parser and the stream are tested
 * alone, the stream on a device that only logs. The manager tests write wave files and a bank to
 * disk, load it, and then alternate the manager's update with rendering on a loopback device,
 * judging the result by its loudness. Update must come before the render, since it is what starts
 * the stream and keeps it filled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioManager/AudioManagerPlatform.h"
#include "engine/audio/Music/MusicBank.h"
#include "engine/audio/Music/MusicStream.h"
#include "engine/audio/tests/AudioTestSupport.h"
#include "engine/audio/tests/RecordingDevice.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace audio_test {
namespace {

using Tamber::Audio::tbMusicBank;
using Tamber::Audio::tbMusicStream;
using Tamber::Audio::tbMusicTrack;

constexpr int kMixRate = 44100;

// The root mean square of the samples, with silence giving 0. A WriteTone tone peaks at 12000 of
// 32768, about 0.37, so its value is near 0.26 before any gain. That leaves wide room on both
// sides of the limits used below, 0.01 for sound and 0.0001 for silence.
float Loudness(const std::vector<float>& mixed) {
    double sum = 0.0;
    for (const float sample : mixed) {
        sum += static_cast<double>(sample) * sample;
    }
    // An empty render counts as silent and avoids a division by zero.
    return mixed.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(mixed.size())));
}

TEST(MusicBankTest, ReadsCategoriesAndCuesInLineOrder) {
    const std::string text =
        "# the bank\n"
        "category Default 1.0\n"
        "category Music 0.5\n"
        "\n"
        "cue MenuMusic Level1\\Audio\\menu.wav Default loop\n"
        "cue Jingle jingle.wav Music once  # short\n";
    tbMusicBank bank;
    std::string error;
    ASSERT_TRUE(Tamber::Audio::ParseMusicBank(text, "bank.cues", bank, error)) << error;
    ASSERT_EQ(bank.cues.size(), 2u);
    EXPECT_EQ(bank.FindCue(L"MenuMusic"), 0);
    EXPECT_EQ(bank.FindCue(L"Jingle"), 1);
    EXPECT_EQ(bank.FindCue(L""), -1);
    EXPECT_EQ(bank.cues[0].file, L"Level1\\Audio\\menu.wav");
    EXPECT_TRUE(bank.cues[0].loop);
    EXPECT_FALSE(bank.cues[1].loop);
    // A category is stored as an index in line order: Default is 0 and Music is 1.
    EXPECT_EQ(bank.cues[1].category, 1);
    // Lines count from 1 and include comments and blanks, so the sixth line of the text is the
    // Jingle cue.
    EXPECT_EQ(bank.cues[1].line, 6);
    EXPECT_FLOAT_EQ(bank.categories[1].volume, 0.5f);
}

TEST(MusicBankTest, ABadLineIsNamedByFileAndLine) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"category Default\n", "bank.cues:1: a category needs a name and a volume of 0 or more"},
        {"category Default loud\n", "bank.cues:1: a category needs a name and a volume of 0 or more"},
        {"category Default 1\ncue A a.wav Default twice\n",
         "bank.cues:2: a cue needs a name, a wave file, a category and loop or once"},
        {"cue A a.wav Default loop\n", "bank.cues:1: the category Default is not listed before the cue"},
        {"category D 1\ncue A a.wav D loop\ncue A b.wav D loop\n", "bank.cues:3: the cue A is listed twice"},
        {"song A\n", "bank.cues:1: unknown entry song"},
    };
    for (const Case& c : cases) {
        tbMusicBank bank;
        std::string error;
        EXPECT_FALSE(Tamber::Audio::ParseMusicBank(c.text, "bank.cues", bank, error));
        EXPECT_EQ(error, c.error);
        // A failed parse hands out no cues at all, even where a good cue came before the bad line,
        // as in the case with cue A listed twice.
        EXPECT_TRUE(bank.cues.empty());
    }
}

TEST(MusicStreamTest, ALoopWrapsInsideItsChunksAndOnceEnds) {
    for (const bool loop : {true, false}) {
        SCOPED_TRACE(loop);
        RecordingDevice device;
        auto track = std::make_shared<tbMusicTrack>();
        track->channels = 2;
        track->sampleRate = 22050;
        // 3000 frames of two 16-bit channels, 4 bytes a frame, make 12000 bytes.
        track->samples.assign(std::size_t{4} * 3000, 1);
        tbMusicStream stream(device);
        stream.Start(track, loop);
        if (loop) {
            // 22050 / 4 is 5512 frames. Chunks hold 2205 frames, a tenth of a second, so two give
            // 4410 and fall short, while three give 6615.
            EXPECT_GE(stream.GetQueuedFrames(), 22050u / 4) << "a quarter of a second ahead";
        }
        const std::vector<std::string> queued = device.Calls("queue");
        ASSERT_EQ(queued.size(), loop ? 3u : 2u);
        EXPECT_EQ(queued[0], "queue 8820 2 22050");
        // The first chunk takes 8820 of the 12000 bytes and leaves 3180. A looping track fills the
        // second chunk up with 5640 bytes from its start; a track played once queues the short
        // rest and stops there.
        EXPECT_EQ(queued[1], loop ? "queue 8820 2 22050" : "queue 3180 2 22050");
        EXPECT_TRUE(device.streamPlaying);
        EXPECT_TRUE(stream.IsActive());
    }
}

// The manager on the loopback device, with a bank of two short stereo tunes.
class MusicTest : public AudioTest {
protected:
    std::unique_ptr<platform::audio::Device> MakeDevice() override {
        auto device = platform::audio::OpenLoopbackDevice(kMixRate);
        // The manager takes over the device, so the test keeps only a plain pointer to it.
        m_Loopback = device.get();
        return device;
    }

    void SetUp() override {
        AudioTest::SetUp();
        // A fatal failure here keeps the test body from running, so the tests can use m_Loopback
        // without a check.
        ASSERT_NE(m_Loopback, nullptr) << "OpenAL Soft offers no loopback device";
        // The warning count outlives a single test, so it is reset for the test that compares it.
        platform::os::ResetWarningsForTests();
        // The menu tune lasts 0.2 s, which is 88 whole periods of 440 Hz, so its end joins its
        // start smoothly. The game tune lasts 0.1 s.
        m_Bank = WriteBank("bank",
                           "category Default 1.0\n"
                           "cue MenuMusic " +
                               ToUtf8(WriteTone("menu.wav", 22050, 4410, 2)) +
                               " Default loop\n"
                               "cue FullGameMix1 " +
                               ToUtf8(WriteTone("game.wav", 44100, 4410, 2)) + " Default once\n");
    }

    std::wstring WriteBank(const std::string& name, const std::string& text) {
        const std::wstring cues =
            WriteFile(name + ".cues", std::vector<std::uint8_t>(text.begin(), text.end()));
        // Cuts the five characters of ".cues", because LoadMusic takes the bank's name without its
        // extension.
        return cues.substr(0, cues.size() - 5);
    }

    static std::string ToUtf8(const std::wstring& text) { return platform::os::ToUtf8(text); }

    // What a frame of 1/30 s sounds like after the manager's update.
    float Tick() {
        // The update has to run first: it queues the samples that the render then mixes. One tick
        // renders 44100 / 30 = 1470 frames.
        m_Manager->Update();
        return Loudness(m_Loopback->Render(kMixRate / 30));
    }

    platform::audio::LoopbackDevice* m_Loopback = nullptr;
    std::wstring m_Bank;
};

TEST_F(MusicTest, MenuMusicSoundsFromTheFirstTick) {
    ASSERT_EQ(m_Manager->LoadMusic(m_Bank), 1);
    EXPECT_EQ(m_Manager->GetCurrentCue(), 0);
    // Loading only chooses the cue. A render without an update is still silent.
    EXPECT_LT(Loudness(m_Loopback->Render(kMixRate / 30)), 1e-4f);
    EXPECT_GT(Tick(), 0.01f);
    // Thirty ticks are one second, so the 0.2 s tune wraps about five times.
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_GT(Tick(), 0.01f) << "the loop wraps without a gap, frame " << frame;
    }
}

TEST_F(MusicTest, AnEmptyCueBeforeTheFirstTickMeansNothingStarts) {
    m_Manager->LoadMusic(m_Bank);
    // LoadMusic has already chosen MenuMusic, and the empty name takes that choice back before an
    // update could start it.
    m_Manager->PlayMusicCue(L"");
    EXPECT_EQ(m_Manager->GetCurrentCue(), -1);
    EXPECT_LT(Tick(), 1e-4f);
    EXPECT_FALSE(m_Manager->IsMusicStreaming());
}

TEST_F(MusicTest, PlayMusicCueSwitchesAtOnceAndAnUnknownNameLeavesSilence) {
    m_Manager->LoadMusic(m_Bank);
    Tick();
    m_Manager->PlayMusicCue(L"FullGameMix1");
    // Both tunes are the same tone, so loudness cannot tell them apart and the index has to show
    // the switch.
    EXPECT_EQ(m_Manager->GetCurrentCue(), 1);
    EXPECT_GT(Tick(), 0.01f);
    m_Manager->PlayMusicCue(L"NoSuchCue");
    EXPECT_EQ(m_Manager->GetCurrentCue(), -1);
    EXPECT_LT(Tick(), 1e-4f);
}

TEST_F(MusicTest, AOnceCueEnds) {
    m_Manager->LoadMusic(m_Bank);
    m_Manager->PlayMusicCue(L"FullGameMix1");
    // The tune's 4410 frames fill exactly three ticks, so ten run well past its end.
    for (int frame = 0; frame < 10; ++frame) {
        Tick();
    }
    EXPECT_LT(Tick(), 1e-4f);
    EXPECT_FALSE(m_Manager->IsMusicStreaming());
}

TEST_F(MusicTest, AStreamThatRanDryInALongFramePlaysOnAtTheNextTick) {
    m_Manager->LoadMusic(m_Bank);
    Tick();
    // One second without an update outlasts the roughly 0.3 s queued ahead, so the next render
    // finds nothing left to play.
    m_Loopback->Render(kMixRate);
    EXPECT_LT(Loudness(m_Loopback->Render(kMixRate / 30)), 1e-4f);
    EXPECT_GT(Tick(), 0.01f);
}

TEST_F(MusicTest, StopMusicSilencesAndDoesNothingBeforeABankIsLoaded) {
    // Stopping reports success even with no bank loaded.
    EXPECT_EQ(m_Manager->StopMusic(), 1);
    EXPECT_EQ(m_Manager->IsMusicLoaded(), 0);
    m_Manager->LoadMusic(m_Bank);
    Tick();
    m_Manager->StopMusic();
    EXPECT_LT(Tick(), 1e-4f);
}

TEST_F(MusicTest, TheMusicVolumeScalesTheDefaultCategory) {
    m_Manager->LoadMusic(m_Bank);
    Tick();
    const float full = Tick();
    m_Manager->SetMusicVolume(0.5f);
    // The first tick after the change is left out of the comparison. Dividing by the earlier
    // loudness cancels the level of the tone itself, and the tolerance covers frames that cut the
    // wave at different points.
    Tick();
    EXPECT_NEAR(Tick() / full, 0.5f, 0.05f);
}

TEST_F(MusicTest, ASecondBankReplacesTheFirst) {
    m_Manager->LoadMusic(m_Bank);
    Tick();
    const std::wstring second = WriteBank(
        "second", "category Default 1.0\ncue Other " + ToUtf8(WriteTone("other.wav", 22050, 4410, 1)) +
                      " Default loop\ncue MenuMusic " + ToUtf8(WriteTone("menu2.wav", 22050, 4410, 1)) +
                      " Default loop\n");
    ASSERT_EQ(m_Manager->LoadMusic(second), 1);
    // MenuMusic is second in this bank, so index 1 shows that loading picks the opening cue by
    // name and not by place.
    EXPECT_EQ(m_Manager->GetCurrentCue(), 1);
    EXPECT_GT(Tick(), 0.01f);
}

TEST_F(MusicTest, ABadOrMissingBankIsLoggedOnceAndLeavesNoMusic) {
    const std::wstring bad =
        WriteBank("bad", "category Default 1.0\ncue MenuMusic nowhere.wav Default loop\n");
    const std::wstring missing = m_Bank + L"-missing";
    // The bad bank comes twice, yet the count below is 2: its second failure adds no warning.
    for (const std::wstring& bank : {bad, missing, bad}) {
        EXPECT_EQ(m_Manager->LoadMusic(bank), Tamber::Audio::kAudioFailed);
        EXPECT_EQ(m_Manager->IsMusicLoaded(), 0);
        EXPECT_LT(Tick(), 1e-4f);
    }
    EXPECT_EQ(platform::os::WarningCount(), 2);
}

TEST_F(MusicTest, ANextSongRequestRestartsTheCurrentCue) {
    m_Manager->LoadMusic(m_Bank);
    m_Manager->RequestNextSong();
    EXPECT_GT(Tick(), 0.01f);
    m_Manager->StopMusic();
    // Stopping does not forget the current cue, so the request can start it again.
    m_Manager->RequestNextSong();
    EXPECT_GT(Tick(), 0.01f);
    m_Manager->RequestMusicResume();
    EXPECT_GT(Tick(), 0.01f);
}

TEST_F(MusicTest, ShutdownWhileStreamingReleasesTheStreamFirst) {
    m_Manager->LoadMusic(m_Bank);
    Tick();
    // TearDown shuts the manager down once more, so a second Shutdown must do no harm.
    m_Manager->Shutdown();
    EXPECT_EQ(m_Manager->IsMusicLoaded(), 0);
}

}  // namespace
}  // namespace audio_test
