/*
 * Keeps a device stream filled with short chunks cut from one track. Start resets the cursor and
 * makes the first Feed; after that Feed has to be called regularly, since it retires played
 * chunks, asks QueueChunk for more and restarts a dry stream. m_QueuedChunkFrames mirrors the
 * device's queue, oldest chunk first, and a null m_Track means there is nothing to play.
 */
#include "engine/audio/Music/MusicStream.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/audio/Device.h"

namespace Tamber::Audio {

tbMusicStream::~tbMusicStream() {
    Stop();
}

void tbMusicStream::Start(std::shared_ptr<const tbMusicTrack> track, bool loop) {
    Stop();
    m_Track = std::move(track);
    m_Loop = loop;
    m_Cursor = 0;
    Feed();
}

void tbMusicStream::Stop() {
    m_Device.StopStream();
    m_QueuedChunkFrames.clear();
    m_Track.reset();
}

std::size_t tbMusicStream::GetQueuedFrames() const {
    return std::accumulate(m_QueuedChunkFrames.begin(), m_QueuedChunkFrames.end(), std::size_t{0});
}

void tbMusicStream::Feed() {
    for (int played = m_Device.ReclaimStream(); played > 0 && !m_QueuedChunkFrames.empty(); --played) {
        m_QueuedChunkFrames.pop_front();
    }
    if (m_Track == nullptr) {
        return;
    }
    // At 44100 Hz this is 11025 frames; a chunk holds 4410, so three of them (13230) satisfy it.
    const std::size_t lookAhead =
        static_cast<std::size_t>(m_Track->sampleRate) * kLookAheadMilliseconds / 1000;
    while (GetQueuedFrames() < lookAhead && QueueChunk()) {
    }
    // Nothing is left to play and nothing more could be queued, so dropping the track makes
    // IsActive false.
    if (m_QueuedChunkFrames.empty()) {
        m_Track.reset();
        return;
    }
    if (!m_Device.IsStreamPlaying()) {
        m_Device.PlayStream();
    }
}

bool tbMusicStream::QueueChunk() {
    const std::size_t frameBytes = 2 * static_cast<std::size_t>(m_Track->channels);
    const std::vector<std::uint8_t>& samples = m_Track->samples;
    const std::size_t chunkBytes =
        static_cast<std::size_t>(m_Track->sampleRate / kChunksPerSecond) * frameBytes;
    std::vector<std::uint8_t> chunk;
    chunk.reserve(chunkBytes);
    while (chunk.size() < chunkBytes) {
        // Checked on each pass, so one chunk can hold a loop's end and its start; a tune played
        // once gets a shorter last chunk.
        if (m_Cursor >= samples.size()) {
            if (!m_Loop) {
                break;
            }
            m_Cursor = 0;
        }
        const std::size_t take = std::min(chunkBytes - chunk.size(), samples.size() - m_Cursor);
        chunk.insert(chunk.end(), samples.begin() + static_cast<std::ptrdiff_t>(m_Cursor),
                     samples.begin() + static_cast<std::ptrdiff_t>(m_Cursor + take));
        m_Cursor += take;
    }
    if (chunk.empty() || !m_Device.QueueStream(chunk, m_Track->channels, m_Track->sampleRate)) {
        return false;
    }
    m_QueuedChunkFrames.push_back(chunk.size() / frameBytes);
    return true;
}

}  // namespace Tamber::Audio
