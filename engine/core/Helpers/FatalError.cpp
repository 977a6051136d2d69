/*
 * Turns the engine's fatal messages into UTF-8 text under one shared caption and hands them to the
 * platform layer, which does the reporting.
 */
#include "engine/core/Helpers/FatalError.h"

#include <fmt/format.h>

#include <string>

#include "platform/os/Fatal.h"
#include "platform/os/Text.h"

namespace Tamber {

void ShowFatalError(std::wstring_view message) {
    platform::os::ReportFatal("Tamber Error", platform::os::ToUtf8(message));
}

void ReportErrorInFile(std::string_view sourceFile, int line) {
    platform::os::ReportFatal("Tamber Error", fmt::format("Error In File {} At Line # {}", sourceFile, line));
}

}  // namespace Tamber
