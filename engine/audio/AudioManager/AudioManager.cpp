/*
 * Shares a fixed set of hardware slots among the sound elements that ask to be heard. Elements
 * queue requests; Update fires the event that ScheduleBuffers is subscribed to, which sorts the
 * queue by distance, gives the nearest requests slots, sends changed values and empties the queue.
 * Sounds and sound data live in two process lists, filled and emptied through the root's process
 * calls. Initialize has to come before any creation, since it registers the creators, and before
 * Update can schedule anything.
 */
#include "engine/audio/AudioManager/AudioManager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/audio/AudioManager/AudioManagerPlatform.h"
#include "engine/audio/Sound/Sound.h"
#include "engine/audio/SoundData/SoundData.h"
#include "engine/audio/SoundData/SoundDescs.h"
#include "engine/audio/SoundElement/ISoundElement.h"
#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Process/Creator.h"
#include "engine/core/Root/Tamber.h"
#include "engine/core/Statistics/IStatisticsManager.h"

namespace Tamber::Audio {
namespace {

// One request per slot at most, so the served requests can never outnumber the slots.
constexpr int kServedRequests = kSlotCount;

// Exact comparison: the smallest change in one coordinate counts as a move.
bool SamePosition(const float* a, const float* b) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

::Tamber::Tamber* Root() {
    return ::Tamber::Tamber::GetInstance();
}

}  // namespace

tbIAudioManager* tbIAudioManager::PeekInstance() {
    return tbAudioManager::PeekInstance();
}

tbAudioManager::tbAudioStatistics::tbAudioStatistics()
    : tbHeadingStatistics(L"******************** Audio Statistics ********************") {}

tbAudioManager::tbAudioManager() = default;

// Sounds go before sound data, the same order as in Shutdown.
tbAudioManager::~tbAudioManager() {
    m_Sounds.Clear();
    m_SoundData.Clear();
}

int tbAudioManager::Initialize() {
    Statistics::tbIStatisticsManager::GetInstance()->AddStatistics(std::make_unique<tbAudioStatistics>());
    // These names must match the ones passed to CreateProcess in CreateSoundFromDesc and
    // CreateSoundData.
    Root()->RegisterCreator(L"tbSound", std::make_unique<tbProcessCreator<tbSound>>());
    Root()->RegisterCreator(L"tbSoundData", std::make_unique<tbProcessCreator<tbSoundData>>());
    return RegisterScheduler();
}

int tbAudioManager::Update() {
    Fire(Events::kApplyQueuedAndUpdate);
    return 1;
}

int tbAudioManager::Render() {
    Fire(Events::kRender);
    return 1;
}

// Deletes, deferred, just the sounds of the root's current context; if that context is empty,
// DeleteSounds takes it to mean every sound.
int tbAudioManager::UnloadContext() {
    Fire(Events::kUnloadContext);
    DeleteSounds(Root()->GetContext(), 1);
    return 1;
}

// Ends with every sound deleted and every slot stopped but, unlike Shutdown, leaves the sound data
// and the device alone. The scheduler is subscribed again last, because the event manager has been
// cleared by then.
int tbAudioManager::Reset() {
    Fire(Events::kReset);
    DeleteSounds({}, 0);
    StopAllSlots();
    tbEventManager::Clear();
    ReleaseEvents();
    return RegisterScheduler();
}

int tbAudioManager::Shutdown() {
    Fire(Events::kShutdown);
    DeleteSounds({}, 0);
    StopAllSlots();
    DeleteAllSoundData();
    EndDevice();
    return 1;
}

void tbAudioManager::StopAllSlots() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        SetSlotInUse(slot, 0);
        StopSlot(slot);
    }
}

// When the queue is full the request is left out; the result is 1 either way.
int tbAudioManager::QueueRequest(tbISoundElement* element, tbISoundData* data) {
    if (m_RequestCount < kRequestCapacity) {
        m_Requests[static_cast<std::size_t>(m_RequestCount++)] = {element, data};
    }
    return 1;
}

// Closes the gaps while keeping the order of the other requests, then blanks the freed tail so no
// old pointer stays behind. With five requests, two of them for this element, the count becomes 3
// and entries 3 and 4 are cleared.
void tbAudioManager::DropRequests(const tbISoundElement* element) {
    const auto begin = m_Requests.begin();
    const auto end = std::remove_if(begin, begin + m_RequestCount,
                                    [element](const tbSoundRequest& r) { return r.element == element; });
    std::fill(end, begin + m_RequestCount, tbSoundRequest{});
    m_RequestCount = static_cast<int>(end - begin);
}

