/*
 * Loads each wave file listed in one table through the audio manager and checks that it is mono
 * and has samples. A second test opens the music bank, plays one cue by name and checks that it
 * streams.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioManager/AudioManagerPlatform.h"
#include "engine/audio/SoundData/SoundData.h"
#include "engine/audio/tests/AudioTestSupport.h"
#include "platform/os/Fatal.h"

namespace audio_test {
namespace {

// The sounds the game names, as the data set ships them: a missing or
// unplayable one would be fatal when its sound is made.
constexpr const wchar_t* kShippedSounds[] = {
    L"Level1\\Audio\\Steel\\st1_hrns.wav",
    L"Level1\\Audio\\Steel\\in1_brke.wav",
    L"Level1\\Audio\\Steel\\st1_rlfa.wav",
    L"Level1\\Audio\\Steel\\in1_lft.wav",
    L"Level1\\Audio\\Steel\\in1_lfte.wav",
    L"Level1\\Audio\\Steel\\Cr3.wav",
    L"Level1_LP\\Audio\\Steel\\st1_hrns.wav",
    L"Level1_LP\\Audio\\Steel\\in1_brke.wav",
    L"Level1_LP\\Audio\\Steel\\st1_rlfa.wav",
    L"Level1_LP\\Audio\\Steel\\in1_lft.wav",
    L"Level1_LP\\Audio\\Steel\\in1_lfte.wav",
    L"Level1_LP\\Audio\\Steel\\Cr3.wav",
    L"Common\\Audio\\03_instructions.wav",
    L"Common\\Audio\\levelup.wav",
    L"Common\\Audio\\Explosion\\explosion_small.wav",
    L"Common\\Audio\\Explosion\\SMLEXPL1.wav",
    L"Common\\Audio\\02_ram_appearL.wav",
};

using ShippedSoundsTest = RecordingAudioTest;

TEST_F(ShippedSoundsTest, EveryNamedSoundLoads) {
    for (const wchar_t* name : kShippedSounds) {
        SCOPED_TRACE(platform::os::ToUtf8(name));
        // The load and its checks run inside the capture, so a fatal error comes back as text; an
        // empty string means the file loaded. The trace above names the file, which lets the loop
        // report one bad sound and go on to the next.
        const std::string fatal = platform::os::CaptureFatalMessage([&] {
            const auto* data = static_cast<Tamber::Audio::tbSoundData*>(
                m_Manager->CreateSoundData(std::wstring(name) + L" SD", name, 0, 0, nullptr));
            EXPECT_EQ(data->GetFormat().channels, 1);
            EXPECT_FALSE(data->GetSamples().empty());
        });
        EXPECT_EQ(fatal, "");
    }
}

TEST_F(ShippedSoundsTest, TheMusicBankHoldsTheCuesTheGamePlays) {
    // An assertion, because the cue checks below mean nothing without the bank.
    ASSERT_EQ(m_Manager->LoadMusic(L"Level1\\Audio\\bg_music"), 1);
    EXPECT_EQ(m_Manager->GetCurrentCue(), 0);
    m_Manager->PlayMusicCue(L"FullGameMix1");
    EXPECT_EQ(m_Manager->GetCurrentCue(), 1);
    // Streaming is checked only after one manager update has followed the cue request.
    m_Manager->Update();
    EXPECT_TRUE(m_Manager->IsMusicStreaming());
}

}  // namespace
}  // namespace audio_test
