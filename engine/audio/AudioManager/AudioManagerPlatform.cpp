/*
 * Carries out the audio manager's slot, listener and music operations on one platform device. The
 * device and the music stream built over it are replaced as a pair, and a null device stands in
 * before Initialize and after EndDevice, so calls still have an object to reach. Music is held as
 * a bank of cues with a parallel list of decoded tracks, so one index serves both, and -1 means no
 * current cue. Loading and the request methods set flags that TickMusic acts on at a later Update,
 * while PlayMusicCue, StopMusic and SetMusicVolume take effect at once.
 */
#include "engine/audio/AudioManager/AudioManagerPlatform.h"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "engine/audio/Music/MusicStream.h"
#include "engine/audio/SoundData/AudioFiles.h"
#include "engine/audio/SoundData/SoundData.h"
#include "platform/audio/Device.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber::Audio {
namespace {

constexpr wchar_t kMenuCue[] = L"MenuMusic";
constexpr wchar_t kScaledCategory[] = L"Default";

// The slot must lie in 0 to kSlotCount - 1, since the array it indexes is not range-checked.
std::size_t Slot(int slot) {
    return static_cast<std::size_t>(slot);
}

}  // namespace

tbAudioManagerPlatform::tbAudioManagerPlatform() {
    // Initialize calls ClearMusic before it opens a device, and that needs a stream to stop.
    UseDevice(platform::audio::MakeNullDevice());
}

tbAudioManagerPlatform::~tbAudioManagerPlatform() {
    // The lists are emptied here and not left to the base destructor: by then m_Device is gone and
    // ReleaseDeviceBuffer has no implementation.
    DeleteSounds({}, 0);
    DeleteAllSoundData();
    ClearMusic();
}

int tbAudioManagerPlatform::Initialize() {
    tbAudioManager::Initialize();
    ClearMusic();
    m_SlotInUse.fill(0);
    UseDevice(platform::audio::OpenDevice());
    // The device stays installed even when it did not open, so later calls still have a target.
    return m_Device->IsOpen() ? 1 : kAudioFailed;
}

int tbAudioManagerPlatform::Update() {
    tbAudioManager::Update();
    if (IsMusicLoaded() != 0) {
        TickMusic();
    }
    return 1;
}

void tbAudioManagerPlatform::EndDevice() {
    ClearMusic();
    UseDevice(platform::audio::MakeNullDevice());
}

void tbAudioManagerPlatform::UseDevice(std::unique_ptr<platform::audio::Device> device) {
    // The stream refers to the old device, which the next assignment destroys, so it must go
    // first.
    m_Stream.reset();
    m_Device = std::move(device);
    m_Stream = std::make_unique<tbMusicStream>(*m_Device);
}

int tbAudioManagerPlatform::FreeSlot(int slot) {
    m_SlotInUse[Slot(slot)] = 0;
    m_Device->Stop(slot);
    return 1;
}

int tbAudioManagerPlatform::IsSlotPlaying(int slot) {
    return m_Device->IsPlaying(slot) ? 1 : 0;
}

int tbAudioManagerPlatform::SetSlotInUse(int slot, int flag) {
    // The flag is kept apart from the device's playing state; StopSlot leaves it set, while this
    // clears both.
    m_SlotInUse[Slot(slot)] = static_cast<std::uint8_t>(flag & 0xFF);
    return 1;
}

int tbAudioManagerPlatform::IsSlotInUse(int slot) {
    return m_SlotInUse[Slot(slot)];
}

int tbAudioManagerPlatform::StopSlot(int slot) {
    m_Device->Stop(slot);
    return 1;
}

int tbAudioManagerPlatform::SetSlotPosition(int slot, float x, float y, float z) {
    m_Device->SetPosition(slot, {x, y, z});
    return 1;
}

