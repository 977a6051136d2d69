#include "game/level/layout/Stage.h"

#include <utility>

namespace Tamber {

tbStage::tbStage(std::wstring name, int kind, int preset, int style, int supportConfig, int detail,
                 int physics, const platform::math::Vec3& position, const platform::math::Vec3& rotation,
                 const platform::math::Vec3& scale)
    : name(std::move(name)),
      kind(kind),
      preset(preset),
      style(style),
      supportConfig(supportConfig),
      detail(detail),
      physics(physics),
      position(position),
      rotation(rotation),
      scale(scale) {}

}  // namespace Tamber
