/*
 * Plays sounds through OpenAL, either on the default sound device or into memory. OpenDevice calls
 * an installed factory, or else opens the default device and falls back to the null device when
 * that fails. One template does the shared work: numbered sources that take one buffer each, and a
 * separate source fed from a queue of music chunks. Position, distance and listener changes open a
 * deferral that Commit closes, so they take effect together. Stream buffers circulate between a
 * queued and a free list until the device is destroyed.
 */
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/Device.h"
#include "platform/os/Log.h"

namespace platform::audio {
namespace {

// OpenAL is right-handed, the engine left-handed: z changes sign.
void SetListenerVector(ALenum parameter, const math::Vec3& v) {
    alListener3f(parameter, v.x, v.y, -v.z);
}

ALenum FormatOf(int channels) {
    return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

// A 16-bit frame takes 2 bytes per channel, so 6 bytes pass as three mono frames but are refused
// as stereo, whose frames take 4. The channel check comes first and keeps the modulus from
// dividing by 0. An empty span passes here; QueueStream turns it away itself.
bool Acceptable(std::span<const std::uint8_t> samples, int channels, int sampleRate) {
    return (channels == 1 || channels == 2) && sampleRate > 0 &&
           samples.size() % (2 * static_cast<std::size_t>(channels)) == 0;
}

// The context, its 32 sources and the music stream's source, over a device
// opened by the derived class. `Base` is Device or LoopbackDevice.
template <class Base>
class OpenALDevice : public Base {
public:
    OpenALDevice(ALCdevice* device, ALCcontext* context) : m_Device(device), m_Context(context) {
        // The context has to be current before the al calls below, the function lookups included.
        // Where the deferral functions are missing the pointers stay null, and changes then take
        // effect at once.
        alcMakeContextCurrent(m_Context);
        m_Defer = reinterpret_cast<LPALDEFERUPDATESSOFT>(alGetProcAddress("alDeferUpdatesSOFT"));
        m_Process = reinterpret_cast<LPALPROCESSUPDATESSOFT>(alGetProcAddress("alProcessUpdatesSOFT"));
        // With this model and a rolloff of 1, the gain beyond the minimum distance is minimum /
        // distance: a minimum of 10 ft gives 0.5 at 20 ft.
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        alGenSources(kSourceCount, m_Sources.data());
        for (const ALuint source : m_Sources) {
            alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
        }
        alGenSources(1, &m_Stream);
        // Placed on the listener and without rolloff, the music keeps its loudness wherever the
        // listener moves.
        alSourcei(m_Stream, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(m_Stream, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(m_Stream, AL_ROLLOFF_FACTOR, 0.0f);
        alGetError();
    }

    // Ends an open deferral first, so that the stops and detachments are not held back. Sources
    // must let go of their buffers before those can be deleted, and the context is released and
    // destroyed before its device is closed.
    ~OpenALDevice() override {
        alcMakeContextCurrent(m_Context);
        Commit();
        alSourceStopv(kSourceCount, m_Sources.data());
        alSourceStop(m_Stream);
        for (const ALuint source : m_Sources) {
            alSourcei(source, AL_BUFFER, 0);
        }
        alSourcei(m_Stream, AL_BUFFER, 0);
        alDeleteSources(kSourceCount, m_Sources.data());
        alDeleteSources(1, &m_Stream);
        DeleteStreamBuffers(m_StreamQueued);
        DeleteStreamBuffers(m_StreamFree);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_Context);
        alcCloseDevice(m_Device);
    }

    bool IsOpen() const override { return true; }

    BufferHandle CreateBuffer(std::span<const std::uint8_t> samples, int channels, int sampleRate) override {
        if (!Acceptable(samples, channels, sampleRate)) {
            return 0;
        }
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, FormatOf(channels), samples.data(), static_cast<ALsizei>(samples.size()),
                     sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        return buffer;
    }

    // OpenAL refuses to delete a buffer that a source still holds, and several sources may share
    // one, so the whole of m_Attached is searched.
    void DeleteBuffer(BufferHandle buffer) override {
        if (buffer == 0) {
            return;
        }
        for (std::size_t s = 0; s < m_Sources.size(); ++s) {
            if (m_Attached[s] == buffer) {
                alSourceStop(m_Sources[s]);
                alSourcei(m_Sources[s], AL_BUFFER, 0);
                m_Attached[s] = 0;
            }
        }
        alDeleteBuffers(1, &buffer);
        alGetError();
    }

    // Gain and pitch are reset here, so volume and frequency have to be set after attaching, not
    // before. The buffer's rate is read back for SetFrequency. With handle 0 or after an OpenAL
    // error the source is left empty.
    bool Attach(int source, BufferHandle buffer) override {
        const ALuint name = m_Sources[Index(source)];
        alGetError();
        alSourceStop(name);
        alSourcei(name, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcef(name, AL_GAIN, 1.0f);
        alSourcef(name, AL_PITCH, 1.0f);
        ALint rate = 0;
        alGetBufferi(buffer, AL_FREQUENCY, &rate);
        if (buffer == 0 || alGetError() != AL_NO_ERROR) {
            alSourcei(name, AL_BUFFER, 0);
            m_Attached[Index(source)] = 0;
            alGetError();
            return false;
        }
        m_Attached[Index(source)] = buffer;
        m_Rates[Index(source)] = rate;
        return true;
    }

    bool IsPlaying(int source) override {
        ALint state = AL_STOPPED;
        alGetSourcei(m_Sources[Index(source)], AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    void Play(int source, bool looping) override {
        const ALuint name = m_Sources[Index(source)];
        alSourcei(name, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
        alSourcePlay(name);
    }

    void Stop(int source) override { alSourceStop(m_Sources[Index(source)]); }

    void Rewind(int source) override { alSourcei(m_Sources[Index(source)], AL_SAMPLE_OFFSET, 0); }

    void SetPosition(int source, const math::Vec3& p) override {
        Defer();
        alSource3f(m_Sources[Index(source)], AL_POSITION, p.x, p.y, -p.z);
    }

    void SetMinDistance(int source, float minimum) override {
        Defer();
        alSourcef(m_Sources[Index(source)], AL_REFERENCE_DISTANCE, minimum);
    }

    void SetMaxDistance(int source, float maximum) override {
        Defer();
        alSourcef(m_Sources[Index(source)], AL_MAX_DISTANCE, maximum);
    }

    void SetVolume(int source, int hundredthsOfDecibel) override {
        if (hundredthsOfDecibel > 0) {
            return;
        }
        // Hundredths of a decibel become a linear gain of 10^(v / 2000): 0 gives 1, -600 about 0.5
        // and -2000 gives 0.1.
        alSourcef(m_Sources[Index(source)], AL_GAIN,
                  std::pow(10.0f, static_cast<float>(hundredthsOfDecibel) / 2000.0f));
    }

    // OpenAL takes a pitch factor instead of a rate: a 22050 Hz buffer asked to play at 33075 Hz
    // gets 1.5. The call is ignored for 0 Hz or less, and for a source that has not yet taken a
    // buffer, whose rate is 0.
    void SetFrequency(int source, int hertz) override {
        const int rate = m_Rates[Index(source)];
        if (rate > 0 && hertz > 0) {
            alSourcef(m_Sources[Index(source)], AL_PITCH,
                      static_cast<float>(hertz) / static_cast<float>(rate));
        }
    }

    void SetListenerOrientation(const math::Vec3& front, const math::Vec3& top) override {
        Defer();
        const ALfloat orientation[6] = {front.x, front.y, -front.z, top.x, top.y, -top.z};
        alListenerfv(AL_ORIENTATION, orientation);
    }

    void SetListenerPosition(const math::Vec3& position) override {
        Defer();
        SetListenerVector(AL_POSITION, position);
    }

    void Commit() override {
        if (m_Deferring && m_Process != nullptr) {
            m_Process();
        }
        m_Deferring = false;
    }

    // Reuses a free buffer before generating a new one. When OpenAL refuses the chunk, for example
    // because its format differs from that of the chunks already queued, the buffer goes to the
    // free list instead of the queue.
    bool QueueStream(std::span<const std::uint8_t> samples, int channels, int sampleRate) override {
        if (!Acceptable(samples, channels, sampleRate) || samples.empty()) {
            return false;
        }
        ALuint buffer = 0;
        if (m_StreamFree.empty()) {
            alGenBuffers(1, &buffer);
        } else {
            buffer = m_StreamFree.back();
            m_StreamFree.pop_back();
        }
        alGetError();
        alBufferData(buffer, FormatOf(channels), samples.data(), static_cast<ALsizei>(samples.size()),
                     sampleRate);
        alSourceQueueBuffers(m_Stream, 1, &buffer);
        if (alGetError() != AL_NO_ERROR) {
            m_StreamFree.push_back(buffer);
            return false;
        }
        m_StreamQueued.push_back(buffer);
        return true;
    }

    // Played buffers leave the source from the head of its queue, oldest first, and move to the
    // free list for QueueStream to refill.
    int ReclaimStream() override {
        ALint processed = 0;
        alGetSourcei(m_Stream, AL_BUFFERS_PROCESSED, &processed);
        for (ALint i = 0; i < processed && !m_StreamQueued.empty(); ++i) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(m_Stream, 1, &buffer);
            m_StreamQueued.erase(std::find(m_StreamQueued.begin(), m_StreamQueued.end(), buffer));
            m_StreamFree.push_back(buffer);
        }
        return processed;
    }

    bool IsStreamPlaying() override {
        ALint state = AL_STOPPED;
        alGetSourcei(m_Stream, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    // Playback starts at the head of the queue, so chunks already heard play again unless
    // ReclaimStream has taken them off first.
    void PlayStream() override { alSourcePlay(m_Stream); }

    void StopStream() override {
        alSourceStop(m_Stream);
        // On a stopped source, setting buffer 0 releases the whole queue at once, which is why the
        // stop comes first and no buffer is unqueued singly.
        alSourcei(m_Stream, AL_BUFFER, 0);
        m_StreamFree.insert(m_StreamFree.end(), m_StreamQueued.begin(), m_StreamQueued.end());
        m_StreamQueued.clear();
        alGetError();
    }

    void SetStreamGain(float gain) override { alSourcef(m_Stream, AL_GAIN, std::max(gain, 0.0f)); }

protected:
    ALCdevice* GetALDevice() const { return m_Device; }

private:
    static std::size_t Index(int source) { return static_cast<std::size_t>(source); }

    // Only the first change after a Commit opens the deferral; later ones join it.
    void Defer() {
        if (!m_Deferring && m_Defer != nullptr) {
            m_Defer();
            m_Deferring = true;
        }
    }

    static void DeleteStreamBuffers(std::vector<ALuint>& buffers) {
        if (!buffers.empty()) {
            alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
        }
        buffers.clear();
    }

    ALCdevice* m_Device;
    ALCcontext* m_Context;
    LPALDEFERUPDATESSOFT m_Defer = nullptr;
    LPALPROCESSUPDATESSOFT m_Process = nullptr;
    bool m_Deferring = false;
    std::array<ALuint, kSourceCount> m_Sources{};
    // The buffer each source holds, 0 for none; Attach and DeleteBuffer keep it in step with
    // OpenAL.
    std::array<BufferHandle, kSourceCount> m_Attached{};
    std::array<int, kSourceCount> m_Rates{};
    ALuint m_Stream = 0;
    // Oldest chunk first. A buffer is moved between this list and m_StreamFree, and the destructor
    // deletes what is in both.
    std::vector<ALuint> m_StreamQueued;
    std::vector<ALuint> m_StreamFree;
};

class PlaybackDevice final : public OpenALDevice<Device> {
public:
    using OpenALDevice::OpenALDevice;
};

class LoopbackDeviceAL final : public OpenALDevice<LoopbackDevice> {
public:
    LoopbackDeviceAL(ALCdevice* device, ALCcontext* context, int sampleRate, LPALCRENDERSAMPLESSOFT render)
        : OpenALDevice(device, context), m_SampleRate(sampleRate), m_Render(render) {}

    int GetSampleRate() const override { return m_SampleRate; }

    // Two floats per frame, so 480 frames return 960 values. A count of 0 or less returns an empty
    // vector without calling the library.
    std::vector<float> Render(int frames) override {
        std::vector<float> mixed(2 * static_cast<std::size_t>(std::max(frames, 0)));
        if (frames > 0) {
            m_Render(GetALDevice(), mixed.data(), frames);
        }
        return mixed;
    }

private:
    int m_SampleRate;
    LPALCRENDERSAMPLESSOFT m_Render;
};

// HRTF off; no output limiter, so that what is mixed is what was asked for.
constexpr ALCint kContextAttributes[] = {ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};

DeviceFactory& Factory() {
    static DeviceFactory factory;
    return factory;
}

std::unique_ptr<Device> OpenDefaultDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        os::LogWarningOnce("audio-device", "No sound device could be opened: sound and music stay silent");
        return MakeNullDevice();
    }
    ALCcontext* context = alcCreateContext(device, kContextAttributes);
    if (context == nullptr) {
        // Nothing owns the device yet, so it is closed by hand; once a PlaybackDevice is made, its
        // destructor does this.
        alcCloseDevice(device);
        os::LogWarningOnce("audio-device", "The sound device refused a context: sound and music stay silent");
        return MakeNullDevice();
    }
    return std::make_unique<PlaybackDevice>(device, context);
}

}  // namespace

std::unique_ptr<Device> OpenDevice() {
    return Factory() ? Factory()() : OpenDefaultDevice();
}

DeviceFactory SetDeviceFactory(DeviceFactory factory) {
    return std::exchange(Factory(), std::move(factory));
}

std::unique_ptr<LoopbackDevice> OpenLoopbackDevice(int sampleRate) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE) {
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (open == nullptr || render == nullptr) {
        return nullptr;
    }
    ALCdevice* device = open(nullptr);
    if (device == nullptr) {
        return nullptr;
    }
    // Pairs of name and value, ended by 0. Render depends on the stereo and float settings, since
    // it hands over room for two floats per frame.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context == nullptr) {
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<LoopbackDeviceAL>(device, context, sampleRate, render);
}

}  // namespace platform::audio
