#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Parameters/IParameters.h"

namespace Tamber {

// What a menu hands to the next application process or to a process made by
// type name from menu data: a process or value name, string parameters and
// numeric parameters. The engine core copies the numbers and reads none.
struct tbProcessArguments {
    std::wstring name;
    std::vector<std::wstring> strings;
    std::vector<std::int32_t> numbers;

    // Empties the numbers, the strings and the name.
    void Clear();

    bool operator==(const tbProcessArguments&) const = default;
};

// The Desc of processes made by type name from menu data: a copy of the arguments.
struct tbDescGenericProcess : tbDesc<tbDescGenericProcess> {
    tbDescGenericProcess() = default;
    tbDescGenericProcess(std::wstring name, tbProcessArguments arguments);

    tbProcessArguments arguments;
};

}  // namespace Tamber
