#pragma once

namespace Tamber {
class tbINode;
}

namespace Tamber::Audio {

// The thing that plays: where it is (a followed node plus an offset), how
// loud and at what frequency, its distances, whether it loops, whether it is
// asked to play and which buffer slot it holds. The setters store the value
// only; values reach the device through the scheduler. Setters return 1.
class tbISoundElement {
public:
    virtual ~tbISoundElement() = default;
    virtual int SetDistance(float distance) = 0;
    virtual float GetDistance() const = 0;
    // 1: the distance is taken as 0.
    virtual int SetAmbient(int ambient) = 0;
    virtual int IsAmbient() const = 0;
    // The position at the last update (source + offset); "Sound" keeps it
    // apart from the element's own node position.
    virtual int SetSoundPosition(const float* position) = 0;
    virtual const float* GetSoundPosition() const = 0;
    virtual int SetSentPosition(const float* position) = 0;
    virtual const float* GetSentPosition() const = 0;
    virtual int SetVolume(float volume) = 0;
    virtual float GetVolume() const = 0;
    virtual int SetSentVolume(float volume) = 0;
    virtual float GetSentVolume() const = 0;
    virtual int SetFrequency(float factor) = 0;
    virtual float GetFrequency() const = 0;
    virtual int SetSentFrequency(float factor) = 0;
    virtual float GetSentFrequency() const = 0;
    // 1: restart the running slot at the next scheduling.
    virtual int SetRewindRequest(int request) = 0;
    virtual int GetRewindRequest() const = 0;
    virtual int SetMinDistance(float distance) = 0;
    virtual float GetMinDistance() const = 0;
    // At or beyond its absolute value the element stops and loses its request.
    virtual int SetMaxDistance(float distance) = 0;
    virtual float GetMaxDistance() const = 0;
    virtual int SetSoundOffset(const float* offset) = 0;
    virtual const float* GetSoundOffset() const = 0;
    virtual int SetLooping(int looping) = 0;
    virtual int IsLooping() const = 0;
    virtual int GetBufferSlot() const = 0;
    virtual int SetBufferSlot(int slot) = 0;
    virtual int SetPlaying(int playing) = 0;
    virtual int IsPlaying() const = 0;
    // Not owned; null follows the instance.
    virtual int SetFollowNode(tbINode* node) = 0;
    virtual tbINode* GetFollowNode() const = 0;
    virtual int SetPlayRequest(int request) = 0;
    virtual int GetPlayRequest() const = 0;
    // When playing: frees its slot and clears playing; the request stands.
    virtual int Stop() = 0;
};

// The elements of one wave file in a sound instance.
class tbISoundInstanceGroup {
public:
    virtual ~tbISoundInstanceGroup() = default;
    // Raises every element's play request.
    virtual int Play() = 0;
    // Stops every element (their requests stand).
    virtual int Stop() = 0;
};

// A placed sound.
class tbISoundInstance {
public:
    virtual ~tbISoundInstance() = default;
    virtual int Play() = 0;
    virtual int Stop() = 0;
};

}  // namespace Tamber::Audio
