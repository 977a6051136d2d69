/*
 * Builds and drops what the manager draws with as the device comes and goes, and passes window
 * messages to the options dialog. The dialog renderer and debug font last from device creation to
 * destruction, while the sprite lasts only from a reset to the next loss. Debug text needs both
 * font and sprite, so it is drawn only while the two lifetimes overlap. Shadow and HDR objects
 * join in only while the device-changing flag is set.
 */
#include <string>

#include "engine/core/DebugText/DebugText.h"
#include "engine/framework/FrameworkManager/FrameworkFlags.h"
#include "engine/framework/FrameworkManager/FrameworkManagerPlatform.h"
#include "engine/framework/FrameworkManager/FrameworkNeighbours.h"
#include "engine/framework/OptionsDialog/OptionsDialog.h"
#include "platform/framework/DialogRenderer.h"
#include "platform/framework/MessageBox.h"
#include "platform/input/VirtualKeys.h"
#include "platform/os/Log.h"
#include "platform/text/Batch2D.h"
#include "platform/text/FontAtlas.h"

namespace Tamber::Framework {
namespace {

// The debug text's colour: yellow.
constexpr std::uint32_t kDebugTextColor = 0xFFFFFF00u;
// The debug font's size, as the engine's statistics pages were laid out for.
constexpr float kDebugFontPixels = 15.0f;

}  // namespace

// All three capabilities are required; lacking one shows the box and returns false. The proposed
// settings are left as they came.
bool tbFrameworkManagerPlatform::ModifyDeviceSettings(platform::framework::DeviceSettings&,
                                                      const platform::framework::DeviceCaps& caps) {
    if (!caps.context33Core || !caps.compressedTextures || !caps.floatRenderTargets) {
        platform::framework::ShowMessageBox("Error Message", "Harware not compatible");
        return false;
    }
    return true;
}

int tbFrameworkManagerPlatform::OnDeviceCreated(platform::gfx::Device& device) {
    std::string error;
    const std::filesystem::path font = platform::text::FindBoldSansFont();
    m_DialogRenderer = platform::framework::DialogRenderer::Create(device, font, error);
    if (m_DialogRenderer == nullptr) {
        platform::os::LogWarningOnce("options dialog drawing",
                                     "The options dialog cannot be drawn: " + error);
    }
    // An empty path means no font was found, so nothing is baked and the warning below uses its
    // own text instead of `error`.
    m_DebugFont =
        font.empty() ? nullptr : platform::text::FontAtlas::Bake(device, font, kDebugFontPixels, error);
    if (m_DebugFont == nullptr) {
        platform::os::LogWarningOnce(
            "debug font",
            "The debug text has no font: " + (font.empty() ? std::string("no bold sans font found") : error));
    }
    // The sink holds this manager, so OnDeviceDestroyed has to clear it. Text that arrives while
    // the sprite is gone, between a loss and the next reset, is dropped.
    SetDebugTextSink([this](std::wstring_view text, int y) {
        if (m_DebugFont != nullptr && m_Sprite != nullptr) {
            m_DebugFont->Draw(*m_Sprite, 10.0f, static_cast<float>(y), text, kDebugTextColor);
        }
    });
    return 0;
}

int tbFrameworkManagerPlatform::OnDeviceReset(platform::gfx::Device& device) {
    const platform::gfx::Surface* backBuffer = device.BackBuffer();
    OptionsDialog().OnResetDevice(backBuffer->Width(), backBuffer->Height());
    m_Sprite = platform::text::Batch2D::Create(device);
    // With the flag unset, a reset renews only the dialog's layout and the sprite. The flag must
    // hold the same value in OnDeviceLost, or releases and creations do not pair up.
    if (IsDeviceChanging()) {
        const tbFrameworkNeighbours& neighbours = GetFrameworkNeighbours();
        CallNeighbour(neighbours.createShadowTargets);
        CallNeighbour(neighbours.hdrCreateDeviceObjects);
    }
    return 0;
}

void tbFrameworkManagerPlatform::OnDeviceLost() {
    if (IsDeviceChanging()) {
        const tbFrameworkNeighbours& neighbours = GetFrameworkNeighbours();
        CallNeighbour(neighbours.releaseShadowTargets);
        CallNeighbour(neighbours.hdrReleaseDeviceObjects);
    }
    m_Sprite.reset();
}

void tbFrameworkManagerPlatform::OnDeviceDestroyed() {
    // Cleared before the font goes, so no debug text can reach the manager through the sink
    // afterwards.
    SetDebugTextSink(nullptr);
    m_DialogRenderer.reset();
    m_DebugFont.reset();
}

bool tbFrameworkManagerPlatform::MsgProc(const platform::framework::WindowMessage& message) {
    COptionsDialog& dialog = OptionsDialog();
    if (!dialog.IsShown()) {
        return false;
    }
    // The renderer sees the message first, so the F2 press that hides the dialog still reaches it.
    if (m_DialogRenderer != nullptr) {
        m_DialogRenderer->HandleMessage(message);
    }
    // F2 hides the dialog and applies nothing.
    if (message.kind == platform::framework::WindowMessage::Kind::Key && message.key.down &&
        message.virtualKey == platform::input::vk::kF2) {
        dialog.SetShown(false);
    }
    return false;
}

void tbFrameworkManagerPlatform::OnKeyboard(int, bool, bool) {}

}  // namespace Tamber::Framework