int tbAudioManagerPlatform::LoadSlot(int slot, tbISoundData* data) {
    // Null data fails the cast too, so it ends in kAudioFailed like a foreign implementation.
    auto* soundData = dynamic_cast<tbSoundData*>(data);
    if (soundData == nullptr) {
        return kAudioFailed;
    }
    // The device buffer is made at the first load and kept in the sound data, so later loads into
    // any slot attach the same one. Zero stands for no buffer yet.
    if (soundData->GetDeviceBuffer() == 0) {
        const tbWaveFormat& format = soundData->GetFormat();
        soundData->SetDeviceBuffer(m_Device->CreateBuffer(soundData->GetSamples(), format.channels,
                                                          static_cast<int>(format.samplesPerSecond)));
    }
    return m_Device->Attach(slot, soundData->GetDeviceBuffer()) ? 1 : kAudioFailed;
}

int tbAudioManagerPlatform::RewindSlot(int slot) {
    m_Device->Rewind(slot);
    return 1;
}

int tbAudioManagerPlatform::SetSlotMinDistance(int slot, float distance) {
    m_Device->SetMinDistance(slot, distance);
    return 1;
}

int tbAudioManagerPlatform::SetSlotMaxDistance(int slot, float distance) {
    m_Device->SetMaxDistance(slot, distance);
    return 1;
}

int tbAudioManagerPlatform::PlaySlot(int slot, int looping) {
    // Exactly 1 loops; another nonzero value plays once.
    m_Device->Play(slot, looping == 1);
    return 1;
}

int tbAudioManagerPlatform::SetListenerOrientation(float frontX, float frontY, float frontZ, float topX,
                                                   float topY, float topZ) {
    m_Device->SetListenerOrientation({frontX, frontY, frontZ}, {topX, topY, topZ});
    return 1;
}

int tbAudioManagerPlatform::SetListenerPosition(float x, float y, float z) {
    m_Device->SetListenerPosition({x, y, z});
    return 1;
}

int tbAudioManagerPlatform::CommitListener() {
    m_Device->Commit();
    return 1;
}

int tbAudioManagerPlatform::SetSlotVolume(int slot, float volume) {
    // With master volume 1, a volume of 1 gives 0, 0.5 gives 2000 - 4000 = -2000, and 0 gives
    // -4000.
    m_Device->SetVolume(slot, static_cast<int>(GetMasterVolume() * volume * 4000.0f) - 4000);
    return 1;
}

int tbAudioManagerPlatform::SetSlotFrequency(int slot, float factor) {
    // A factor of 0 gives 44000 Hz, and -0.5 gives -16500 + 44000 = 27500 Hz.
    m_Device->SetFrequency(slot, static_cast<int>(factor * 33000.0f + 44000.0f));
    return 1;
}

void tbAudioManagerPlatform::ReleaseDeviceBuffer(std::uint32_t buffer) {
    m_Device->DeleteBuffer(buffer);
}

// Drops the bank along with pending requests, so a request raised before a load does not carry
// over to the new bank. m_MusicVolume is kept and applies to the next bank.
void tbAudioManagerPlatform::ClearMusic() {
    m_Stream->Stop();
    m_Tracks.clear();
    m_Bank = {};
    m_CurrentCue = -1;
    m_BankReady = false;
    m_Prepared = false;
    m_NextSongRequested = false;
    m_ResumeRequested = false;
    SetMusicLoaded(0);
}

int tbAudioManagerPlatform::LoadMusic(std::wstring_view bank) {
    return LoadMusicBanks(bank);
}

