/*
 * Answers the Device calls when no sound device is in use, so that callers can play sounds without
 * a check of their own. Each query replies as a closed, idle device would: no buffer, nothing
 * attached, nothing playing, nothing to reclaim. The remaining calls drop their arguments, and no
 * state is kept between calls.
 */
#include <memory>

#include "platform/audio/Device.h"

namespace platform::audio {
namespace {

class NullDevice final : public Device {
public:
    bool IsOpen() const override { return false; }
    // 0 is the handle for no buffer, the same answer that refused samples get.
    BufferHandle CreateBuffer(std::span<const std::uint8_t>, int, int) override { return 0; }
    void DeleteBuffer(BufferHandle) override {}
    bool Attach(int, BufferHandle) override { return false; }
    bool IsPlaying(int) override { return false; }
    void Play(int, bool) override {}
    void Stop(int) override {}
    void Rewind(int) override {}
    void SetPosition(int, const math::Vec3&) override {}
    void SetMinDistance(int, float) override {}
    void SetMaxDistance(int, float) override {}
    void SetVolume(int, int) override {}
    void SetFrequency(int, int) override {}
    void SetListenerOrientation(const math::Vec3&, const math::Vec3&) override {}
    void SetListenerPosition(const math::Vec3&) override {}
    void Commit() override {}
    bool QueueStream(std::span<const std::uint8_t>, int, int) override { return false; }
    int ReclaimStream() override { return 0; }
    bool IsStreamPlaying() override { return false; }
    void PlayStream() override {}
    void StopStream() override {}
    void SetStreamGain(float) override {}
};

}  // namespace

std::unique_ptr<Device> MakeNullDevice() {
    return std::make_unique<NullDevice>();
}

}  // namespace platform::audio
