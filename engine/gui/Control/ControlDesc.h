#pragma once

#include <string>
#include <utility>

#include "engine/core/Parameters/IParameters.h"

namespace Tamber::GUI {

// What makes a "tbButton", a "tbRadioButton" and a "tbList": their name.
struct tbDescButton : tbDesc<tbDescButton> {
    using tbDesc::tbDesc;
};
struct tbDescRadioButton : tbDesc<tbDescRadioButton> {
    using tbDesc::tbDesc;
};
struct tbDescList : tbDesc<tbDescList> {
    using tbDesc::tbDesc;
};

// What makes a "tbSlider": its name and the screen distance its dials travel
// in x and y over the value range.
struct tbDescSlider : tbDesc<tbDescSlider> {
    tbDescSlider(std::wstring name, float width, float height)
        : tbDesc(std::move(name)), width(width), height(height) {}

    float width;
    float height;
};

}  // namespace Tamber::GUI
