/*
 * Loads the raw bytes of mesh part files and turns failures into fatal errors. ReadPartFileBytes
 * goes through the file manager, with OpenPartFile supplying handle and size; ReadXPartBytes
 * resolves a resource or data path and reads it through the platform layer. Their refusals end in
 * RefusePart, which logs the detail before raising the error.
 */
#include "engine/mesh/MeshData/PartFileRead.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/xchar.h>

#include "engine/core/FileManager/IFileManager.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/mesh/MeshData/PartMeshData.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"

namespace Tamber::Mesh {

void RefusePart(std::wstring_view text, const std::wstring& name, std::string_view detail, bool named) {
    platform::os::DebugOutput(named ? std::string(detail)
                                    : fmt::format("{}: {}", platform::os::ToUtf8(name), detail));
    ShowFatalError(fmt::format(L"{}{}\n", text, name));
}

bool NamesXFile(const std::wstring& name) {
    return name.find(L".x") != std::wstring::npos || name.find(L".X") != std::wstring::npos;
}

int OpenPartFile(const std::wstring& name, std::FILE** handle) {
    const int size = File::tbIFileManager::GetInstance()->Open(name, handle, 1, nullptr);
    if (*handle == nullptr) {
        ShowFatalError(L"Unable to open mesh file");
    }
    return size;
}

std::vector<std::uint8_t> ReadPartFileBytes(const std::wstring& name, std::wstring_view refusal) {
    std::FILE* handle = nullptr;
    const int size = OpenPartFile(name, &handle);
    File::tbIFileManager* files = File::tbIFileManager::GetInstance();
    // A negative size becomes 0, since casting it to std::size_t would ask for a huge allocation;
    // -1 therefore ends as an empty file.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max(size, 0)));
    // The whole file is requested as one item, so the result is compared with 1, not with a byte
    // count.
    const int read = bytes.empty() ? 0 : files->Read(handle, bytes.data(), bytes.size(), 1);
    // Closed before the checks because RefusePart does not return.
    files->Close(handle);
    if (bytes.empty()) {
        RefusePart(refusal, name, "the file is empty");
    }
    if (read != 1) {
        RefusePart(refusal, name, "the file could not be read whole");
    }
    return bytes;
}

std::optional<std::vector<std::uint8_t>> ReadXPartBytes(const tbMeshDataPart& part) {
    // 0 counts as a resource number; only negative ids select fileName.
    const bool fromResource = part.resourceId >= 0;
    const platform::os::PathResult path =
        fromResource ? platform::os::ResolveResource(L"Meshes", std::to_wstring(part.resourceId))
                     : platform::os::ResolveDataPath(part.fileName);
    // Starts as the resolver's message and is handed on to ReadWholeFile, so one string serves
    // both steps.
    std::string error = path.error;
    std::optional<std::vector<std::uint8_t>> bytes;
    if (path.ok) {
        bytes = platform::os::ReadWholeFile(path.path, error);
    }
    if (!bytes && !fromResource) {
        RefusePart(L"Mesh did not load: ", part.fileName, error);
    }
    return bytes;
}

}  // namespace Tamber::Mesh
