/*
 * Rewrites asset file names by plain text search after lower-casing, so names differing only in
 * ASCII case give the same result.
 */
#include "engine/core/Helpers/AssetName.h"

#include <array>

#include "platform/os/Text.h"

namespace Tamber {

int ChangeAssetExtension(std::wstring& name, std::wstring_view wanted) {
    name = platform::os::AsciiLower(name);
    if (name.find(wanted) != std::wstring::npos) {
        return 1;
    }
    constexpr std::array<std::wstring_view, 4> kKnownExtensions = {L".tga", L".dds", L".bmp", L".x"};
    for (std::wstring_view extension : kKnownExtensions) {
        const size_t found = name.rfind(extension);
        if (found != std::wstring::npos) {
            constexpr size_t kReplacedLength = 6;
            // The count is clamped at the end of the name: "rock.tga" with ".dds" loses only four
            // characters and becomes "rock.dds".
            name.replace(found, kReplacedLength, wanted);
            return 1;
        }
    }
    return 1;
}

}  // namespace Tamber