int tbAudioManagerPlatform::LoadMusicBanks(std::wstring_view bank) {
    // Clearing before anything can fail is what makes each refusal below leave no music.
    ClearMusic();
    const std::wstring manifest = std::wstring(bank) + L".cues";
    const std::string source = platform::os::ToUtf8(manifest);
    const auto refuse = [&source](const std::string& message) {
        platform::os::LogWarningOnce("music bank " + source, "No music: " + message);
        return kAudioFailed;
    };
    const std::optional<std::vector<std::uint8_t>> text = ReadAudioFile(manifest);
    if (!text) {
        return refuse(source + ": the bank does not open");
    }
    tbMusicBank parsed;
    std::string error;
    if (!ParseMusicBank(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), source,
                        parsed, error)) {
        // The parser's error already names the source and line, so it is passed on as it is.
        return refuse(error);
    }
    std::vector<std::shared_ptr<const tbMusicTrack>> tracks;
    for (const tbMusicCue& cue : parsed.cues) {
        const std::optional<std::vector<std::uint8_t>> file = ReadAudioFile(cue.file);
        auto track = std::make_shared<tbMusicTrack>();
        // Preset because a file that does not open skips the decoder, which would otherwise fill
        // in the reason.
        std::string fault = "the file does not open";
        if (!file || !DecodeMusicTrack(*file, *track, fault)) {
            return refuse(
                fmt::format("{}:{}: {}: {}", source, cue.line, platform::os::ToUtf8(cue.file), fault));
        }
        tracks.push_back(std::move(track));
    }
    // Members change only after every track has decoded, so one bad file refuses the whole bank
    // and m_Tracks stays in step with the cues.
    m_Bank = std::move(parsed);
    m_Tracks = std::move(tracks);
    SetMusicLoaded(1);
    // A bank without this cue still loads; the index is then -1 and the first tick starts nothing.
    m_CurrentCue = m_Bank.FindCue(kMenuCue);
    m_BankReady = true;
    return 1;
}

float tbAudioManagerPlatform::CueGain(int index) const {
    const tbMusicCategory& category =
        m_Bank.categories[static_cast<std::size_t>(m_Bank.cues[static_cast<std::size_t>(index)].category)];
    // At a category volume of 0.8 and a music volume of 0.5, the scaled category gives 0.4, while
    // another category stays at 0.8.
    return category.name == kScaledCategory ? category.volume * m_MusicVolume : category.volume;
}

// The index must be valid, so callers test for -1 first.
void tbAudioManagerPlatform::StartCue(int index) {
    const tbMusicCue& cue = m_Bank.cues[static_cast<std::size_t>(index)];
    m_Device->SetStreamGain(CueGain(index));
    m_Stream->Start(m_Tracks[static_cast<std::size_t>(index)], cue.loop);
    platform::os::DebugOutput("Music: streaming the cue " + platform::os::ToUtf8(cue.name));
}

void tbAudioManagerPlatform::TickMusic() {
    // The exchange clears the flag as it reads it, so a loaded bank gets this first start once.
    if (std::exchange(m_BankReady, false)) {
        if (m_CurrentCue >= 0) {
            StartCue(m_CurrentCue);
        }
        m_Prepared = true;
    }
    // A request stays raised until the bank is prepared, and is used up even when there is no
    // current cue.
    if (m_NextSongRequested && m_Prepared) {
        m_NextSongRequested = false;
        if (m_CurrentCue >= 0) {
            StartCue(m_CurrentCue);
        }
    }
    if (m_ResumeRequested && m_Prepared) {
        m_ResumeRequested = false;
        m_Stream->Feed();
    }
    m_Stream->Feed();
}

bool tbAudioManagerPlatform::IsMusicStreaming() const {
    return m_Stream->IsActive();
}

int tbAudioManagerPlatform::StopMusic() {
    if (IsMusicLoaded() != 0) {
        // m_CurrentCue is kept, so RequestNextSong can start the same cue again.
        m_Stream->Stop();
    }
    return 1;
}

int tbAudioManagerPlatform::RequestNextSong() {
    m_NextSongRequested = true;
    return 1;
}

int tbAudioManagerPlatform::RequestMusicResume() {
    m_ResumeRequested = true;
    return 1;
}

int tbAudioManagerPlatform::PlayMusicCue(std::wstring_view cue) {
    if (IsMusicLoaded() == 0) {
        return 1;
    }
    // Stopping before the lookup is what leaves silence when the name is unknown.
    m_Stream->Stop();
    m_CurrentCue = m_Bank.FindCue(cue);
    if (m_CurrentCue >= 0) {
        StartCue(m_CurrentCue);
    }
    return 1;
}

int tbAudioManagerPlatform::SetMusicVolume(float volume) {
    m_MusicVolume = volume;
    // Without a current cue the volume is just stored, and StartCue applies it through CueGain.
    if (m_CurrentCue >= 0) {
        m_Device->SetStreamGain(CueGain(m_CurrentCue));
    }
    return 1;
}

}  // namespace Tamber::Audio
