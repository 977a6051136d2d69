#pragma once

#include <string>
#include <string_view>

namespace Tamber {

// Normalises an asset name to the format the engine loads: lower-cases ASCII
// A-Z over the whole name; unless the name already contains `wanted`, replaces
// the last ".tga" (else ".dds", ".bmp", ".x") and what follows it, up to six
// characters in all, by `wanted`. Returns 1.
int ChangeAssetExtension(std::wstring& name, std::wstring_view wanted);

}  // namespace Tamber
