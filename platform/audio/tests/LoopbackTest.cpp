/*
 * Plays synthesized tones through a loopback device and judges the mixed samples it hands back, so
 * no sound card or listening is needed. The fixture opens a fresh device per test, PlayTone starts
 * a looping sine on source 0, and Measure renders frames and reduces them to levels and a pitch.
 * Playback advances by the frames a test renders, so durations here are frame counts and not
 * waits. Position changes wait for Commit, while the volume and frequency tests expect their
 * changes without one. The last two tests need no fixture: they cover the null device and the
 * replaceable factory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/audio/Device.h"

namespace platform::audio {
namespace {

constexpr int kMixRate = 44100;
constexpr float kPi = 3.14159265f;

// Builds mono 16-bit samples as raw bytes, two per frame. The peak of 16000 is about half of the
// 16-bit range, so rounding cannot overflow the cast.
std::vector<std::uint8_t> Sine(float hertz, int sampleRate, int frames) {
    std::vector<std::uint8_t> bytes(2 * static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto value = static_cast<std::int16_t>(
            std::lround(16000.0f * std::sin(2.0f * kPi * hertz * static_cast<float>(i) /
                                            static_cast<float>(sampleRate))));
        std::memcpy(bytes.data() + static_cast<std::ptrdiff_t>(i) * 2, &value, 2);
    }
    return bytes;
}

// The side levels are root mean squares of the float samples, so they scale in proportion to
// amplitude.
struct Levels {
    float left = 0.0f;
    float right = 0.0f;
    // Upward zero crossings per second of the left channel.
    float frequency = 0.0f;
};

class LoopbackTest : public ::testing::Test {
protected:
    // The listener stands at the origin facing +z with +y up, which puts +x on its right. A fatal
    // failure here keeps the test body from running, so tests use m_Device without checking it.
    void SetUp() override {
        m_Device = OpenLoopbackDevice(kMixRate);
        ASSERT_NE(m_Device, nullptr) << "OpenAL Soft offers no loopback device";
        m_Device->SetListenerPosition({0.0f, 0.0f, 0.0f});
        m_Device->SetListenerOrientation({0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f});
        m_Device->Commit();
    }

    // A looping 1 kHz tone (or `hertz`) on source 0 at `position`.
    void PlayTone(const math::Vec3& position, float minimum = 10.0f, float hertz = 1000.0f,
                  int sampleRate = 22050) {
        // Passing the rate as the frame count makes one second of sound. A whole number of hertz
        // then fits whole cycles into the buffer, and the loop joins without a click that would
        // disturb the measurements.
        m_Buffer = m_Device->CreateBuffer(Sine(hertz, sampleRate, sampleRate), 1, sampleRate);
        ASSERT_NE(m_Buffer, 0u);
        ASSERT_TRUE(m_Device->Attach(0, m_Buffer));
        m_Device->SetPosition(0, position);
        m_Device->SetMinDistance(0, minimum);
        m_Device->SetMaxDistance(0, 1000.0f);
        m_Device->Play(0, true);
        m_Device->Commit();
    }

    // Mixes a settling tenth of a second, then measures a quarter of a second.
    Levels Measure() {
        // This output is thrown away, so that a gain or pitch change made just before does not
        // blend into the measured part.
        m_Device->Render(kMixRate / 10);
        const int frames = kMixRate / 4;
        const std::vector<float> mixed = m_Device->Render(frames);
        double left = 0.0;
        double right = 0.0;
        int crossings = 0;
        for (int i = 0; i < frames; ++i) {
            // The mix is interleaved stereo: frame 3 has its left sample at index 6 and its right
            // one at 7.
            const std::size_t at = 2 * static_cast<std::size_t>(i);
            left += mixed[at] * mixed[at];
            right += mixed[at + 1] * mixed[at + 1];
            // The first frame has no predecessor, and `at - 2` would wrap around there.
            if (i > 0 && mixed[at - 2] < 0.0f && mixed[at] >= 0.0f) {
                ++crossings;
            }
        }
        // A quarter second is counted, so the factor 4 gives hertz: 250 crossings become 1000. One
        // crossing more or less moves the result by 4 Hz, which the tests' tolerances must allow
        // for.
        return {static_cast<float>(std::sqrt(left / frames)), static_cast<float>(std::sqrt(right / frames)),
                static_cast<float>(crossings) * 4.0f};
    }

    // Combines both sides by power, so that panning matters less than in either side alone. Each
    // call moves playback on by 0.35 seconds.
    float Loudness() {
        const Levels levels = Measure();
        return std::hypot(levels.left, levels.right);
    }

    std::unique_ptr<LoopbackDevice> m_Device;
    BufferHandle m_Buffer = 0;
};

TEST_F(LoopbackTest, ASourceOnTheEngineRightIsLouderOnTheRight) {
    PlayTone({10.0f, 0.0f, 0.0f});
    const Levels levels = Measure();
    EXPECT_GT(levels.right, 0.01f);
    EXPECT_GT(levels.right, 2.0f * levels.left);
}

TEST_F(LoopbackTest, ASourceAheadIsHeardWhenTheListenerFacesIt) {
    // Set before PlayTone, whose Commit covers the new orientation too.
    m_Device->SetListenerOrientation({1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    PlayTone({0.0f, 0.0f, 10.0f});
    const Levels levels = Measure();
    // Facing +x, a source at +z is on the engine's left.
    EXPECT_GT(levels.left, 2.0f * levels.right);
}

TEST_F(LoopbackTest, MinusTwoThousandIsATenthOfTheAmplitude) {
    PlayTone({0.0f, 0.0f, 1.0f});
    const float full = Loudness();
    // The volume counts hundredths of a decibel: -2000 is -20 dB, and 10^(-20/20) is 0.1.
    m_Device->SetVolume(0, -2000);
    const float quiet = Loudness();
    EXPECT_NEAR(quiet / full, 0.1f, 0.005f);
    // The ratio would return to 1 if a value above 0 were clamped to full volume instead of
    // ignored.
    m_Device->SetVolume(0, 500);
    EXPECT_NEAR(Loudness() / full, 0.1f, 0.005f) << "a volume above 0 keeps the old gain";
}

TEST_F(LoopbackTest, AFrequencyInHertzIsAgainstTheBuffersOwnRate) {
    PlayTone({0.0f, 0.0f, 1.0f}, 10.0f, 500.0f, 22050);
    EXPECT_NEAR(Measure().frequency, 500.0f, 10.0f);
    // Played at 44000 instead of 22050 frames per second, the 500 Hz tone rises to about 998 Hz.
    m_Device->SetFrequency(0, 44000);
    EXPECT_NEAR(Measure().frequency, 500.0f * 44000.0f / 22050.0f, 15.0f);
}

TEST_F(LoopbackTest, ARewindKeepsAPlayingSourcePlaying) {
    PlayTone({0.0f, 0.0f, 1.0f});
    m_Device->Render(1000);
    m_Device->Rewind(0);
    EXPECT_TRUE(m_Device->IsPlaying(0));
    EXPECT_GT(Loudness(), 0.01f);
}

TEST_F(LoopbackTest, TwiceTheMinimumDistanceHalvesTheAmplitude) {
    PlayTone({0.0f, 0.0f, 10.0f}, 10.0f);
    const float near = Loudness();
    // The distance goes from the minimum, 10, to twice that, and the expected gain is 10 / 20 =
    // 0.5.
    m_Device->SetPosition(0, {0.0f, 0.0f, 20.0f});
    EXPECT_NEAR(Loudness(), near, near * 0.01f) << "deferred until the commit";
    m_Device->Commit();
    EXPECT_NEAR(Loudness() / near, 0.5f, 0.025f);
}

TEST_F(LoopbackTest, AOneShotEnds) {
    // 2205 frames last a tenth of a second, so the quarter second rendered below outlasts them.
    const BufferHandle buffer = m_Device->CreateBuffer(Sine(1000.0f, 22050, 2205), 1, 22050);
    ASSERT_TRUE(m_Device->Attach(1, buffer));
    m_Device->Play(1, false);
    EXPECT_TRUE(m_Device->IsPlaying(1));
    m_Device->Render(kMixRate / 4);
    EXPECT_FALSE(m_Device->IsPlaying(1));
}

TEST_F(LoopbackTest, RefusesSamplesItCannotPlay) {
    // Three bytes are one and a half 16-bit samples. The other refusals are zero channels, a zero
    // rate and buffer handle 0.
    const std::vector<std::uint8_t> three(3);
    EXPECT_EQ(m_Device->CreateBuffer(three, 1, 22050), 0u);
    EXPECT_EQ(m_Device->CreateBuffer(Sine(1.0f, 22050, 4), 0, 22050), 0u);
    EXPECT_EQ(m_Device->CreateBuffer(Sine(1.0f, 22050, 4), 1, 0), 0u);
    EXPECT_FALSE(m_Device->Attach(2, 0));
}

TEST_F(LoopbackTest, DeletingABufferStopsItsSource) {
    PlayTone({0.0f, 0.0f, 1.0f});
    m_Device->DeleteBuffer(m_Buffer);
    EXPECT_FALSE(m_Device->IsPlaying(0));
    EXPECT_LT(Loudness(), 1e-4f);
}

TEST_F(LoopbackTest, TheStreamPlaysItsChunksInOrderAndResumesAfterRunningDry) {
    // A tenth of a second holds exactly 50 cycles of 500 Hz, so two chunks in a row join smoothly.
    const std::vector<std::uint8_t> chunk = Sine(500.0f, 22050, 2205);
    ASSERT_TRUE(m_Device->QueueStream(chunk, 1, 22050));
    ASSERT_TRUE(m_Device->QueueStream(chunk, 1, 22050));
    m_Device->PlayStream();
    EXPECT_TRUE(m_Device->IsStreamPlaying());
    m_Device->Render(kMixRate / 2);
    EXPECT_FALSE(m_Device->IsStreamPlaying()) << "two tenths of a second ran dry";
    // Both chunks have been played by now, and the count returned is the number of buffers taken
    // back.
    EXPECT_EQ(m_Device->ReclaimStream(), 2);
    // One full second, so that the stream outlasts the 0.35 seconds that Loudness renders.
    ASSERT_TRUE(m_Device->QueueStream(Sine(500.0f, 22050, 22050), 1, 22050));
    m_Device->PlayStream();
    EXPECT_GT(Loudness(), 0.01f);
    m_Device->StopStream();
    EXPECT_FALSE(m_Device->IsStreamPlaying());
    EXPECT_LT(Loudness(), 1e-4f);
}

TEST(NullDeviceTest, AttachesNothing) {
    const std::unique_ptr<Device> device = MakeNullDevice();
    EXPECT_FALSE(device->IsOpen());
    EXPECT_EQ(device->CreateBuffer(Sine(1.0f, 22050, 4), 1, 22050), 0u);
    // Even a handle other than 0 is refused.
    EXPECT_FALSE(device->Attach(0, 1));
    EXPECT_FALSE(device->QueueStream(Sine(1.0f, 22050, 4), 1, 22050));
}

TEST(DeviceFactoryTest, ReplacesTheDefaultDeviceUntilReset) {
    SetDeviceFactory([] { return MakeNullDevice(); });
    EXPECT_FALSE(OpenDevice()->IsOpen());
    // Setting a factory returns the one it replaces, here the lambda from above, hence true. The
    // empty factory also restores the default for tests that run later in the same process.
    EXPECT_TRUE(static_cast<bool>(SetDeviceFactory({})));
}

}  // namespace
}  // namespace platform::audio
