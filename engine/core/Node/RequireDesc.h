#pragma once

#include <string_view>

#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Parameters/IParameters.h"

namespace Tamber {

// The Desc as the kind a constructor needs. A null Desc, or one of another
// kind, is the fatal `message` (the class's constructor-error text).
template <class Desc>
const Desc& RequireDesc(const tbIParameters* desc, std::wstring_view message) {
    const auto* typed = dynamic_cast<const Desc*>(desc);
    if (typed == nullptr) {
        ShowFatalError(message);
    }
    return *typed;
}

}  // namespace Tamber
