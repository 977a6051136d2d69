// Writes the data set's generated mesh files (unit part files, the menus'
// picture planes, and the parts described in the folder given second) under
// the data root given first.

#include <cstdio>
#include <string>

#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"
#include "tools/stmgen/ShapeDescription.h"
#include "tools/stmgen/Shapes.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: wc_stmgen <data root> <shape descriptions folder>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::vector<tools::stmgen::tbGeneratedFile> files = tools::stmgen::GeneratedFiles();
    std::string described;
    if (!tools::stmgen::DescribedShapeFiles(argv[2], files, described)) {
        std::fprintf(stderr, "wc_stmgen: %s\n", described.c_str());
        return 1;
    }
    for (const tools::stmgen::tbGeneratedFile& file : files) {
        const platform::os::PathResult target =
            platform::os::ResolveUnder(root, platform::os::FromUtf8(file.dataName));
        std::string error = target.error;
        if (!target.ok || !platform::os::WriteFileAtomically(target.path, file.bytes, error)) {
            std::fprintf(stderr, "wc_stmgen: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
