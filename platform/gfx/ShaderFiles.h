#pragma once

#include <memory>
#include <string_view>

#include "platform/gfx/Device.h"

// Shaders from the data set: GLSL sources under the shader's data name (or
// the resource file Resources/<type>/<id>). None of these returns null: a
// file that is missing, unreadable or does not compile gives a fallback
// shader (IsFallback) and one logged warning naming the file.

namespace platform::gfx {

std::unique_ptr<VertexShader> LoadVertexShader(Device& device, std::wstring_view dataName);
std::unique_ptr<PixelShader> LoadPixelShader(Device& device, std::wstring_view dataName);
std::unique_ptr<VertexShader> LoadVertexShaderResource(Device& device, std::wstring_view type, int id);
std::unique_ptr<PixelShader> LoadPixelShaderResource(Device& device, std::wstring_view type, int id);

}  // namespace platform::gfx
