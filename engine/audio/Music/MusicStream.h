#pragma once

#include <cstddef>
#include <deque>
#include <memory>

#include "engine/audio/Music/MusicBank.h"

namespace platform::audio {
class Device;
}

namespace Tamber::Audio {

// Feeds one tune to the device's music stream from the per-frame tick, no
// thread: the queued chunks always cover at least the look-ahead, a looping
// tune wraps inside a chunk (no gap), and a stream that ran dry in a long
// frame plays on at the next feed. Main thread only.
class tbMusicStream {
public:
    // A tenth of a second a chunk; at least a quarter of a second queued.
    static constexpr int kChunksPerSecond = 10;
    static constexpr int kLookAheadMilliseconds = 250;

    explicit tbMusicStream(platform::audio::Device& device) : m_Device(device) {}
    tbMusicStream(const tbMusicStream&) = delete;
    tbMusicStream& operator=(const tbMusicStream&) = delete;
    // Stops the stream.
    ~tbMusicStream();

    // Drops what is queued and starts `track` from its beginning; the track
    // must outlive the stream's use of it (until Stop or the next Start).
    void Start(std::shared_ptr<const tbMusicTrack> track, bool loop);
    // Silence at once; nothing stays queued.
    void Stop();
    // Reclaims the chunks played, queues up to the look-ahead and restarts a
    // stream that ran dry.
    void Feed();
    // True from Start until Stop, or until a tune played once has ended.
    bool IsActive() const { return m_Track != nullptr; }
    // Frames queued and not yet played, as far as the stream knows.
    std::size_t GetQueuedFrames() const;

private:
    bool QueueChunk();

    platform::audio::Device& m_Device;
    std::shared_ptr<const tbMusicTrack> m_Track;
    bool m_Loop = false;
    std::size_t m_Cursor = 0;
    std::deque<std::size_t> m_QueuedChunkFrames;
};

}  // namespace Tamber::Audio
