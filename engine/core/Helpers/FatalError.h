#pragma once

#include <string_view>

namespace Tamber {

// The engine's fatal report: a message box captioned "Tamber Error", then the
// program ends. Never returns (tests capture it through platform/os/Fatal.h).
[[noreturn]] void ShowFatalError(std::wstring_view message);

// Reports "Error In File <file> At Line # <line>" as a fatal error.
[[noreturn]] void ReportErrorInFile(std::string_view sourceFile, int line);

}  // namespace Tamber
