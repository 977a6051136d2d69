/*
 * Reads a file in one go through the file manager and closes it again once it was opened, whether
 * or not the read worked.
 */
#include "engine/audio/SoundData/AudioFiles.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/FileManager/IFileManager.h"

namespace Tamber::Audio {

std::optional<std::vector<std::uint8_t>> ReadAudioFile(std::wstring_view name) {
    File::tbIFileManager* files = File::tbIFileManager::GetInstance();
    std::FILE* handle = nullptr;
    const int size = files->Open(name, &handle, 1, nullptr);
    if (handle == nullptr) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max(size, 0)));
    // A failed read also gives an empty vector; only a failed open returns nothing.
    if (!bytes.empty() && files->Read(handle, bytes.data(), bytes.size(), 1) != 1) {
        bytes.clear();
    }
    files->Close(handle);
    return bytes;
}

}  // namespace Tamber::Audio