int tbAudioManager::SetMasterVolume(float volume) {
    m_MasterVolume = volume;
    return 1;
}

// Shared by Initialize and Reset, so both start with an empty queue.
int tbAudioManager::RegisterScheduler() {
    m_RequestCount = 0;
    Subscribe(Events::kUpdate, MakeDelegate(this, &tbAudioManager::ScheduleBuffers), this);
    return 1;
}

// Runs once per update event, in a fixed order: sort, stop the surplus, free finished slots, serve
// the nearest, then move the listener. Freeing comes before serving so that a slot released here
// can be taken in the same pass.
int tbAudioManager::ScheduleBuffers(std::uintptr_t) {
    const int n = m_RequestCount;
    // Exchange sort, nearest first: distances 30, 10, 20 become 10, 30, 20 after the first round
    // and 10, 20, 30 after the second.
    for (int p = 0; p + 1 < n; ++p) {
        for (int j = p + 1; j < n; ++j) {
            if (m_Requests[j].element->GetDistance() < m_Requests[p].element->GetDistance()) {
                std::swap(m_Requests[j], m_Requests[p]);
            }
        }
    }
    // After the sort these are the farthest requests: with three more requests than slots, the
    // last three are stopped if playing.
    for (int k = kServedRequests; k < n; ++k) {
        if (m_Requests[k].element->IsPlaying() == 1) {
            m_Requests[k].element->Stop();
        }
    }
    const int served = std::min(n, kServedRequests);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (IsSlotInUse(slot) != 1) {
            continue;
        }
        const bool owned = std::any_of(
            m_Requests.begin(), m_Requests.begin() + served,
            [slot](const auto& r) { return r.element != nullptr && r.element->GetBufferSlot() == slot; });
        // A slot is released only if no served element holds it, the requests fit the slots and
        // its sound has ended; one still playing is left to finish.
        if (!owned && n <= kServedRequests && IsSlotPlaying(slot) == 0) {
            SetSlotInUse(slot, 0);
            StopSlot(slot);
        }
    }
    for (int k = 0; k < served; ++k) {
        tbISoundElement* element = m_Requests[k].element;
        if (element == nullptr) {
            continue;
        }
        int slot = element->GetBufferSlot();
        if (element->IsPlaying() == 1) {
            // A playing element keeps its slot, and its position is sent only if it differs from
            // the last one sent.
            if (!SamePosition(element->GetSoundPosition(), element->GetSentPosition())) {
                const float* p = element->GetSoundPosition();
                SetSlotPosition(slot, p[0], p[1], p[2]);
            }
        } else {
            // Takes the lowest-numbered free slot; with none free the element stays silent and
            // must be queued again to get another try.
            slot = 0;
            while (slot < kSlotCount && IsSlotInUse(slot) != 0) {
                ++slot;
            }
            if (slot == kSlotCount) {
                continue;
            }
            element->SetBufferSlot(slot);
            // On a failed load the slot is not marked in use, so the next request in this pass can
            // take it.
            if (LoadSlot(slot, m_Requests[k].data) != 1) {
                continue;
            }
            RewindSlot(slot);
            const float* p = element->GetSoundPosition();
            SetSlotPosition(slot, p[0], p[1], p[2]);
            SetSlotMinDistance(slot, element->GetMinDistance());
            SetSlotMaxDistance(slot, element->GetMaxDistance());
            PlaySlot(slot, element->IsLooping() == 1 ? 1 : 0);
            SetSlotInUse(slot, 1);
            element->SetPlaying(1);
            // Starting values for the comparisons below: a volume of 0.5 differs from 1 and is
            // sent at once, while a volume of 1 or a frequency of 0 sends nothing.
            element->SetSentVolume(1.0f);
            element->SetSentFrequency(0.0f);
        }
        if (element->GetVolume() != element->GetSentVolume()) {
            element->SetSentVolume(element->GetVolume());
            if (IsSlotInUse(slot) == 1) {
                SetSlotVolume(slot, element->GetVolume());
            }
        }
        if (element->GetFrequency() != element->GetSentFrequency()) {
            element->SetSentFrequency(element->GetFrequency());
            if (IsSlotInUse(slot) == 1) {
                SetSlotFrequency(slot, element->GetFrequency());
            }
        }
        // The request is cleared as it is served, so one request rewinds once.
        if (element->GetRewindRequest() == 1) {
            element->SetRewindRequest(0);
            RewindSlot(slot);
        }
    }
    // Without an active camera the listener is left as it was. Orientation and position are both
    // set before the single commit.
    if (const tbICamera* camera = tbICameraManager::GetInstance()->GetActiveCamera()) {
        const platform::math::Vec3& front = camera->GetDirection();
        const platform::math::Vec3& top = camera->GetUp();
        const platform::math::Vec3 position = camera->GetPosition();
        SetListenerOrientation(front.x, front.y, front.z, top.x, top.y, top.z);
        SetListenerPosition(position.x, position.y, position.z);
        CommitListener();
    }
    // Requests last for one pass; an element that wants to go on being served has to queue itself
    // again.
    m_RequestCount = 0;
    return 1;
}

