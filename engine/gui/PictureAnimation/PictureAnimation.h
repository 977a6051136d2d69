#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/BackedMesh/BackedMesh.h"
#include "engine/gui/PictureAnimation/IPictureAnimation.h"

namespace Tamber::GUI {

struct tbDescPictureAnimation;

class tbPictureAnimation : public tbBackedMesh<tbIPictureAnimation> {
public:
    // Copies the frame list and makes (or finds) the shared picture. A null
    // Desc, or one of another kind, is the fatal "PictureAnimation
    // constructor error".
    explicit tbPictureAnimation(const tbIParameters* desc);

    // The instance on the shared picture; its update (Events::kUpdate) fires
    // Events::kApplyQueuedAndUpdate on the picture animation.
    tbInstance* CreateInstance(std::wstring_view name, const platform::math::Vec3& position,
                               const platform::math::Vec3& scale, const platform::math::Vec3& rotation,
                               int elementCount) override;
    // The instance update's handler; returns 1.
    int OnInstanceUpdate(std::uintptr_t instance);

    const std::vector<std::wstring>& GetFrameFiles() const { return m_FrameFiles; }

private:
    explicit tbPictureAnimation(const tbDescPictureAnimation& desc);

    std::vector<std::wstring> m_FrameFiles;
};

}  // namespace Tamber::GUI
