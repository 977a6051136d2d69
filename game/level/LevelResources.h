#pragma once

#include <string_view>

namespace Tamber {

class tbGame;

// Logs once per name that the level lacks the `kind` ("texture", "light",
// "mesh" ...) named `name`, and that what needs it is left out.
void LogMissingLevelName(std::wstring_view kind, std::wstring_view name);

}  // namespace Tamber