// Empties the queue as well, since its raw pointers must not outlive the elements they point to.
void tbAudioManager::StopQueuedElements() {
    for (int k = 0; k < m_RequestCount; ++k) {
        if (m_Requests[k].element != nullptr) {
            m_Requests[k].element->Stop();
        }
    }
    m_RequestCount = 0;
}

// An empty context matches every sound. Queued elements are stopped first whatever their context,
// so the queue holds no pointer to a sound about to go. The loop walks a snapshot because
// DeleteProcess is handed m_Sounds itself.
void tbAudioManager::DeleteSounds(std::wstring_view context, int deferred) {
    StopQueuedElements();
    for (tbIProcess* sound : m_Sounds.Snapshot()) {
        if (!context.empty() && context != sound->GetContext()) {
            continue;
        }
        Root()->DeleteProcess(sound, deferred, &m_Sounds);
    }
}

// Null when the name is not found or the process is not a tbISound.
tbISound* tbAudioManager::FindSound(std::wstring_view name) {
    return dynamic_cast<tbISound*>(Root()->FindProcess(name, &m_Sounds));
}

// The other two sound creators end here, so each new sound lands in m_Sounds, where DeleteSounds
// finds it.
tbISound* tbAudioManager::CreateSoundFromDesc(const tbIParameters& desc, int deferred,
                                              tbIEventManager* eventManager) {
    return dynamic_cast<tbISound*>(
        Root()->CreateProcess(L"tbSound", desc, deferred, eventManager, &m_Sounds));
}

tbISound* tbAudioManager::CreateSoundFromList(std::wstring name, const std::vector<tbSoundFile>& files,
                                              int deferred, tbIEventManager* eventManager) {
    return CreateSoundFromDesc(tbDescSound(std::move(name), files), deferred, eventManager);
}

tbISound* tbAudioManager::CreateSound(std::wstring name, std::wstring waveFile, const void* sceneRecord,
                                      int deferred, tbIEventManager* eventManager) {
    tbDescSound desc(std::move(name), std::move(waveFile), 0);
    // Only the pointer is stored in the description; the record is not copied here.
    desc.sceneRecord = sceneRecord;
    return CreateSoundFromDesc(desc, deferred, eventManager);
}

int tbAudioManager::DeleteSound(tbISound* sound, int deferred) {
    return Root()->DeleteProcess(dynamic_cast<tbIProcess*>(sound), deferred, &m_Sounds);
}

tbISoundData* tbAudioManager::FindSoundData(std::wstring_view name) {
    return dynamic_cast<tbISoundData*>(Root()->FindProcess(name, &m_SoundData));
}

tbISoundData* tbAudioManager::CreateSoundData(std::wstring name, std::wstring waveFile, int flag,
                                              int deferred, tbIEventManager* eventManager) {
    const tbDescSoundData desc(std::move(name), std::move(waveFile), flag);
    return dynamic_cast<tbISoundData*>(
        Root()->CreateProcess(L"tbSoundData", desc, deferred, eventManager, &m_SoundData));
}

int tbAudioManager::DeleteSoundData(tbISoundData* data, int deferred) {
    return Root()->DeleteProcess(dynamic_cast<tbIProcess*>(data), deferred, &m_SoundData);
}

}  // namespace Tamber::Audio
