#include "game/level/LevelResources.h"

#include <string>

#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber {

void LogMissingLevelName(std::wstring_view kind, std::wstring_view name) {
    const std::string what = platform::os::ToUtf8(kind) + " \"" + platform::os::ToUtf8(name) + "\"";
    platform::os::LogWarningOnce("level " + what, "The level has no " + what + ": what needs it is left out");
}

}  // namespace Tamber
