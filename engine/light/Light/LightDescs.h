#pragma once

#include <array>
#include <string>
#include <utility>

#include "engine/core/Parameters/IParameters.h"

namespace Tamber::Light {

// The record of a "tbDirectional": its name and colour.
struct tbDescDirectional : tbDesc<tbDescDirectional> {
    tbDescDirectional() = default;
    tbDescDirectional(std::wstring name, const std::array<float, 4>& rgba)
        : tbDesc(std::move(name)), color(rgba) {}
    std::array<float, 4> color = {1.0f, 1.0f, 1.0f, 1.0f};
};

// The record of a "tbPoint": its name, colour and position.
struct tbDescPoint : tbDesc<tbDescPoint> {
    tbDescPoint() = default;
    tbDescPoint(std::wstring name, const std::array<float, 4>& rgba, const std::array<float, 3>& xyz)
        : tbDesc(std::move(name)), color(rgba), position(xyz) {}
    std::array<float, 4> color = {1.0f, 1.0f, 1.0f, 1.0f};
    std::array<float, 3> position = {1.0f, 1.0f, 1.0f};
};

}  // namespace Tamber::Light
