// Writes the data set's generated mesh files (unit part files and the
// menus' picture planes) under the data root given as the only argument.

#include <cstdio>
#include <string>

#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"
#include "tools/stmgen/Shapes.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: wc_stmgen <data root>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    for (const tools::stmgen::tbGeneratedFile& file : tools::stmgen::GeneratedFiles()) {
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
