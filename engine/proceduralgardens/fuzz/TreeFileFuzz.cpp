#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/proceduralgardens/TreeRecord/TreeFile.h"

// A tree file either fails with a message or reads into records that write
// back into a file that reads into the same records.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Tamber::ProceduralGardens;
    std::string error;
    const std::optional<tbTreeFile> file = ReadTreeFile(std::span(data, size), "fuzz.tree", error);
    if (!file) {
        if (error.empty()) {
            std::abort();
        }
        return 0;
    }
    const std::vector<std::uint8_t> written = WriteTreeFile(*file);
    const std::optional<tbTreeFile> again = ReadTreeFile(written, "fuzz.tree", error);
    if (!again || WriteTreeFile(*again) != written) {
        std::abort();
    }
    return 0;
}
