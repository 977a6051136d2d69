#pragma once

#include <string>
#include <utility>

#include "engine/core/Parameters/IParameters.h"

namespace Tamber::GUI {

// What makes a "tbRadar": its name and the materials of the disc, the enemy
// blips and the friendly blips (may be empty).
struct tbDescRadar : tbDesc<tbDescRadar> {
    tbDescRadar(std::wstring name, std::wstring radarMaterial, std::wstring blipMaterial,
                std::wstring friendlyBlipMaterial)
        : tbDesc(std::move(name)),
          radarMaterial(std::move(radarMaterial)),
          blipMaterial(std::move(blipMaterial)),
          friendlyBlipMaterial(std::move(friendlyBlipMaterial)) {}

    std::wstring radarMaterial;
    std::wstring blipMaterial;
    std::wstring friendlyBlipMaterial;
};

}  // namespace Tamber::GUI
