/*
 * Holds the playing state of placed sounds and passes Play and Stop down from instance to group to
 * element. Play merely raises requests, which the sound's next update of the instance hands to the
 * audio manager, whereas Stop frees a held slot at once. The create overrides make the sound kinds
 * of group and element, on which the casts in GetSoundGroup and GetSoundElement rely.
 */
#include "engine/audio/SoundElement/SoundElement.h"

#include <utility>

#include "engine/audio/AudioManager/AudioManager.h"

namespace Tamber::Audio {
namespace {

// Copies three floats, so the array must hold at least three and need not outlive the call.
platform::math::Vec3 ToVec3(const float* v) {
    return {v[0], v[1], v[2]};
}

}  // namespace

tbSoundElement::tbSoundElement(std::wstring name, tbGroup* owner, const platform::math::Vec3& offset,
                               const platform::math::Vec3& yawPitchRoll, const platform::math::Box& box,
                               const platform::math::Vec3& rotationDegrees)
    : tbElement(std::move(name), owner, offset, yawPitchRoll, box, rotationDegrees) {}

// The manager is peeked because it may be gone first. Requests are dropped even when nothing
// plays, since one queued earlier was made with a pointer to this element.
tbSoundElement::~tbSoundElement() {
    if (tbAudioManager* manager = tbAudioManager::PeekInstance()) {
        if (m_Playing != 0) {
            manager->FreeSlot(m_BufferSlot);
        }
        manager->DropRequests(this);
    }
}

int tbSoundElement::SetDistance(float distance) {
    m_Distance = distance;
    return 1;
}
int tbSoundElement::SetAmbient(int ambient) {
    m_Ambient = ambient;
    return 1;
}
int tbSoundElement::SetSoundPosition(const float* position) {
    m_SoundPosition = ToVec3(position);
    return 1;
}
int tbSoundElement::SetSentPosition(const float* position) {
    m_SentPosition = ToVec3(position);
    return 1;
}
int tbSoundElement::SetVolume(float volume) {
    m_Volume = volume;
    return 1;
}
int tbSoundElement::SetSentVolume(float volume) {
    m_SentVolume = volume;
    return 1;
}
int tbSoundElement::SetFrequency(float factor) {
    m_Frequency = factor;
    return 1;
}
int tbSoundElement::SetSentFrequency(float factor) {
    m_SentFrequency = factor;
    return 1;
}
int tbSoundElement::SetRewindRequest(int request) {
    m_RewindRequest = request;
    return 1;
}
int tbSoundElement::SetMinDistance(float distance) {
    m_MinDistance = distance;
    return 1;
}
// A negative value acts like its positive one, as the sound's update compares with the absolute
// value.
int tbSoundElement::SetMaxDistance(float distance) {
    m_MaxDistance = distance;
    return 1;
}
int tbSoundElement::SetSoundOffset(const float* offset) {
    m_SoundOffset = ToVec3(offset);
    return 1;
}
int tbSoundElement::SetLooping(int looping) {
    m_Looping = looping;
    return 1;
}
int tbSoundElement::SetBufferSlot(int slot) {
    m_BufferSlot = slot;
    return 1;
}
int tbSoundElement::SetPlaying(int playing) {
    m_Playing = playing;
    return 1;
}
// The pointer is followed at each update of the sound, so the node must outlive its use here or be
// replaced with null first.
int tbSoundElement::SetFollowNode(tbINode* node) {
    m_FollowNode = node;
    return 1;
}
int tbSoundElement::SetPlayRequest(int request) {
    m_PlayRequest = request;
    return 1;
}

// m_Playing guards against freeing a slot that is not held. As the request stays, the sound's next
// update can queue the element again; clear the request as well to keep it silent.
int tbSoundElement::Stop() {
    if (m_Playing != 0) {
        tbAudioManager::GetInstance()->FreeSlot(m_BufferSlot);
        m_Playing = 0;
    }
    return 1;
}

int tbSoundGroup::Play() {
    for (int i = 0; i < GetElementCount(); ++i) {
        GetSoundElement(i)->SetPlayRequest(1);
    }
    return 1;
}

int tbSoundGroup::Stop() {
    for (int i = 0; i < GetElementCount(); ++i) {
        GetSoundElement(i)->Stop();
    }
    return 1;
}

tbElement* tbSoundGroup::CreateElement(std::wstring_view name, const platform::math::Vec3& offset,
                                       const platform::math::Vec3& yawPitchRoll,
                                       const platform::math::Box& box,
                                       const platform::math::Vec3& rotationDegrees) {
    return AppendElement(std::make_unique<tbSoundElement>(std::wstring(name), this, offset, yawPitchRoll, box,
                                                          rotationDegrees));
}

tbSoundElement* tbSoundGroup::GetSoundElement(int index) const {
    return static_cast<tbSoundElement*>(GetElement(index));
}

int tbSoundInstance::Play() {
    for (int i = 0; i < GetGroupCount(); ++i) {
        GetSoundGroup(i)->Play();
    }
    return 1;
}

int tbSoundInstance::Stop() {
    for (int i = 0; i < GetGroupCount(); ++i) {
        GetSoundGroup(i)->Stop();
    }
    return 1;
}

tbGroup* tbSoundInstance::CreateGroup(std::wstring_view name) {
    return AppendGroup(std::make_unique<tbSoundGroup>(std::wstring(name), this));
}

// A null from GetGroup stays null through the cast, and UpdateElements tests for it.
tbSoundGroup* tbSoundInstance::GetSoundGroup(int index) const {
    return static_cast<tbSoundGroup*>(GetGroup(index));
}

}  // namespace Tamber::Audio
