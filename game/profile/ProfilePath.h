#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace Tamber {

// The profile's file name in game mode `mode`: "WCR_Profile1.wzq" (Campaign),
// "WCQProfile.wcr" (Racing), "WCR_Profile1fr.wzq" (FreeRide), any other mode
// "WCQProfile.wzv".
std::string_view ProfileFileName(std::int32_t mode);

// SaveFolder()/Quenfield/WCR/Profile/<ProfileFileName(mode)>, beside the
// options file.
std::filesystem::path ProfileFilePath(std::int32_t mode);

}  // namespace Tamber
