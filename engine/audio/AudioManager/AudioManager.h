#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioManager/IAudioManager.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Process/ProcessList.h"
#include "engine/core/Singleton/Singleton.h"
#include "engine/core/Statistics/IStatistics.h"

namespace Tamber::Audio {

class tbAudioManagerPlatform;

// A play request: the element and the sound data to play on it (not owned).
struct tbSoundRequest {
    tbISoundElement* element = nullptr;
    tbISoundData* data = nullptr;
};

// The portable part of the audio manager: the sound and sound-data lists,
// the request queue and the slot scheduler. The buffer-slot, listener and
// music operations belong to tbAudioManagerPlatform, the class the
// application's table creates.
class tbAudioManager : public tbIAudioManager,
                       public tbProcess,
                       public tbEventManager,
                       public tbSingleton<tbAudioManager> {
public:
    static constexpr std::wstring_view kManagerName = L"tbAudioManager";
    using tbSingleton<tbAudioManager>::GetInstance;
    using tbSingleton<tbAudioManager>::PeekInstance;

    // The manager's page: the heading only.
    class tbAudioStatistics : public tbHeadingStatistics {
    public:
        tbAudioStatistics();
    };

    static constexpr int kRequestCapacity = 100;

    ~tbAudioManager() override;

    const std::wstring& GetName() const override { return m_Name; }
    int Initialize() override;
    int Update() override;
    int Render() override;
    int UnloadContext() override;
    int Reset() override;
    int Shutdown() override;

    int QueueRequest(tbISoundElement* element, tbISoundData* data) override;
    int CancelRequest(int, int) override { return 1; }
    int FreeSlot(int) override { return 1; }
    int GetRequestCount() override { return 1; }
    int SetMasterVolume(float volume) override;

    tbISound* FindSound(std::wstring_view name) override;
    tbISound* CreateSoundFromList(std::wstring name, const std::vector<tbSoundFile>& files, int deferred,
                                  tbIEventManager* eventManager) override;
    tbISound* CreateSound(std::wstring name, std::wstring waveFile, const void* sceneRecord, int deferred,
                          tbIEventManager* eventManager) override;
    int DeleteSound(tbISound* sound, int deferred) override;
    tbISoundData* FindSoundData(std::wstring_view name) override;
    tbISoundData* CreateSoundData(std::wstring name, std::wstring waveFile, int flag, int deferred,
                                  tbIEventManager* eventManager) override;
    int DeleteSoundData(tbISoundData* data, int deferred) override;

    // The mask-2 handler on the manager's own event manager: gives the slots
    // to the nearest 32 requests, keeps running slots in step, places the
    // listener at the active camera and empties the queue. Returns 1.
    int ScheduleBuffers(std::uintptr_t argument);
    // Empties the queue and subscribes ScheduleBuffers; returns 1.
    int RegisterScheduler();
    // Stops every queued element and empties the queue, then deletes (or
    // queues the deletion of) every sound of `context`; empty means all.
    void DeleteSounds(std::wstring_view context, int deferred);
    // Forgets every queued request of an element that is going away.
    void DropRequests(const tbISoundElement* element);
    // Gives a sound data's device buffer back; nothing without a device.
    virtual void ReleaseDeviceBuffer(std::uint32_t buffer) = 0;

    int GetQueuedRequestCount() const { return m_RequestCount; }
    const tbSoundRequest& GetRequest(int index) const { return m_Requests[static_cast<std::size_t>(index)]; }
    float GetMasterVolume() const { return m_MasterVolume; }
    int IsMusicLoaded() const { return m_MusicLoaded; }
    std::size_t GetSoundCount() const { return m_Sounds.Size(); }
    std::size_t GetSoundDataCount() const { return m_SoundData.Size(); }

protected:
    tbAudioManager();
    void SetMusicLoaded(int loaded) { m_MusicLoaded = loaded; }
    // Frees every slot and stops its source.
    void StopAllSlots();
    // Deletes the sound data left when the sounds are gone.
    void DeleteAllSoundData() { m_SoundData.Clear(); }
    // The platform's end of Shutdown: the music, then the device.
    virtual void EndDevice() = 0;

private:
    void StopQueuedElements();
    tbISound* CreateSoundFromDesc(const tbIParameters& desc, int deferred, tbIEventManager* eventManager);

    std::wstring m_Name = L"AudioManager";
    std::array<tbSoundRequest, kRequestCapacity> m_Requests{};
    int m_RequestCount = 0;
    tbProcessList m_Sounds;
    tbProcessList m_SoundData;
    int m_MusicLoaded = 0;
    float m_MasterVolume = 1.0f;
};

}  // namespace Tamber::Audio
