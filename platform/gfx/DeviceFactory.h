#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/gfx/Device.h"

namespace platform::gfx {

// What the OpenGL device needs of the window whose context is current.
struct GlDeviceDesc {
    int backBufferWidth = 0;
    int backBufferHeight = 0;
    // Shows the window's back buffer (the window's swap); may be empty for
    // devices that only draw off screen.
    std::function<void()> swapBuffers;
    // The window's drawable size in pixels, for Present; empty means the
    // back-buffer size.
    std::function<std::pair<int, int>()> drawableSize;
    // Tests only: map depth 0..1 in the vertex epilogue even when the driver
    // offers clip control, to prove that path.
    bool forceDepthFixup = false;
};

// Creates the device over the OpenGL 3.3 (or later) core context current on
// this thread. Null with `error` set when there is no usable context.
std::unique_ptr<Device> CreateGlDevice(const GlDeviceDesc& desc, std::string& error);

// Makes the C library's heap keep freed memory (up to 64 MB) and serve blocks
// of up to 32 MB itself, the largest values it would adapt to by itself. The
// software rasteriser allocates each frame's scene memory afresh and frees it
// once the frame is drawn; a heap that gave it back to the kernel at once
// made every frame fault the same pages in again on the drawing thread.
// CreateGlDevice calls it; a raw GL baseline measured against the device
// calls it too, to run on the same heap.
void KeepFreedHeapForTheDriver();

// The null device: creates resources that keep their data, records states,
// draws nothing and reports success.
std::unique_ptr<Device> CreateNullDevice(int backBufferWidth, int backBufferHeight);

// The GL device, or, when it cannot be made, the null device after one
// logged warning with the reason.
std::unique_ptr<Device> CreateDevice(const GlDeviceDesc& desc);

}  // namespace platform::gfx
