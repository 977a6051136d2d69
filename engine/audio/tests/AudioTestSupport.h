#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cmake/TestFolder.h"
#include "engine/audio/AudioManager/AudioManagerPlatform.h"
#include "engine/audio/tests/RecordingDevice.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/core/Singleton/OwnedManager.h"
#include "engine/testing/TestManagers.h"
#include "platform/audio/Device.h"
#include "platform/audio/WaveFile.h"
#include "platform/os/Files.h"
#include "platform/os/Text.h"

namespace audio_test {

// A root without a display, the camera manager as its core camera manager,
// and an audio manager initialised on the device `MakeDevice` returns. Wave
// files are written to a folder of the test's own and named by absolute path.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Folder = wc_test::FreshTempFolder("wc-audio-tests");
        m_Managers.WithCamera();
        Tamber::TamberInitDirectX(nullptr, nullptr, 640, 480, 0);
        platform::audio::SetDeviceFactory([this] { return MakeDevice(); });
        CreateAudioManager();
        m_InitializeResult = m_Manager->Initialize();
    }

    void TearDown() override {
        if (m_Audio.has_value()) {
            m_Manager->Shutdown();
            m_Audio.reset();
        }
        platform::audio::SetDeviceFactory({});
        Tamber::Tamber::GetInstance()->Shutdown();
    }

    virtual std::unique_ptr<platform::audio::Device> MakeDevice() = 0;

    // A new audio manager, not initialised, in place of the one there was.
    void CreateAudioManager() {
        m_Audio.reset();
        m_Manager = m_Audio.emplace().Get();
    }

    // Writes `bytes` as `name` in the test's folder; returns its data name.
    std::wstring WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::string error;
        EXPECT_TRUE(platform::os::WriteFileAtomically(m_Folder / name, bytes, error)) << error;
        return platform::os::FromUtf8((m_Folder / name).string());
    }

    // A mono 16-bit tone of `frames` at `rate`.
    std::wstring WriteTone(const std::string& name, int rate = 22050, int frames = 2205, int channels = 1) {
        std::vector<std::int16_t> samples(static_cast<std::size_t>(frames * channels));
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const std::size_t frame = i / static_cast<std::size_t>(channels);
            samples[i] = static_cast<std::int16_t>(
                std::lround(12000.0 * std::sin(6.2831853 * 440.0 * static_cast<double>(frame) / rate)));
        }
        return WriteFile(name, platform::audio::EncodeWave(channels, rate, samples));
    }

    std::filesystem::path m_Folder;
    Tamber::Testing::tbTestManagers m_Managers;
    std::optional<
        Tamber::tbOwnedManager<Tamber::Audio::tbAudioManager, Tamber::Audio::tbAudioManagerPlatform>>
        m_Audio;
    Tamber::Audio::tbAudioManagerPlatform* m_Manager = nullptr;
    int m_InitializeResult = 0;
};

// An AudioTest on a recording device, which the test reads as m_Device.
class RecordingAudioTest : public AudioTest {
protected:
    std::unique_ptr<platform::audio::Device> MakeDevice() override {
        auto device = std::make_unique<RecordingDevice>();
        m_Device = device.get();
        return device;
    }

    RecordingDevice* m_Device = nullptr;
};

}  // namespace audio_test
