// Builds the data set's prebuilt track images: every description <name>.xml
// in the folder given first becomes "Workshop/<name>.wcr" under the data root
// given second, through the writer the game's tests use.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/os/Files.h"
#include "tools/wcrgen/TrackImageDescription.h"

namespace {

// Takes one description through reading, parsing and writing. The first stage to fail ends it, and
// `error` then holds that stage's message.
bool Build(const std::filesystem::path& description, const std::filesystem::path& target,
           std::string& error) {
    const auto text = platform::os::ReadWholeFile(description, error);
    if (!text) {
        return false;
    }
    // The parser gets a view of the bytes in `text`, not a copy, so `text` has to live until it
    // returns.
    const auto image = tools::wcrgen::ParseTrackImageDescription(
        std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), description.string(),
        error);
    if (!image) {
        return false;
    }
    // Done only after a good parse, so a refused description creates no folder. A folder that is
    // already there is no error.
    std::filesystem::create_directories(target.parent_path());
    return platform::os::WriteFileAtomically(target, Tamber::WriteTrackImage(*image), error);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: wc_wcrgen <description folder> <data root>\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::filesystem::path workshop = std::filesystem::path(argv[2]) / "Workshop";
    std::vector<std::filesystem::path> descriptions;
    // Subfolders are not entered, and the extension must match exactly: "A.XML" is passed over.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".xml") {
            descriptions.push_back(entry.path());
        }
    }
    for (const std::filesystem::path& description : descriptions) {
        std::string error;
        const std::filesystem::path target = workshop / description.filename().replace_extension(".wcr");
        // The first failure ends the run with 1; images written before it stay in place. A folder
        // without descriptions gives 0.
        if (!Build(description, target, error)) {
            std::fprintf(stderr, "wc_wcrgen: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
