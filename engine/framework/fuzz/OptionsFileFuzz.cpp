#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cmake/FuzzCheck.h"
#include "engine/framework/Options/OptionsFile.h"

using wc_fuzz::Require;
namespace fw = Tamber::Framework;

// Feeds arbitrary bytes to the options reader. A file refused as a whole
// leaves the defaults and says why; a file read field by field gives options
// that write out and read back unchanged, without a complaint.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fw::tbOptionsEnvironment environment;
    environment.currentDeviceSettings = {1024, 768, 0, false, 60, 1};
    environment.displayModes = {{800, 600, 60}, {1024, 768, 60}, {1920, 1080, 75}};
    environment.stereoAvailable = size % 2 == 0;

    fw::tbOptions2 options;
    std::vector<std::string> messages;
    if (!fw::DecodeOptions(std::span<const std::uint8_t>(data, size), environment, "fuzz.wcr", options,
                           messages)) {
        Require(!messages.empty());
        Require(options == fw::tbOptions2{});
        return 0;
    }
    const std::vector<std::uint8_t> written = fw::EncodeOptions(options);
    Require(written.size() == fw::kOptionsFileSize);
    fw::tbOptions2 again;
    std::vector<std::string> complaints;
    Require(fw::DecodeOptions(written, environment, "fuzz.wcr", again, complaints));
    Require(complaints.empty());
    Require(again == options);
    return 0;
}
