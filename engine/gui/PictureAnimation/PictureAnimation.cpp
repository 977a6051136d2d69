/*
 * Puts the instances of picture animations on one common picture and relays their updates. The
 * constructor takes that picture as the backing mesh, CreateInstance hooks each new instance, and
 * OnInstanceUpdate turns an instance's update into one of the animation's own events.
 */
#include "engine/gui/PictureAnimation/PictureAnimation.h"

#include "engine/core/Node/RequireDesc.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/gui/Picture/IPicture.h"
#include "engine/gui/PictureAnimation/PictureAnimationDesc.h"

namespace Tamber::GUI {

tbPictureAnimation::tbPictureAnimation(const tbIParameters* desc)
    : tbPictureAnimation(RequireDesc<tbDescPictureAnimation>(desc, L"PictureAnimation constructor error")) {}

tbPictureAnimation::tbPictureAnimation(const tbDescPictureAnimation& desc)
    : tbBackedMesh(desc), m_FrameFiles(desc.frameFiles) {
    // The name is fixed, not taken from the desc; that is what lets separate picture animations
    // end up on the same picture.
    SetBacking(tbGUIManager::GetInstance()->CreatePicture(L"PictureAnimations", L"PictureAnimations Material",
                                                          0, nullptr));
}

tbInstance* tbPictureAnimation::CreateInstance(std::wstring_view name, const platform::math::Vec3& position,
                                               const platform::math::Vec3& scale,
                                               const platform::math::Vec3& rotation, int elementCount) {
    tbInstance* instance = GetBacking()->CreateInstance(name, position, scale, rotation, elementCount);
    instance->Subscribe(Events::kUpdate, MakeDelegate(this, &tbPictureAnimation::OnInstanceUpdate), this,
                        reinterpret_cast<std::uintptr_t>(instance));
    instance->Fire(Events::kApplyQueued);
    return instance;
}

int tbPictureAnimation::OnInstanceUpdate(std::uintptr_t) {
    // The instance argument is ignored, so with three instances updating, the animation's events
    // run three times.
    Fire(Events::kApplyQueuedAndUpdate);
    return 1;
}

}  // namespace Tamber::GUI
