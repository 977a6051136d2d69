/*
 * Holds a placed sound as a tree: an instance owns groups, a group owns elements, and the element
 * is what competes for a playback slot. An element keeps the wanted position, volume and frequency
 * next to the values last sent, so that the scheduler can tell what changed and spare the device
 * repeated calls. Its play request, distance and rewind request are inputs to the scheduling,
 * while its playing flag and buffer slot hold the outcome.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/SoundElement/ISoundElement.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "platform/math/Types.h"

namespace Tamber::Audio {

// The element of one sound group in one instance (see tbISoundElement).
class tbSoundElement : public tbISoundElement, public tbElement {
public:
    tbSoundElement(std::wstring name, tbGroup* owner, const platform::math::Vec3& offset,
                   const platform::math::Vec3& yawPitchRoll, const platform::math::Box& box,
                   const platform::math::Vec3& rotationDegrees);
    // Frees the slot it holds and drops its queued requests, so that no
    // source plays on for an element that is gone.
    ~tbSoundElement() override;

    int SetDistance(float distance) override;
    float GetDistance() const override { return m_Distance; }
    int SetAmbient(int ambient) override;
    int IsAmbient() const override { return m_Ambient; }
    int SetSoundPosition(const float* position) override;
    // Returns the address of x and leaves the caller to read y and z behind it, so Vec3 must keep
    // the three in that order without gaps. The pointer leads into the element and dies with it.
    const float* GetSoundPosition() const override { return &m_SoundPosition.x; }
    int SetSentPosition(const float* position) override;
    const float* GetSentPosition() const override { return &m_SentPosition.x; }
    int SetVolume(float volume) override;
    float GetVolume() const override { return m_Volume; }
    int SetSentVolume(float volume) override;
    float GetSentVolume() const override { return m_SentVolume; }
    int SetFrequency(float factor) override;
    float GetFrequency() const override { return m_Frequency; }
    int SetSentFrequency(float factor) override;
    float GetSentFrequency() const override { return m_SentFrequency; }
    int SetRewindRequest(int request) override;
    int GetRewindRequest() const override { return m_RewindRequest; }
    int SetMinDistance(float distance) override;
    float GetMinDistance() const override { return m_MinDistance; }
    int SetMaxDistance(float distance) override;
    float GetMaxDistance() const override { return m_MaxDistance; }
    int SetSoundOffset(const float* offset) override;
    const float* GetSoundOffset() const override { return &m_SoundOffset.x; }
    int SetLooping(int looping) override;
    int IsLooping() const override { return m_Looping; }
    int GetBufferSlot() const override { return m_BufferSlot; }
    int SetBufferSlot(int slot) override;
    int SetPlaying(int playing) override;
    int IsPlaying() const override { return m_Playing; }
    int SetFollowNode(tbINode* node) override;
    tbINode* GetFollowNode() const override { return m_FollowNode; }
    int SetPlayRequest(int request) override;
    int GetPlayRequest() const override { return m_PlayRequest; }
    int Stop() override;

private:
    // A plain pointer, which does not keep the node alive.
    tbINode* m_FollowNode = nullptr;
    platform::math::Vec3 m_SoundPosition;
    platform::math::Vec3 m_SentPosition;
    float m_Volume = 1.0f;
    // Starts equal to m_Volume, so a fresh element at full volume causes no volume call.
    float m_SentVolume = 1.0f;
    // A factor, not hertz: 0 is neutral, and negative values lower the pitch.
    float m_Frequency = 0.0f;
    float m_SentFrequency = 0.0f;
    int m_RewindRequest = 0;
    // Nearer elements are served first, so an element whose distance was never set counts as
    // nearest.
    float m_Distance = 0.0f;
    float m_MinDistance = 10.0f;
    float m_MaxDistance = 100.0f;
    platform::math::Vec3 m_SoundOffset;
    int m_Looping = 0;
    int m_Ambient = 0;
    // Apart from m_Playing, because an element pushed out by nearer ones stops playing but keeps
    // its request.
    int m_PlayRequest = 0;
    int m_Playing = 0;
    // 0 is a real slot as well as the start value, so this number alone does not show that the
    // element holds a slot.
    int m_BufferSlot = 0;
};

// The group of one wave file in a sound instance.
class tbSoundGroup : public tbISoundInstanceGroup, public tbGroup {
public:
    tbSoundGroup(std::wstring name, tbIInstance* owner) : tbGroup(std::move(name), owner) {}
    int Play() override;
    int Stop() override;
    // A tbSoundElement, appended and owned.
    tbElement* CreateElement(std::wstring_view name, const platform::math::Vec3& offset,
                             const platform::math::Vec3& yawPitchRoll, const platform::math::Box& box,
                             const platform::math::Vec3& rotationDegrees) override;
    // CreateElement appends only tbSoundElement objects, which is what lets the group hand them
    // out by this type.
    tbSoundElement* GetSoundElement(int index) const;
};

// A placed sound, owned by its sound.
class tbSoundInstance : public tbISoundInstance, public tbInstance {
public:
    using tbInstance::tbInstance;
    int Play() override;
    int Stop() override;
    // Play again.
    int PlayAgain() { return Play(); }
    // A tbSoundGroup, appended and owned.
    tbGroup* CreateGroup(std::wstring_view name) override;
    tbSoundGroup* GetSoundGroup(int index) const;
};

}  // namespace Tamber::Audio
