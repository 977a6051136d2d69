#pragma once

#include <string>
#include <utility>

#include "engine/core/Parameters/IParameters.h"

namespace Tamber {

struct tbProjectModel;

// Asks for a "tbBillboard": its name, the name of its material and the
// scene model (may be null; not owned, it must outlive the billboard).
struct tbDescBillboard : tbDesc<tbDescBillboard> {
    tbDescBillboard() = default;
    tbDescBillboard(std::wstring name, std::wstring materialName, const tbProjectModel* model)
        : tbDesc(std::move(name)), materialName(std::move(materialName)), model(model) {}

    std::wstring materialName;
    const tbProjectModel* model = nullptr;
};

}  // namespace Tamber
