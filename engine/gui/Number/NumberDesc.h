#pragma once

#include <string>
#include <utility>

#include "engine/core/Parameters/IParameters.h"

namespace Tamber::GUI {

// What makes a "tbNumber": its name, the backing entity's material, the
// variable shown (exactly one source set) and whether it is a picture.
struct tbDescNumber : tbDesc<tbDescNumber> {
    tbDescNumber(std::wstring name, std::wstring materialName, int* intSource, float* floatSource,
                 int usePlane)
        : tbDesc(std::move(name)),
          materialName(std::move(materialName)),
          intSource(intSource),
          floatSource(floatSource),
          usePlane(usePlane) {}

    std::wstring materialName;
    int* intSource;
    float* floatSource;
    int usePlane;
};

}  // namespace Tamber::GUI
