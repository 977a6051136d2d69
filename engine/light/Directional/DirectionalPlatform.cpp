/*
 * Fills the light's own render event with the steps of its shadow pass: cull mode, render states,
 * drawing the casters, counting the lit elements. The base class fires that event from Render, and
 * the steps work on the lit instances it has gathered. While casters are drawn, the active camera
 * carries the light's matrices. SetShadowCamera and RestoreCamera bracket that stretch and share
 * the saved view, projection and fog setting.
 */
#include "engine/light/Directional/DirectionalPlatform.h"

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Root/Tamber.h"
#include "engine/light/LiSPSM/EngineMatrix.h"
#include "engine/light/LightManager/LightManager.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"

namespace Tamber::Light {

using RenderState::tbIRenderStateManager;

tbDirectionalPlatform::tbDirectionalPlatform(const tbIParameters* desc) : tbDirectional(desc) {
    // The cull mode is subscribed ahead of ApplyStates so that it is already set when the states
    // are applied.
    Subscribe(Events::kRender, MakeDelegate(this, &tbDirectionalPlatform::SetCullMode), this);
    Subscribe(Events::kRender,
              MakeDelegate(tbIRenderStateManager::GetInstance(), &tbIRenderStateManager::ApplyStates), this);
    CreateShadowEntry();
    AttachToEventManager(this, 0);
    Fire(Events::kApplyQueued);
}

tbDirectionalPlatform::~tbDirectionalPlatform() = default;

int tbDirectionalPlatform::SetCullMode(std::uintptr_t) {
    tbIRenderStateManager::GetInstance()->SetCullMode(3);
    return 1;
}

bool tbDirectionalPlatform::SetShadowCamera(tbICamera& camera) {
    // The scene is checked before anything is changed, so a false result leaves nothing to
    // restore.
    LiSPSM::ShadowScene* scene = LiSPSM::GetShadowScene();
    if (scene == nullptr) {
        return false;
    }
    tbIRenderStateManager* states = tbIRenderStateManager::GetInstance();
    m_SavedFogEnable = states->GetFogEnable();
    states->SetFogEnable(0);
    states->ApplyStates(0);
    const platform::math::Vec4& toLight = states->GetLightDirection();
    m_ShadowCamera = scene->ComputeShadowCamera(camera.GetPosition(), camera.GetDirection(), camera.GetUp(),
                                                {toLight.x, toLight.y, toLight.z});
    // The camera's own matrices must be saved before the light's replace them, or RestoreCamera
    // would put the light's back.
    m_SavedView = camera.GetViewMatrix();
    m_SavedProjection = camera.GetProjectionMatrix();
    camera.SetViewMatrix(m_ShadowCamera.view);
    camera.SetProjectionMatrix(m_ShadowCamera.projection);
    return true;
}

// Call only after SetShadowCamera has returned true, since it relies on the values saved there. If
// the saved view has no inverse, the render states keep their previous view-to-light matrix.
void tbDirectionalPlatform::RestoreCamera(tbICamera& camera) {
    camera.SetViewMatrix(m_SavedView);
    camera.SetProjectionMatrix(m_SavedProjection);
    tbIRenderStateManager* states = tbIRenderStateManager::GetInstance();
    platform::math::Matrix viewToLight;
    if (LiSPSM::ViewToLightMatrix(m_SavedView, m_ShadowCamera.viewProjection, viewToLight)) {
        states->SetViewToLightMatrix(viewToLight);
    }
    states->SetFogEnable(m_SavedFogEnable);
}

int tbDirectionalPlatform::RenderShadowCasters(std::uintptr_t) {
    tbLightManager* manager = tbLightManager::GetInstance();
    if (!manager->IsDrawingShadowPass()) {
        return 1;
    }
    ITamber* root = Tamber::GetInstance();
    root->SetShadowFlag(1);
    tbICamera* camera = tbICameraManager::GetInstance()->GetActiveCamera();
    if (camera != nullptr && SetShadowCamera(*camera)) {
        // One caster pass runs per enabled entry: three lit instances with one disabled give two
        // passes.
        for (tbInstance* instance : m_LitInstances) {
            if (instance->GetEnabled() != 0) {
                manager->RenderShadowCasterPass();
            }
        }
        RestoreCamera(*camera);
    }
    root->SetShadowFlag(0);
    return 1;
}

// Counts each enabled instance separately, so a batch never mixes instances. With 20 counted
// elements the hook runs at 8, at 16 and once for the last 4; with 16 it runs twice and no
// remainder is left. A missing group counts as no elements.
int tbDirectionalPlatform::CountLitElements(std::uintptr_t) {
    for (tbInstance* instance : m_LitInstances) {
        if (instance->GetEnabled() == 0) {
            continue;
        }
        m_BatchCounter = 0;
        const tbGroup* group = instance->GetGroup(0);
        const int count = group != nullptr ? group->GetElementCount() : 0;
        for (int i = 0; i < count; ++i) {
            const tbElement* element = group->GetElement(i);
            // Disabled elements and those whose world y is exactly -100000 are left out of the
            // count.
            if (element->GetEnabled() != 0 && element->GetWorldPosition().y != -100000.0f) {
                if (++m_BatchCounter == 8) {
                    FlushLightBatch();
                    m_BatchCounter = 0;
                }
            }
        }
        if (m_BatchCounter != 0) {
            FlushLightBatch();
        }
    }
    return 1;
}

}  // namespace Tamber::Light
