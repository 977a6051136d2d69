#pragma once

#include <functional>

namespace Tamber::Material {

// Whether a game controller is present, as texture loading asks it. The
// input manager installs its query here; until then (an empty query, the
// default) there is no controller.
void SetControllerPresenceQuery(std::function<bool()> query);
bool IsControllerPresent();

}  // namespace Tamber::Material
