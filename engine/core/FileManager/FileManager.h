#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/FileManager/IFileManager.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Singleton/Singleton.h"
#include "engine/core/Statistics/IStatistics.h"

namespace Tamber::File {

class tbFileManagerPlatform;

// The file manager singleton, "FileManager".
class tbFileManager : public tbIFileManager,
                      public tbProcess,
                      public tbEventManager,
                      public tbSingleton<tbFileManager> {
public:
    static constexpr std::wstring_view kManagerName = L"tbFileManager";
    // As its own class (its interface answers other modules).
    using tbSingleton<tbFileManager>::GetInstance;

    // The manager's page: the heading only.
    class tbFileStatistics : public tbHeadingStatistics {
    public:
        tbFileStatistics();
    };

    const std::wstring& GetName() const override { return m_Name; }
    // Adds the manager's statistics page to the statistics manager; returns 1.
    int Initialize() override;
    // Fires Events::kUnloadContext on the manager's own event manager; returns
    // 1.
    int UnloadContext() override;
    // Fires Events::kReset on its own event manager, clears it and releases
    // the handlers it registered elsewhere; returns 1.
    int Reset() override;
    // Fires Events::kShutdown on its own event manager; returns 1.
    int Shutdown() override;

protected:
    tbFileManager();

private:
    std::wstring m_Name = L"FileManager";
};

class tbIFileManagerPlatform {
public:
    virtual ~tbIFileManagerPlatform() = default;
};

// The stream and memory-image half.
class tbFileManagerPlatform : public tbFileManager, public tbIFileManagerPlatform {
public:
    tbFileManagerPlatform();
    ~tbFileManagerPlatform() override;

    // Also requires the root (a fatal error without one).
    int Initialize() override;

    int Open(std::wstring_view path, std::FILE** handle, int read, std::uint8_t** memory) override;
    int Read(std::FILE* handle, void* destination, std::size_t size, std::size_t count) override;
    int Seek(std::FILE* handle, long offset, int origin) override;
    tbScanResult Scan(std::FILE* handle, std::span<std::string> words) override;
    int Write(std::FILE* handle, const void* source, std::size_t size) override;
    int Close(std::FILE* handle) override;
    int GetLength(std::FILE* handle) override;
    bool Exists(std::wstring_view path) override;

private:
    bool UsesMemory(std::FILE* handle) const { return handle == nullptr && m_MemoryStart != nullptr; }
    bool MemoryBlockFits(std::size_t size) const;

    std::uint8_t* m_MemoryCursor = nullptr;
    std::uint8_t* m_MemoryStart = nullptr;
    std::unique_ptr<std::uint8_t[]> m_MemoryImage;
};

}  // namespace Tamber::File
