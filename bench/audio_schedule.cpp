/*
 * Times one frame of audio scheduling, from queued requests to the manager's update. Setup writes
 * a short wave file, brings up the root, installs a loopback device factory and makes one looping
 * element per request slot, all from one sound. Each iteration then moves the elements, queues
 * them and updates the manager. Teardown goes in reverse: manager, factory, root, file.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioManager/AudioManagerPlatform.h"
#include "engine/audio/Sound/Sound.h"
#include "engine/audio/SoundElement/SoundElement.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/testing/TestManagers.h"
#include "platform/audio/Device.h"
#include "platform/audio/WaveFile.h"
#include "platform/os/Files.h"
#include "platform/os/Text.h"

namespace {

// One frame of the scheduler at its capacity: 100 requests at scattered
// distances, the nearest 32 on the loopback device's sources.
void ScheduleAHundredRequests(benchmark::State& state) {
    // The process id in the name keeps two runs at once from writing and removing the same file.
    const std::filesystem::path wave =
        std::filesystem::temp_directory_path() / ("wc-bench-audio-" + std::to_string(::getpid()) + ".wav");
    std::string error;
    platform::os::WriteFileAtomically(
        wave, platform::audio::EncodeWave(1, 22050, std::vector<std::int16_t>(2205)), error);
    Tamber::Testing::tbTestManagers managers;
    managers.WithCamera();
    Tamber::TamberInitDirectX(nullptr, nullptr, 640, 480, 0);
    platform::audio::SetDeviceFactory([] { return platform::audio::OpenLoopbackDevice(44100); });
    Tamber::Audio::tbAudioManager* manager =
        managers.Create<Tamber::Audio::tbAudioManager, Tamber::Audio::tbAudioManagerPlatform>();
    manager->Initialize();
    auto* sound = static_cast<Tamber::Audio::tbSound*>(
        manager->CreateSound(L"Bench", platform::os::FromUtf8(wave.string()), nullptr, 0, nullptr));
    std::vector<Tamber::Audio::tbSoundElement*> elements;
    for (int i = 0; i < Tamber::Audio::tbAudioManager::kRequestCapacity; ++i) {
        auto* instance = static_cast<Tamber::Audio::tbSoundInstance*>(
            sound->CreateInstance(L"I" + std::to_wstring(i), {}, {1.0f, 1.0f, 1.0f}, {}, 0));
        elements.push_back(instance->GetSoundGroup(0)->GetSoundElement(0));
        // The clip lasts 2205 / 22050 = 0.1 s, so without looping it could end during the run.
        elements.back()->SetLooping(1);
    }
    int frame = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < elements.size(); ++i) {
            // 37 shares no factor with 100, so 100 elements get 100 different distances from 0 to
            // 99. Element 3 gets 111 % 100 = 11 at frame 0 and 12 at frame 1.
            elements[i]->SetDistance(static_cast<float>((i * 37 + static_cast<std::size_t>(frame)) % 100));
            manager->QueueRequest(elements[i], sound->GetGroup(0)->GetSoundData());
        }
        manager->Update();
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(elements.size()));
    manager->Shutdown();
    platform::audio::SetDeviceFactory({});
    Tamber::Tamber::GetInstance()->Shutdown();
    std::filesystem::remove(wave);
}
BENCHMARK(ScheduleAHundredRequests);

}  // namespace
