#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "cmake/FuzzCheck.h"
#include "engine/core/FileManager/IFileManager.h"
#include "engine/testing/TestManagers.h"
#include "game/level/layout/PlacementList.h"

using wc_fuzz::Require;

// Feeds arbitrary text to the placement-list reader through the file
// manager: it appends at most one placement per nine words the text holds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Tamber::Testing::tbTestManagers managers;
    std::FILE* stream = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (stream == nullptr) {
        return 0;
    }
    std::vector<std::unique_ptr<Tamber::tbPlacement>> placements;
    Tamber::Layout::ReadPlacementStream(*Tamber::File::tbIFileManager::GetInstance(), stream, placements);
    std::fclose(stream);
    Require(placements.size() <= size / (2 * Tamber::Layout::kPlacementWords) + 1);
    return 0;
}
