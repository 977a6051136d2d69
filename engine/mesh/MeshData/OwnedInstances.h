#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace Tamber {
class tbInstance;
}

namespace Tamber::Mesh {

// The first of `instances` named `name` (still owned by the list), or null.
tbInstance* FindInstanceNamed(const std::vector<std::unique_ptr<tbInstance>>& instances,
                              std::wstring_view name);

}  // namespace Tamber::Mesh
