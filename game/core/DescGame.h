#pragma once

#include <string>

#include "engine/core/Parameters/IParameters.h"
#include "engine/core/Parameters/ProcessArguments.h"

namespace Tamber {

// The record the game process is made from: its name (the type name with
// " Instance" appended) and a copy of the arguments the menu passed.
struct tbDescGame : tbDesc<tbDescGame> {
    tbDescGame() = default;
    tbDescGame(std::wstring name, const tbProcessArguments& arguments)
        : tbDesc(std::move(name)), arguments(arguments) {}

    tbProcessArguments arguments;
};

}  // namespace Tamber
