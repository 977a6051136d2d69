/*
 * Turns a binary key file into animation keys in two stages: ReadKeyFile loads the bytes through
 * the file manager, and DecodeKeyFile parses that buffer without touching files. Both append, so
 * keys already in the list stay in front. Unreadable or missing data costs keys only: the rest is
 * kept and the caller learns how many were added.
 */
#include "engine/core/Animation/KeyFile.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <string>

#include <fmt/format.h>

#include "engine/core/FileManager/FileManager.h"
#include "platform/os/LittleEndian.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber {

namespace {

constexpr std::size_t kCountSize = 4;
constexpr std::size_t kFloatsPerRecord = 6;
constexpr std::size_t kRecordSize = kFloatsPerRecord * 4;

}  // namespace

int DecodeKeyFile(std::span<const std::uint8_t> bytes, std::vector<tbAnimationKey>& keys, bool* complete) {
    // This also keeps the unsigned subtraction below from wrapping around.
    if (bytes.size() < kCountSize) {
        if (complete != nullptr) {
            *complete = false;
        }
        return 0;
    }
    const auto count = std::bit_cast<std::int32_t>(platform::os::GetU32(bytes.data() + 0));
    const std::size_t announced = count > 0 ? static_cast<std::size_t>(count) : 0;
    // The count is bounded by the bytes present before anything is reserved or read, so an
    // oversized one cannot run past the buffer. With 100 bytes and a count of 5, (100 - 4) / 24
    // gives 4 records, and complete becomes false.
    const std::size_t held = std::min(announced, (bytes.size() - kCountSize) / kRecordSize);
    if (complete != nullptr) {
        *complete = held == announced;
    }
    keys.reserve(keys.size() + held);
    for (std::size_t i = 0; i < held; ++i) {
        const std::size_t offset = kCountSize + i * kRecordSize;
        float values[kFloatsPerRecord];
        for (std::size_t v = 0; v < kFloatsPerRecord; ++v) {
            values[v] = platform::os::GetFloat(bytes.data() + offset + v * 4);
        }
        tbAnimationKey key;
        key.position = {values[0], values[1], values[2]};
        key.yawPitchRoll = {values[3], values[4], values[5]};
        keys.push_back(key);
    }
    return static_cast<int>(held);
}

int ReadKeyFile(std::wstring_view path, std::vector<tbAnimationKey>& keys) {
    const std::string name = platform::os::ToUtf8(path);
    File::tbIFileManager* files = File::tbFileManager::GetInstance();
    std::FILE* handle = nullptr;
    const int length = files->Open(path, &handle, 1, nullptr);
    // A null handle would address the file manager's memory image: never
    // read or close through it.
    if (handle == nullptr) {
        platform::os::LogWarningOnce("key file cannot be opened: " + name,
                                     fmt::format("Key file \"{}\" cannot be opened; it gives no keys", name));
        return 0;
    }
    // A zero or negative length gives an empty buffer and skips the read; the decoder then reports
    // the data as incomplete.
    std::vector<std::uint8_t> data(static_cast<std::size_t>(std::max(length, 0)));
    const int read = data.empty() ? 0 : files->Read(handle, data.data(), 1, data.size());
    files->Close(handle);
    // Cut to what Read reported, so the zero fill behind a short or failed read is not decoded as
    // keys.
    data.resize(static_cast<std::size_t>(std::clamp(read, 0, static_cast<int>(data.size()))));

    bool complete = false;
    const int added = DecodeKeyFile(data, keys, &complete);
    if (!complete) {
        platform::os::LogWarningOnce(
            "key file is short: " + name,
            fmt::format("Key file \"{}\" is shorter than its count says; {} complete keys read", name,
                        added));
    }
    return added;
}

}  // namespace Tamber
