/*
 * Loads a font's table of glyph advances, keeping the size check in ParseFontData apart from the
 * file access, so that bytes from elsewhere can be parsed without a fatal error.
 */
#include "engine/gui/Font/FontData.h"

#include <cstdio>
#include <vector>

#include <fmt/xchar.h>

#include "engine/core/FileManager/IFileManager.h"
#include "engine/core/Helpers/FatalError.h"

namespace Tamber::GUI {

std::optional<tbFontWidths> ParseFontData(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != kFontDataSize) {
        return std::nullopt;
    }
    tbFontWidths widths{};
    for (std::size_t c = 0; c < kFontDataSize; ++c) {
        // Bytes from 128 up become negative advances: 255 is -1, which moves the next glyph back
        // by a 26th of a cell.
        widths[c] = static_cast<std::int8_t>(bytes[c]);
    }
    return widths;
}

tbFontWidths ReadFontData(std::wstring_view fileName) {
    File::tbIFileManager* files = File::tbIFileManager::GetInstance();
    std::FILE* handle = nullptr;
    const int size = files->Open(fileName, &handle, 1, nullptr);
    if (handle == nullptr) {
        ShowFatalError(fmt::format(L"Font data file incorrect\n{}: cannot be opened\n", fileName));
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // An empty file skips the read and counts as read, leaving ParseFontData to reject its size.
    const int read = bytes.empty() ? 1 : files->Read(handle, bytes.data(), bytes.size(), 1);
    // Closed before the checks, so the fatal path leaves no open handle.
    files->Close(handle);
    const std::optional<tbFontWidths> widths = read == 1 ? ParseFontData(bytes) : std::nullopt;
    if (!widths) {
        ShowFatalError(
            fmt::format(L"Font data file incorrect\n{}: {} bytes, not {}\n", fileName, size, kFontDataSize));
    }
    return *widths;
}

}  // namespace Tamber::GUI
