/*
 * Runs one frame in two halves: the move updates the application, the root and Steam, and the
 * render draws the scene, the overlays and then the options dialog. Both work on the root
 * singleton, which must be a TamberPlatform for rendering. The frame limiter runs on each path
 * through Render, with or without a device.
 */
#include "engine/core/Root/TamberPlatform.h"
#include "engine/framework/FrameworkManager/FrameworkManagerPlatform.h"
#include "engine/framework/FrameworkManager/FrameworkNeighbours.h"
#include "engine/framework/OptionsDialog/OptionsDialog.h"
#include "platform/framework/MessageBox.h"

namespace Tamber::Framework {
int tbFrameworkManagerPlatform::Update() {
    Tamber* root = Tamber::GetInstance();
    // The request is not cleared here, so the delegate runs again on each move until something
    // else resets it. It runs before the root's update, which therefore sees what it changed.
    if (root->GetChangeRequest() != 0 && !m_ApplicationDelegate.IsEmpty()) {
        m_ApplicationDelegate(0);
    }
    root->Update();
    SteamRunFrame(m_Steam.get());
    return 1;
}

int tbFrameworkManagerPlatform::Render() {
    auto* root = dynamic_cast<TamberPlatform*>(Tamber::GetInstance());
    platform::gfx::Device* device = root->GetDevice();
    if (device == nullptr) {
        // Said once: a box every frame would stop the player from closing the game.
        if (!m_ReportedNoDevice) {
            m_ReportedNoDevice = true;
            platform::framework::ShowMessageBox("Tamber Error",
                                                "d3dDevice not initialized - Please call TamberInitDirectX");
        }
        root->LimitFrameRate(0);
        return 1;
    }
    RenderScene(*device);
    root->LimitFrameRate(0);
    return 1;
}

void tbFrameworkManagerPlatform::RenderScene(platform::gfx::Device& device) {
    auto* root = dynamic_cast<TamberPlatform*>(Tamber::GetInstance());
    const tbFrameworkNeighbours& neighbours = GetFrameworkNeighbours();
    const bool stereo = root->IsStereoEnabled();
    // Stereo with mode 0 still gets the HDR calls; stereo with another mode skips both. With
    // stereo off the mode does not matter and HDR runs.
    const bool driverStereo = stereo && root->GetStereoMode() != 0;

    if (!driverStereo) {
        CallNeighbour(neighbours.hdrBeginScene);
    }
    // A refused frame skips the drawing for both eyes, but the HDR render and the GUI pass below
    // still run.
    if (root->BeginFrame(1) != 0) {
        if (stereo) {
            root->SetStereoEye(1);
        }
        root->Render();
        if (stereo) {
            root->SetStereoEye(2);
            // Without a fresh depth of 1.0, the second eye would be tested against the first eye's
            // depths.
            device.Clear(platform::gfx::kClearTarget | platform::gfx::kClearDepth, 0xFF000000u, 1.0f, 0);
            CallNeighbour(neighbours.sptUpdate);
            CallNeighbour(neighbours.waterUpdate);
            root->Render();
            if (root->GetStereoMode() == 1) {
                root->SetStereoEye(1);
            } else {
                device.SetViewport(m_Viewport);
            }
        }
        root->EndFrame(0);
    }
    if (!driverStereo) {
        CallNeighbour(neighbours.hdrRender);
    }
    if (device.BeginScene()) {
        root->SetStereoEye(1);
        CallNeighbour(neighbours.guiPostRender);
        root->SetStereoEye(2);
        CallNeighbour(neighbours.guiPostRender);
        // Leaves the first eye selected for whatever is drawn next.
        root->SetStereoEye(1);
        device.EndScene();
    }
}

void tbFrameworkManagerPlatform::OnFrameMove(double, float) {
    Update();
}

void tbFrameworkManagerPlatform::OnFrameRender(double, float elapsed) {
    Render();
    COptionsDialog& dialog = OptionsDialog();
    // Render also returns normally without a device, so it is checked again here. Drawing after
    // Render puts the dialog over the scene and the GUI.
    platform::gfx::Device* device = dynamic_cast<TamberPlatform*>(Tamber::GetInstance())->GetDevice();
    if (dialog.IsShown() && device != nullptr && m_DialogRenderer != nullptr) {
        dialog.OnRender(*device, *m_DialogRenderer, elapsed);
    }
}

}  // namespace Tamber::Framework
