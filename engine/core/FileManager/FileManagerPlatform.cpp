/*
 * Reads and writes either a stdio stream or a single in-memory image through the same calls. Open
 * picks the mode: a memory pointer creates the image and yields a null handle, and from then until
 * Close a null handle means the image. One cursor serves both reading and writing there. Stream
 * paths pass through ResolvePath, which keeps absolute paths and resolves other names under the
 * data root.
 */
#include <cctype>
#include <cstring>
#include <filesystem>

#include "engine/core/FileManager/FileManager.h"
#include "engine/core/Root/ITamberPlatform.h"
#include "platform/os/Log.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"

namespace Tamber::File {
namespace {

constexpr std::size_t kMaxScanWords = 12;

// An absolute path is used as it is (the save folder); anything else is a
// data name, resolved under the data root. Empty when the name is refused.
std::filesystem::path ResolvePath(std::wstring_view path) {
    std::filesystem::path asGiven(platform::os::ToUtf8(path));
    if (asGiven.is_absolute()) {
        return asGiven;
    }
    platform::os::PathResult resolved = platform::os::ResolveDataPath(path);
    if (!resolved.ok) {
        platform::os::LogWarningOnce(resolved.error, resolved.error);
        return {};
    }
    return resolved.path;
}

std::FILE* OpenStream(std::wstring_view path, const char* mode) {
    const std::filesystem::path resolved = ResolvePath(path);
    if (resolved.empty()) {
        return nullptr;
    }
    return std::fopen(resolved.c_str(), mode);
}

// Measures by seeking to the end and then restores the position: at byte 10 of a 100-byte file it
// returns 100 and leaves the stream at 10. A failed seek or tell gives 0.
long StreamLength(std::FILE* handle) {
    const long position = std::ftell(handle);
    if (std::fseek(handle, 0, SEEK_END) != 0) {
        return 0;
    }
    const long length = std::ftell(handle);
    std::fseek(handle, position, SEEK_SET);
    return length < 0 ? 0 : length;
}

}  // namespace

tbFileManagerPlatform::tbFileManagerPlatform() = default;

tbFileManagerPlatform::~tbFileManagerPlatform() = default;

int tbFileManagerPlatform::Initialize() {
    tbFileManager::Initialize();
    // Called for its check alone; the result is not needed.
    ITamberPlatform::GetInstance();
    return 1;
}

// In memory mode the path and read flag are ignored and the result is 1. For a stream the result
// is its length, so an empty or newly created file gives 0 just as a failed open does; the handle
// tells them apart.
int tbFileManagerPlatform::Open(std::wstring_view path, std::FILE** handle, int read, std::uint8_t** memory) {
    if (memory != nullptr) {
        // The new image starts zeroed and replaces an earlier one, whose pointer is then no longer
        // valid.
        m_MemoryImage = std::make_unique<std::uint8_t[]>(kMemoryImageSize);
        m_MemoryStart = m_MemoryImage.get();
        m_MemoryCursor = m_MemoryStart;
        *memory = m_MemoryStart;
        *handle = nullptr;
        return 1;
    }
    *handle = OpenStream(path, read != 0 ? "rb" : "wb");
    if (*handle == nullptr) {
        return 0;
    }
    return static_cast<int>(StreamLength(*handle));
}

bool tbFileManagerPlatform::MemoryBlockFits(std::size_t size) const {
    const auto offset = static_cast<std::size_t>(m_MemoryCursor - m_MemoryStart);
    // The size is compared with the space left instead of being added to the offset, so a huge
    // size cannot wrap round and seem to fit.
    return offset <= kMemoryCursorLimit && size <= kMemoryImageSize - offset;
}

// The image is read as one block of size bytes, without regard to count, and gives 1 or 0. A block
// that does not fit is zero-filled and leaves the cursor where it was.
int tbFileManagerPlatform::Read(std::FILE* handle, void* destination, std::size_t size, std::size_t count) {
    if (UsesMemory(handle)) {
        if (!MemoryBlockFits(size)) {
            std::memset(destination, 0, size);
            return 0;
        }
        std::memcpy(destination, m_MemoryCursor, size);
        m_MemoryCursor += size;
        return 1;
    }
    if (handle == nullptr) {
        std::memset(destination, 0, size * count);
        return 0;
    }
    const std::size_t items = std::fread(destination, size, count, handle);
    if (items < count && size != 0) {
        // Also the tail of a partly read item: nothing stale is left behind.
        auto* bytes = static_cast<std::uint8_t*>(destination);
        // With size 4, count 3 and 10 bytes left, fread reports 2 items: 8 bytes are valid and the
        // last 4 are zeroed.
        const std::size_t valid = items * size;
        std::memset(bytes + valid, 0, size * count - valid);
    }
    return static_cast<int>(items);
}

// Works on streams only; the image has a null handle and so gets -1.
int tbFileManagerPlatform::Seek(std::FILE* handle, long offset, int origin) {
    if (handle == nullptr) {
        return -1;
    }
    return std::fseek(handle, offset, origin);
}

// Fills the words in order and stops at the end of the file; wordsRead tells how many were set,
// and the rest keep their old text. A word that runs up to the end still counts, without setting
// endOfFile.
tbScanResult tbFileManagerPlatform::Scan(std::FILE* handle, std::span<std::string> words) {
    tbScanResult result;
    if (handle == nullptr || words.empty() || words.size() > kMaxScanWords) {
        return result;
    }
    for (std::string& word : words) {
        int c = std::fgetc(handle);
        while (c != EOF && std::isspace(static_cast<unsigned char>(c))) {
            c = std::fgetc(handle);
        }
        if (c == EOF) {
            result.endOfFile = true;
            return result;
        }
        word.clear();
        while (c != EOF && !std::isspace(static_cast<unsigned char>(c))) {
            if (word.size() < kScanWordLimit) {
                word.push_back(static_cast<char>(c));
            } else {
                // Excess characters are read and dropped, so the next word starts after the
                // separator and not in the middle of this one.
                result.truncated = true;
            }
            c = std::fgetc(handle);
        }
        if (c != EOF) {
            // The separator after the word stays unread, as with a "%s" scan.
            std::ungetc(c, handle);
        }
        ++result.wordsRead;
    }
    return result;
}

int tbFileManagerPlatform::Write(std::FILE* handle, const void* source, std::size_t size) {
    if (UsesMemory(handle)) {
        // A block that does not fit is left out whole, with image and cursor unchanged.
        if (MemoryBlockFits(size)) {
            std::memcpy(m_MemoryCursor, source, size);
            m_MemoryCursor += size;
        }
        return 1;
    }
    if (handle != nullptr) {
        std::fwrite(source, size, 1, handle);
    }
    return 1;
}

int tbFileManagerPlatform::Close(std::FILE* handle) {
    if (UsesMemory(handle)) {
        // The pointer handed out by Open ends here, so the caller must have finished with the
        // image.
        m_MemoryImage.reset();
        m_MemoryStart = nullptr;
        m_MemoryCursor = nullptr;
        return 1;
    }
    if (handle != nullptr) {
        std::fclose(handle);
    }
    return 1;
}

int tbFileManagerPlatform::GetLength(std::FILE* handle) {
    if (UsesMemory(handle)) {
        // The length of an image is how far the cursor has moved, not its capacity: after writes
        // of 4 and 8 bytes it is 12.
        return static_cast<int>(m_MemoryCursor - m_MemoryStart);
    }
    return handle != nullptr ? static_cast<int>(StreamLength(handle)) : 0;
}

bool tbFileManagerPlatform::Exists(std::wstring_view path) {
    // A refused name counts as absent. The handle passed to Close is not null, so an image in use
    // is left alone.
    std::FILE* handle = OpenStream(path, "rb");
    if (handle == nullptr) {
        return false;
    }
    Close(handle);
    return true;
}

}  // namespace Tamber::File
