#pragma once

#include "engine/core/Parameters/IParameters.h"
#include "engine/core/Process/Process.h"

namespace Tamber {

// Stands where the game process will be, under the type name "Game", until
// the game is built: made from a tbDescGame, it takes its name and does
// nothing. Without a tbDescGame it stops with "Game Parameter Is Invalid".
class tbGamePlaceholder : public tbProcess {
public:
    explicit tbGamePlaceholder(const tbIParameters* desc);
};

}  // namespace Tamber
