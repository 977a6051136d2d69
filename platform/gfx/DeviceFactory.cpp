/*
 * Picks and builds the drawing device. CreateDevice tries the OpenGL device first and turns to the
 * null device when CreateGlDevice refuses. CreateGlDevice checks the size and then the context
 * before it touches the heap or constructs anything, so a refusal leaves nothing behind but the
 * text in `error`.
 */
#include "platform/gfx/DeviceFactory.h"

#include <epoxy/gl.h>
#include <malloc.h>

#include <fmt/format.h>

#include "platform/gfx/NullDevice.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/os/Log.h"

namespace platform::gfx {

std::unique_ptr<Device> CreateGlDevice(const GlDeviceDesc& desc, std::string& error) {
    if (desc.backBufferWidth < 1 || desc.backBufferHeight < 1) {
        error = fmt::format("The back buffer size {}x{} is not valid", desc.backBufferWidth,
                            desc.backBufferHeight);
        return nullptr;
    }
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version == nullptr) {
        error = "No OpenGL context is current";
        return nullptr;
    }
    // epoxy gives a version as ten times the major number plus the minor, so 3.3 reads as 33.
    // OpenGL ES numbers its versions separately, hence the second test.
    if (epoxy_gl_version() < 33 || epoxy_is_desktop_gl() == 0) {
        error = fmt::format("OpenGL 3.3 is needed, the context offers \"{}\"", version);
        return nullptr;
    }
    const bool clipControl = epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control");
    KeepFreedHeapForTheDriver();
    return std::make_unique<gl::GlDevice>(desc, clipControl);
}

void KeepFreedHeapForTheDriver() {
    // A local static is initialised once, so mallopt runs on the first call only and later calls
    // reuse its result.
    static const bool kept = [] {
        constexpr int kLargestHeapBlock = 32 << 20;
        return mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock) == 1 &&
               mallopt(M_TRIM_THRESHOLD, 2 * kLargestHeapBlock) == 1;
    }();
    if (!kept) {
        os::LogWarningOnce(
            "gfx:heap",
            "The heap cannot be told to keep freed memory; each frame faults the driver's memory in again");
    }
}

std::unique_ptr<Device> CreateNullDevice(int backBufferWidth, int backBufferHeight) {
    return std::make_unique<NullDevice>(backBufferWidth, backBufferHeight);
}

std::unique_ptr<Device> CreateDevice(const GlDeviceDesc& desc) {
    std::string error;
    if (auto device = CreateGlDevice(desc, error)) {
        return device;
    }
    os::LogWarningOnce("gfx:null-device", fmt::format("Drawing nothing: {}", error));
    return CreateNullDevice(desc.backBufferWidth, desc.backBufferHeight);
}

}  // namespace platform::gfx
