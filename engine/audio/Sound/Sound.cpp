/*
 * Turns the play requests of placed sounds into requests on the audio manager. An instance's
 * update event leads to OnInstanceUpdate, which collects the instance and activates the sound's
 * manager entry; that entry calls RunGroupUpdates, which fires this sound's own events, and
 * UpdateGroup then walks the collected instances for its wave file. A file, its m_Groups entry and
 * its group in an instance share one index, so their order must stay in step. m_UpdatedInstances
 * holds plain pointers to what m_Instances owns, so an instance has to leave it before it is
 * destroyed.
 */
#include "engine/audio/Sound/Sound.h"

#include <algorithm>
#include <cmath>

#include <fmt/xchar.h>

#include "engine/audio/AudioManager/AudioManager.h"
#include "engine/audio/SoundData/SoundData.h"
#include "engine/audio/SoundData/SoundDescs.h"
#include "engine/audio/SoundElement/SoundElement.h"
#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Node/RequireDesc.h"
#include "engine/core/Root/Tamber.h"

namespace Tamber::Audio {
namespace {

constexpr wchar_t kConstructorError[] = L"Sound constructor error";
// UpdateElements compares a source's y with these two heights for exact equality; a source at
// -9999 is treated like any other.
constexpr float kHiddenHeight = -100000.0f;
constexpr float kUnpickableHeight = -10000.0f;

// Where an element's source stands: its followed node, or its instance.
platform::math::Vec3 SourcePosition(const tbISoundElement& element, const tbInstance& instance) {
    tbINode* follow = element.GetFollowNode();
    if (follow == nullptr) {
        return instance.GetPosition();
    }
    if (const auto* followed = dynamic_cast<const tbElement*>(follow)) {
        return followed->GetWorldPosition();
    }
    return follow->GetPosition();
}

// Without an active camera an element is taken as heard where it stands.
float DistanceToCamera(const platform::math::Vec3& p) {
    const tbICamera* camera = tbICameraManager::GetInstance()->GetActiveCamera();
    if (camera == nullptr) {
        return 0.0f;
    }
    const platform::math::Vec3 c = camera->GetPosition();
    const float dx = p.x - c.x;
    const float dy = p.y - c.y;
    const float dz = p.z - c.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Clears the flag and gives the slot back together, so the same slot is not freed twice; the play
// request is left to the caller.
void StopPlaying(tbISoundElement& element, tbAudioManager& manager) {
    if (element.IsPlaying() != 0) {
        element.SetPlaying(0);
        manager.FreeSlot(element.GetBufferSlot());
    }
}

}  // namespace

tbISoundData* tbSound::tbSoundGroup::GetSoundData() const {
    return m_Data;
}

// The description is checked in the initializer too, because the base class takes it before the
// body runs. All groups are in place before the entry is created, as UpdateElements indexes
// m_Groups without a range check.
tbSound::tbSound(const tbIParameters* desc) : tbProcess(&RequireDesc<tbDescSound>(desc, kConstructorError)) {
    const tbDescSound& record = RequireDesc<tbDescSound>(desc, kConstructorError);
    m_SceneRecord = record.sceneRecord;
    tbAudioManager* manager = tbAudioManager::GetInstance();
    for (std::size_t i = 0; i < record.files.size(); ++i) {
        const tbSoundFile& file = record.files[i];
        auto* data = static_cast<tbSoundData*>(
            manager->CreateSoundData(file.waveFile + L" SD", file.waveFile, file.flag, 0, nullptr));
        data->RegisterEvents(this);
        RegisterGroupUpdate(this, static_cast<int>(i));
        // Counted so that sounds sharing a file keep its data until the last of them goes.
        data->AddGroupUser();
        m_Groups.push_back(std::make_unique<tbSoundGroup>(data, file.flag));
    }
    m_Entry = manager->CreateEntry(Events::kUpdate, MakeDelegate(this, &tbSound::RunGroupUpdates), this, 0,
                                   0.0f, ::Tamber::Tamber::GetInstance()->GetTime(), kAppend, 0);
    Fire(Events::kApplyQueued);
}

tbSound::~tbSound() {
    Fire(Events::kShutdown);
    tbAudioManager* manager = tbAudioManager::PeekInstance();
    if (manager != nullptr) {
        manager->DestroyEntry(m_Entry);
    }
    for (const std::unique_ptr<tbSoundGroup>& group : m_Groups) {
        tbSoundData* data = group->GetData();
        // The count must drop even without a manager, so it comes first in the condition; data of
        // another context is left in place at zero users.
        if (data->RemoveGroupUser() == 0 && data->GetContext() == GetContext() && manager != nullptr) {
            manager->DeleteSoundData(data, 0);
        }
    }
    m_Groups.clear();
    m_UpdatedInstances.clear();
    m_Instances.clear();
}

int tbSound::GetInstanceCount() const {
    return static_cast<int>(m_Instances.size());
}

tbInstance* tbSound::FindInstance(std::wstring_view name) const {
    for (const std::unique_ptr<tbSoundInstance>& instance : m_Instances) {
        if (instance->GetName() == name) {
            return instance.get();
        }
    }
    return nullptr;
}

tbInstance* tbSound::GetInstance(int index) const {
    if (index < 0 || index >= GetInstanceCount()) {
        return nullptr;
    }
    return m_Instances[static_cast<std::size_t>(index)].get();
}

tbInstance* tbSound::CreateInstance(std::wstring_view name, const platform::math::Vec3& position,
                                    const platform::math::Vec3& scale, const platform::math::Vec3& rotation,
                                    int) {
    m_Instances.push_back(
        std::make_unique<tbSoundInstance>(rotation, std::wstring(name), position, scale, 1));
    tbSoundInstance* instance = m_Instances.back().get();
    // The instance's address travels as the argument and comes back in OnInstanceUpdate; it stays
    // valid when m_Instances grows, because the vector holds owning pointers and not the instances
    // themselves.
    instance->Subscribe(Events::kUpdate, MakeDelegate(this, &tbSound::OnInstanceUpdate), this,
                        reinterpret_cast<std::uintptr_t>(instance));
    instance->Fire(Events::kApplyQueued);
    for (std::size_t i = 0; i < m_Groups.size(); ++i) {
        // For an instance named Door and two files the groups are "Door Group 0" and "Door Group
        // 1", and the first one's element is "Door Group 0 Element 0".
        tbGroup* group = instance->CreateGroup(fmt::format(L"{} Group {}", name, i));
        tbElement* element = group->CreateElement(group->GetName() + L" Element 0", {}, {},
                                                  m_Groups[i]->GetData()->GetBoundingBox(), {});
        element->ComposeTransform(instance->GetPosition(), instance->GetDirection(), instance->GetUp(),
                                  instance->GetScale(), 1);
    }
    instance->ComputeBoundingBox();
    instance->ComputeCenter();
    return instance;
}

int tbSound::DeleteInstance(tbInstance* instance) {
    const auto found = std::find_if(m_Instances.begin(), m_Instances.end(),
                                    [instance](const auto& owned) { return owned.get() == instance; });
    if (found == m_Instances.end()) {
        ShowFatalError(L"Unable to find instance to delete");
    }
    // Takes out every report of this instance, or a group update still due would follow a dangling
    // pointer.
    std::erase(m_UpdatedInstances, found->get());
    m_Instances.erase(found);
    return 1;
}

tbISoundGroup* tbSound::GetGroup(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_Groups.size()) {
        return nullptr;
    }
    return m_Groups[static_cast<std::size_t>(index)].get();
}

int tbSound::RegisterGroupUpdate(tbIEventManager* eventManager, int index) {
    eventManager->Subscribe(Events::kUpdate, MakeDelegate(this, &tbSound::UpdateGroup), this,
                            static_cast<std::uintptr_t>(index));
    return 1;
}

// The flag lets just the first report activate the entry; later ones before RunGroupUpdates only
// join the list.
int tbSound::OnInstanceUpdate(std::uintptr_t argument) {
    m_UpdatedInstances.push_back(reinterpret_cast<tbSoundInstance*>(argument));
    if (m_Scheduled == 0) {
        m_Scheduled = 1;
        m_Entry->SetStartTime(::Tamber::Tamber::GetInstance()->GetTime());
        tbAudioManager* manager = tbAudioManager::GetInstance();
        manager->ActivateEntry(m_Entry);
        manager->Fire(Events::kApplyQueued);
    }
    return 1;
}

int tbSound::RunGroupUpdates(std::uintptr_t) {
    Fire(Events::kApplyQueuedAndUpdate);
    // Cleared after the event, since the groups' updates all read the same list; resetting
    // m_Scheduled lets the next report activate the entry again.
    m_UpdatedInstances.clear();
    m_Scheduled = 0;
    return 1;
}

int tbSound::UpdateGroup(std::uintptr_t argument) {
    UpdateElements(static_cast<int>(argument));
    return 1;
}

void tbSound::UpdateElements(int groupIndex) {
    tbAudioManager& manager = *tbAudioManager::GetInstance();
    tbSoundData* data = m_Groups[static_cast<std::size_t>(groupIndex)]->GetData();
    for (tbSoundInstance* instance : m_UpdatedInstances) {
        ::Tamber::Audio::tbSoundGroup* group = instance->GetSoundGroup(groupIndex);
        for (int e = 0; group != nullptr && e < group->GetElementCount(); ++e) {
            tbSoundElement& element = *group->GetSoundElement(e);
            const platform::math::Vec3 source = SourcePosition(element, *instance);
            if (source.y == kHiddenHeight || source.y == kUnpickableHeight) {
                // A one-shot that already sounds may finish while hidden; a looping element, or
                // one not yet started, loses its request and any slot here and stays silent until
                // play is requested again.
                const bool oneShotPlaysOn = element.IsPlaying() != 0 && element.IsLooping() == 0 &&
                                            manager.IsSlotPlaying(element.GetBufferSlot()) == 1;
                if (element.GetPlayRequest() != 0 && !oneShotPlaysOn) {
                    element.SetPlayRequest(0);
                    StopPlaying(element, manager);
                }
                continue;
            }
            if (element.GetPlayRequest() == 0) {
                StopPlaying(element, manager);
                continue;
            }
            // A one-shot whose slot has run out: the request must go, or it would be queued again
            // below and repeat.
            if (element.IsLooping() == 0 && element.IsPlaying() != 0 &&
                manager.IsSlotPlaying(element.GetBufferSlot()) == 0) {
                element.SetPlayRequest(0);
                element.SetPlaying(0);
                manager.CancelRequest(element.GetBufferSlot(), 0);
                continue;
            }
            // Copied before the new position replaces it, so it is the position of the previous
            // update.
            if (groupIndex == 0) {
                element.SetSentPosition(element.GetSoundPosition());
            }
            const float* offset = element.GetSoundOffset();
            const float moved[3] = {source.x + offset[0], source.y + offset[1], source.z + offset[2]};
            element.SetSoundPosition(moved);
            element.SetDistance(element.IsAmbient() != 0 ? 0.0f
                                                         : DistanceToCamera({moved[0], moved[1], moved[2]}));
            // The limit itself is already out of range and its sign is ignored: at distance 12 a
            // maximum of 12 or -12 stops the element. An ambient element, at distance 0, is
            // stopped only by a maximum of 0. With the request cleared, coming back into range
            // does not resume the sound.
            if (element.GetDistance() >= std::fabs(element.GetMaxDistance())) {
                StopPlaying(element, manager);
                element.SetPlayRequest(0);
            } else {
                // Reached at each update while the element is wanted and in range, whether or not
                // it already plays.
                manager.QueueRequest(&element, data);
            }
        }
    }
}

}  // namespace Tamber::Audio
