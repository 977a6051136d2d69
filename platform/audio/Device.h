#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/Types.h"

namespace platform::audio {

// The number of 3D sources a device offers, indices 0 to kSourceCount - 1.
inline constexpr int kSourceCount = 32;

// A sound's samples held by the device; 0 is none.
using BufferHandle = std::uint32_t;

// The sound device: 3D sources that play one buffer each, a listener, and one
// stereo stream for music. Positions and directions are the engine's
// (left-handed, y up); distances in feet. Volumes are hundredths of a
// decibel (0 is full; above 0 is refused and the source keeps its gain),
// frequencies Hz. Changes to positions, distances and the listener are
// deferred until Commit; so is anything else set on a source between such a
// change and the Commit. Samples are 16-bit signed PCM, interleaved when
// stereo. Main thread only.
class Device {
public:
    virtual ~Device() = default;

    // False for the null backend, on which every Attach fails.
    virtual bool IsOpen() const = 0;

    // A buffer with a copy of `samples`; 0 when the device refuses them (no
    // device, 0 or more than 2 channels, a rate of 0, or a size that is not
    // whole frames).
    virtual BufferHandle CreateBuffer(std::span<const std::uint8_t> samples, int channels,
                                      int sampleRate) = 0;
    // Frees a buffer, first stopping and emptying every source that holds it.
    virtual void DeleteBuffer(BufferHandle buffer) = 0;

    // Stops the source and gives it the buffer at full volume and the
    // buffer's own rate. False when the source cannot take it.
    virtual bool Attach(int source, BufferHandle buffer) = 0;
    virtual bool IsPlaying(int source) = 0;
    virtual void Play(int source, bool looping) = 0;
    virtual void Stop(int source) = 0;
    // Back to the first sample; a playing source plays on from there.
    virtual void Rewind(int source) = 0;
    virtual void SetPosition(int source, const math::Vec3& position) = 0;
    // Inverse distance, clamped: full volume up to `minimum`, half at twice it.
    virtual void SetMinDistance(int source, float minimum) = 0;
    virtual void SetMaxDistance(int source, float maximum) = 0;
    virtual void SetVolume(int source, int hundredthsOfDecibel) = 0;
    // The playing rate in Hz, against the attached buffer's own rate.
    virtual void SetFrequency(int source, int hertz) = 0;

    virtual void SetListenerOrientation(const math::Vec3& front, const math::Vec3& top) = 0;
    virtual void SetListenerPosition(const math::Vec3& position) = 0;
    // Applies every deferred change at once.
    virtual void Commit() = 0;

    // Appends a chunk to the music stream; false when it is refused (as
    // CreateBuffer).
    virtual bool QueueStream(std::span<const std::uint8_t> samples, int channels, int sampleRate) = 0;
    // Drops the chunks the stream has finished playing; returns how many.
    virtual int ReclaimStream() = 0;
    virtual bool IsStreamPlaying() = 0;
    // Starts (or, after running dry, resumes) the queued chunks.
    virtual void PlayStream() = 0;
    // Stops the stream and drops every queued chunk.
    virtual void StopStream() = 0;
    // Linear gain of the stream, 1 the authored level.
    virtual void SetStreamGain(float gain) = 0;
};

// A device that mixes into memory instead of a sound card, so that tests hear
// what the engine plays.
class LoopbackDevice : public Device {
public:
    virtual int GetSampleRate() const = 0;
    // Mixes the next `frames` stereo frames: left, right, left, ... in -1..1.
    virtual std::vector<float> Render(int frames) = 0;
};

// A device that is never open: every Attach fails and nothing plays.
std::unique_ptr<Device> MakeNullDevice();

// The default sound device; without one, a warning and the null device.
// A factory installed with SetDeviceFactory replaces this (tests).
std::unique_ptr<Device> OpenDevice();

// A loopback device mixing at `sampleRate`, or null when the library cannot
// make one.
std::unique_ptr<LoopbackDevice> OpenLoopbackDevice(int sampleRate);

using DeviceFactory = std::function<std::unique_ptr<Device>()>;
// Makes OpenDevice call `factory` (empty: the default device again); returns
// the previous one.
DeviceFactory SetDeviceFactory(DeviceFactory factory);

}  // namespace platform::audio
