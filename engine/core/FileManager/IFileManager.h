#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace Tamber::File {

// The size of the memory image.
inline constexpr std::size_t kMemoryImageSize = 5'000'000;
// The last cursor offset at which a memory read or write may start.
inline constexpr std::size_t kMemoryCursorLimit = 4'999'980;
// The longest word Scan keeps; longer words are cut to it.
inline constexpr std::size_t kScanWordLimit = 255;

// What Scan read.
struct tbScanResult {
    // Words stored, from the first buffer on.
    int wordsRead = 0;
    // The stream ended before every word was read.
    bool endOfFile = false;
    // At least one word was longer than kScanWordLimit and was cut.
    bool truncated = false;
};

// All file input and output of the engine and the game. A handle is a C
// stream; an operation addresses the memory image when one is open and the
// handle passed is null, else the stream. Paths are data names (resolved
// under the data root, case-insensitively) unless absolute.
class tbIFileManager {
public:
    virtual ~tbIFileManager() = default;

    // The registered file manager, for other modules; a fatal error naming it
    // when none is registered.
    static tbIFileManager* GetInstance();
    virtual const std::wstring& GetName() const = 0;
    virtual int Initialize() = 0;
    virtual int UnloadContext() = 0;
    virtual int Reset() = 0;
    virtual int Shutdown() = 0;

    // With `memory`: opens a zeroed 5,000,000-byte memory image, stores its
    // start in *memory, sets *handle to null and returns 1. Otherwise opens
    // the file for reading (`read` non-zero) or for writing (emptied or
    // created); returns its length in bytes, and 0 with *handle null when it
    // cannot be opened (an empty file or one opened for writing also returns
    // 0, with a valid handle: writers judge by the handle).
    virtual int Open(std::wstring_view path, std::FILE** handle, int read, std::uint8_t** memory) = 0;
    // On a stream: reads `count` items of `size` bytes and returns the number
    // of whole items read. On the memory image: copies `size` bytes and
    // returns 1 when they lie within the image (the cursor at most
    // kMemoryCursorLimit), else copies nothing and returns 0. Whatever was
    // not read is zero-filled in the destination.
    virtual int Read(std::FILE* handle, void* destination, std::size_t size, std::size_t count) = 0;
    // fseek on the stream; its result.
    virtual int Seek(std::FILE* handle, long offset, int origin) = 0;
    // Reads up to words.size() (1 to 12; other counts read nothing)
    // whitespace-separated words from the stream into `words`, each cut to
    // kScanWordLimit characters. Streams only.
    virtual tbScanResult Scan(std::FILE* handle, std::span<std::string> words) = 0;
    // On a stream writes `size` bytes; on the memory image copies them under
    // the same condition as Read (else writes nothing). Returns 1.
    virtual int Write(std::FILE* handle, const void* source, std::size_t size) = 0;
    // Frees the memory image, or closes the stream. Returns 1.
    virtual int Close(std::FILE* handle) = 0;
    // The memory cursor's offset (bytes read or written so far), or the
    // stream's file length.
    virtual int GetLength(std::FILE* handle) = 0;
    // True when the path opens for reading.
    virtual bool Exists(std::wstring_view path) = 0;
};

}  // namespace Tamber::File
