/*
 * Answers requests about shared files and the player's own name from local state. ShareFile maps a
 * content handle to a path, and UGCDownload looks it up and queues the file's name, size and owner
 * as a call result, without reading the contents.
 */
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include "platform/store/ClientState.h"

namespace platform::store {
namespace {

// The service's download result carries the name in 260 bytes with its terminator.
constexpr std::size_t kMaxFileNameBytes = 259;

// The name cut to the field, never inside a UTF-8 sequence.
std::string FileNameField(const std::filesystem::path& file) {
    const std::u8string wide = file.filename().u8string();
    std::string name(wide.begin(), wide.end());
    if (name.size() <= kMaxFileNameBytes) {
        return name;
    }
    // name[end] is the first byte dropped; if it continues a sequence, the cut moves back to that
    // sequence's start. With 258 ASCII bytes and a two-byte character, byte 259 is a continuation,
    // so the name ends at 258.
    std::size_t end = kMaxFileNameBytes;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0u) == 0x80u) {
        --end;
    }
    name.resize(end);
    return name;
}

}  // namespace

std::string Client::PersonaName(std::uint64_t userId) const {
    if (!m_state->options.loggedOn || userId != m_state->options.userId) {
        return {};
    }
    return m_state->options.personaName;
}

void Client::ShareFile(std::uint64_t contentHandle, const std::filesystem::path& file) {
    m_state->sharedFiles[contentHandle] = file;
}

CallHandle Client::UGCDownload(std::uint64_t contentHandle) {
    State& state = *m_state;
    state.Trace("UGCDownload " + std::to_string(contentHandle));
    if (!state.options.loggedOn) {
        return 0;
    }
    UGCDownloaded answer;
    const auto shared = state.sharedFiles.find(contentHandle);
    if (shared == state.sharedFiles.end()) {
        answer.result = Result::FileNotFound;
        return state.QueueCallResult(answer);
    }
    // These fields are filled before the size is checked, so a Fail answer carries them too.
    answer.contentHandle = contentHandle;
    answer.appId = state.options.appId;
    answer.fileName = FileNameField(shared->second);
    answer.ownerId = state.options.userId;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(shared->second, error);
    // The answer holds the size in a signed 32-bit field, so a file above 2147483647 bytes counts
    // as unreadable.
    const bool readable =
        !error && size <= static_cast<std::uintmax_t>(std::numeric_limits<std::int32_t>::max());
    if (!readable) {
        answer.result = Result::Fail;
        return state.QueueCallResult(answer, true);
    }
    answer.sizeInBytes = static_cast<std::int32_t>(size);
    return state.QueueCallResult(answer);
}

}  // namespace platform::store
