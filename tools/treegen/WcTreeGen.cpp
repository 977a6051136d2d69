// Writes the data set's tree files: every description <name>.txt of the
// folder given first becomes Trees/<name>.tree under the data root given
// second.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/proceduralgardens/TreeRecord/TreeFile.h"
#include "platform/os/Files.h"
#include "tools/treegen/TreeDescription.h"

namespace {

// The header word every tree file of the data set begins with.
constexpr std::int32_t kTreeFileHeader = 1;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: wc_treegen <descriptions folder> <data root>\n");
        return 2;
    }
    const std::filesystem::path descriptions = argv[1];
    const std::filesystem::path root = argv[2];
    std::vector<std::filesystem::path> files;
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator(descriptions, failure)) {
        if (entry.path().extension() == ".txt") {
            files.push_back(entry.path());
        }
    }
    if (failure) {
        std::fprintf(stderr, "wc_treegen: %s: %s\n", descriptions.string().c_str(),
                     failure.message().c_str());
        return 1;
    }
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        std::string error;
        const std::string name = file.stem().string();
        Tamber::ProceduralGardens::tbTreeFile tree;
        tree.header = kTreeFileHeader;
        tree.tree = tools::treegen::LoadTreeDescription(descriptions, name, error);
        if (!tree.tree ||
            !platform::os::WriteFileAtomically(root / "Trees" / (name + ".tree"),
                                               Tamber::ProceduralGardens::WriteTreeFile(tree), error)) {
            std::fprintf(stderr, "wc_treegen: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
