// wc_assetgen <data sources> <data root>: lays the generated files of the
// data set out under the data root.

#include <cstdio>
#include <string>

#include "tools/assetgen/DataLayout.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: wc_assetgen <data sources> <data root>\n");
        return 2;
    }
    std::string error;
    if (!tools::assetgen::GenerateDataSet(argv[1], argv[2], error)) {
        std::fprintf(stderr, "wc_assetgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
