/*
 * Stands in for a sound device by turning calls into lines of text, which tests compare word for
 * word. Beside the log it keeps just enough state, playing flags and a stream flag, to answer the
 * questions the audio code asks back. Tests steer it by writing the public fields, for example to
 * end a source or to make loads fail. Changing the wording of a line breaks the tests that expect
 * it.
 */
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/audio/Device.h"

namespace audio_test {

// A sound device that writes every call into a log and plays nothing: a
// source "plays" from Play until Stop, Attach or the test ends it.
class RecordingDevice final : public platform::audio::Device {
public:
    bool IsOpen() const override { return true; }
    platform::audio::BufferHandle CreateBuffer(std::span<const std::uint8_t> samples, int channels,
                                               int sampleRate) override {
        // Logs the size in bytes, not the content: 2205 mono 16-bit frames give "create 4410 1
        // 22050".
        Note(fmt::format("create {} {} {}", samples.size(), channels, sampleRate));
        // Handles count up from 1 and are not reused after DeleteBuffer, so a log line names one
        // buffer clearly.
        return ++m_LastBuffer;
    }
    void DeleteBuffer(platform::audio::BufferHandle buffer) override {
        Note(fmt::format("delete {}", buffer));
    }
    bool Attach(int source, platform::audio::BufferHandle buffer) override {
        Note(fmt::format("attach {} {}", source, buffer));
        // The source stops even when the attach is set to fail.
        playing[Index(source)] = false;
        return attachSucceeds;
    }
    bool IsPlaying(int source) override { return playing[Index(source)]; }
    void Play(int source, bool looping) override {
        Note(fmt::format("play {} {}", source, looping ? "loop" : "once"));
        playing[Index(source)] = true;
    }
    void Stop(int source) override {
        Note(fmt::format("stop {}", source));
        playing[Index(source)] = false;
    }
    void Rewind(int source) override { Note(fmt::format("rewind {}", source)); }
    void SetPosition(int source, const platform::math::Vec3& p) override {
        // Whole floats print without decimals, 4.0f as "4", and the expected strings rely on that.
        Note(fmt::format("position {} {} {} {}", source, p.x, p.y, p.z));
    }
    void SetMinDistance(int source, float d) override { Note(fmt::format("min {} {}", source, d)); }
    void SetMaxDistance(int source, float d) override { Note(fmt::format("max {} {}", source, d)); }
    void SetVolume(int source, int volume) override { Note(fmt::format("volume {} {}", source, volume)); }
    void SetFrequency(int source, int hertz) override { Note(fmt::format("frequency {} {}", source, hertz)); }
    void SetListenerOrientation(const platform::math::Vec3& f, const platform::math::Vec3& t) override {
        Note(fmt::format("orientation {} {} {} {} {} {}", f.x, f.y, f.z, t.x, t.y, t.z));
    }
    void SetListenerPosition(const platform::math::Vec3& p) override {
        Note(fmt::format("listener {} {} {}", p.x, p.y, p.z));
    }
    void Commit() override { Note("commit"); }
    bool QueueStream(std::span<const std::uint8_t> samples, int channels, int sampleRate) override {
        Note(fmt::format("queue {} {} {}", samples.size(), channels, sampleRate));
        ++streamQueued;
        return true;
    }
    // No chunk is ever reported as finished, so what a stream has queued stays queued until it is
    // stopped.
    int ReclaimStream() override { return 0; }
    bool IsStreamPlaying() override { return streamPlaying; }
    void PlayStream() override {
        Note("play stream");
        streamPlaying = true;
    }
    // Leaves no line in the log; tests can see it only by the two fields it clears.
    void StopStream() override {
        streamQueued = 0;
        streamPlaying = false;
    }
    void SetStreamGain(float gain) override { Note(fmt::format("stream gain {}", gain)); }

    // The calls of the log that begin with `prefix`.
    std::vector<std::string> Calls(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& call : log) {
            // Matches at the start only, and not by whole words: "play" finds "play 0 once" and
            // also "play stream".
            if (call.rfind(prefix, 0) == 0) {
                found.push_back(call);
            }
        }
        return found;
    }

    std::vector<std::string> log;
    std::array<bool, platform::audio::kSourceCount> playing{};
    // Set to false before an update to make every load into a source fail.
    bool attachSucceeds = true;
    int streamQueued = 0;
    bool streamPlaying = false;

private:
    // The source must lie between 0 and kSourceCount - 1, as the array access does not check it.
    static std::size_t Index(int source) { return static_cast<std::size_t>(source); }
    void Note(std::string call) { log.push_back(std::move(call)); }

    platform::audio::BufferHandle m_LastBuffer = 0;
};

}  // namespace audio_test
